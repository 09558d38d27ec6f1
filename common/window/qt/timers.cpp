// Timers: one per (window, id), ending with the window. A period that passes while a handler
// runs arrives once afterwards; missed periods are never piled up.
#include <QTimer>

#include "common/window/hooks.h"
#include "native_window.h"

namespace common {

void run_timer(Window& window, int milliseconds, int timer_id) {
    NativeWindow* native = native_of(window);
    QTimer*& timer = native->timers[timer_id];
    if (timer == nullptr) {
        timer = new QTimer(native);
        std::uint64_t serial = native->serial;
        QObject::connect(timer, &QTimer::timeout, native->guard, [w = &window, serial, timer_id] {
            if (still_open(w, serial) && w->native->timer_periods.count(timer_id)) {
                deliver_event(*w, EV_TIMER, timer_id, 0, timer_id);
            }
        });
    }
    timer->start(std::max(0, milliseconds));
}

void halt_timer(Window& window, int timer_id) {
    NativeWindow* native = native_of(window);
    auto found = native->timers.find(timer_id);
    if (found != native->timers.end() && found->second != nullptr) found->second->stop();
}

}  // namespace common
