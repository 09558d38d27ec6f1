// The session's end and the console's request that the program end, handed to a window. The
// window hears WM_QUERYENDSESSION and WM_ENDSESSION itself; a console's Ctrl+C or close comes on
// a thread of its own, which only posts a message to the window.
#include "common/desktop/session.h"

#include "native_window.h"

// After the API headers: it needs their types.
#include <commctrl.h>

namespace common {
namespace {

constexpr UINT_PTR kSessionWatch = 0x4B53;
constexpr UINT WM_END_REQUESTED = WM_APP + 0x4B6;

struct Listener {
    Window* window = nullptr;
    std::uint64_t serial = 0;
    HWND hwnd = nullptr;
};
Listener listener;

// Every modal box still open is closed as by Escape, innermost first, so the nested loops
// unwind and the program's run loop can end.
void close_open_boxes(HWND owner) {
    for (int left = 32; left > 0; --left) {
        HWND box = GetLastActivePopup(owner);
        if (box == nullptr || box == owner || !IsWindow(box)) break;
        SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
        if (IsWindow(box)) SendMessageW(box, WM_CLOSE, 0, 0);
        if (IsWindow(box)) break;  // it would not go: nothing more to be done here
    }
}

void tell_window(long what) {
    if (!still_open(listener.window, listener.serial)) return;
    deliver_event(*listener.window, EV_SESSION_END, 0, 0, what);
    if (what == SESSION_ENDS && IsWindow(listener.hwnd)) close_open_boxes(listener.hwnd);
}

LRESULT CALLBACK session_watch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
        case WM_QUERYENDSESSION:
            if (listener.hwnd == hwnd) tell_window(SESSION_SAVE);
            return TRUE;
        case WM_ENDSESSION:
            if (listener.hwnd == hwnd && wparam) tell_window(SESSION_ENDS);
            return 0;
        case WM_END_REQUESTED:
            if (listener.hwnd == hwnd) tell_window(SESSION_ENDS);
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, session_watch, kSessionWatch);
            if (listener.hwnd == hwnd) listener.hwnd = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

// On the console's own thread: the window is asked, and the console waits no longer than it
// would anyway.
BOOL WINAPI console_request(DWORD) {
    HWND hwnd = listener.hwnd;
    if (hwnd == nullptr || !IsWindow(hwnd)) return FALSE;  // nobody to save anything
    PostMessageW(hwnd, WM_END_REQUESTED, 0, 0);
    return TRUE;
}

}  // namespace

void end_with_session(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    HWND hwnd = GetAncestor(native->hwnd, GA_ROOT);
    listener = Listener{&window, native->serial, hwnd};
    SetWindowSubclass(hwnd, session_watch, kSessionWatch, 0);
    static bool console_heard = false;
    if (!console_heard) console_heard = SetConsoleCtrlHandler(console_request, TRUE) != 0;
}

}  // namespace common
