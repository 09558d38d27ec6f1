// The help dialog and its exchange of one-line files with another program.
#pragma once

#include <string>

#include "help_exchange.h"

namespace jobs {

// Controls of the help dialog.
inline constexpr int ID_HELP_QUESTION = 4;  // bottom box: the question typed
inline constexpr int ID_HELP_CANCEL = 5;
inline constexpr int ID_HELP_SEND = 6;
inline constexpr int ID_HELP_ANSWER = 7;  // top box: the question echoed, then the answer

// Records the help dialog's template (start-up); it is not shown.
void declare_help_dialog();
// The Help command: closes the dialog when it is open, otherwise shows it modally.
void toggle_help();
// Run by every tick while the help dialog is open: shows an answer that has arrived.
void check_help_answer();

}  // namespace jobs
