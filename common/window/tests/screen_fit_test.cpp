// Windows and drop-down lists inside the work area of the office's screens, worked out in
// numbers: a laptop of 1366 x 768 and a desktop of 1920 x 1080, at 100, 125 and 150 %.
#include "screen_fit.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

struct Screen {
    int width, height;
    unsigned dpi;
};

// The job manager's main frame holds 1010 x 706 pixels of a 96-dpi screen; its frame and caption
// add about 16 x 39 pixels at 96 dpi, growing with the scaling. The task bar takes 40 pixels.
TEST(ScreenFit, TheJobManagersFrameFitsEveryOfficeScreen) {
    for (const Screen screen :
         {Screen{1366, 768, 96}, Screen{1366, 768, 120}, Screen{1366, 768, 144},
          Screen{1920, 1080, 96}, Screen{1920, 1080, 120}, Screen{1920, 1080, 144}}) {
        const int frame_width = 16 * int(screen.dpi) / 96, frame_height = 39 * int(screen.dpi) / 96;
        const int work_height = screen.height - 40 * int(screen.dpi) / 96;
        const unsigned dpi = fitting_dpi(screen.dpi, 1010, 706, frame_width, frame_height,
                                         screen.width, work_height);
        const std::string seen = std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + " at " +
                                 std::to_string(screen.dpi) + " dpi: " + std::to_string(dpi);
        EXPECT_LE(dpi, screen.dpi) << seen;
        EXPECT_LE(1010 * int(dpi) / 96 + frame_width, screen.width) << seen;
        EXPECT_LE(706 * int(dpi) / 96 + frame_height, work_height) << seen;
        // As large as fits: one dpi more would not.
        if (dpi < screen.dpi) {
            EXPECT_GT(std::max(1010 * int(dpi + 1) / 96 + frame_width - screen.width,
                               706 * int(dpi + 1) / 96 + frame_height - work_height),
                      0)
                << seen;
        }
    }
    // A window that fits keeps the screen's own resolution.
    EXPECT_EQ(fitting_dpi(144, 400, 300, 24, 58, 1920, 1020), 144u);
    // One that could only be read at a quarter of its size stays readable, larger than the screen.
    EXPECT_EQ(fitting_dpi(96, 4000, 3000, 16, 39, 1024, 768), 48u);
}

TEST(ScreenFit, ADropDownListsTheWholeRowsThatFitBelowOrAbove) {
    // The item drop-down: made 700 high, a price list of 120 rows of 16 pixels.
    // Room below for all it was made to show: below, as high as made (whole rows).
    EXPECT_EQ(dropped_list(700, 120, 16, 2, 900, 100).height, 43 * 16 + 2);
    EXPECT_TRUE(dropped_list(700, 120, 16, 2, 900, 100).below);
    // Less room below than above: above, only the rows that fit there.
    const DroppedList above = dropped_list(700, 120, 16, 2, 150, 500);
    EXPECT_FALSE(above.below);
    EXPECT_EQ(above.height, 31 * 16 + 2);
    // More room below, but not for all: below, the rows that fit.
    EXPECT_EQ(dropped_list(700, 120, 16, 2, 400, 300).height, 24 * 16 + 2);
    // Few rows: no higher than they need, below when they fit there.
    const DroppedList few = dropped_list(700, 3, 16, 2, 60, 500);
    EXPECT_TRUE(few.below);
    EXPECT_EQ(few.height, 3 * 16 + 2);
    // An empty list still opens one row high.
    EXPECT_EQ(dropped_list(700, 0, 16, 2, 900, 0).height, 16 + 2);
}

}  // namespace
