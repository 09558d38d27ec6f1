// What the room's neutral part and its backend offer each other: starting the toolkit, and the
// one path every event takes to a handler.
#pragma once

#include <cstdint>

#include "common/window/window.h"

namespace common {

// ---- each backend ----
// The toolkit is up (started with a program name when the program has not started it).
void ensure_layer();
// Whether the toolkit has been started: Window records that outlive it close nothing.
bool layer_started();

// ---- the neutral part ----
// Runs the window's handler for the event, saving and restoring the current event around it.
// Returns the handler's result, 0 when the window is closed or has no handler.
int deliver(Window& window, const Event& event);
// From now on Window records going out of scope leave their windows to the program's end.
void note_program_ending();

// Which opening of a window a record holds: a window closed and opened again is another one.
std::uint64_t window_serial(Window& window);  // 0 while it is closed
// True while the window opened as `serial` is still open.
bool still_open(Window* window, std::uint64_t serial);

// Makes the window's key bindings anew from its record (each names its keys as key_name writes
// them); run whenever the window is made and whenever a binding is added to an open window.
void apply_key_bindings(Window& window);

// ---- each backend, for the rooms built on its windows ----
// Whether a modal dialog or message box holds the window back, as a click on it would find.
bool held_back_by_modal(Window& window);

}  // namespace common
