// The session's end and the termination signal, handed to a window. A signal may come at any
// moment, inside any call: its handler only writes a byte into a pipe, which the event loop
// reads like any other event.
#include "common/desktop/session.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

#include "native_window.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace common {
namespace {

struct Listener {
    Window* window = nullptr;
    std::uint64_t serial = 0;
};
Listener listener;

// The window hears of it; then every modal box still open is closed as by Escape, innermost
// first, so the nested loops unwind and the program's run loop can end.
void tell_window(long what) {
    if (!still_open(listener.window, listener.serial)) return;
    deliver_event(*listener.window, EV_SESSION_END, 0, 0, what);
    if (what != SESSION_ENDS) return;
    for (int left = 32; left > 0; --left) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr) break;
        modal->reject();
    }
}

#if !defined(_WIN32)
int signal_pipe[2] = {-1, -1};

void on_signal(int) {
    const char byte = 1;
    // Nothing more may be done in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
}

void on_signal_byte() {
    char bytes[16];
    while (read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (!still_open(listener.window, listener.serial)) {
        std::_Exit(128 + SIGTERM);  // nobody to save anything: as the signal itself would
    }
    tell_window(SESSION_ENDS);
}

void listen_for_signals() {
    if (signal_pipe[0] != -1) return;
    if (pipe(signal_pipe) != 0) return;
    for (int end : signal_pipe) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier =
        new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { on_signal_byte(); });
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}
#else
void listen_for_signals() {}
#endif

void listen_to_session_manager() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager&) { tell_window(SESSION_SAVE); });
}

}  // namespace

void end_with_session(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    listener = Listener{&window, native->serial};
    listen_for_signals();
    listen_to_session_manager();
}

}  // namespace common
