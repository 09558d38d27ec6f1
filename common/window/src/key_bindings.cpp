// Keys bound to a window's commands: read, checked and kept in the window's record once; each
// backend makes them its toolkit's shortcuts.
#include <optional>
#include <string>
#include <vector>

#include "common/window/window.h"
#include "key_names.h"
#include "layer.h"

namespace common {

int bind_key(Window& window, const std::string& keys, int command_id) {
    const std::optional<KeyPress> press = read_key_press(keys);
    // A command id travels in the low 16 bits of a command, as a control's id does.
    if (!press || command_id <= 0 || command_id > 0xFFFF) return 0;
    // Keys bound again go to the new command: one key, one command, on every backend.
    const std::string name = key_name(*press);
    std::erase_if(window.key_bindings, [&](const KeyBinding& bound) { return bound.keys == name; });
    // Kept in the record, so a dialog built again from its template has its keys again.
    window.key_bindings.push_back({name, command_id});
    if (window.is_open()) apply_key_bindings(window);
    return 1;
}

}  // namespace common
