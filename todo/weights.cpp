/*
 * Keeps one weight per condition (0..100, from the scroll bars of the weights dialog) and turns
 * them, with the counts of the last tick, into scores, a weights line on the main dialog and a
 * winning condition whose response becomes the condition output. Weights live in a file-local
 * state stamped with the start-up cycle, so the first load in a new cycle starts from zero.
 * Responses live in state.condition_labels. toggle_weights_dialog opens the dialog with
 * weights_dialog_handler, whose init event reloads weights.ini. Moving a bar changes a weight and
 * picks the condition whose response the edit shows. Update, the close box and a second toggle
 * store the edit and save the file; close_weights_dialog only closes.
 */
#include "weights.h"

#include <algorithm>

#include "common/desktop/services.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "conditions.h"
#include "reminders.h"
#include "state.h"

namespace todo {

namespace {

// Controls of the weights dialog; the scroll bar of condition k has id k + 1.
constexpr int ID_FIRST_BAR = 1;
// Shows the moved bar's condition and 100 minus its weight.
constexpr int ID_CONTROL_LABEL = 8;  // "Control:     Weight:"
// Enabled as soon as any bar moves.
constexpr int ID_UPDATE = 21;
constexpr int ID_RESPONSE_EDIT = 22;

constexpr const char* WEIGHTS_FILE = "weights.ini";

// weights are bar positions; scores are those of the last evaluation. cycle starts at -1 so the
// first load in a process always resets.
struct WeightsState {
    ConditionValues weights{};
    ConditionValues scores{};
    int current_condition = 0;  // the one whose response the response edit shows
    int cycle = -1;             // the start-up cycle whose weights these are
};
// One instance for the process, shared by the dialog handler and evaluate_conditions; it outlives
// cycles, hence the cycle stamp.
WeightsState weights_state;

std::string weights_path() {
    return common::program_folder() + WEIGHTS_FILE;
}

// The alarm condition counts 3 only when alarm_state is 3, otherwise 0; the other five counts pass
// through unchanged.
ConditionValues counts_of_tick() {
    const TickCounters& tick = tick_counters();
    return {tick.alarm_state == 3 ? 3 : 0,
            tick.priority_one,
            tick.within_hour,
            tick.later_today,
            tick.today,
            tick.old_active};
}

// The response edit's text becomes the current condition's response (only while the dialog is
// up: a closed dialog's empty text must not wipe a response).
void store_edited_response() {
    if (!weights_dialog.is_open()) return;
    state.condition_labels[weights_state.current_condition] =
        common::field_text(common::get_control_text(weights_dialog, ID_RESPONSE_EDIT));
}

// Moving a bar calls this without storing first, so text typed in the edit is replaced by the
// newly chosen condition's response.
void show_condition(common::Window& dialog, int condition) {
    weights_state.current_condition = condition;
    common::set_control_text(dialog, ID_RESPONSE_EDIT, state.condition_labels[condition]);
}

// Reloads from the file each time the dialog opens, so the bars show what was saved last rather
// than unsaved moves.
void fill_weights_dialog(common::Window& dialog) {
    load_condition_weights();
    weights_state.scores = {};
    for (int k = 0; k < CONDITION_COUNT; ++k) {
        common::set_scroll_range(dialog, ID_FIRST_BAR + k, WEIGHT_MIN, WEIGHT_MAX);
        common::set_scroll_pos(dialog, ID_FIRST_BAR + k, weights_state.weights[k]);
    }
    show_condition(dialog, 0);
}

// The weight is read back from the bar after setting it. Bar 3 at 0 with one line down becomes
// condition 2 at weight 1, and the label shows 99.
void move_weight_bar(common::Window& dialog, int bar, int scroll_code, int thumb) {
    const int condition = bar - ID_FIRST_BAR;
    common::enable_control(dialog, ID_UPDATE, true);
    const int position = scrolled_position(common::get_scroll_pos(dialog, bar), scroll_code, thumb);
    common::set_scroll_pos(dialog, bar, position);
    weights_state.weights[condition] = common::get_scroll_pos(dialog, bar);
    common::set_control_text(dialog, ID_CONTROL_LABEL,
                             control_label(condition, weights_state.weights[condition]));
    show_condition(dialog, condition);
}

// Store, then save, then evaluate: the file gets the edited response, and the weights line uses
// the saved weights.
void update_response() {
    store_edited_response();
    save_condition_weights();
    evaluate_conditions();
}

}  // namespace

// On a failed read the box is shown and the weights stay as they were, which after a new cycle's
// reset means all zero.
void load_condition_weights() {
    // A new start-up cycle begins from weights 0, as a missing file then leaves them.
    if (weights_state.cycle != state.cycle) reset_condition_weights();
    std::vector<std::string> lines;
    if (!read_weights_lines(weights_path(), lines)) {
        common::message_box(nullptr, "Unable to load NN INI file", "Error...load weights data...",
                            common::MB_OK);
        return;
    }
    read_weights_file(lines, weights_state.weights, state.condition_labels);
}

// An open that fails and a close that fails both end in the same box.
void save_condition_weights() {
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, weights_path(), "W") == 0) {
        for (const std::string& line :
             weights_file_lines(weights_state.weights, state.condition_labels)) {
            common::write_value(file, common::FileKind::Text, line);
        }
        // A failed rewrite leaves the old file and says so, like one that cannot be created.
        if (common::close_file(file, common::FileKind::Text) == 0) return;
    }
    common::message_box(nullptr, "Unable to create NN INI file", "Error...save weights...",
                        common::MB_OK);
}

