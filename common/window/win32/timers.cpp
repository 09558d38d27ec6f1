// Timers: one per (window, id), ending with the window. The system delivers a period that
// passes while a handler runs once afterwards; missed periods are never piled up.
#include "native_window.h"

namespace common {

void start_timer(Window& window, int milliseconds, int timer_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    native->timer_periods[timer_id] = milliseconds;
    if (layer_hooks().manual_timers) return;  // a test fires it
    SetTimer(native->hwnd, UINT_PTR(timer_id),
             std::max<UINT>(USER_TIMER_MINIMUM, UINT(std::max(0, milliseconds))), nullptr);
}

void stop_timer(Window& window, int timer_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    native->timer_periods.erase(timer_id);
    KillTimer(native->hwnd, UINT_PTR(timer_id));
}

int timer_period(Window& window, int timer_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return 0;
    auto found = native->timer_periods.find(timer_id);
    return found == native->timer_periods.end() ? 0 : found->second;
}

}  // namespace common
