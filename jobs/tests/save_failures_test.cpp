// Every file the job manager rewrites, with each step of writing it failing in turn (a full
// disk, a failed flush or sync, a rename refused, a temporary that cannot be made): the old
// file stays whole, nothing is left beside it, the user is told, and nothing says "Saved".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "changed_on_disk.h"
#include "common/window/window.h"
#include "customer.h"
#include "help.h"
#include "job_file.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::testing::FileFailure;

struct SavePath {
    const char* name;
    std::string file;  // relative to the program folder
    std::function<void()> save;
    std::string message;
    std::string caption;
};

class SaveFailures : public testing::JobManagerTest {
protected:
    std::string message_field() { return common::get_control_text(main_frame, ID_MESSAGE_FIELD); }

    // Everything in the folder of `file`: no temporary may stay beside it.
    std::vector<std::string> beside(const std::string& file) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(path_of(file)).parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void send_question() {
        driver.answer_dialog([&](common::Window&) {
            driver.type(help_dialog, ID_HELP_QUESTION, "Is the van back?");
            driver.click(help_dialog, ID_HELP_SEND);
            driver.click(help_dialog, ID_HELP_CANCEL);
        });
        driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_HELP);
    }
};

TEST_F(SaveFailures, EverySavePathKeepsTheOldFileAndSaysSo) {
    driver.check(description_window, ID_CUSTOMER, true);
    driver.type(customer_window, ID_CUSTOMER_NAME, "Jo Smith");
    // The customer window stays open: saving a job then saves the customer as well, and the
    // customer's "Saved" must not hide that the job was not.
    write_file("data/Jo Smith.kez", "");
    const std::vector<SavePath> paths = {
        {"job", "data/J1.job", [this] { SaveJob(path_of("data/J1.job")); },
         "problem saving job ...", "Message...savre job..."},
        {"customer", "data/Jo Smith.kez", [] { SaveCustomer(); }, "Problem saving data",
         "Error...Save data..."},
        {"help question", "help_question.txt", [this] { send_question(); },
         "problem creating or sending MESSAGE file", "error...CreateHtml..."},
        {"invoice page", "printdata/htmlout.htm",
         [this] { driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_PRINT); }, "problem WRITING file",
         "error...CreateHtml..."},
    };
    for (const SavePath& path : paths) {
        for (const FileFailure& failure : common::testing::rewrite_failures()) {
            SCOPED_TRACE(std::string(path.name) + ", " + failure.name);
            const std::string old_bytes = std::string("old ") + path.name + "\r\n";
            write_file(path.file, old_bytes);
            // Laid down as this program's own last save, not as another desktop's change.
            note_file_seen(path_of(path.file));
            const std::vector<std::string> before = beside(path.file);
            common::set_control_text(main_frame, ID_MESSAGE_FIELD, "");
            driver.clear_records();
            driver.fail_file_step(failure.step, 1, failure.error);
            path.save();
            driver.stop_failing_files();
            EXPECT_EQ(read_file(path.file), old_bytes);
            EXPECT_EQ(beside(path.file), before);
            ASSERT_FALSE(driver.messages().empty());
            // The message's first line; a job's goes on to name the cause.
            EXPECT_EQ(driver.messages()[0].text.substr(0, path.message.size()), path.message);
            EXPECT_EQ(driver.messages()[0].caption, path.caption);
            EXPECT_NE(message_field().rfind("Saved", 0), 0u) << message_field();
        }
        // And with nothing failing the same path does save.
        driver.clear_records();
        path.save();
        EXPECT_NE(read_file(path.file), std::string("old ") + path.name + "\r\n") << path.name;
    }
}

// A job and its customer whose files are read-only (a plain user's rights on Windows): every
// save says why in words, for the customer as for the job, and leaves nothing beside them.
TEST_F(SaveFailures, ReadOnlyJobAndCustomerFilesLeaveNothingBesideThemAndNameTheCause) {
    driver.check(description_window, ID_CUSTOMER, true);
    driver.type(customer_window, ID_CUSTOMER_NAME, "Jo Smith");
    driver.answer_file_requester(path_of("data/J1.job"));
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE);
    ASSERT_TRUE(driver.messages().empty());
    const std::string job = read_file("data/J1.job"), customer = read_file("data/Jo Smith.kez");
    const std::vector<std::string> before = beside("data/J1.job");
    // Whatever happens below, the files are writable again for the folder to be cleared.
    struct Writable {
        std::vector<std::string> files;
        ~Writable() {
            for (const std::string& file : files) testing::set_read_only(file, false);
        }
    } writable{{path_of("data/J1.job"), path_of("data/Jo Smith.kez")}};
    if (!testing::set_read_only(path_of("data/J1.job"), true))
        GTEST_SKIP() << "no file can be made read-only here";
    ASSERT_TRUE(testing::set_read_only(path_of("data/Jo Smith.kez"), true));
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        driver.clear_records();
        driver.type(customer_window, 110, "changed " + std::to_string(save));
        driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE);
        ASSERT_EQ(driver.messages().size(), 2u);
        EXPECT_EQ(driver.messages()[0].caption, "Message...savre job...");
        EXPECT_NE(driver.messages()[0].text.find("J1.job is read-only"), std::string::npos)
            << driver.messages()[0].text;
        EXPECT_EQ(driver.messages()[1].caption, "Error...Save data...");
        EXPECT_EQ(driver.messages()[1].text.rfind("Problem saving data\r\n", 0), 0u);
        EXPECT_NE(driver.messages()[1].text.find("Jo Smith.kez is read-only"), std::string::npos)
            << driver.messages()[1].text;
        EXPECT_EQ(beside("data/J1.job"), before);
        EXPECT_EQ(read_file("data/J1.job"), job);
        EXPECT_EQ(read_file("data/Jo Smith.kez"), customer);
        EXPECT_NE(message_field().rfind("Saved", 0), 0u) << message_field();
    }
    testing::set_read_only(path_of("data/J1.job"), false);
    testing::set_read_only(path_of("data/Jo Smith.kez"), false);
    driver.clear_records();
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE);
    EXPECT_TRUE(driver.messages().empty());
    EXPECT_NE(read_file("data/Jo Smith.kez").find("notes:changed 3"), std::string::npos);
    EXPECT_EQ(beside("data/J1.job"), before);
}

}  // namespace
}  // namespace jobs