// The handler is installed before the dialog is shown, so its init event fills the bars. On
// closing, the edit is stored first, because store_edited_response does nothing once the dialog is
// closed.
void toggle_weights_dialog() {
    if (!state.weights_dialog_open) {
        state.weights_dialog_open = true;
        weights_dialog_events = weights_dialog_handler;
        common::show_dialog(weights_dialog);
        evaluate_conditions();
        return;
    }
    state.weights_dialog_open = false;
    store_edited_response();
    common::close_dialog(weights_dialog, 1);
    save_condition_weights();
}

// Neither stores the edit nor saves: changes since the last Update or close are lost.
void close_weights_dialog() {
    common::close_dialog(weights_dialog, 1);
    state.weights_dialog_open = false;
}

// The control is rewritten only when its text changes. A winner of -1 leaves the previous
// condition_output in place.
void evaluate_conditions() {
    weights_state.scores = condition_scores(weights_state.weights, counts_of_tick());
    const std::string line = weights_line(weights_state.scores);
    if (common::get_control_text(main_dialog, ID_WEIGHTS_LINE) != line) {
        common::set_control_text(main_dialog, ID_WEIGHTS_LINE, line);
    }
    state.condition_winner = winning_condition_of(weights_state.scores, state.condition_winner);
    if (state.condition_winner >= 0) {
        state.condition_output = state.condition_labels[state.condition_winner];
    }
}

void reset_condition_weights() {
    weights_state.weights = {};
    weights_state.scores = {};
    weights_state.current_condition = 0;
    weights_state.cycle = state.cycle;
}

// Looks at raw counts, not scores, so a condition switched off by weight 100 still counts here.
bool winner_holds_now() {
    if (state.condition_winner < 0) return false;
    for (int count : counts_of_tick())
        if (count > 0) return true;
    return false;
}

int winning_condition() {
    return state.condition_winner;
}

// Returns 1 for events it handled and 0 to leave the rest to the default handling.
int weights_dialog_handler(common::Window& dialog) {
    const common::Event& event = common::event();
    switch (event.event_class) {
        case common::EV_DIALOG_INIT:
            fill_weights_dialog(dialog);
            return 0;
        case common::EV_VSCROLL:
            // Only bars 1 to 6 are weight bars; other scroll events are not handled.
            if (event.control_id >= ID_FIRST_BAR &&
                event.control_id < ID_FIRST_BAR + CONDITION_COUNT) {
                move_weight_bar(dialog, event.control_id, static_cast<int>(event.first_param),
                                static_cast<int>(event.second_param));
                return 1;
            }
            return 0;
        case common::EV_CONTROL:
            if (event.control_id != ID_UPDATE) return 0;
            update_response();
            return 1;
        case common::EV_CLOSE:
            store_edited_response();
            common::close_dialog(dialog, 1);
            state.weights_dialog_open = false;
            save_condition_weights();
            return 1;
        default:
            return 0;
    }
}

// Codes not listed, such as THUMBPOSITION and ENDSCROLL, leave the position. Example: 95 with
// PAGEDOWN gives 105, clamped to WEIGHT_MAX.
int scrolled_position(int position, int scroll_code, int thumb_position) {
    switch (scroll_code) {
        case common::SB_LINEUP:
            position -= 1;
            break;
        case common::SB_LINEDOWN:
            position += 1;
            break;
        case common::SB_PAGEUP:
            position -= 10;
            break;
        case common::SB_PAGEDOWN:
            position += 10;
            break;
        case common::SB_THUMBTRACK:
            position = thumb_position;
            break;
        default:
            break;
    }
    return std::clamp(position, WEIGHT_MIN, WEIGHT_MAX);
}

// The weight is shown inverted: a bar at the top, weight 0, reads 100.
std::string control_label(int condition, int weight) {
    return "Control:" + common::number_text(condition) +
           "  Weight:" + common::number_text(100 - weight) + common::spaces(5);
}

}  // namespace todo
