// Windows and drop-down lists inside the work area of the screen, as the office's PCs show them:
// the job manager's item drop-down with a long price list, and the job manager's frame on a
// screen at 150 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/child_process.h"
#include "common/testing/driver.h"
#include "common/window/window.h"
#include "native_window.h"
#include "platform.h"

using namespace common;

namespace {

RECT work_area() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool inside(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
           r.bottom <= area.bottom;
}

std::string text_of(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// The item drop-down is made 700 high over a price list of more rows than any screen holds; near
// the bottom of the screen it opened over the whole window, caption included, and off the screen.
TEST(ScreenFitWin32, ADropDownOpensWithTheRowsThatFitInsideTheScreen) {
    common::testing::Driver driver;
    const RECT work = work_area();
    const int height = int(work.bottom - work.top);
    for (int top : {40, height / 2, height - 120}) {
        Window window;
        ASSERT_EQ(open_window(window, 10, top, 600, 60, 0, nullptr, "Components", nullptr), 1);
        add_control(window, KIND_COMBO_BOX, "Itum", 2, 10, 500, 700, 0x50A00682, 5);
        std::vector<std::string> rows;
        for (int i = 0; i < 150; ++i) rows.push_back("Panel " + std::to_string(i));
        list_add_all(window, 5, rows);
        HWND combo = control_hwnd(window, 5);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        driver.process_events();
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(combo, &info));
        RECT list{}, field{};
        GetWindowRect(info.hwndList, &list);
        GetWindowRect(combo, &field);
        EXPECT_TRUE(IsWindowVisible(info.hwndList));
        EXPECT_TRUE(inside(list, work))
            << "list " << text_of(list) << " work area " << text_of(work);
        EXPECT_TRUE(list.top >= field.bottom || list.bottom <= field.top)
            << "the field stays in sight: list " << text_of(list) << " field " << text_of(field);
        const int row = int(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        EXPECT_GE(list.bottom - list.top, 5 * row) << "as many rows as fit, not one or two";
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        driver.process_events();
        close_window(window);
    }
}

// The screen's resolution is read from the desktop's settings when a program starts: the frame
// is opened by a second process, started once the settings say 150 %.
class DesktopScaling {
public:
    explicit DesktopScaling(DWORD dpi) {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        DWORD size = sizeof(before_);
        had_value_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&before_), &size) == ERROR_SUCCESS;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof(dpi));
    }
    ~DesktopScaling() {
        if (had_value_) {
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&before_), sizeof(before_));
        } else {
            RegDeleteValueW(key_, L"LogPixels");
        }
        RegCloseKey(key_);
    }
    DesktopScaling(const DesktopScaling&) = delete;
    DesktopScaling& operator=(const DesktopScaling&) = delete;

private:
    HKEY key_ = nullptr;
    DWORD before_ = 0;
    bool had_value_ = false;
};

constexpr int kScalingNotSeen = 10;
constexpr int kFrameOutside = 11;
constexpr int kStatusBarOutside = 12;

// The job manager's main frame (1010 x 706 at 96 dpi, 1515 x 1059 at 150 %) with its status bar.
const common::testing::ChildPart frame_on_the_screen{
    "the job manager's frame", [](const common::testing::ChildArguments&) -> int {
        ensure_layer();
        if (system_dpi() != 144) return kScalingNotSeen;
        Window frame;
        open_window(frame, 10, 10, 1010, 706, 0x70000, nullptr, "Kez Systems LTD", nullptr);
        add_control(frame, KIND_STATUS_BAR, "", 0, 0, 0, 0, 0, 900);
        RECT box{}, status{};
        GetWindowRect(frame.native->hwnd, &box);
        GetWindowRect(control_hwnd(frame, 900), &status);
        const RECT work = work_area();
        if (!inside(box, work)) return kFrameOutside;
        if (!inside(status, work) || status.bottom <= status.top) return kStatusBarOutside;
        return 0;
    }};

TEST(ScreenFitWin32, AtOneHundredAndFiftyPercentTheFrameOpensInsideTheWorkArea) {
    DesktopScaling scaling(144);
    common::testing::ChildProcess program("the job manager's frame");
    ASSERT_TRUE(program.started());
    const int result = program.wait();
    ASSERT_NE(result, kScalingNotSeen) << "the desktop's 150 % did not reach the program";
    EXPECT_NE(result, kFrameOutside) << "the frame reaches outside the work area";
    EXPECT_NE(result, kStatusBarOutside) << "the status bar is not on the screen";
    EXPECT_EQ(result, 0);
}

}  // namespace
