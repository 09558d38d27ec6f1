// Scroll bars as Win32 has them: the user's actions are reported as scroll codes
// (window_proc.cpp), and the thumb stays where the program put it until the program moves it.
#include <algorithm>

#include "native_window.h"

namespace common {
namespace {

Control* scroll_bar(Window& window, int id) {
    Control* control = find_control(window, id);
    return control && control->kind == KIND_SCROLL_BAR ? control : nullptr;
}

}  // namespace

void set_scroll_range(Window& window, int id, int min, int max) {
    Control* control = scroll_bar(window, id);
    if (control == nullptr) return;
    Quiet quiet(*control);
    SetScrollRange(control->hwnd, SB_CTL, min, max, FALSE);
    control->scroll_pos = std::clamp(control->scroll_pos, std::min(min, max), std::max(min, max));
    SetScrollPos(control->hwnd, SB_CTL, control->scroll_pos, TRUE);
}

void set_scroll_pos(Window& window, int id, int pos) {
    Control* control = scroll_bar(window, id);
    if (control == nullptr) return;
    Quiet quiet(*control);
    int min = 0, max = 0;
    GetScrollRange(control->hwnd, SB_CTL, &min, &max);
    control->scroll_pos = std::clamp(pos, std::min(min, max), std::max(min, max));
    control->thumb_pos = control->scroll_pos;
    SetScrollPos(control->hwnd, SB_CTL, control->scroll_pos, TRUE);
}

int get_scroll_pos(Window& window, int id) {
    Control* control = scroll_bar(window, id);
    return control ? control->scroll_pos : 0;
}

int get_thumb_pos(Window& window, int id) {
    Control* control = scroll_bar(window, id);
    return control ? control->thumb_pos : 0;
}

}  // namespace common
