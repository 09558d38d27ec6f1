// The six columns of the to-do list as a person reads them: whichever column the wheel, the keys,
// a selection or an alarm moves, every column shows the same rows, so an entry's text always
// stands beside its own priority, date and time.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/testing/screen_check.h"
#include "entries.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo::testing {
namespace {

using common::testing::VK_DOWN;
using common::testing::VK_END;
using common::testing::VK_NEXT;

class ColumnsScroll : public TodoFixture {
protected:
    // 200 entries; entry `long_row` gets a text wider than its column.
    void start_with_200(int long_row = -1) {
        std::vector<Entry> list;
        for (int i = 1; i <= 200; ++i) {
            std::string text = "entry " + std::to_string(i);
            if (i - 1 == long_row) text += std::string(120, 'w');
            list.push_back(
                {text, " " + std::to_string(i), "01-03-2026", "12-03-2026", "10:00", " 6"});
        }
        start_on(list);
        for (int pass = 0; pass < 3; ++pass) driver.process_events();
    }
    std::pair<int, int> rows_shown(int id) { return driver.visible_rows(dialog(), id); }
    // Fails unless every column shows the rows the text column shows; returns them.
    std::pair<int, int> same_rows_everywhere(const std::string& after) {
        driver.process_events();  // the lists lay out their changed rows
        const std::pair<int, int> text_rows = rows_shown(ID_TEXT_COLUMN);
        for (int id : COLUMN_IDS) {
            EXPECT_EQ(rows_shown(id), text_rows) << "column " << id << " after " << after;
        }
        return text_rows;
    }
};

TEST_F(ColumnsScroll, WheelOnAnyColumnMovesThemAll) {
    start_with_200();
    ASSERT_EQ(same_rows_everywhere("start").first, 0);
    int top = 0;
    for (int id : COLUMN_IDS) {
        driver.wheel(dialog(), id, 2);
        const int now_top = same_rows_everywhere("the wheel down on " + std::to_string(id)).first;
        EXPECT_GT(now_top, top) << id;
        top = now_top;
    }
    driver.wheel(dialog(), ID_STATUS_COLUMN, -100);
    EXPECT_EQ(same_rows_everywhere("the wheel up to the top").first, 0);
    driver.wheel(dialog(), ID_CREATED_COLUMN, 100);
    EXPECT_EQ(same_rows_everywhere("the wheel down to the end").second, 199);
}

TEST_F(ColumnsScroll, KeysSelectionsAndAlarmsMoveThemAll) {
    start_with_200();
    select_row(ID_PRIORITY_COLUMN, 3);
    driver.press_key(dialog(), ID_PRIORITY_COLUMN, VK_NEXT);
    driver.press_key(dialog(), ID_PRIORITY_COLUMN, VK_NEXT);
    EXPECT_GT(same_rows_everywhere("Page Down").first, 0);
    driver.press_key(dialog(), ID_TIME_COLUMN, VK_END);
    EXPECT_EQ(same_rows_everywhere("End").second, 199);
    for (int i = 0; i < 3; ++i) driver.press_key(dialog(), ID_TEXT_COLUMN, VK_DOWN);

    // The program selecting a row far down, as the date column's choice does.
    select_entry(120);
    const auto rows = same_rows_everywhere("a selection");
    EXPECT_LE(rows.first, 120);
    EXPECT_GE(rows.second, 120);

    // An alarm points to its entry with the status column's mark; the choice and the rows in
    // view stay, the same in every column.
    common::list_delete(dialog(), ID_TIME_COLUMN, 40);
    common::list_insert(dialog(), ID_TIME_COLUMN, 40, "09:30");
    common::list_delete(dialog(), ID_DATE_COLUMN, 40);
    common::list_insert(dialog(), ID_DATE_COLUMN, 40, "10-03-2026");
    common::list_set_selected(dialog(), ID_TEXT_COLUMN, -1);
    tick();
    ASSERT_EQ(common::list_get_marked(dialog(), ID_STATUS_COLUMN), 40);
    EXPECT_EQ(same_rows_everywhere("an alarm"), rows);
}

// A text wider than its column gives every column a horizontal bar, so the last rows still
// line up.
TEST_F(ColumnsScroll, LongTextKeepsTheLastRowsInLine) {
    start_with_200(150);
    driver.wheel(dialog(), ID_TEXT_COLUMN, 100);
    EXPECT_EQ(same_rows_everywhere("the wheel to the end").second, 199);
    driver.wheel(dialog(), ID_DATE_COLUMN, 100);
    EXPECT_EQ(same_rows_everywhere("the wheel on the date column").second, 199);
}

// Ten thousand entries: a priority of five digits is read whole in the narrow priority column,
// and the six columns keep one vertical scroll bar between them. Before, each narrow column
// showed a bar of its own, which left the priority column room for four digits ("1000" for
// 10000) and gave it a horizontal bar as well.
TEST_F(ColumnsScroll, FiveDigitPrioritiesShowWholeWithOneScrollBarForTheList) {
    std::vector<Entry> list;
    for (int i = 0; i < 10000; ++i)
        list.push_back({"entry " + std::to_string(i), " " + std::to_string(10000 + i), "01-03-2026",
                        "12-03-2026", "10:00", " 6"});
    start_on(list);
    for (int pass = 0; pass < 3; ++pass) driver.process_events();
    const common::testing::Shot column = common::testing::shot(dialog(), ID_PRIORITY_COLUMN);
    ASSERT_GT(column.height, 60);
    // Where the rows end: the first line of pixels from top to bottom that is no row's (the
    // edge of a scroll bar), else the column's frame.
    const auto line_at = [&](int x) {
        for (int y = 20; y < column.height - 20; ++y)
            if (common::testing::lightness(column.at(x, y)) >= 200) return false;
        return true;
    };
    int rows_end = column.width - 1;
    for (int x = 1; x < column.width - 1 && rows_end == column.width - 1; ++x)
        if (line_at(x)) rows_end = x;
    EXPECT_GE(rows_end, column.width - 2) << "no scroll bar of its own in the priority column";
    int left = rows_end, right = -1;
    for (int y = 20; y < column.height - 20; ++y) {
        for (int x = 0; x < rows_end; ++x) {
            if (common::testing::lightness(column.at(x, y)) >= 100) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    const int digits = common::testing::text_width(dialog(), ID_PRIORITY_COLUMN, "10000");
    ASSERT_GE(right, left) << "the priorities are drawn";
    EXPECT_GE(right - left + 1, digits - 2) << "five digits, whole";
    // One bar for all: the wheel on a column without a bar of its own still moves them all.
    driver.wheel(dialog(), ID_PRIORITY_COLUMN, 30);
    const std::pair<int, int> rows = same_rows_everywhere("the wheel on the priority column");
    EXPECT_GT(rows.first, 0);
}

}  // namespace
}  // namespace todo::testing
