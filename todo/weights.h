// The six reminder conditions, their weights and responses ("weights.ini") and the weights
// dialog.
#pragma once

#include <string>
#include <vector>

#include "common/window/window.h"

namespace todo {

void load_condition_weights();
void save_condition_weights();
// Opens the weights dialog when it is closed, closes it when it is open.
void toggle_weights_dialog();
// Closes the weights dialog without taking over an edited response (Refresh, Data base).
void close_weights_dialog();
// Scores the conditions and picks the winner.
void evaluate_conditions();

// Start-up: every weight 0, condition 0 current. The winner is kept for the whole run.
void reset_condition_weights();
// The condition that scored highest most recently, -1 before any has scored above 0.
int winning_condition();
// Whether there is a winning condition and some condition holds on this tick: with none met
// any more (the last entry deleted) the winner of an earlier tick is not shown as the
// program's response.
bool winner_holds_now();

// The weights dialog's events.
int weights_dialog_handler(common::Window& dialog);

// A bar's new position after a scroll code: lines move by 1, pages by 10, a tracked thumb goes
// where it is dragged; always within 0 to 100.
int scrolled_position(int position, int scroll_code, int thumb_position);
// "Control: 2  Weight: 60     ": the condition and the factor its weight leaves.
std::string control_label(int condition, int weight);

}  // namespace todo
