// The keyboard's reach: keys bound to a window's commands, the first control a window starts
// at, and tool-bar buttons reached with Tab and pressed with Space or Enter.
#pragma once

#include "layer.h"
#include "native_window.h"

namespace common {

// The keyboard starts at the window's first control that takes it, never on a tool-bar button.
void focus_first_control(HWND top);
// A tool bar's buttons are reached one by one with Tab and Shift+Tab, and pressed with Space
// or Enter.
void watch_tool_bar_keys(Control& control);
// The command of the tool-bar button that holds the keyboard, or holds it again once its
// inactive window is active again; 0 when none does.
int focused_tool_command(const Control& control);

}  // namespace common
