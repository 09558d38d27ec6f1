// The run loop the programs turn: wait for something to happen, then hand out all of it. The
// keyboard of dialogs (Tab, arrows, Enter for the default button) and the keys bound to
// commands are served on the way, as the desktop serves them.
#include "keyboard.h"
#include "native_window.h"

namespace common {
namespace {

// The layer's window a message is for, and the top-level window it lies in.
NativeWindow* top_level_of(HWND hwnd) {
    return hwnd != nullptr ? native_of_hwnd(GetAncestor(hwnd, GA_ROOT)) : nullptr;
}

bool translate_accelerator(MSG& msg) {
    for (HWND up = msg.hwnd; up != nullptr; up = GetParent(up)) {
        NativeWindow* native = native_of_hwnd(up);
        if (native != nullptr && native->accelerators != nullptr &&
            TranslateAcceleratorW(native->hwnd, native->accelerators, &msg))
            return true;
    }
    return false;
}

// Escape answers a modal dialog as its close box does; a modeless one (the to-do program's main
// dialog) is not closed by a stray key. A control that wants the key (a drop-down whose list is
// open) keeps it.
bool escape(NativeWindow& top, MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
    const LRESULT wants =
        SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (wants & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) return false;
    if (top.record.is_dialog && top.modal) PostMessageW(top.hwnd, WM_CLOSE, 0, 0);
    return true;
}

bool translate_keys(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    NativeWindow* top = top_level_of(msg.hwnd);
    if (top == nullptr) return false;
    // A window that came up before its controls were made has the keyboard itself: the first
    // key goes to its first control, where a person expects the keyboard to start.
    if (msg.hwnd == top->hwnd && GetFocus() == top->hwnd) {
        focus_first_control(top->hwnd);
        if (GetFocus() != nullptr) msg.hwnd = GetFocus();
    }
    if (translate_accelerator(msg)) return true;
    if (escape(*top, msg)) return true;
    return IsDialogMessageW(top->hwnd, &msg);
}

}  // namespace

void dispatch_message(MSG& msg) {
    if (translate_keys(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

bool pump_messages(bool wait) {
    if (wait) MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        dispatch_message(msg);
    }
    return true;
}

void wait_events(int no_block) {
    ensure_layer();
    if (!pump_messages(no_block == 0)) PostQuitMessage(0);
    // Windows closed by a handler are let go here, where no handler of theirs is running.
    forget_retired_windows();
}

}  // namespace common
