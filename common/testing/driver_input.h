// What each backend of the test driver supplies: a person's primitive inputs on one control (a
// press and release of the mouse at a point, a key, a typed character) and where things are on
// it (a button's face, a row). The driver's actions (click, check, type, select a row, double
// click, drag rows, keys) are composed from these once, in driver_actions.cpp, so they mean the
// same on every backend. Points are in the pixels of the surface the control is pressed on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/window/window.h"
#include "key_names.h"

namespace common::testing::input {

struct Point {
    int x = 0;
    int y = 0;
};

// The control's kind when a person could reach it (shown on screen and enabled), else 0.
int reachable_kind(Window& window, int id);
// Where a person presses a push button, check box or radio button: a check box only takes
// presses on its box and its caption.
std::optional<Point> button_point(Window& window, int id);
// The middle of a row of a list box or list view, once it has been scrolled into sight as a
// person would; nothing when the list has no such row.
std::optional<Point> row_point(Window& window, int id, int row);

// A button pressed and released by the mouse, the press handled before the release.
void press_button(Window& window, int id, Point at);
// The mouse pressed and released on a list's rows; twice, the second press a double click;
// pressed at one point, moved through every pixel on the way and let go at another.
void click_rows(Window& window, int id, Point at);
void double_click_rows(Window& window, int id, Point at);
void drag_over_rows(Window& window, int id, Point from, Point to);

// Clicks into the field (or a drop-down's own field) and selects what it holds, as a person does
// before typing over it; false when the control takes no typing.
bool click_into_field(Window& window, int id);
// One character typed into the field, as the keyboard gives it after the key press.
void type_character(Window& window, int id, char16_t character);
// The keyboard moved to the control, as if tabbed to.
void focus(Window& window, int id);
// A key pressed and let go where the control takes its keys.
void key_on_control(Window& window, int id, const KeyPress& key);
// The window's top-level window made the active one, as for a person at the keyboard, and the
// key pressed on whatever holds its keyboard focus.
void key_on_focus(Window& window, const KeyPress& key);
// What is pending between two real input events is handed out.
void settle();

}  // namespace common::testing::input

namespace common::testing {

// The keys of a text that names them one after another ("Shift+Tab, Return"); names no key has
// are passed over.
std::vector<KeyPress> keys_of(const std::string& keys);

}  // namespace common::testing
