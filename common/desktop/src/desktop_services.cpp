// What the programs ask of the desktop, each through the hook the test driver can take over
// first: starting programs and documents, sound, the panel and a window's call for attention.
#include "common/desktop/panel.h"
#include "common/desktop/panel_hooks.h"
#include "common/desktop/services.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "desktop_side.h"
#include "layer.h"

namespace common {

PanelHooks& panel_hooks() {
    static PanelHooks hooks;
    return hooks;
}

bool panel_available() {
    if (panel_hooks().panel_missing) return false;
    if (panel_hooks().panel_stand_in) return true;
    ensure_layer();
    return desktop_has_panel();
}

void ask_for_attention(Window& window) {
    if (!window.is_open() || is_in_front(window)) return;
    if (panel_hooks().attention) {
        panel_hooks().attention(window);
        return;
    }
    flash_for_attention(window);
}

bool start_program(const std::string& file, const std::string& parameters) {
    if (layer_hooks().start_program) {
        // Recorded for the test; what cannot be found could not have been started either.
        layer_hooks().start_program(file, parameters);
        return can_be_started(file);
    }
    ensure_layer();
    return start_on_desktop(file, parameters);
}

bool open_document(Window* owner, const std::string& file, const std::string& caption) {
    if (start_program(file, "")) return true;
    message_box(owner, "Unable to open " + file + " \r\n no program could be started to show it",
                caption, 0);
    return false;
}

bool play_sound(const std::string& path) {
    if (layer_hooks().sound) return layer_hooks().sound(path, true);
    ensure_layer();
    return play_sound_file(path);
}

void stop_sound() {
    if (layer_hooks().sound) {
        layer_hooks().sound(std::string(), false);
        return;
    }
    stop_sound_file();
}

}  // namespace common
