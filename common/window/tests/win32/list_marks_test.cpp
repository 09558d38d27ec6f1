// The program's mark on a list box's row, as the screen shows it: the layer draws the rows
// itself, and the marked row in the selection's colours apart from the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/testing/driver.h"
#include "common/testing/screen_check.h"
#include "common/window/window.h"
#include "native_window.h"

using namespace common;

namespace {

// How much of a row of the list box, read from the pixels drawn, is in a colour.
double share_in(const common::testing::Shot& shown, RECT row, long colour) {
    row.left = std::max<LONG>(row.left, 0);
    row.top = std::max<LONG>(row.top, 0);
    row.right = std::min<LONG>(row.right, shown.width);
    row.bottom = std::min<LONG>(row.bottom, shown.height);
    if (row.right <= row.left || row.bottom <= row.top) return 0.0;
    int coloured = 0;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.right; ++x) coloured += shown.at(x, y) == colour ? 1 : 0;
    return double(coloured) / ((row.right - row.left) * (row.bottom - row.top));
}

// A row's place in the picture of the whole list box, its frame included.
RECT row_in_picture(HWND list, int row) {
    RECT r{}, box{};
    SendMessageW(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    GetWindowRect(list, &box);
    OffsetRect(&r, -box.left, -box.top);
    return r;
}

// The row above the mark is in view and neither marked nor chosen; the marked row, given a new
// text after it was marked, keeps the mark.
TEST(ListMarks, AMarkedRowIsDrawnInTheSelectionsColours) {
    common::testing::Driver driver;
    Window window;
    ASSERT_EQ(open_window(window, 10, 10, 600, 400, 0, nullptr, "Lists", nullptr), 1);
    add_control(window, KIND_LIST_BOX, "", 5, 5, 100, 100, 0x50B10141, 1);
    for (int i = 0; i < 60; ++i) list_add(window, 1, "row " + std::to_string(i));
    HWND list = control_hwnd(window, 1);
    ASSERT_NE(list, nullptr);
    list_set_selected(window, 1, 40);
    const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    ASSERT_GT(top, 20);
    const int mark = top + 1;
    list_set_marked(window, 1, mark);
    list_replace(window, 1, mark, "changed");

    const common::testing::Shot shown = common::testing::shot(window, 1);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const long colour = rgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));
    EXPECT_GT(share_in(shown, row_in_picture(list, mark), colour), 0.5);
    EXPECT_EQ(share_in(shown, row_in_picture(list, top), colour), 0.0);
    close_window(window);
}

}  // namespace
