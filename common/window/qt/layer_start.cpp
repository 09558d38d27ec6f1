// Start-up of the toolkit.
#include <QApplication>
#include <cstdlib>

#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "desktop_style.h"
#include "fonts.h"
#include "layer.h"

namespace common {

void init_layer(int& argc, char** argv) {
    if (QCoreApplication::instance() != nullptr) return;
    start_reading_font_configuration();
    new QApplication(argc, argv);
    font_reader_may_use_toolkit();
    install_desktop_style();
    // Both programs quit through their own run flags, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    std::atexit(note_program_ending);
    report_misuse_through([](const std::string& text) { message_box(nullptr, text, "Error", 0); });
}

void ensure_layer() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "common";
    static char* argv[] = {name, nullptr};
    init_layer(argc, argv);
}

bool layer_started() {
    return QCoreApplication::instance() != nullptr;
}

}  // namespace common
