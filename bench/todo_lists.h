// To-do databases for the benchmarks and the instruction counts: 10,000 entries in a fresh
// temporary folder that the layer takes as the program folder.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../todo/core/record.h"
#include "../todo/entries.h"
#include "../todo/state.h"
#include "common/files/text.h"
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
    return {"10:30",
            5,
            TODO_ENTRIES - i,
            0,
            "12-03-2026",
            "01-03-2026",
            "Ring customer number " + std::to_string(i) + " about the survey"};
}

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
