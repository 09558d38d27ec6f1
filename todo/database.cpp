#include "database.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/desktop/services.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "entries.h"
#include "entry_editing.h"
#include "personal_settings.h"
#include "record.h"
#include "settings_file.h"
#include "shared_database.h"
#include "state.h"

namespace todo {

using common::FileKind;

std::string settings_path() {
    return personal_settings_path();
}

namespace {

std::string default_database_path() {
    return common::program_folder() + "todo.dat";
}

// A settings file that cannot be written while the list could not be saved either (the share
// is away) is said on the message line, not in a box that would take the person's next keys.
void report_save_problem(const std::string& text, bool in_words_only) {
    if (in_words_only) {
        // While the list is not saved, the title names the cause, and the settings are saved
        // with the list once it can be.
        if (main_dialog.is_open() && !list_unsaved()) field_refused(text);
        return;
    }
    common::message_box(&main_dialog, text, "Error...SaveData...", 0);
}

}  // namespace

namespace {

void keep_dialog_state_in_settings() {
    Settings& s = state.settings;
    if (!main_dialog.is_open()) return;  // a closed dialog has no position to keep
    const common::Rect rect = common::get_rect(main_dialog);
    s.x = rect.left;
    s.y = rect.top;
    s.message_file_flag = common::get_check(main_dialog, ID_MESSAGE_FILE_CHECK) == 1 ? "yes" : "no";
    s.fine_tune_flag = common::get_check(main_dialog, ID_FINE_TUNE_CHECK) == 1 ? "yes" : "no";
}

}  // namespace

namespace {

// Without a settings file: the database beside the program, position 0, 0, no message-input
// file; everything else as it was.
void take_default_settings() {
    Settings& s = state.settings;
    s.database_path = default_database_path();
    s.x = 0;
    s.y = 0;
    s.message_input_path.clear();
}

// A settings file that is no settings file (bytes that are not text, a data base path that
// cannot be a file name) would have the program make files of such names: the user is told and
// offered the defaults, the damaged file being kept beside under another name.
bool start_with_defaults_instead(const std::string& damage) {
    const std::string path = settings_path();
    const std::string kept = path + ".damaged";
    if (common::message_box(
            nullptr,
            "The settings file is damaged \r\n " + common::native_path(path) + " \r\n " + damage +
                " \r\n Start with the default settings? \r\n (the damaged "
                "file is kept as " +
                common::native_path(kept) + ")",
            "Question...start...", common::MB_YESNO | common::MB_ICONQUESTION) != common::IDYES) {
        return false;
    }
    // Kept aside, the damaged file is not read again; where it cannot be moved, the next save
    // writes sound settings over it.
    if (!common::file_rename(path, kept)) common::file_copy(path, kept, false);
    take_default_settings();
    return true;
}

}  // namespace

bool load_settings() {
    Settings& s = state.settings;
    seed_personal_settings();
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, settings_path(), "R") != 0) {
        take_default_settings();
        return true;
    }
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() <= SETTINGS_LINES && common::read_value(file, FileKind::Text, line) == 0) {
        lines.push_back(line);
    }
    common::close_file(file, FileKind::Text);
    if (const std::string damage = settings_damage(lines); !damage.empty()) {
        return start_with_defaults_instead(damage);
    }
    read_settings_lines(lines, s);
    take_office_lines(lines, s);
    // A settings file cut short must not leave the program without its list.
    if (s.database_path.empty()) s.database_path = default_database_path();
    return true;
}

namespace {

// Whether the file holds exactly these lines, each ended by CR LF as a text file writes them.
bool file_holds_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    common::FileVar file;
    if (common::open_file(file, FileKind::Binary, path, "R") != 0) return false;
    std::string held(expected.size() + 1, '\0');
    const int got = common::read_bytes(file, held.data(), held.size());
    common::close_file(file, FileKind::Binary);
    return got == static_cast<int>(expected.size()) &&
           held.compare(0, expected.size(), expected) == 0;
}

}  // namespace

void save_settings(bool in_words_only) {
    keep_dialog_state_in_settings();
    const std::vector<std::string> lines = lines_to_write(state.settings);
    // Every save of the list saves the settings with it, mostly unchanged: a file that already
    // holds them is left as it is, instead of waiting for the disk to take the same bytes again.
    if (file_holds_lines(settings_path(), lines)) return;
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, settings_path(), "W") != 0) {
        report_save_problem("Unable to create INI file", in_words_only);
        return;
    }
    for (const std::string& line : lines) common::write_value(file, FileKind::Text, line);
    if (common::close_file(file, FileKind::Text) != 0)
        report_save_problem("Unable to create INI file", in_words_only);
}

