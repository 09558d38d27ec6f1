// What the Win32 backend builds its templates and keys from, checked wherever the room builds:
// dialog units that keep adjacent controls adjacent, and key names read as the programs write
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_units.h"
#include "key_names.h"

using namespace common;

namespace {

TEST(DialogUnits, PixelsBecomeUnitsOfTheDialogFont) {
    const DialogFontUnits font{6, 13};
    // 30 pixels across are 20 units (30 * 4 / 6); 26 pixels down are 16 (26 * 8 / 13).
    EXPECT_EQ(to_dialog_units({30, 26, 60, 13}, font), (Rect{20, 16, 40, 8}));
    // Rounded to the nearest unit, never down: 10 px is 6.67 units, 5 px 3.33.
    EXPECT_EQ(to_dialog_units({10, 5, 10, 5}, font), (Rect{7, 3, 6, 3}));
    // Two controls side by side stay side by side: the first ends where the second begins.
    Rect first = to_dialog_units({5, 5, 47, 20}, font);
    Rect second = to_dialog_units({52, 5, 47, 20}, font);
    EXPECT_EQ(first.left + first.width, second.left);
    EXPECT_EQ(to_dialog_units({-6, 0, 6, 0}, font), (Rect{-4, 0, 4, 0}));
}

TEST(KeyNames, KeysAreReadAsTheProgramsWriteThem) {
    EXPECT_EQ(read_key_press("Ctrl+S"), (KeyPress{'S', true, false, false}));
    EXPECT_EQ(read_key_press("Ctrl+Shift+S"), (KeyPress{'S', true, true, false}));
    EXPECT_EQ(read_key_press("ctrl + shift + s"), (KeyPress{'S', true, true, false}));
    EXPECT_EQ(read_key_press("F1"), (KeyPress{0x70, false, false, false}));
    EXPECT_EQ(read_key_press("F12"), (KeyPress{0x7B, false, false, false}));
    EXPECT_EQ(read_key_press("Return"), (KeyPress{0x0D, false, false, false}));
    EXPECT_EQ(read_key_press("Enter"), (KeyPress{0x0D, false, false, false}));
    EXPECT_EQ(read_key_press("Shift+Tab"), (KeyPress{0x09, false, true, false}));
    EXPECT_EQ(read_key_press("Delete"), (KeyPress{0x2E, false, false, false}));
    EXPECT_EQ(read_key_press("Shift"), (KeyPress{0x10, false, false, false}));
    EXPECT_EQ(read_key_press("7"), (KeyPress{'7', false, false, false}));
    for (const char* wrong : {"", "Ctrl+", "Ctrl+Nothing", "F0", "F25", "Hyper+S", "Ctrl+S+T"})
        EXPECT_FALSE(read_key_press(wrong).has_value()) << wrong;
}

// A binding is written down by key_name and read back by the one reader: every name comes back
// as the key it was, whatever spelling the program used.
TEST(KeyNames, EveryKeyIsWrittenAsItIsReadBack) {
    std::vector<std::string> names = {"Backspace", "Tab",    "Return", "Enter", "Shift", "Ctrl",
                                      "Alt",       "Esc",    "Escape", "Space", "PgUp",  "PgDown",
                                      "End",       "Home",   "Left",   "Up",    "Right", "Down",
                                      "Ins",       "Insert", "Del",    "Delete"};
    for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string(1, c));
    for (int f = 1; f <= 24; ++f) names.push_back("F" + std::to_string(f));
    for (const std::string& name : names) {
        for (const char* held : {"", "Ctrl+", "Shift+", "Alt+", "Ctrl+Shift+", "Ctrl+Alt+Shift+"}) {
            const std::optional<KeyPress> press = read_key_press(held + name);
            ASSERT_TRUE(press.has_value()) << held << name;
            EXPECT_EQ(read_key_press(key_name(*press)), press) << key_name(*press);
        }
    }
    EXPECT_EQ(key_name({'S', true, true, false}), "Ctrl+Shift+S");
    EXPECT_EQ(key_name({0x22, false, false, false}), "PgDown");
    EXPECT_EQ(key_name(*read_key_press("alt + delete")), "Alt+Del");
}

}  // namespace
