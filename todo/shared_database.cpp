#include "shared_database.h"

#include <array>
#include <cstdio>

#include "common/files/clock.h"
#include "common/files/file_problems.h"
#include "common/files/files.h"
#include "common/files/fresh_name.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "database.h"
#include "entries.h"
#include "entry_editing.h"
#include "logs.h"
#include "personal_settings.h"
#include "shared_list.h"
#include "state.h"

namespace todo {

namespace {

// How many ticks a report of a version that gave way stays on the message line (half a minute).
constexpr int REPORT_TICKS = 10;

struct Report {
    std::string text;
    int ticks_left = 0;
};
Report report;

// Why the list on screen could not be saved ("" when it is saved).
std::string unsaved_because;

// The title says whether the list on screen is in the database, so a save that could not be
// made is not forgotten once its message is gone.
void show_whether_saved() {
    if (!main_dialog.is_open()) return;
    common::set_window_title(main_dialog,
                             unsaved_because.empty()
                                 ? state.window_title
                                 : state.window_title + " - NOT SAVED: " + unsaved_because);
}

void note_saved(bool saved, const std::string& problem) {
    const bool was_unsaved = !unsaved_because.empty();
    unsaved_because = saved ? std::string() : problem;
    // Said until the person types on, in place of why it was not saved.
    if (saved && was_unsaved && main_dialog.is_open())
        field_refused("Saved: the list on screen is in the data base again");
    if (saved && was_unsaved) append_waiting_notes();
    show_whether_saved();
}

// Each column's selection, so it can be put back on the same entry.
using Selections = std::array<int, 6>;

Selections selections_now() {
    Selections rows{};
    for (std::size_t c = 0; c < rows.size(); ++c)
        rows[c] = common::list_get_selected(main_dialog, COLUMN_IDS[c]);
    return rows;
}

int moved(int row, const std::vector<int>& screen_rows) {
    return row >= 0 && row < int(screen_rows.size()) ? screen_rows[std::size_t(row)] : -1;
}

// Whether the columns show exactly these entries, read where they stand.
bool columns_show(const std::vector<Entry>& entries) {
    const ColumnsShown columns = columns_shown();
    if (columns.rows() != entries.size()) return false;
    const auto cell = &ColumnsShown::cell;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const Entry& e = entries[row];
        if (e.text != cell(columns.text, row) || e.priority != cell(columns.priority, row) ||
            e.created != cell(columns.created, row) || e.date != cell(columns.date, row) ||
            e.time != cell(columns.time, row) || e.status != cell(columns.status, row))
            return false;
    }
    return true;
}

// Puts the merged list into the columns when it differs from what they show.
void show_merged(const MergedList& list) {
    if (columns_show(list.entries)) return;
    const Selections before = selections_now();
    clear_entries();
    append_entries(list.entries);
    for (std::size_t c = 0; c < before.size(); ++c) {
        const int row = moved(before[c], list.screen_rows);
        if (row >= 0) common::list_set_selected(main_dialog, COLUMN_IDS[c], row);
    }
    state.entry_count = row_count();
    state.current_row = moved(state.current_row, list.screen_rows);
    if (state.current_row < 0) state.entry_selected = false;
}

const char* marker_of(LostVersion::Why why) {
    switch (why) {
        case LostVersion::Why::ChangedOnBoth:
            return "  (changed on two desktops: this version gave way)";
        case LostVersion::Why::DeletedElsewhere:
            return "  (changed here, deleted on another desktop)";
        case LostVersion::Why::DeletedHere:
            return "  (deleted here, changed on another desktop)";
    }
    return "";
}

std::string report_of(const LostVersion& lost) {
    switch (lost.why) {
        case LostVersion::Why::ChangedOnBoth:
            return "Changed on another desktop as well: " + lost.entry.text +
                   " - the version of this desktop is in ToDoLog.txt";
        case LostVersion::Why::DeletedElsewhere:
            return "Deleted on another desktop: " + lost.entry.text +
                   " - what was changed here is in ToDoLog.txt";
        case LostVersion::Why::DeletedHere:
            return "Deleted here but changed on another desktop: " + lost.entry.text +
                   " - that version is in ToDoLog.txt";
    }
    return {};
}

// Every version that gave way goes to the log, so none is dropped without a trace, and the
// first is named on the message line.
void keep_lost_versions(const std::vector<LostVersion>& lost) {
    if (lost.empty()) return;
    common::FileVar log;
    const bool logged = common::open_file(log, common::FileKind::Text, "ToDoLog.txt", "A") == 0;
    const std::string today = common::date_text("dd'-'MM'-'yyyy");
    for (const LostVersion& version : lost) {
        const Entry& e = version.entry;
        if (logged)
            common::write_value(
                log, common::FileKind::Text,
                log_line(e.created, e.date, today, e.text + marker_of(version.why)));
    }
    const bool kept = logged && common::close_file(log, common::FileKind::Text) == 0;
    std::string text = report_of(lost.front());
    if (lost.size() > 1) text += " (and " + std::to_string(lost.size() - 1) + " more)";
    if (!kept) {
        // Without the log the versions would be gone: the user is told what they were.
        std::string all;
        for (const LostVersion& version : lost) all += " \r\n " + version.entry.text;
        common::message_box(&main_dialog,
                            "Versions of entries changed on two desktops could not be written to "
                            "ToDoLog.txt:" +
                                all,
                            "Error...sub SendToLog...", 0);
    }
    report = {common::field_text(text), REPORT_TICKS};
    common::set_control_text(main_dialog, ID_MESSAGE_LINE, report.text);
}

}  // namespace

