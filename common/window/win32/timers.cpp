// Timers: one per (window, id), ending with the window. The system delivers a period that
// passes while a handler runs once afterwards; missed periods are never piled up.
#include "native_window.h"

namespace common {

void run_timer(Window& window, int milliseconds, int timer_id) {
    SetTimer(native_of(window)->hwnd, UINT_PTR(timer_id),
             std::max<UINT>(USER_TIMER_MINIMUM, UINT(std::max(0, milliseconds))), nullptr);
}

void halt_timer(Window& window, int timer_id) {
    KillTimer(native_of(window)->hwnd, UINT_PTR(timer_id));
}

}  // namespace common
