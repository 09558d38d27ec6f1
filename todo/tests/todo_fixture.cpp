/*
 * Gives each test its own scratch program folder and current folder, points the program's folder
 * hook at the first and makes the second the working folder. Timers are switched to manual, so
 * reminders fire only through tick, and exit requests raise a count instead of ending the process.
 * The destructor undoes this in reverse: it closes open dialogs, clears the hooks, restores the
 * working folder and removes both folders. Tests start the program with start or start_on, then
 * read the main dialog's columns and message boxes through the driver. fresh_state and start_again
 * imitate a new process while the cycle count keeps rising.
 */
#include "todo_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "alarm_answers.h"
#include "common/testing/scratch_folder.h"
#include "common/window/hooks.h"
#include "startup.h"
#include "state.h"

namespace todo::testing {

namespace fs = std::filesystem;

namespace {

// Aborts at once rather than letting a test fail later, since every path the fixture hands out is
// this folder plus a name; the trailing "/" is what lets in_program_folder and in_current_folder
// simply append.
std::string make_temporary_folder() {
    const std::string folder = common::testing::make_scratch_folder("todo-test-");
    if (folder.empty()) std::abort();
    return folder + "/";
}

}  // namespace

TodoFixture::TodoFixture()
    : program_folder(make_temporary_folder()),
      current_folder(make_temporary_folder()),
      previous_folder_(fs::current_path().string()) {
    // The program folder hook now names the scratch program folder; manual timers mean the
    // reminder timer runs only when tick fires it.
    common::layer_hooks().program_folder = program_folder;
    common::layer_hooks().manual_timers = true;
    // previous_folder_ was read in the initializer list, before this change, so the destructor can
    // return to it.
    fs::current_path(current_folder);
    fresh_state();
    // Exit requests only raise the count and leave the test process running; the destructor clears
    // this hook before the fixture goes away.
    exit_hook = [this] { ++exits; };
    // Tuesday 10 March 2026, 09:30.
    driver.set_clock(2026, 3, 10, 9, 30, 0);
}

TodoFixture::~TodoFixture() {
    // Any dialog a test left open is closed before the hooks and folders are undone.
    for (common::Window* window : {&weights_dialog, &alarm_dialog, &main_dialog}) {
        if (window->is_open()) common::close_dialog(*window, 0);
    }
    exit_hook = nullptr;
    common::layer_hooks().program_folder.clear();
    std::error_code ignored;
    // The error_code overloads keep a failing restore or removal from throwing out of the
    // destructor; the working folder moves back first, so neither scratch folder is the current
    // one when it is removed.
    fs::current_path(previous_folder_, ignored);
    fs::remove_all(program_folder, ignored);
    fs::remove_all(current_folder, ignored);
}

void TodoFixture::start() {
    start_cycle();
}

void TodoFixture::start_on(const std::vector<Entry>& list) {
    // The header count equals the number of records here; a test that wants them to disagree calls
    // database_bytes itself.
    write_file(in_program_folder("todo.dat"), database_bytes(list, int(list.size())));
    start();
    // Unchecked after start, so the message line shows the reminder message.
    driver.check(main_dialog, ID_SHOW_OUTPUT_CHECK, false);
}

// The cycle count keeps rising, so memories kept per cycle never take a new run for an old one
// when several tests share one process.
void TodoFixture::fresh_state() {
    const int cycle = state.cycle;
    state = TodoState{};
    state.cycle = cycle;
    forget_alarm_answers();
}

bool TodoFixture::end_and_maybe_reload() {
    end_cycle();
    // Only a reload flag set by the ending run starts another cycle; otherwise the run is simply
    // over.
    if (!state.reload) return false;
    start_cycle();
    return true;
}

void TodoFixture::start_again() {
    // Only the weights and alarm dialogs are closed here; the main dialog is not.
    for (common::Window* window : {&weights_dialog, &alarm_dialog}) {
        if (window->is_open()) common::close_dialog(*window, 0);
    }
    end_cycle();
    // Between the two cycles the state is reset as for a new process, so only what the first run
    // wrote to disk reaches the second.
    fresh_state();
    start_cycle();
}

std::string as_the_system_names(const std::string& path) {
    // make_preferred turns '/' into '\' on Windows and leaves paths unchanged where '/' is the
    // separator.
    return fs::path(path).make_preferred().string();
}

std::string TodoFixture::in_program_folder(const std::string& name) const {
    return program_folder + name;
}

std::string TodoFixture::in_current_folder(const std::string& name) const {
    return current_folder + name;
}

void TodoFixture::write_file(const std::string& path, const std::string& bytes) {
    // Binary and truncating, so the file holds exactly these bytes; a failed open writes nothing
    // and reports nothing.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TodoFixture::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, the range copies nothing and the result is an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TodoFixture::exists(const std::string& path) {
    return fs::exists(path);
}

// Laid out from the record table field by field, independently of the program's codec.
std::string TodoFixture::database_bytes(const std::vector<Entry>& entries, int count) {
    // Four bytes, lowest first: 1036 (0x40C) is written as 0C 04 00 00.
    auto put_int = [](std::string& record, std::size_t at, long value) {
        for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The text is followed by one NUL; the rest of the zero-filled field stays zero.
    auto put_text = [](std::string& record, std::size_t at, const std::string& text) {
        record.replace(at, text.size(), text);
        record[at + text.size()] = '\0';
    };
    // Header and records are 1036 bytes each, and the header holds only the count at byte 264, so
    // database_bytes({}, 3) yields a 1036-byte file claiming three records.
    std::string header(1036, '\0');
    put_int(header, 264, count);
    std::string bytes = header;
    for (const Entry& entry : entries) {
        std::string record(1036, '\0');
        put_text(record, 0, entry.time);
        // Status and priority come as text such as " 6"; atol skips the leading space and 6 is
        // stored.
        put_int(record, 256, std::atol(entry.status.c_str()));
        put_int(record, 260, std::atol(entry.priority.c_str()));
        // Fields sit at fixed offsets: time at 0, status at 256, priority at 260, date at 268,
        // created at 523, text at 778.
        put_text(record, 268, entry.date);
        put_text(record, 523, entry.created);
        put_text(record, 778, entry.text);
        bytes += record;
    }
    return bytes;
}

std::string TodoFixture::settings_for(const std::string& database) {
    return "\r\n\r\n 0\r\n 0\r\n" + database + "\r\n 0  0 ToDo: \r\nno\r\nno\r\n\r\nno\r\n\r\n";
}

common::Window& TodoFixture::dialog() {
    return main_dialog;
}

std::vector<std::string> TodoFixture::column(int id) {
    std::vector<std::string> rows;
    const int count = common::list_count(main_dialog, id);
    for (int row = 0; row < count; ++row) rows.push_back(common::list_get(main_dialog, id, row));
    return rows;
}

std::vector<Entry> TodoFixture::entries() {
    std::vector<Entry> rows;
    // Rows are counted on the text column; the cells below must follow Entry's member order: text,
    // priority, created, date, time, status.
    const int count = common::list_count(main_dialog, ID_TEXT_COLUMN);
    for (int row = 0; row < count; ++row) {
        auto cell = [&](int id) { return common::list_get(main_dialog, id, row); };
        rows.push_back({cell(ID_TEXT_COLUMN), cell(ID_PRIORITY_COLUMN), cell(ID_CREATED_COLUMN),
                        cell(ID_DATE_COLUMN), cell(ID_TIME_COLUMN), cell(ID_STATUS_COLUMN)});
    }
    return rows;
}

std::string TodoFixture::text(int id) {
    return common::get_control_text(main_dialog, id);
}

void TodoFixture::click(int id) {
    driver.click(main_dialog, id);
}

void TodoFixture::choose_tool(int command_id) {
    driver.choose_tool(main_dialog, ID_TOOL_BAR, command_id);
}

void TodoFixture::type(int id, const std::string& text) {
    driver.type(main_dialog, id, text);
}

void TodoFixture::select_row(int column_id, int row) {
    driver.select_row(main_dialog, column_id, row);
}

std::vector<std::string> TodoFixture::shown(const std::string& caption) const {
    std::vector<std::string> texts;
    // Boxes are matched by exact caption, and the driver's order is kept.
    for (const auto& message : driver.messages()) {
        if (message.caption == caption) texts.push_back(message.text);
    }
    return texts;
}

void TodoFixture::tick() {
    // With manual timers this is the only way the reminder timer's handler runs.
    driver.fire_timer(main_dialog, REMINDER_TIMER);
}

}  // namespace todo::testing
