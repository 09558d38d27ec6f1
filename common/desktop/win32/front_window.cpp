// Windows brought to the front, put away, or marked as wanting attention on the task bar.
#include "common/desktop/panel.h"
#include "desktop_side.h"
#include "native_window.h"

namespace common {
namespace {

HWND top_level(Window& window) {
    NativeWindow* native = native_of(window);
    return native == nullptr ? nullptr : GetAncestor(native->hwnd, GA_ROOT);
}

}  // namespace

bool is_in_front(Window& window) {
    HWND hwnd = top_level(window);
    return hwnd != nullptr && IsWindowVisible(hwnd) && !IsIconic(hwnd) &&
           GetForegroundWindow() == hwnd;
}

void bring_to_front(Window& window) {
    HWND hwnd = top_level(window);
    if (hwnd == nullptr) return;
    ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
    BringWindowToTop(hwnd);
    SetForegroundWindow(hwnd);
}

void hide_window(Window& window) {
    if (HWND hwnd = top_level(window)) ShowWindow(hwnd, SW_HIDE);
}

// The task-bar button flashes until the window comes to the front.
void flash_for_attention(Window& window) {
    HWND hwnd = top_level(window);
    if (hwnd == nullptr) return;
    FLASHWINFO flash{};
    flash.cbSize = sizeof(flash);
    flash.hwnd = hwnd;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
}

}  // namespace common
