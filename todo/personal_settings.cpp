#include "personal_settings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/desktop/office_folder.h"
#include "common/desktop/services.h"
#include "common/files/clock.h"
#include "common/files/file_lock.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/files/user_folders.h"
#include "database_file.h"
#include "settings_file.h"

namespace todo {

namespace {

namespace fs = std::filesystem;

// How many of this host's dated backups remove_old_backups leaves.
constexpr std::size_t KEPT_BACKUPS = 5;
// take_office_lines reads the person's own database path from this index; it is the line
// lines_to_write appends after settings_lines.
constexpr std::size_t OWN_DATABASE_LINE = 11;  // the twelfth line, counted from 0

// The data base the office's "todo.ini" names, as the last reading found it: a person whose
// data base differs has opened one of their own.
std::string office_database;

// Reads at most OWN_DATABASE_LINE + 1 lines (12); a file that cannot be opened gives an empty
// list.
std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, path, "R") != 0) return lines;
    std::string line;
    while (lines.size() <= OWN_DATABASE_LINE &&
           common::read_value(file, common::FileKind::Text, line) == 0)
        lines.push_back(line);
    common::close_file(file, common::FileKind::Text);
    return lines;
}

std::string backup_folder() {
    const std::string folder = common::user_config_folder();
    return folder.empty() ? std::string() : folder + "backups/";
}

// Holds this host's name, so remove_old_backups prunes only the backups this machine named.
std::string backup_lead() {
    return "todo-" + common::this_host() + "-";
}

}  // namespace

bool settings_are_personal() {
    return common::working_in_office_folder() && !common::user_config_folder().empty();
}

std::string office_settings_path() {
    return common::program_folder() + "todo.ini";
}

std::string personal_folder() {
    return settings_are_personal() ? common::user_config_folder() : common::program_folder();
}

std::string personal_settings_path() {
    return personal_folder() + "todo.ini";
}

void seed_personal_settings() {
    if (!settings_are_personal() || common::file_exists(personal_settings_path())) return;
    if (common::file_exists(office_settings_path()))
        common::file_copy(office_settings_path(), personal_settings_path(), true);
}

void take_office_lines(const std::vector<std::string>& lines, Settings& settings) {
    if (!settings_are_personal()) return;
    const std::string own =
        lines.size() > OWN_DATABASE_LINE ? common::field_text(lines[OWN_DATABASE_LINE]) : "";
    const std::vector<std::string> office = lines_of(office_settings_path());
    if (office.empty()) {
        // The office names no files of its own: its defaults, never those of an office this
        // person worked in before.
        office_database = common::program_folder() + "todo.dat";
        settings.message_file_path.clear();
        settings.message_input_path.clear();
    } else {
        // The office lines are read over a copy, so only the fields taken below reach the person's
        // settings.
        Settings shared = settings;
        read_settings_lines(office, shared);
        office_database = shared.database_path.empty() ? common::program_folder() + "todo.dat"
                                                       : shared.database_path;
        settings.message_prefix = shared.message_prefix;
        settings.message_file_path = shared.message_file_path;
        settings.message_input_path = shared.message_input_path;
    }
    settings.database_path = own.empty() ? office_database : own;
}

// A person on the office's database gets no extra line, so a later change to the office's database
// reaches them.
std::vector<std::string> lines_to_write(const Settings& settings) {
    std::vector<std::string> lines = settings_lines(settings);
    if (settings_are_personal() && !office_database.empty() &&
        settings.database_path != office_database)
        lines.push_back(settings.database_path);
    return lines;
}

std::string backup_path() {
    const std::string folder = settings_are_personal() ? backup_folder() : std::string();
    if (folder.empty()) return "todo.bak";
    std::error_code ignored;
    fs::create_directories(common::native_path(folder), ignored);
    return folder + backup_lead() + common::date_text("yyyy") + "-" + common::date_text("MM") +
           "-" + common::date_text("dd") + ".bak";
}

namespace {

// "10h42m07": the time of day as a file name can hold it.
std::string time_in_name() {
    std::string time = common::time_text();
    // Assumes the hh:mm:ss layout; a shorter time is used as it stands.
    if (time.size() >= 8)
        time = time.substr(0, 2) + "h" + time.substr(3, 2) + "m" + time.substr(6, 2);
    return time;
}

}  // namespace

// Unlike backup_path, this uses the backups folder in any mode whenever there is one. The seconds
// in the name keep copies made a second apart from overwriting each other. An empty result means
// the write failed.
std::string keep_unsaved_copy(const std::vector<Entry>& entries) {
    const std::string folder = backup_folder();
    std::error_code ignored;
    if (!folder.empty()) fs::create_directories(common::native_path(folder), ignored);
    const std::string path = (folder.empty() ? common::program_folder() : folder) +
                             "todo-unsaved-" + common::this_host() + "-" +
                             common::date_text("yyyy'-'MM'-'dd") + "-" + time_in_name() + ".dat";
    return write_database_file(path, entries) ? path : std::string();
}

void remove_old_backups() {
    const std::string folder = settings_are_personal() ? backup_folder() : std::string();
    if (folder.empty()) return;
    std::vector<fs::path> backups;
    std::error_code error;
    for (fs::directory_iterator it(common::native_path(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only .bak names with this host's lead count.
        if (name.rfind(backup_lead(), 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".bak") == 0)
            backups.push_back(it->path());
    }
    // The dates in the names sort as the days do.
    std::sort(backups.begin(), backups.end());
    // With seven backups, i runs over 0 and 1, removing the two oldest and keeping five.
    for (std::size_t i = 0; i + KEPT_BACKUPS < backups.size(); ++i) fs::remove(backups[i], error);
}

}  // namespace todo
