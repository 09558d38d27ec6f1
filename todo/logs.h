// The two append-only text files in the current folder: the log of finished entries
// ("ToDoLog.txt") and the note of added entries ("AddFile.txt").
#pragma once

#include <string>

namespace todo {

// Logs the chosen entry and removes it from the list. A log that cannot be reached because the
// share is away is said on the message line, and the entry stays: false then, as the list has
// not changed and there is nothing to save.
bool send_to_log();
// Appends one line to "AddFile.txt". While the folder the program works in cannot be reached (a
// share that is away), a line waits, without a box, and is written once the share is back.
void append_added_note(const std::string& line);
// Writes the lines that waited (after a save, and at every tick).
void append_waiting_notes();

// The log line of an entry: created date, remind-me date, two spaces, today, entry text.
std::string log_line(const std::string& created, const std::string& date, const std::string& today,
                     const std::string& text);
// The added-entries line: text, created date, priority number text, date and time, each followed
// by one space (the number text brings its own, so two stand before the priority).
std::string added_note_line(const std::string& text, const std::string& created,
                            const std::string& priority, const std::string& date,
                            const std::string& time);

}  // namespace todo
