// The end of the desktop session (logout, shutdown) and the system's request that the program
// end: a window's handler hears of it before the program goes, to save what it holds, so that
// nothing typed lives only on the screen.
#pragma once

namespace common {

class Window;

// Reaches the handler of the window given to end_with_session. Its first parameter says which:
// SESSION_SAVE when the desktop asks its programs to save before the user logs out (the session
// may still go on), SESSION_ENDS when the program is being ended (the termination signal, the
// session's end): the handler saves and ends its run loop. Any question or requester open at
// that moment is closed afterwards as by Escape, so that the loop can end.
inline constexpr int EV_SESSION_END = 32791;
inline constexpr long SESSION_SAVE = 0;
inline constexpr long SESSION_ENDS = 1;

// From now on the end of the session and the termination signal reach this window (one window
// per program; a later call names another). While it is not open, they end the program as the
// system would.
void end_with_session(Window& window);

}  // namespace common
