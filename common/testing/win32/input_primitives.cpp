// The driver's primitive inputs on Windows: the messages the controls take from the mouse and
// the keyboard, on the window a person would reach.
#include "driver_input.h"
#include "input.h"

namespace common::testing::input {
namespace {

Control* reachable(Window& window, int id) {
    Control* control = find_control(window, id);
    return control != nullptr && within_reach(control->hwnd) ? control : nullptr;
}

RECT client_of(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

int count_of(const Control& control) {
    if (control.rows) return control.rows->count();
    if (control.table) return control.table->count();
    return 0;
}

HWND hwnd_of(Window& window, int id) {
    Control* control = find_control(window, id);
    return control != nullptr ? control->hwnd : nullptr;
}

// Where the control takes its keys: a drop-down's own field, or the control.
HWND keys_of_control(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr) return nullptr;
    HWND keys = typing_target(*control);
    return keys != nullptr ? keys : control->hwnd;
}

POINT win32_point(Point at) {
    return {at.x, at.y};
}

HWND top_level(Window& window) {
    NativeWindow* native = native_of(window);
    return native ? GetAncestor(native->hwnd, GA_ROOT) : nullptr;
}

// As a person brings a window to the front before typing into it. Another program on the same
// desktop may take the front back at any moment (two test programs at once under wine do), so
// it is brought again until it stays, a few times at most.
void make_active(HWND top) {
    for (int attempt = 0; attempt < 10 && GetActiveWindow() != top; ++attempt) {
        SetForegroundWindow(top);
        SetActiveWindow(top);
        settle();
    }
}

}  // namespace

int reachable_kind(Window& window, int id) {
    Control* control = reachable(window, id);
    return control != nullptr ? control->kind : 0;
}

std::optional<Point> button_point(Window& window, int id) {
    HWND button = hwnd_of(window, id);
    if (button == nullptr) return std::nullopt;
    const POINT at = middle_of(client_of(button));
    return Point{at.x, at.y};
}

std::optional<Point> row_point(Window& window, int id, int row) {
    Control* control = find_control(window, id);
    if (control == nullptr || row < 0 || row >= count_of(*control)) return std::nullopt;
    RECT r{};
    if (control->kind == KIND_LIST_BOX) {
        RECT area = client_of(control->hwnd);
        SendMessageW(control->hwnd, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        if (r.top < 0 || r.bottom > area.bottom) {
            SendMessageW(control->hwnd, LB_SETTOPINDEX, WPARAM(row), 0);
            SendMessageW(control->hwnd, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        }
    } else if (control->kind == KIND_LIST_VIEW) {
        SendMessageW(control->hwnd, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
        r.left = LVIR_LABEL;
        SendMessageW(control->hwnd, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
    } else {
        return std::nullopt;
    }
    const POINT at = middle_of(r);
    return Point{at.x, at.y};
}

void press_button(Window& window, int id, Point at) {
    if (HWND button = hwnd_of(window, id)) button_click(button, win32_point(at));
}

void click_rows(Window& window, int id, Point at) {
    if (HWND list = hwnd_of(window, id)) mouse_click(list, win32_point(at));
}

void double_click_rows(Window& window, int id, Point at) {
    if (HWND list = hwnd_of(window, id)) mouse_double_click(list, win32_point(at));
}

void drag_over_rows(Window& window, int id, Point from, Point to) {
    if (HWND list = hwnd_of(window, id)) mouse_drag(list, win32_point(from), win32_point(to));
}

bool click_into_field(Window& window, int id) {
    Control* control = find_control(window, id);
    HWND field = control != nullptr ? typing_target(*control) : nullptr;
    if (field == nullptr) return false;
    click_into_and_select_all(field);
    return IsWindow(field);
}

void type_character(Window& window, int id, char16_t character) {
    Control* control = find_control(window, id);
    HWND field = control != nullptr ? typing_target(*control) : nullptr;
    if (field != nullptr && IsWindow(field))
        testing::type_character(field, static_cast<wchar_t>(character));
}

void focus(Window& window, int id) {
    if (HWND keys = keys_of_control(window, id)) SetFocus(keys);
}

void key_on_control(Window& window, int id, const KeyPress& key) {
    HWND keys = keys_of_control(window, id);
    if (keys != nullptr && IsWindow(keys)) key_press(keys, key);
}

void key_on_focus(Window& window, const KeyPress& key) {
    HWND top = top_level(window);
    if (top == nullptr) return;
    make_active(top);
    HWND focus = GetFocus();
    key_press(focus != nullptr && (focus == top || IsChild(top, focus)) ? focus : top, key);
}

void settle() {
    testing::settle();
}

}  // namespace common::testing::input
