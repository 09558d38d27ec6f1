// Message boxes are the platform's own, with the Win32 flag values as they are, placed over
// their owner inside the work area (layer_dialogs.h) as they come up.
#include "layer_dialogs.h"
#include "native_window.h"
#include "wide_text.h"

namespace common {
namespace {

struct Placing {
    HHOOK hook = nullptr;
    HWND over = nullptr;  // the owner's top-level window, null for the desktop
};
Placing placing;

Rect rect_of(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

LRESULT CALLBACK place_box(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE && placing.hook != nullptr) {
        HWND box = reinterpret_cast<HWND>(wparam);
        RECT frame{};
        GetWindowRect(box, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(
            MonitorFromWindow(placing.over ? placing.over : box, MONITOR_DEFAULTTOPRIMARY),
            &monitor);
        RECT over = monitor.rcWork;
        if (placing.over != nullptr) GetWindowRect(placing.over, &over);
        const Rect place = message_box_place(frame.right - frame.left, frame.bottom - frame.top,
                                             rect_of(over), rect_of(monitor.rcWork));
        SetWindowPos(box, nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UnhookWindowsHookEx(placing.hook);
        placing.hook = nullptr;
        return 0;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Once the box is gone, the window it spoke for has the keyboard again (its owner, or without
// one the program's window in use before it), not whatever window the system puts in front.
void give_back_keyboard(HWND window) {
    if (window == nullptr || !IsWindow(window) || !IsWindowVisible(window) ||
        !IsWindowEnabled(window))
        return;
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    if (GetActiveWindow() != window) SetActiveWindow(window);
}

}  // namespace

int show_message_box(Window* owner, const std::string& text, const std::string& caption,
                     long flags) {
    ensure_layer();
    HWND over = owner && owner->native ? GetAncestor(owner->native->hwnd, GA_ROOT) : nullptr;
    HWND in_use = over != nullptr ? over : GetActiveWindow();
    // Without an owner the box holds back every window of the program, as a box of its own.
    UINT style = static_cast<UINT>(flags) | (over == nullptr ? MB_TASKMODAL : 0);
    placing.over = over;
    placing.hook = SetWindowsHookExW(WH_CBT, place_box, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(over, to_wide(text).c_str(), to_wide(caption).c_str(), style);
    if (placing.hook != nullptr) UnhookWindowsHookEx(placing.hook);
    placing.hook = nullptr;
    give_back_keyboard(in_use);
    return answer;
}

}  // namespace common
