// The test driver on Windows: acts through the real controls, as a person does, with the
// messages the controls take from the mouse and the keyboard.
#include "common/testing/driver.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "driver_input.h"
#include "input.h"
#include "keyboard.h"
#include "layer_dialogs.h"
#include "wide_text.h"

namespace common::testing {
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

// A scroll bar's arrows and trough, as it lays them out.
bool part_point(HWND bar, int code, bool vertical, POINT& at) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (!GetScrollBarInfo(bar, OBJID_CLIENT, &info)) return false;
    const RECT area = client_of(bar);
    const int length = vertical ? area.bottom : area.right;
    const int arrow = info.dxyLineButton;
    int along = 0;
    switch (code) {
        case SB_LINEUP:
            along = arrow / 2;
            break;
        case SB_LINEDOWN:
            along = length - arrow / 2 - 1;
            break;
        case SB_PAGEUP:
            along = (arrow + info.xyThumbTop) / 2;
            break;
        case SB_PAGEDOWN:
            along = (info.xyThumbBottom + length - arrow) / 2;
            break;
        default:
            return false;
    }
    at = vertical ? POINT{area.right / 2, along} : POINT{along, area.bottom / 2};
    return true;
}

void tell_parent(const Control& bar, int code, int thumb) {
    const UINT message = bar.style & 1 ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(GetParent(bar.hwnd), message, MAKEWPARAM(code, thumb),
                 reinterpret_cast<LPARAM>(bar.hwnd));
    settle();
}

// A box shown for real by answer_box_for_real, waiting for its keys.
struct KeyedBox {
    std::string keys;
    std::function<void()> meanwhile;
    bool done = false;
};
KeyedBox* keyed_box = nullptr;

// The message box this thread shows, null while none is up.
HWND message_box_up() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(hwnd, name, 16);
            // A box of the system's own: the layer's dialogs are of the same class.
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(hwnd) ||
                native_of_hwnd(hwnd) != nullptr)
                return TRUE;
            *reinterpret_cast<HWND*>(out) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs in the box's own loop, once it is up.
void CALLBACK answer_box_up(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = message_box_up();
    if (keyed_box == nullptr || keyed_box->done) {
        KillTimer(nullptr, timer);
        return;
    }
    if (box == nullptr) return;  // not up yet: the timer comes again
    KillTimer(nullptr, timer);
    KeyedBox& job = *keyed_box;
    job.done = true;
    if (job.meanwhile) job.meanwhile();
    for (const KeyPress& key : keys_of(job.keys)) {
        if (!IsWindow(box) || !IsWindowVisible(box)) return;
        key_press_on_box(box, key);
    }
    // A box the keys ended is hidden at once, and goes when its loop ends.
    if (IsWindow(box) && IsWindowVisible(box)) EndDialog(box, 0);
}

}  // namespace

int Driver::answer_box_for_real(Window* owner, const std::string& text, const std::string& caption,
                                long flags, const std::string& keys,
                                const std::function<void()>& meanwhile) {
    KeyedBox job{keys, meanwhile};
    KeyedBox* outer = keyed_box;
    keyed_box = &job;
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, answer_box_up);
    const int answer = show_message_box(owner, text, caption, flags);
    KillTimer(nullptr, timer);
    keyed_box = outer;
    if (answer == 0) return (flags & 0xF) == MB_OK ? IDOK : IDCANCEL;
    return answer;
}

void Driver::choose_tool(Window& window, int tool_bar_id, int command_id) {
    Control* control = reachable(window, tool_bar_id);
    if (control == nullptr || control->kind != KIND_TOOL_BAR || command_id == 0) return;
    const LRESULT index = SendMessageW(control->hwnd, TB_COMMANDTOINDEX, WPARAM(command_id), 0);
    if (index < 0 || !SendMessageW(control->hwnd, TB_ISBUTTONENABLED, WPARAM(command_id), 0))
        return;
    RECT r{};
    SendMessageW(control->hwnd, TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    mouse_click(control->hwnd, middle_of(r));
}

void Driver::scroll(Window& window, int id, int scroll_code, int thumb_position) {
    Control* control = reachable(window, id);
    if (control == nullptr || control->kind != KIND_SCROLL_BAR) return;
    if (scroll_code == SB_THUMBTRACK || scroll_code == SB_THUMBPOSITION) {
        // A drag of the thumb, reported by the bar as it moves and where it is let go. The
        // thumb is moved by value, not by pixels: on a short bar a pixel spans several values,
        // and tests name the exact value a handler must see.
        tell_parent(*control, SB_THUMBTRACK, thumb_position);
        if (scroll_code == SB_THUMBTRACK) return;
        tell_parent(*control, SB_THUMBPOSITION, thumb_position);
        tell_parent(*control, SB_ENDSCROLL, 0);
        return;
    }
    POINT at{};
    if (part_point(control->hwnd, scroll_code, control->style & 1, at)) {
        mouse_click(control->hwnd, at);
        return;
    }
    // Top and bottom have no place to click on a bar: the keys Home and End.
    if (scroll_code == SB_TOP || scroll_code == SB_BOTTOM) tell_parent(*control, scroll_code, 0);
}

void Driver::wheel(Window& window, int id, int notches) {
    Control* control = reachable(window, id);
    if (control == nullptr) return;
    RECT r{};
    GetWindowRect(control->hwnd, &r);
    const POINT at = middle_of(r);
    // A notch at a time: one notch is 120, and turning the wheel towards the user scrolls down.
    for (int notch = 0; notch < std::abs(notches) && IsWindow(control->hwnd); ++notch) {
        SendMessageW(control->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, notches > 0 ? -120 : 120),
                     MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
        settle();
    }
}

std::pair<int, int> Driver::visible_rows(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr || control->kind != KIND_LIST_BOX || control->rows->count() == 0)
        return {-1, -1};
    const int top = static_cast<int>(SendMessageW(control->hwnd, LB_GETTOPINDEX, 0, 0));
    const int height = std::max<int>(1, SendMessageW(control->hwnd, LB_GETITEMHEIGHT, 0, 0));
    const int shown = (client_of(control->hwnd).bottom + height - 1) / height;
    return {top, std::min(control->rows->count() - 1, top + shown - 1)};
}

void Driver::close_box(Window& window) {
    if (NativeWindow* native = native_of(window))
        SendMessageW(native->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    settle();
}

void Driver::fire_timer(Window& window, int timer_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr || !native->timer_periods.count(timer_id)) return;
    deliver_event(window, EV_TIMER, timer_id, 0, timer_id);
}

void Driver::process_events() {
    pump_messages(false);
    forget_retired_windows();
}

}  // namespace common::testing
