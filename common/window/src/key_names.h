// Keys as the programs and tests write them ("Ctrl+S", "Ctrl+Shift+S", "F1", "Return", "Tab"),
// read into a Win32 virtual-key code and the keys held with it. The one reader of key names:
// each backend turns the code into its toolkit's key.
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
// The name of a key with its modifiers, as read_key_press reads it back ("Ctrl+Shift+S", "F1",
// "PgDown"): the one way a binding is written down.
std::string key_name(const KeyPress& press);

}  // namespace common
