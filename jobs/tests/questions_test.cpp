// The job manager's questions hold the windows behind them back until they are answered, Return
// answers with the default button, and Escape or the close box on a question whose "No" would
// throw work away cancels what was to follow.
#include <gtest/gtest.h>

#include "common/testing/screen_check.h"
#include "common/window/window.h"
#include "components.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::get_control_text;

class QuestionsTest : public testing::JobManagerTest {
protected:
    int rows() {
        return common::control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
    }
    void add_line() {
        driver.type(components_window, ID_ITEM, "Mounting kit");
        driver.type(components_window, ID_NUMBER, "2");
        driver.click(components_window, ID_ADD);
    }
    // The next question is answered by a key pressed on it ("Escape", "Return") or, with an
    // empty key, by its close box; the question asked is noted.
    void answer_by(const std::string& key) {
        driver.answer_dialog([this, key](common::Window& question) {
            asked.push_back(get_control_text(question, 1));
            if (key.empty())
                driver.close_box(question);
            else
                driver.press_keys(question, key);
        });
    }
};

TEST_F(QuestionsTest, TheQuestionHoldsTheMainFrameBackAndReturnAnswersYes) {
    driver.type(components_window, ID_ITEM, "Mounting kit");
    tick();
    driver.type(components_window, ID_INVOICE_NOTES, "Scaffold Monday");
    std::string number_meanwhile;
    int rows_meanwhile = -1;
    bool printed_meanwhile = true;
    driver.answer_dialog([&](common::Window& question) {
        // The office clicks into the main frame and types, adds and prints there.
        driver.desktop_type(components_window, ID_NUMBER, "5");
        driver.desktop_click(components_window, ID_ADD);
        driver.desktop_keys(main_frame, "Ctrl+P");
        number_meanwhile = get_control_text(components_window, ID_NUMBER);
        rows_meanwhile = rows();
        printed_meanwhile = file_exists("printdata/htmlout.htm");
        asked.push_back(get_control_text(question, 1));
        driver.press_keys(question, "Return");
    });
    driver.press_keys(main_frame, "Ctrl+N");
    EXPECT_EQ(asked, std::vector<std::string>{"All windows will be reset, press YES to continue"});
    EXPECT_EQ(number_meanwhile, "1");
    EXPECT_EQ(rows_meanwhile, 0);
    EXPECT_FALSE(printed_meanwhile);
    // Return answered Yes: the windows were reset.
    EXPECT_EQ(get_control_text(components_window, ID_INVOICE_NOTES), "Invoice notes");

    // Answered, the question lets the main frame go again.
    driver.desktop_type(components_window, ID_NUMBER, "4");
    EXPECT_EQ(get_control_text(components_window, ID_NUMBER), "4");
}

TEST_F(QuestionsTest, EscapeOnSaveChangesWhileClosingKeepsTheProgramAndTheLine) {
    add_line();
    answer_by("Escape");
    driver.close_box(main_frame);
    EXPECT_EQ(asked, std::vector<std::string>{"Save changes to the Job: "});
    EXPECT_TRUE(state.run);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(driver.requesters().empty());
    EXPECT_EQ(common::timer_period(main_frame, 1), 1000);

    // The question's close box does the same; "No" still closes without saving.
    answer_by("");
    driver.close_box(main_frame);
    EXPECT_TRUE(state.run);
    answer(3);
    driver.close_box(main_frame);
    EXPECT_FALSE(state.run);
}

TEST_F(QuestionsTest, EscapeOrTheCloseBoxStopsNewOpenAndEnquiry) {
    add_line();
    driver.answer_file_requester(path_of("data/barn.job"));
    tool(CMD_SAVE);
    add_line();

    answer_by("");
    tool(CMD_NEW);
    EXPECT_EQ(asked.back(), "Do you want to save changes to the Job: barn");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(state.job_name, "barn");

    answer_by("Escape");
    tool(CMD_OPEN);
    EXPECT_EQ(asked.back(), "Save changes to the Job: barn");
    EXPECT_TRUE(driver.requesters().size() == 1u) << "no open requester after the save";
    EXPECT_EQ(rows(), 2);

    driver.check(description_window, ID_ENQUIRY, false);
    answer_by("Escape");
    driver.check(description_window, ID_ENQUIRY, true);
    EXPECT_EQ(asked.back(), "Save changes to the Job: barn");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(common::get_check(description_window, ID_ENQUIRY), 0);
    EXPECT_TRUE(state.job_loaded);
    // Nothing was written meanwhile: the file holds the one line saved.
    const std::string saved = read_file("data/barn.job");
    const std::size_t first = saved.find("itum: Mounting kit");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(saved.find("itum: Mounting kit", first + 1), std::string::npos);
}

// Every question the job manager asks is wide enough for its whole caption beside the frame's
// icon and buttons: "The Job might have changed..." is read, not "The Job mi... changed...".
TEST_F(QuestionsTest, EveryQuestionIsWideEnoughForItsCaption) {
    std::vector<std::string> captions;
    auto measure_and_say = [this, &captions](int button) {
        driver.answer_dialog([this, &captions, button](common::Window& question) {
            const std::string caption = common::get_window_title(question);
            captions.push_back(caption);
            EXPECT_GE(common::get_rect(question).width,
                      common::testing::caption_text_width(question) + 100)
                << caption;
            driver.click(question, button);
        });
    };
    measure_and_say(2);  // "All windows will be reset": Yes
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_NEW);
    add_line();
    driver.answer_file_requester(path_of("data/inv0042.job"));
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE);
    measure_and_say(3);  // "Save changes to the Job": No
    driver.answer_file_requester("");
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_OPEN);
    measure_and_say(3);  // Enquiry: "Save changes to the Job": No
    driver.check(description_window, ID_ENQUIRY, true);
    driver.check(description_window, ID_CUSTOMER, true);
    driver.type(customer_window, 102, "Jo");
    write_file("data/Jo.kez", "name:Jo\r\n");
    measure_and_say(3);  // "The file exists replace?": No
    driver.choose_tool(customer_window, ID_TOOL_BAR, CMD_SAVE);
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "The data might have changed...", "The Job might have changed...",
                            "The Job might have changed...", "Hang on i have a message..."}));
}

}  // namespace
}  // namespace jobs