void note_list_loaded(const std::vector<Entry>& entries, const std::vector<EntryId>& ids,
                      SaveMark mark) {
    shared_list().read(state.settings.database_path, entries, ids, mark);
    report = Report{};  // a new start begins with its own message line
    note_saved(true, {});
}

namespace {

// The list of the database the settings name.
SharedList& list_of_settings() {
    SharedList& list = shared_list();
    if (list.path() != state.settings.database_path) list.read(state.settings.database_path, {});
    return list;
}

// The data base was found damaged by a save or a tick while the program ran (bytes written over
// it): nothing of it was taken in, the list on screen takes its place, and the person is told
// where the damaged file is kept, without a box.
void tell_damage_found() {
    const std::string kept = shared_list().damage_found();
    if (kept.empty() || !main_dialog.is_open()) return;
    field_refused(
        "The data base file was found damaged: the list on screen is saved in its place "
        "and the damaged file is kept in " +
        common::native_path(kept));
}

// The tick does not wait for another desktop's save: it tries again three seconds on.
int lock_wait(SaveWay way) {
    return way == SaveWay::Tick ? 0 : SAVE_LOCK_WAIT_MS;
}

// What a save leaves on screen: the merged list where other desktops had saved (a list saved as
// the columns show it is on screen already), the versions that gave way, whether it is saved.
// A save that could not be made opens no box: the person typing on would press its button with
// the next key and type the rest into the wrong place. The title says "NOT SAVED" and why until
// the tick has saved it, and the message line says so until the person types on.
bool show_save(const SaveOutcome& outcome, SaveWay way) {
    if (outcome.merged && main_dialog.is_open()) show_merged(outcome.list);
    keep_lost_versions(outcome.list.lost);
    note_saved(outcome.saved, outcome.problem);
    tell_damage_found();
    if (outcome.saved || way == SaveWay::Tick || !main_dialog.is_open()) return outcome.saved;
    field_refused("Problem saving data - " + outcome.problem +
                  " - the list stays as it is and is saved as soon as it can be");
    return false;
}

}  // namespace

bool save_list_shown(const std::vector<Entry>& entries, SaveWay way) {
    return show_save(list_of_settings().save(entries, lock_wait(way)), way);
}

bool save_sorted_list_shown(std::vector<Entry> entries, const std::vector<int>& order) {
    return show_save(
        list_of_settings().save_sorted(std::move(entries), order, lock_wait(SaveWay::Command)),
        SaveWay::Command);
}

void note_columns_before_change(std::vector<Entry> entries) {
    SharedList& list = shared_list();
    if (list.path() == state.settings.database_path) list.note_shown(std::move(entries));
}

bool list_unsaved() {
    return !unsaved_because.empty();
}

const std::string& why_unsaved() {
    return unsaved_because;
}

namespace {

// Where a run that ended with a list it could not save leaves word of it for the next start.
std::string note_of_unsaved_end() {
    return personal_folder() + "todo-ended-unsaved-" + common::this_host() + ".txt";
}

}  // namespace

