#include "input.h"

#include <algorithm>
#include <cstdlib>

namespace common::testing {
namespace {

LPARAM point_param(POINT at) {
    return MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
}

LPARAM key_param(int virtual_key, bool release) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC);
    LPARAM param = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (release) param |= (1LL << 30) | (1LL << 31);
    return param;
}

void hand_out(HWND target, UINT message, WPARAM wparam, LPARAM lparam) {
    MSG msg{};
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = wparam;
    msg.lParam = lparam;
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    dispatch_message(msg);
    settle();
}

// The keys held while a key is pressed, as the keyboard's state says them.
class Held {
public:
    explicit Held(const KeyPress& key) {
        GetKeyboardState(before_);
        BYTE now[256];
        std::copy(std::begin(before_), std::end(before_), std::begin(now));
        hold(now, VK_CONTROL, VK_LCONTROL, key.ctrl);
        hold(now, VK_SHIFT, VK_LSHIFT, key.shift);
        hold(now, VK_MENU, VK_LMENU, key.alt);
        SetKeyboardState(now);
    }
    ~Held() { SetKeyboardState(before_); }

private:
    static void hold(BYTE* state, int key, int left, bool down) {
        state[key] = down ? 0x80 : 0;
        state[left] = down ? 0x80 : 0;
    }
    BYTE before_[256] = {};
};

// The last press of the mouse's button, for the system's rule of double clicks.
struct Press {
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT at{};
};
Press last_press;

// Every press is noted: a press on another window between two clicks on a button makes them two
// clicks, not a double click.
void note_press(HWND hwnd, POINT at) {
    last_press = {hwnd, GetTickCount(), at};
}

// As the system gives a press: the second press on a window of a class that takes double
// clicks, soon after the first and near it, comes as a double click (and the next as a press).
UINT press_message(HWND hwnd, POINT at) {
    const DWORD now = GetTickCount();
    const bool takes_double_clicks = GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS;
    const bool second = hwnd == last_press.hwnd && now - last_press.time <= GetDoubleClickTime() &&
                        std::abs(at.x - last_press.at.x) * 2 <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                        std::abs(at.y - last_press.at.y) * 2 <= GetSystemMetrics(SM_CYDOUBLECLK);
    if (takes_double_clicks && second) {
        last_press = {};
        return WM_LBUTTONDBLCLK;
    }
    last_press = {hwnd, now, at};
    return WM_LBUTTONDOWN;
}

}  // namespace

bool within_reach(HWND hwnd) {
    return hwnd != nullptr && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

void settle() {
    pump_messages(false);
}

POINT middle_of(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The release is posted first: a control that follows the mouse in a loop of its own while the
// button is down (a list view looking for a drag, a scroll bar repeating) finds it there.
void mouse_click(HWND hwnd, POINT at) {
    note_press(hwnd, at);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, point_param(at));
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, point_param(at));
    settle();
}

// A button takes the press, moving the keyboard to itself (the field that had it may report
// being left, and the program answer that before the press is over), and only then the release,
// as a hand gives them. Two clicks with no pause between them are a double click to the system.
void button_click(HWND hwnd, POINT at) {
    SendMessageW(hwnd, press_message(hwnd, at), MK_LBUTTON, point_param(at));
    if (IsWindow(hwnd)) SendMessageW(hwnd, WM_LBUTTONUP, 0, point_param(at));
    settle();
}

void mouse_double_click(HWND hwnd, POINT at) {
    // Controls see press, release, double click, release.
    mouse_click(hwnd, at);
    if (!IsWindow(hwnd)) return;
    PostMessageW(hwnd, WM_LBUTTONUP, 0, point_param(at));
    SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, point_param(at));
    last_press = {};
    settle();
}

void mouse_drag(HWND hwnd, POINT from, POINT to) {
    note_press(hwnd, from);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, point_param(from));
    settle();
    // Through every pixel row and column on the way, as a hand moves the pointer.
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int step = 1; IsWindow(hwnd) && step <= steps; ++step) {
        POINT at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, point_param(at));
        settle();
    }
    if (IsWindow(hwnd)) SendMessageW(hwnd, WM_LBUTTONUP, 0, point_param(to));
    settle();
}

void click_into_and_select_all(HWND field) {
    RECT r{};
    GetClientRect(field, &r);
    mouse_click(field, middle_of(r));
    if (IsWindow(field)) SendMessageW(field, EM_SETSEL, 0, -1);
}

void key_press(HWND target, const KeyPress& key) {
    Held held(key);
    const UINT down = key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = key.alt ? WM_SYSKEYUP : WM_KEYUP;
    hand_out(target, down, WPARAM(key.virtual_key), key_param(key.virtual_key, false));
    if (IsWindow(target))
        hand_out(target, up, WPARAM(key.virtual_key), key_param(key.virtual_key, true));
}

void key_press_on_box(HWND box, const KeyPress& key) {
    // As the dialog manager reads them: Tab moves between the buttons, Return presses the one
    // with the keyboard (the default one until the keys move), Escape cancels.
    HWND current = GetFocus();
    if (current == nullptr || !IsChild(box, current)) {
        const LRESULT default_id = SendMessageW(box, DM_GETDEFID, 0, 0);
        current = HIWORD(default_id) == DC_HASDEFID ? GetDlgItem(box, LOWORD(default_id)) : nullptr;
    }
    switch (key.virtual_key) {
        case VK_TAB: {
            HWND next = GetNextDlgTabItem(box, current, key.shift ? TRUE : FALSE);
            if (next != nullptr) SendMessageW(box, WM_NEXTDLGCTL, WPARAM(next), TRUE);
            break;
        }
        case VK_RETURN:
            if (current != nullptr)
                SendMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(current), BN_CLICKED),
                             LPARAM(current));
            break;
        case VK_ESCAPE:
            SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
            break;
        default:
            key_press(current != nullptr ? current : box, key);
            break;
    }
}

void type_character(HWND target, wchar_t character) {
    hand_out(target, WM_CHAR, WPARAM(character), 1);
}

HWND typing_target(const Control& control) {
    switch (control.kind) {
        case KIND_EDIT:
        case KIND_RICH_EDIT:
            return control.hwnd;
        case KIND_COMBO_BOX: {
            COMBOBOXINFO info{};
            info.cbSize = sizeof(info);
            return GetComboBoxInfo(control.hwnd, &info) ? info.hwndItem : nullptr;
        }
        default:
            return nullptr;
    }
}

}  // namespace common::testing
