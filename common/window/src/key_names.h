// Keys as the programs and tests write them ("Ctrl+S", "Ctrl+Shift+S", "F1", "Return", "Tab"),
// read into a Win32 virtual-key code and the keys held with it.
#pragma once

#include <optional>
#include <string>

namespace common {

struct KeyPress {
    int virtual_key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool operator==(const KeyPress&) const = default;
};

// Nothing for a text that is not one key with its modifiers ("Ctrl+Nothing", "", "Ctrl+").
// Names are read whatever their case; a modifier alone ("Shift") is a key of its own.
std::optional<KeyPress> read_key_press(const std::string& keys);

}  // namespace common
