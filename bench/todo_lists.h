// To-do lists for the benchmarks and the instruction counts: databases of 10,000 entries in a
// fresh temporary folder that the layer takes as the program folder, and the program started
// on one.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "../todo/core/record.h"
#include "../todo/entries.h"
#include "../todo/reminders.h"
#include "../todo/startup.h"
#include "../todo/state.h"
#include "common/files/text.h"
#include "common/testing/driver.h"
#include "common/window/hooks.h"
#include "common/window/window.h"

namespace bench_support {

inline constexpr int TODO_ENTRIES = 10000;

// A fresh temporary folder, ending with its separator.
inline std::string todo_folder(const char* name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
}

// Removes a folder the benchmarks made. A save leaves the old file's last name to a thread of its
// own, which may still be removing it: a file gone meanwhile is no failure, and the folder is
// taken again once that thread is done.
inline void remove_folder(const std::string& folder) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        if (!error && !std::filesystem::exists(folder, error)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A database of `entries` records, entry i made by `entry(i)`.
inline void write_todo_database(const std::string& path, int entries,
                                const std::function<todo::EntryRecord(int)>& entry) {
    std::ofstream out(path, std::ios::binary);
    todo::RecordBuffer buffer{};
    todo::EntryRecord header;
    header.count = entries;
    todo::encode_record(header, buffer);
    out.write(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    for (int i = 0; i < entries; ++i) {
        buffer.fill(0);
        todo::encode_record(entry(i), buffer);
        out.write(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    }
}

// A working office's mix: most entries old or inactive, some today in every form (on Tuesday
// 10 March 2026), priority one now and then.
inline todo::EntryRecord office_entry(int i) {
    static const char* const dates[] = {"01-02-2026", "10-03-2026", "--Day",     "--Tue",
                                        "10--Mar",    "--Fri",      "24-12-2025"};
    todo::EntryRecord record;
    record.text = "Entry " + std::to_string(i) + ": ring the customer about the array survey";
    record.priority = i % 97 == 0 ? 1 : i + 2;
    record.created = "01-01-2026";
    record.date = dates[i % 7];
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", (i / 7) % 24, (i * 13) % 60);
    record.time = time;
    record.status = i % 3 == 0 ? 6 : 5;
    return record;
}

// Priorities counting down, so a sort moves every row.
inline todo::EntryRecord countdown_entry(int i) {
    todo::EntryRecord record;
    record.time = "10:30";
    record.status = 5;
    record.priority = TODO_ENTRIES - i;
    record.date = "12-03-2026";
    record.created = "01-03-2026";
    record.text = "Ring customer number " + std::to_string(i) + " about the survey";
    return record;
}

// The to-do program, headless, started in a fresh folder on a database of the office's mix, on
// Tuesday 10 March 2026 at 14:30 (the clock stands still), a message-input file probed every
// tick, and its first ticks done: they classify every entry and write the message file once.
// The folder is the program folder and the current folder; it goes, and the program ends, with
// the run.
class OfficeListRun {
public:
    OfficeListRun(int& argc, char** argv, const char* name) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        common::init_layer(argc, argv);
        driver_ = std::make_unique<common::testing::Driver>();  // manual timers, boxes answered
        common::layer_hooks().program_folder = folder_ = todo_folder(name);
        std::filesystem::current_path(folder_);
        driver_->set_clock(2026, 3, 10, 14, 30, 0);
        write_todo_database(folder_ + "todo.dat", TODO_ENTRIES, office_entry);
        todo::start_cycle();
        todo::state.settings.message_input_path = folder_ + "question.txt";
        for (int i = 0; i < 3; ++i) todo::evaluate_reminders();
        driver_->process_events();
    }
    ~OfficeListRun() {
        todo::end_cycle();
        remove_folder(folder_);
    }
    OfficeListRun(const OfficeListRun&) = delete;
    OfficeListRun& operator=(const OfficeListRun&) = delete;

private:
    std::unique_ptr<common::testing::Driver> driver_;
    std::string folder_;
};

// The priorities of the list shown turned around (the last row becomes " 1"), so that a sort
// moves every row and every record changes.
inline void reverse_priorities() {
    const int rows = todo::row_count();
    for (int row = 0; row < rows; ++row) {
        common::list_replace(todo::main_dialog, todo::ID_PRIORITY_COLUMN, row,
                             common::number_text(rows - row));
    }
}

}  // namespace bench_support