namespace {

// Where the original of a damaged database is kept: todo.bak when this cycle's start copied
// this very file there, and always a copy beside it, because the next start copies the mended
// database over todo.bak; "" when no copy could be made.
std::string keep_damaged_original() {
    const std::string& path = state.settings.database_path;
    const bool in_backup = !path.empty() && state.backed_up_database == path;
    const std::string copy = path + ".damaged";
    const bool beside = common::file_copy(path, copy, false);
    const std::string backup = backup_path();
    if (in_backup && beside) return backup + " and in " + copy;
    if (in_backup) return backup;
    return beside ? copy : std::string();
}

void tell_database_was_damaged() {
    const std::string kept = keep_damaged_original();
    common::message_box(
        &main_dialog,
        "The data base file is damaged, \r\n the entries it holds are shown \r\n" +
            (kept.empty() ? std::string(" but no copy of the original could be made")
                          : " and the original is kept in " + kept),
        "Error...LoadData...", 0);
}

}  // namespace

void load_entries(common::FileVar& database) {
    bool whole = true;
    std::vector<EntryId> ids;
    SaveMark mark = 0;
    const std::vector<Entry> entries = read_database(database, whole, &ids, &mark);
    append_entries(entries);
    note_list_loaded(entries, ids, mark);
    state.entry_count = static_cast<int>(entries.size());
    common::set_control_text(
        main_dialog, ID_MESSAGE_LINE,
        "Number of entries in the list: " + common::number_text(state.entry_count));
    if (!whole) tell_database_was_damaged();
}

namespace {

// How many of so many rows the list counts as its entries: what a save writes.
std::size_t counted_rows(std::size_t rows) {
    return static_cast<std::size_t>(std::clamp(state.entry_count, 0, static_cast<int>(rows)));
}

// The entries the columns hold, as many as the list counts.
std::vector<Entry> counted(std::vector<Entry> entries) {
    entries.resize(counted_rows(entries.size()));
    return entries;
}

// Writes the entries given (the list as the columns hold it), merged with what other desktops
// saved meanwhile, and then the settings.
bool save_entries(std::vector<Entry> entries, SaveWay way = SaveWay::Command) {
    const bool saved = save_list_shown(counted(std::move(entries)), way);
    save_settings(!saved || way == SaveWay::Ending);
    return saved;
}

}  // namespace

bool save_database() {
    return save_entries(all_entries());
}

bool save_database_before_ending() {
    return save_entries(all_entries(), SaveWay::Ending) || end_without_saving_wanted();
}

bool save_database_as_told_to_end() {
    if (save_entries(all_entries(), SaveWay::Ending)) return true;
    keep_list_for_next_start();
    return false;
}

namespace {

// The rows in their order by priority (row i of the sorted list is row order[i]); equal
// priorities keep their order.
std::vector<int> priority_order(const std::vector<Entry>& entries) {
    std::vector<std::int32_t> keys;
    std::vector<int> order(entries.size());
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        keys.push_back(rounded_value(entries[i].priority));
        order[i] = int(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    return order;
}

}  // namespace

void sort_by_priority() {
    std::vector<Entry> entries = all_entries();
    const std::vector<int> order = priority_order(entries);
    if (std::is_sorted(order.begin(), order.end())) {
        save_entries(std::move(entries));
        return;
    }
    // The columns' texts move where they belong; none is copied again. The chosen entry stays
    // chosen where it moved to.
    const int chosen = chosen_row();
    reorder_entries(order);
    if (chosen >= 0) choose_row(int(std::find(order.begin(), order.end(), chosen) - order.begin()));
    if (counted_rows(entries.size()) == entries.size()) {
        // The save is told the new order: it pairs the rows with the list saved last where they
        // stood, and moves them as the columns moved.
        save_settings(!save_sorted_list_shown(std::move(entries), order));
        return;
    }
    // Rows past the count of entries are not saved, so the order does not fit the list saved:
    // the save finds the sort itself, from the list as it stood.
    note_columns_before_change(counted(std::move(entries)));
    save_entries(all_entries());
}

void note_before_deleting() {
    note_columns_before_change(counted(all_entries()));
}

}  // namespace todo
