#include "reminders.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "alarm.h"
#include "alarm_answers.h"
#include "common/desktop/panel.h"
#include "common/desktop/services.h"
#include "common/files/clock.h"
#include "common/files/text.h"
#include "desktop.h"
#include "entries.h"
#include "entry_editing.h"
#include "message_files.h"
#include "missed_alarms.h"
#include "reminder_rules.h"
#include "shared_database.h"
#include "state.h"
#include "tick_memory.h"
#include "weights.h"

namespace todo {

namespace {

constexpr int TICK_PERIOD = 3000;
// A missed alarm's action still runs when its minute is less than this many seconds back.
constexpr common::Instant LATE_ACTION_LIMIT = 5 * 60;

// What the evaluation remembers from one tick to the next within a start-up cycle.
struct ReminderMemory {
    int cycle = -1;  // the start-up cycle this memory belongs to
    TickCounters counters;
    std::string reminder_message;
    std::string summary;
    std::string alarm_text;  // text of the entry whose alarm fired last
    // The first tick of the cycle has looked for the moment this desktop's tick last ran.
    bool remembered_taken = false;
    int today_row = -1;
    int old_row = 0;
    bool highlighted_this_tick = false;
    std::string last_message_file_line;  // what the message file holds
    // The lines of a message-input file whose entries were added but which could not be
    // deleted: they are not added again while the file stays.
    std::optional<std::vector<std::string>> undeletable_input;
    // Alarms given (action run, notification shown), by entry and day, with the second their
    // minute began: one per entry and window, however many entries share the window, however
    // often the clock is set back over it.
    std::map<std::string, common::Instant> given;
    int last_alarmed_written = -1;  // what this file last put into state.last_alarmed
    Moment now;                     // when this tick runs
    // When the previous tick ran. Ticks are compared by instants: elapsed time, which a change
    // of the clocks in spring or autumn does not move.
    std::optional<common::Instant> last_tick;
    // The alarms ringing on this tick, in row order, and how many of them were given now.
    std::vector<std::string> alarm_texts;
    int alarms_given = 0;
    // The report of alarms missed while nothing ticked: shown until the user acts in the window.
    std::string missed_report;
    // What the alarm action could not do when an alarm that still rings tried it.
    std::string action_problem;
    // What the message line shows, and the message file holds, when no refusal stands in.
    std::string message_line;
    // Entries set during the hour the clocks repeat, for a time whose first pass was over: they
    // ring at its second pass. By date, time and text.
    std::map<std::string, AlarmWindow> second_pass;
    // The first pass's answers for each row, kept for the second; their room is kept from tick
    // to tick.
    std::vector<DateMatch> dates;
    std::vector<char> priority_one;
};
ReminderMemory memory;

// The columns the passes read, where the dialog keeps them: a tick copies no entry. Nothing in
// the passes adds or deletes rows (only the status column's texts are replaced, and the mark
// moved), so they stay valid until the passes are over.
struct Columns {
    ColumnsShown shown;
    std::vector<DateMatch>& dates;  // the first pass's answers, reused by the second
    std::vector<char>& priority_one;
    std::size_t rows() const { return shown.rows(); }
    const std::string& text(std::size_t row) const { return ColumnsShown::cell(shown.text, row); }
    const std::string& priority(std::size_t row) const {
        return ColumnsShown::cell(shown.priority, row);
    }
    const std::string& date(std::size_t row) const { return ColumnsShown::cell(shown.date, row); }
    const std::string& time(std::size_t row) const { return ColumnsShown::cell(shown.time, row); }
    const std::string& status(std::size_t row) const {
        return ColumnsShown::cell(shown.status, row);
    }
};

// The status column's mark as it stands: the tick points to a row with it. The columns'
// selection is the entry the person chose, which the tick never moves: the next command acts on
// it.
struct Selections {
    int rows = 0;
    int marked = -1;
};

Columns read_columns() {
    Columns columns{columns_shown(), memory.dates, memory.priority_one};
    columns.dates.resize(columns.rows());
    columns.priority_one.resize(columns.rows());
    return columns;
}

bool is_value(const std::string& text, double value) {
    return code_value(text) == value;
}

// The tick points to a row through the status column's mark, which moves neither the user's
// choice nor the rows in view.
void mark_status_row(Selections& selected, int row) {
    common::list_set_marked(main_dialog, ID_STATUS_COLUMN, row);
    selected.marked = row;
}

// A status cell is rewritten only when it changes, in place: the selection, the mark and the
// rows in view stay.
void write_status(const Columns& columns, std::size_t row, const std::string& status) {
    if (columns.status(row) != status)
        common::list_replace(main_dialog, ID_STATUS_COLUMN, int(row), status);
}

void begin_tick() {
    if (memory.cycle != state.cycle) reset_reminder_state();
    common::stop_timer(main_dialog, REMINDER_TIMER);
    memory.counters = TickCounters{};
    memory.today_row = -1;
    memory.highlighted_this_tick = false;
    memory.reminder_message.clear();
    memory.now = moment_now();
    memory.alarm_texts.clear();
    memory.alarms_given = 0;
    // Another database loaded: its entries are new to the alarms, and what passed while it was
    // chosen is not counted as missed. A changed time needs nothing: it is part of the alarm's
    // key, so it opens a new window without giving the other entries' alarms again.
    if (state.last_alarmed != memory.last_alarmed_written) {
        if (state.last_alarmed == -1) {
            memory.given.clear();
            remember_given_alarms(memory.given);
            memory.last_tick.reset();
        }
        memory.last_alarmed_written = state.last_alarmed;
    }
}

// True the first time an entry's alarm of a day is given. Alarms two days old are forgotten.
bool give_alarm(const std::string& key, common::Instant start, common::Instant now) {
    std::erase_if(memory.given,
                  [now](const auto& alarm) { return alarm.second < now - 2 * 86400; });
    if (!memory.given.emplace(key, start).second) return false;
    remember_given_alarms(memory.given);
    return true;
}

// ---- First pass: counting --------------------------------------------------------------------

void count_entries(Columns& columns, const Moment& now) {
    TickCounters& counters = memory.counters;
    for (std::size_t row = 0; row < columns.rows(); ++row) {
        const double status = code_value(columns.status(row));
        if (status == 5) {
            ++counters.old_active;
            memory.old_row = int(row);
        }
        columns.priority_one[row] = is_priority_one(columns.priority(row));
        if (columns.priority_one[row]) ++counters.priority_one;
        const DateMatch match = match_date(columns.date(row), now);
        columns.dates[row] = match;
        counters.today += match.counted_forms;
        if (match.counted_forms > 0 && status != 0) memory.today_row = int(row);
    }
    memory.summary = summary_text(counters.priority_one, counters.today, counters.old_active);
    memory.reminder_message = reminder_message_of(memory.summary);
}

// ---- Second pass: classifying ----------------------------------------------------------------

// An entry is known by what it says and when it is due, so that sorting or deleting rows does
// not make it alarm twice, and a changed time opens a new window.
std::string alarm_key(const std::string& day, const std::string& date, const std::string& time,
                      const std::string& text) {
    return day + '\x1f' + date + '\x1f' + time + '\x1f' + text;
}

// A message, and what the alarm action could not do in brackets after it.
std::string told_with_problem(const std::string& message, const std::string& between,
                              const std::string& problem) {
    if (problem.empty()) return message;
    return common::field_text(message + between + "(" + problem + ")");
}

// The alarm of a row on this tick: its message, its selection, and the first time its action
// and its notification.
void raise_alarm(Selections& selected, std::size_t row, const AlarmOfEntry& alarm,
                 common::Instant start) {
    memory.alarm_texts.push_back(common::field_text(alarm.text));
    mark_status_row(selected, int(row));
    state.highlighted_row = int(row);
    memory.highlighted_this_tick = true;
    ring(alarm);
    if (give_alarm(alarm.key, start, memory.now.instant)) {
        memory.action_problem = alarm_action();
        notify_reminder(told_with_problem(alarm.text, "\n", memory.action_problem),
                        number_for_answers(alarm));
        ++memory.alarms_given;
    }
    state.last_alarmed = int(row);
    memory.last_alarmed_written = int(row);
    memory.counters.alarm_state = 3;
}

// The alarm a row rings with on this tick, if any: its own window (unless the user answered it)
// or a ring the user snoozed. The classification is brought into line with it.
std::optional<AlarmOfEntry> alarm_of_row(const Columns& columns, std::size_t row,
                                         Classification& classification, common::Instant& start) {
    const Moment& now = memory.now;
    const std::string& date = columns.date(row);
    const std::string& time = columns.time(row);
    const std::string& text = columns.text(row);
    if (classification.timing == Timing::Alarm) {
        AlarmOfEntry alarm{alarm_key(now.date, date, time, text), date, time, text};
        if (!is_done(alarm.key)) {
            start = classification.window
                        ? classification.window->start
                        : now.instant - now.instant % 60 - classification.minutes_past * 60LL;
            return alarm;
        }
        classification.timing = Timing::WithinHour;  // dealt with: as if its minute had passed
    }
    if (!any_snoozes()) return std::nullopt;
    const std::optional<SnoozedRing> snoozed = snoozed_ring(date, time, text, now.instant);
    if (!snoozed) return std::nullopt;
    classification.timing = Timing::Alarm;
    classification.minutes_past = int((now.instant - snoozed->due) / 60);
    start = snoozed->due;
    return AlarmOfEntry{snoozed->key, date, time, text};
}

void tell_within_hour(int minutes_past, const std::string& text) {
    TickCounters& counters = memory.counters;
    if (counters.alarm_state != 1) return;
    if (counters.within_hour == 0) {
        memory.reminder_message = within_hour_message(minutes_past, text, memory.summary);
    } else {
        memory.reminder_message = several_within_hour_message(counters.within_hour, memory.summary);
    }
    ++counters.within_hour;
}

void note_timing(const Columns& columns, Selections& selected, std::size_t row,
                 const Classification& classification, const std::optional<AlarmOfEntry>& alarm,
                 common::Instant start) {
    TickCounters& counters = memory.counters;
    switch (classification.timing) {
        case Timing::LaterToday:
            ++counters.later_today;
            break;
        case Timing::WithinHour:
        case Timing::Alarm:
            if (counters.alarm_state != 3) counters.alarm_state = 1;
            if (alarm) raise_alarm(selected, row, *alarm, start);
            tell_within_hour(classification.minutes_past, columns.text(row));
            break;
        default:
            break;
    }
}

// Walks the highlight one row per tick through the rows showing the winning condition.
// winner_code: the winning condition's number text, empty while no condition has won.
void highlight_status(Selections& selected, int row, const std::string& status,
                      const std::string& winner_code) {
    int& highlighted = state.highlighted_row;
    if (!winner_code.empty() && status == winner_code && !memory.highlighted_this_tick &&
        row > highlighted && row != selected.marked) {
        mark_status_row(selected, row);
        highlighted = row;
        memory.highlighted_this_tick = true;
    }
    if (row > highlighted && selected.marked == -1 && highlighted != -1) highlighted = -1;
}

const AlarmWindow* second_pass_of(const Columns& columns, std::size_t row) {
    if (memory.second_pass.empty()) return nullptr;
    const auto found = memory.second_pass.find(
        alarm_key("", columns.date(row), columns.time(row), columns.text(row)));
    return found == memory.second_pass.end() ? nullptr : &found->second;
}

void classify_entries(const Columns& columns, Selections& selected, const Moment& now) {
    const int winner = winning_condition();
    const std::string winner_code = winner >= 0 ? common::number_text(winner) : std::string();
    for (std::size_t row = 0; row < columns.rows(); ++row) {
        Classification classification;
        if (columns.dates[row].today) {
            classification = classify_time_today(columns.time(row), now);
            if (const AlarmWindow* second = second_pass_of(columns, row))
                classification = classify_in_window(*second, now.instant);
        }
        common::Instant start = 0;
        const std::optional<AlarmOfEntry> alarm = alarm_of_row(columns, row, classification, start);
        note_timing(columns, selected, row, classification, alarm, start);
        const std::string status =
            status_of(classification, columns.status(row), columns.priority_one[row]);
        write_status(columns, row, status);
        highlight_status(selected, int(row), status, winner_code);
    }
    if (common::list_get_marked(main_dialog, ID_STATUS_COLUMN) == -1) state.highlighted_row = -1;
}

// ---- After the passes ------------------------------------------------------------------------

// The alarms whose window passed between two ticks are told together: one report on the message
// line, one notification naming them all. The alarm action runs once, for the most recent: when
// it is only a few minutes late, or at the start of a run whatever its lateness.
void tell_missed_alarms(const Columns& columns, Selections& selected, common::Instant last,
                        common::Instant tick, bool at_start) {
    std::vector<std::string> texts;
    MissedAlarm latest;
    std::string latest_text;
    for (const MissedAlarm& missed :
         alarms_missed_between(columns.shown.date, columns.shown.time, last, tick)) {
        const std::size_t row = std::size_t(missed.row);
        const std::string& text = columns.text(row);
        const std::string key = alarm_key(missed.day, columns.date(row), columns.time(row), text);
        if (!give_alarm(key, missed.start, tick)) continue;  // given before the clock went back
        if (texts.empty() || missed.start >= latest.start) {
            latest = missed;
            latest_text = text;
        }
        texts.push_back(text);
    }
    if (texts.empty()) return;
    std::string problem;
    if (at_start || tick - latest.start < LATE_ACTION_LIMIT) problem = alarm_action();
    notify_missed_reminder(told_with_problem(alarm_texts(texts), "\n", problem));
    memory.missed_report =
        told_with_problem(missed_message(int(texts.size()), latest_text), "", problem);
    common::ask_for_attention(main_dialog);
    if (!is_value(columns.status(std::size_t(latest.row)), 0))
        mark_status_row(selected, latest.row);
}

// Alarms that ring together are all named; an alarm given now asks for the user's attention
// when the dialog is not in front.
void show_alarms() {
    const std::vector<std::string>& texts = memory.alarm_texts;
    enable_alarm_answers();
    if (texts.empty()) {
        memory.action_problem.clear();
        return;
    }
    memory.reminder_message = told_with_problem(
        texts.size() == 1 ? alarm_message(texts.front()) : several_alarms_message(texts), "",
        memory.action_problem);
    memory.alarm_text = texts.size() == 1 ? texts.front() : alarm_texts(texts);
    if (memory.alarms_given > 0) common::ask_for_attention(main_dialog);
}

// The computer slept, was too busy to tick or had its clock set forward, or the program was not
// running: the alarms whose window passed in between are told once. The first tick of a run
// looks back to the moment this desktop's tick last ran (nothing on a first start). The report
// stays on the message line, while no alarm rings, until the user acts in the window.
void report_missed_alarms(const Columns& columns, Selections& selected) {
    std::optional<common::Instant> last = memory.last_tick;
    const bool at_start = !memory.remembered_taken;
    if (at_start) {
        memory.remembered_taken = true;
        if (!last) last = remembered_tick();
    }
    const common::Instant tick = memory.now.instant;
    memory.last_tick = tick;
    remember_tick(tick);
    if (last && tick - *last > 2 * TICK_PERIOD / 1000) {
        tell_missed_alarms(columns, selected, *last, tick, at_start);
    }
    if (!memory.missed_report.empty() && memory.alarm_texts.empty()) {
        memory.reminder_message = memory.missed_report;
    }
}

std::string check_flag(int id) {
    return common::get_check(main_dialog, id) == 1 ? "yes" : "no";
}

void update_message_line() {
    state.settings.show_output_flag = check_flag(ID_SHOW_OUTPUT_CHECK);
    const int winner = winning_condition();
    std::string line = memory.reminder_message;
    // Until a condition has won there is no response to show: the reminder message stands in.
    // Alarms ringing together and the report of missed ones are named whatever is ticked: a
    // response other than the alarm's own (which carries their names) would hide them.
    const bool must_be_named = (memory.alarm_texts.size() > 1 && winner != 0) ||
                               (memory.alarm_texts.empty() && !memory.missed_report.empty());
    if (state.settings.show_output_flag == "yes" && winner_holds_now() && !must_be_named) {
        line = state.condition_output;
        if (winner == 0) line += " " + memory.alarm_text;
    }
    line = common::field_text(line);
    memory.message_line = line;
    // A refusal stays until the user types on; the message file and the panel keep the news.
    const std::string refusal = refusal_shown();
    const std::string& shown = refusal.empty() ? line : refusal;
    if (common::get_control_text(main_dialog, ID_MESSAGE_LINE) != shown) {
        common::set_control_text(main_dialog, ID_MESSAGE_LINE, shown);
    }
    show_in_panel_tooltip(line);
}

void update_message_file() {
    Settings& settings = state.settings;
    settings.message_file_flag = check_flag(ID_MESSAGE_FILE_CHECK);
    if (settings.message_file_flag != "yes") return;
    if (settings.message_file_path.empty()) {
        settings.message_file_path = common::program_folder() + "ToDoMessage.txt";
    }
    const std::string composed = message_file_line(settings.message_prefix, memory.message_line);
    if (composed == memory.last_message_file_line) return;
    const std::vector<std::string> lines = message_file_lines(
        settings.fine_tune_flag, composed, settings.message_input_path, memory.alarm_text);
    // Not written: the next tick tries again.
    if (write_message_file(settings.message_file_path, lines)) {
        memory.last_message_file_line = composed;
    }
}

void take_dropped_entry() {
    const std::string path = state.settings.message_input_path;
    std::vector<std::string> texts;
    const InputTaken how = path.empty() ? InputTaken::None : take_message_input(path, texts);
    if (how == InputTaken::None) {
        memory.undeletable_input.reset();
        return;
    }
    if (memory.undeletable_input == texts) {
        if (finish_message_input(path, how)) memory.undeletable_input.reset();
        return;
    }
    add_dropped_entries(texts);  // blank lines add nothing; the file is done with all the same
    if (!finish_message_input(path, how)) {
        memory.undeletable_input = texts;
        common::set_control_text(main_dialog, ID_MESSAGE_LINE,
                                 common::field_text("Cant delete message input file " + path));
    }
}

}  // namespace

void evaluate_reminders() {
    begin_tick();
    take_in_other_desktops_saves();
    const Moment now = memory.now;
    Columns columns = read_columns();
    Selections selected;
    selected.rows = int(columns.rows());
    selected.marked = common::list_get_marked(main_dialog, ID_STATUS_COLUMN);
    count_entries(columns, now);
    classify_entries(columns, selected, now);
    show_alarms();
    report_missed_alarms(columns, selected);
    // The re-select flag asked for the relevant entry to be shown: the mark shows it, and the
    // choice stays where the person put it.
    state.reselect = false;
    evaluate_conditions();
    update_message_line();
    update_message_file();
    take_dropped_entry();
    fields_follow_the_clock();
    show_sharing_report();
    common::start_timer(main_dialog, TICK_PERIOD, REMINDER_TIMER);
}

void entry_time_set(const std::string& date, const std::string& time, const std::string& text) {
    const std::optional<AlarmWindow> second =
        second_pass_to_come(date, time, common::clock_instant());
    if (second) memory.second_pass[alarm_key("", date, time, text)] = *second;
}

void keep_last_tick() {
    if (memory.last_tick) remember_tick(*memory.last_tick, true);
}

void reset_reminder_state() {
    memory = ReminderMemory{};
    memory.cycle = state.cycle;
    // A Refresh, or a new start, in an alarm's minute finds the alarm given already.
    memory.given = remembered_given_alarms();
    memory.last_alarmed_written = state.last_alarmed;
}

void clear_status_highlight() {
    state.highlighted_row = -1;
    common::list_set_marked(main_dialog, ID_STATUS_COLUMN, -1);
}

void user_acted_in_window() {
    memory.missed_report.clear();
}

const TickCounters& tick_counters() {
    return memory.counters;
}

}  // namespace todo