void keep_list_for_next_start() {
    const std::string kept = keep_unsaved_copy(all_entries());
    const std::string note =
        "The list on screen when the program was last told to end could not be saved (" +
        unsaved_because + ")" +
        (kept.empty() ? std::string(" and no copy of it could be kept")
                      : "; a copy of it is kept in " + common::native_path(kept));
    // The session's log has it now; the next start shows it.
    std::fprintf(stderr, "todo: %s\n", note.c_str());
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, note_of_unsaved_end(), "W") != 0) return;
    common::write_value(file, common::FileKind::Text, common::field_text(note));
    common::close_file(file, common::FileKind::Text);
}

void tell_what_the_last_run_kept() {
    const std::string path = note_of_unsaved_end();
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, path, "R") != 0) return;
    std::string note;
    const bool read = common::read_value(file, common::FileKind::Text, note) == 0;
    common::close_file(file, common::FileKind::Text);
    if (read && !note.empty()) field_refused(note);
    common::file_delete(path);
}

bool end_without_saving_wanted() {
    const std::string kept = keep_unsaved_copy(all_entries());
    const std::string where =
        kept.empty() ? std::string(" \r\n no copy of it could be kept: what was changed is lost")
                     : " \r\n a copy of the list on screen is kept in \r\n " + kept;
    return common::message_box(&main_dialog,
                               "The list on screen is not saved \r\n " + unsaved_because + where +
                                   " \r\n\r\n End the program all the same?",
                               "Question...SaveData...",
                               common::MB_YESNO | common::MB_ICONQUESTION) == common::IDYES;
}

void take_in_other_desktops_saves() {
    if (!main_dialog.is_open()) return;
    append_waiting_notes();
    if (list_unsaved()) {
        if (save_list_shown(all_entries(), SaveWay::Tick)) save_settings(true);
        return;
    }
    // The columns are read only when another desktop has saved: a tick on an unchanged file
    // costs one status call.
    std::vector<Entry> shown;
    const std::optional<MergedList> merged =
        shared_list().take_in([&shown]() -> const std::vector<Entry>& {
            shown = all_entries();
            return shown;
        });
    if (!merged) {
        // Found damaged: the list on screen is written in its place at once.
        if (!shared_list().damage_found_pending()) return;
        if (save_list_shown(all_entries(), SaveWay::Tick)) save_settings(true);
        return;
    }
    show_merged(*merged);
    keep_lost_versions(merged->lost);
}

void show_sharing_report() {
    if (report.ticks_left <= 0) return;
    --report.ticks_left;
    common::set_control_text(main_dialog, ID_MESSAGE_LINE, report.text);
}

bool show_list_saved_last(const std::string& problem) {
    const SharedList& list = shared_list();
    if (state.cycle <= 1 || list.path() != state.settings.database_path) return false;
    append_entries(list.base());
    state.entry_count = row_count();
    note_saved(false, problem);
    common::message_box(&main_dialog,
                        "Cant reach the data base \r\n " + list.path() + " \r\n " + problem +
                            " \r\n the list saved last is shown and saved again with the next "
                            "save",
                        "Error...start...", 0);
    return true;
}

bool database_vanished() {
    const SharedList& list = shared_list();
    if (list.path() != state.settings.database_path || !list.known_on_disk()) return false;
    const common::FreshName fresh(list.path());
    return fresh.outcome() == common::FreshName::Outcome::Missing;
}

ClearingTheDatabase::ClearingTheDatabase()
    : lock_(database_lock_path(state.settings.database_path), SAVE_LOCK_WAIT_MS) {
    if (lock_.taken() && database_vanished()) {
        vanished_ = true;
        common::message_box(&main_dialog,
                            "Cant clear the data base \r\n " +
                                common::vanished_file_problem(state.settings.database_path),
                            "Error!", 0);
    } else if (!lock_.taken()) {
        common::message_box(
            &main_dialog,
            "Cant clear the data base \r\n " +
                common::lock_problem(database_lock_path(state.settings.database_path),
                                     lock_.attempt()),
            "Error!", 0);
    }
}

ClearingTheDatabase::~ClearingTheDatabase() {
    if (!may_go_on()) return;
    SharedList& list = shared_list();
    if (list.path() == state.settings.database_path) list.emptied();
}

}  // namespace todo
