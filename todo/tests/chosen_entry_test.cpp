// One chosen entry: whatever column the user chose it in, all six show it, every command acts on
// it, and the tick neither moves it nor scrolls the rows the user is looking at.
#include <gtest/gtest.h>

#include "common/window/window.h"
#include "entries.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo::testing {
namespace {

using Texts = std::vector<std::string>;

class ChosenEntry : public TodoFixture {
protected:
    void start_with(const std::vector<Entry>& list) {
        driver.set_clock(2026, 3, 10, 9, 0, 0);
        write_file(in_program_folder("todo.dat"), database_bytes(list, int(list.size())));
        start();
    }
    void click_row(int column_id, int row) { driver.select_row(main_dialog, column_id, row); }
    // The row every column shows chosen; fails when the columns disagree.
    int chosen_everywhere(const std::string& after) {
        const int row = common::list_get_selected(main_dialog, ID_TEXT_COLUMN);
        for (int id : COLUMN_IDS) {
            EXPECT_EQ(common::list_get_selected(main_dialog, id), row)
                << "column " << id << " after " << after;
        }
        return row;
    }
};

// A priority-one entry is what the tick selects when nothing is chosen; after an Add it used to
// take the text column alone, and Delete then took it instead of the entry the user chose.
TEST_F(ChosenEntry, AddAndTicksLeaveTheChoiceAndDeleteTakesIt) {
    start_with({{"Feb29 2028", " 1", "01-03-2026", "29-02-2028", "10:00", " 6"},
                {"one digit", " 3", "01-03-2026", "01-04-2026", "10:00", " 6"},
                {"Pay VAT", " 4", "01-03-2026", "02-04-2026", "10:00", " 6"}});
    tick();
    click_row(ID_TEXT_COLUMN, 1);
    type(ID_ENTRY_EDIT, "Survey at Elm Road");
    click(ID_ADD);
    tick();
    tick();
    EXPECT_EQ(chosen_everywhere("Add and two ticks"), 1);
    click(ID_INCREASE_PRIORITY);
    EXPECT_EQ(column(ID_PRIORITY_COLUMN)[1], " 2");
    tick();
    choose_tool(CMD_DELETE);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Feb29 2028", "Pay VAT", "Survey at Elm Road"}));
}

// The tick used to move the choice to the priority-one row (or the row due today) within a tick
// of "Change selected", and the next "Change selected" or "Delete" then overwrote or deleted an
// entry the person never chose, with no word. Each command here acts on the entry chosen once.
TEST_F(ChosenEntry, EveryCommandActsOnTheEntryChosenWhateverTheTicksDo) {
    start_with({{"Ring Bob", " 1", "01-03-2026", "11-03-2026", "10:00", " 6"},
                {"Order rails", " 2", "01-03-2026", "10-03-2026", "15:00", " 6"},
                {"Invoice Clark", " 3", "01-03-2026", "12-03-2026", "10:00", " 6"}});
    driver.clear_records();  // no weights.ini: said at the start, nothing to do with this
    tick();
    click_row(ID_TEXT_COLUMN, 2);
    type(ID_ENTRY_EDIT, "Invoice Clark today");
    click(ID_CHANGE_SELECTED);
    tick();
    tick();
    EXPECT_EQ(chosen_everywhere("Change selected and two ticks"), 2);
    type(ID_ENTRY_EDIT, "Invoice Clark and Sons");
    click(ID_CHANGE_SELECTED);
    tick();
    // The date's "Change" twice without choosing the row again: both act on the chosen entry.
    driver.type(dialog(), ID_DAY_FIELD, "20");
    click(ID_CHANGE_DATE);
    tick();
    driver.type(dialog(), ID_DAY_FIELD, "21");
    click(ID_CHANGE_DATE);
    tick();
    driver.type(dialog(), ID_MINUTES_FIELD, "45");
    click(ID_CHANGE_TIME);
    tick();
    click(ID_DECREASE_PRIORITY);
    tick();
    click(ID_INCREASE_PRIORITY);
    tick();
    EXPECT_EQ(entries(),
              (std::vector<Entry>{
                  {"Ring Bob", " 1", "01-03-2026", "11-03-2026", "10:00", " 1"},
                  {"Order rails", " 2", "01-03-2026", "10-03-2026", "15:00", " 3"},
                  {"Invoice Clark and Sons", " 3", "01-03-2026", "21-03-2026", "09:45", " 6"}}));
    choose_tool(CMD_PRIORITY);  // already in order: the choice stays on its entry
    tick();
    choose_tool(CMD_DELETE);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Order rails"}));
    // Nothing is chosen now: the commands on one entry say so and change nothing.
    tick();
    type(ID_ENTRY_EDIT, "Overwritten?");
    click(ID_CHANGE_SELECTED);
    EXPECT_EQ(text(ID_MESSAGE_LINE).rfind("No entry is chosen", 0), 0u) << text(ID_MESSAGE_LINE);
    click(ID_CHANGE_DATE);
    click(ID_INCREASE_PRIORITY);
    tick();
    EXPECT_EQ(text(ID_MESSAGE_LINE).rfind("No entry is chosen", 0), 0u) << text(ID_MESSAGE_LINE);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Order rails"}));
    EXPECT_EQ(column(ID_PRIORITY_COLUMN), (Texts{" 1", " 2"}));
    EXPECT_EQ(column(ID_DATE_COLUMN), (Texts{"11-03-2026", "10-03-2026"}));
    for (const auto& message : driver.messages())
        ADD_FAILURE() << message.caption << ": " << message.text;
}

// A sort moves the chosen entry with its row: the next command still acts on it.
TEST_F(ChosenEntry, TheChoiceMovesWithItsEntryWhenTheListIsSorted) {
    start_with({{"Invoice Clark", " 3", "01-03-2026", "12-03-2026", "10:00", " 6"},
                {"Ring Bob", " 1", "01-03-2026", "11-03-2026", "10:00", " 6"},
                {"Order rails", " 2", "01-03-2026", "10-03-2026", "15:00", " 6"}});
    tick();
    click_row(ID_DATE_COLUMN, 0);
    choose_tool(CMD_PRIORITY);
    tick();
    EXPECT_EQ(chosen_everywhere("the sort"), 2);
    type(ID_ENTRY_EDIT, "Invoice Clark, sorted");
    click(ID_CHANGE_SELECTED);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Order rails", "Invoice Clark, sorted"}));
}

// A row chosen in the priority or status column is the entry of every column, and "+/-" switches
// that one.
TEST_F(ChosenEntry, AnyColumnChoosesTheWholeEntry) {
    start_with({{"Ring Bob", " 2", "01-03-2026", "01-04-2026", "10:00", " 6"},
                {"Order cable", " 3", "01-03-2026", "02-04-2026", "10:00", " 6"}});
    tick();
    click_row(ID_PRIORITY_COLUMN, 1);
    EXPECT_EQ(chosen_everywhere("a click in the priority column"), 1);
    click_row(ID_STATUS_COLUMN, 0);
    EXPECT_EQ(chosen_everywhere("a click in the status column"), 0);
    click(ID_SWITCH_REMINDER);
    EXPECT_EQ(column(ID_STATUS_COLUMN), (Texts{" 5", " 6"}));
    tick();
    EXPECT_EQ(chosen_everywhere("a tick"), 0);
}

// Scrolled to rows far down a long list, the user keeps them in view while the status mark walks
// through the old entries and an alarm rings at the top.
TEST_F(ChosenEntry, TheTickScrollsNothingTheUserScrolled) {
    std::vector<Entry> list;
    for (int i = 1; i <= 300; ++i) {
        list.push_back(
            {"old " + std::to_string(i), " 5", "01-03-2026", "01-01-2026", "08:00", " 5"});
    }
    list[2] = {"Ring Bob", " 5", "01-03-2026", "10-03-2026", "09:01", " 6"};
    start_with(list);
    tick();
    click_row(ID_TEXT_COLUMN, 200);
    driver.wheel(dialog(), ID_TEXT_COLUMN, -20);
    driver.process_events();
    const std::pair<int, int> in_view = driver.visible_rows(dialog(), ID_TEXT_COLUMN);
    ASSERT_GT(in_view.first, 50);
    ASSERT_LT(in_view.second, 200);
    std::vector<int> marks;
    for (int i = 0; i < 4; ++i) {
        tick();
        marks.push_back(common::list_get_marked(dialog(), ID_STATUS_COLUMN));
    }
    driver.set_clock(2026, 3, 10, 9, 1, 5);
    tick();
    driver.process_events();
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 3, 4})) << "the mark walks the old entries";
    EXPECT_EQ(common::list_get_marked(dialog(), ID_STATUS_COLUMN), 2) << "the alarm is marked";
    EXPECT_EQ(driver.visible_rows(dialog(), ID_TEXT_COLUMN), in_view);
    for (int id : COLUMN_IDS) EXPECT_EQ(driver.visible_rows(dialog(), id), in_view) << id;
    EXPECT_EQ(chosen_everywhere("the ticks and the alarm"), 200);
}

}  // namespace
}  // namespace todo::testing
