// What the room's neutral part and its backend offer each other: starting the toolkit, and the
// one path every event takes to a handler.
#pragma once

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

}  // namespace common
