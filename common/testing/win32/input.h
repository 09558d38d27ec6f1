// Input as a person gives it, through the real controls: mouse presses and releases at a point
// of a control, double clicks, drags and key presses, each handed out by the layer's own run loop
// (bound keys, the dialogs' keyboard) and followed by a turn of it, as between two real events.
#pragma once

#include <string>

#include "key_names.h"
#include "native_window.h"

namespace common::testing {

// Whether a person could reach the control: shown on screen and enabled.
bool within_reach(HWND hwnd);
// What the run loop does between two real input events: what is pending is handed out.
void settle();
// Points are in the control's client pixels.
void mouse_click(HWND hwnd, POINT at);
// A push button, check box or radio button clicked: pressed, then released once the press is
// handled.
void button_click(HWND hwnd, POINT at);
void mouse_double_click(HWND hwnd, POINT at);
void mouse_drag(HWND hwnd, POINT from, POINT to);
POINT middle_of(const RECT& r);
// Clicks into a field and selects what it holds, as a person does before typing over it.
void click_into_and_select_all(HWND field);
// A key pressed and let go on the window that has the keyboard, with Ctrl, Shift or Alt held.
void key_press(HWND target, const KeyPress& key);
// A key pressed and let go on a box of the system's own (a message box), which reads its keys
// as every dialog does.
void key_press_on_box(HWND box, const KeyPress& key);
// One character typed, as the keyboard gives it after the key press.
void type_character(HWND target, wchar_t character);
// The window a control's typing goes to (a drop-down's own edit), null when it takes none.
HWND typing_target(const Control& control);

}  // namespace common::testing
