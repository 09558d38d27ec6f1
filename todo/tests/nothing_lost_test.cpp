// Nothing typed lives only on the screen: every change to the list is in the data base as soon as
// it is made, and the end of the session or the termination signal saves before the program goes.
#include <gtest/gtest.h>

#include <csignal>

#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "record.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo::testing {
namespace {

using Texts = std::vector<std::string>;

class NothingLost : public TodoFixture {
protected:
    void start_with(const std::vector<Entry>& list) { start_on(list); }
    // What the data base holds, as a new run of the program finds it (this one saves nothing).
    std::vector<Entry> stored() {
        start_again();
        return entries();
    }
};

Entry stored_entry(const std::string& text, const std::string& priority) {
    return {text, priority, "01-03-2026", "12-03-2026", "10:00", " 6"};
}

TEST_F(NothingLost, EveryChangeIsInTheDataBaseAsItIsMade) {
    start_with({stored_entry("Ring Bob", " 1"), stored_entry("Pay VAT", " 2"),
                stored_entry("Order cable", " 3")});
    select_row(ID_TEXT_COLUMN, 0);
    type(ID_ENTRY_EDIT, "Ring Bob about the roof");
    click(ID_CHANGE_SELECTED);
    select_row(ID_PRIORITY_COLUMN, 2);
    click(ID_INCREASE_PRIORITY);
    select_row(ID_PRIORITY_COLUMN, 0);
    click(ID_DECREASE_PRIORITY);
    driver.select_row(dialog(), ID_TEXT_COLUMN, 1);
    click(ID_SWITCH_REMINDER);
    select_row(ID_DATE_COLUMN, 2);
    type(ID_DAY_FIELD, "14");
    click(ID_CHANGE_DATE);
    select_row(ID_TIME_COLUMN, 2);
    type(ID_HOURS_FIELD, "15");
    click(ID_CHANGE_TIME);
    const std::vector<Entry> expected = {
        {"Ring Bob about the roof", " 2", "01-03-2026", "12-03-2026", "10:00", " 6"},
        {"Pay VAT", " 2", "01-03-2026", "12-03-2026", "10:00", " 5"},
        {"Order cable", " 2", "01-03-2026", "14-03-2026", "15:00", " 6"}};
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(stored(), expected) << "nothing waits for Finnished";
}

#if !defined(_WIN32)
// Windows has no termination signal: there the session's end reaches the window itself.
// The termination signal (as at logout or shutdown) saves what the screen holds and ends the
// program, also while a question waits: the question goes as by Escape, clearing nothing.
TEST_F(NothingLost, TheTerminationSignalSavesAndEndsTheProgram) {
    start_with({stored_entry("Ring Bob", " 1"), stored_entry("Pay VAT", " 2")});
    driver.check(dialog(), ID_MESSAGE_FILE_CHECK, false);  // kept by the next save only
    ASSERT_EQ(read_file(in_program_folder("todo.ini")).find("\r\nno\r\n"), std::string::npos);
    driver.answer_message_box_by_keys("Return", [this] {
        std::raise(SIGTERM);
        driver.process_events();
    });
    choose_tool(CMD_CLEAR_ALL);
    EXPECT_FALSE(state.run);
    EXPECT_FALSE(state.reload);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Pay VAT"}));
    EXPECT_NE(read_file(in_program_folder("todo.ini")).find("ToDo: \r\nno\r\n"), std::string::npos)
        << read_file(in_program_folder("todo.ini"));
    EXPECT_EQ(stored().size(), 2u);
}
#endif

#if defined(_WIN32)
// At log-off the system asks the window whether the session may end, then says whether it does.
// Asked, the program saves what the screen holds; told the session goes on (another program
// refused), it goes on too; told it ends, it ends, also while a question waits, which goes as
// by Escape, clearing nothing.
TEST_F(NothingLost, LoggingOffSavesAndEndsTheProgram) {
    start_with({stored_entry("Ring Bob", " 1"), stored_entry("Pay VAT", " 2")});
    driver.check(dialog(), ID_MESSAGE_FILE_CHECK, false);  // kept by the next save only
    ASSERT_EQ(read_file(in_program_folder("todo.ini")).find("\r\nno\r\n"), std::string::npos);
    EXPECT_TRUE(driver.end_session(dialog(), false));
    EXPECT_TRUE(state.run) << "the session goes on";
    EXPECT_NE(read_file(in_program_folder("todo.ini")).find("ToDo: \r\nno\r\n"), std::string::npos)
        << "saved when asked: " << read_file(in_program_folder("todo.ini"));

    driver.answer_message_box_by_keys("Return",
                                      [this] { EXPECT_TRUE(driver.end_session(dialog(), true)); });
    choose_tool(CMD_CLEAR_ALL);
    EXPECT_FALSE(state.run);
    EXPECT_FALSE(state.reload);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Pay VAT"}));
    EXPECT_EQ(stored().size(), 2u);
}
#endif

}  // namespace
}  // namespace todo::testing
