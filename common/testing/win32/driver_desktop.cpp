// The test driver on the Windows desktop itself: the notification area's own balloons, programs
// started for real, and the end of the session as the system announces it.
#include <atomic>
#include <thread>

#include "common/testing/driver.h"
#include "common/window/hooks.h"
#include "input.h"
#include "panel_icon.h"
#include "wide_text.h"

namespace common::testing {

void Driver::use_the_desktop() {
    give_desktop_back();
    layer_hooks().start_program = nullptr;
}

std::vector<std::pair<std::string, std::string>> Driver::panel_balloons(Window& window) {
    std::vector<std::pair<std::string, std::string>> balloons;
    if (PanelIcon* icon = panel_icon_of(window)) {
        for (const auto& [title, text] : icon->balloons_taken)
            balloons.emplace_back(from_wide(title), from_wide(text));
    }
    return balloons;
}

// The system sends both messages from outside the program's thread and waits for each answer;
// the program's thread meanwhile goes on handing out its messages, as it would be doing.
bool Driver::end_session(Window& window, bool really_ends) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return false;
    HWND top = GetAncestor(native->hwnd, GA_ROOT);
    std::atomic<bool> answered{false};
    LRESULT may_end = FALSE;
    std::thread system([&] {
        may_end = SendMessageW(top, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        SendMessageW(top, WM_ENDSESSION, really_ends && may_end, ENDSESSION_LOGOFF);
        answered = true;
    });
    while (!answered) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT | QS_SENDMESSAGE);
        process_events();
    }
    system.join();
    return may_end != FALSE;
}

}  // namespace common::testing
