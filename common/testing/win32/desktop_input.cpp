// The driver's mouse and keyboard handed to the window system: a window that a modal dialog or
// message box holds back takes none of it, as on the office's desktop.
#include "common/testing/driver.h"
#include "input.h"
#include "keyboard.h"

namespace common::testing {
namespace {

// Whether the system hands a person's input to a control: its top-level window takes input
// (no modal window holds it back) and the control is shown and enabled.
bool takes_input(HWND hwnd) {
    HWND top = GetAncestor(hwnd, GA_ROOT);
    return within_reach(hwnd) && top != nullptr && IsWindowEnabled(top);
}

}  // namespace

void Driver::desktop_click(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr || !takes_input(control->hwnd)) return;
    HWND target = typing_target(*control);
    if (target == nullptr) target = control->hwnd;
    RECT r{};
    GetClientRect(target, &r);
    mouse_click(target, middle_of(r));
}

void Driver::desktop_type(Window& window, int id, const std::string& text) {
    Control* control = find_control(window, id);
    if (control == nullptr || !takes_input(control->hwnd)) return;
    type(window, id, text);
}

void Driver::desktop_keys(Window& window, const std::string& keys) {
    NativeWindow* native = native_of(window);
    const std::optional<KeyPress> key = read_key_press(keys);
    if (native == nullptr || !key || !takes_input(native->hwnd)) return;
    HWND top = GetAncestor(native->hwnd, GA_ROOT);
    HWND focus = GetFocus();
    key_press(focus != nullptr && IsChild(top, focus) ? focus : top, *key);
}

}  // namespace common::testing
