// "todo.ini": eleven lines, one setting each; line 6 holds the dialog's x and y as numbers (each
// followed by one space) and then the message prefix.
#pragma once

#include <string>
#include <vector>

namespace todo {

inline constexpr int SETTINGS_LINES = 11;

// The settings, one field per line of the file.
struct Settings {
    std::string program_path;               // 1: program started on an alarm
    std::string sound_path;                 // 2: sound played on an alarm
    int run_program = 0;                    // 3: 1 = start the program on an alarm
    int play_sound = 0;                     // 4: 1 = play the sound on an alarm
    std::string database_path;              // 5
    int x = 0, y = 0;                       // 6: the main dialog's saved screen position...
    std::string message_prefix = "ToDo: ";  // 6: ...and the message file's prefix
    std::string message_file_flag = "yes";  // 7: "Create message file", "yes" / "no"
    std::string show_output_flag = "yes";   // 8: "Show Neural Net output", "yes" / "no"
    std::string message_file_path;          // 9
    std::string fine_tune_flag = "no";      // 10: "Fine tune for Ai", "yes" / "no"
    std::string message_input_path;         // 11: a line dropped here becomes a new entry
};

// The eleven lines to write (without their line ends).
std::vector<std::string> settings_lines(const Settings& settings);
// Takes the settings from the lines read; missing lines read as empty texts and 0, extra lines
// are ignored. An empty message-file flag becomes "yes", an empty show-output flag "no".
void read_settings_lines(const std::vector<std::string>& lines, Settings& settings);

// What makes read lines no settings file, "" when they are sound: a line holding bytes that are
// not text (control bytes, or the five bytes Windows-1252 leaves undefined), or on a line naming
// a file the program writes or renames (the data base, the message file, the message-input
// file) a path that cannot be a file name. Names the line, as the start-up message does.
std::string settings_damage(const std::vector<std::string>& lines);
// A path any desktop could give a file: no control bytes, none of < > " | ? *, a colon only after
// a drive letter, not a folder (ending with a separator) and not blanks alone. "" is no path.
bool can_be_file_name(const std::string& path);

// Line 6: " 120  45 ToDo: " <-> 120, 45, "ToDo: ". The numbers end at the byte after them, so a
// prefix that starts with a digit or "-" is read back as it was written.
std::string position_line(int x, int y, const std::string& prefix);
void read_position_line(const std::string& line, int& x, int& y, std::string& prefix);

}  // namespace todo
