#include "settings_file.h"

#include <cctype>

#include "common/files/text.h"
#include "record.h"

namespace todo {

namespace {

// The bytes a number may continue with once started; a "-" or "." in mid-run is taken too, and
// what the run reads as is left to rounded_value.
bool is_number_byte(char c) {
    return c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c));
}

// Reads a number the way a text file's numbers are read: bytes before the first "-" or digit
// are skipped, the number runs while "-", "." or digits follow, and the byte ending it is
// consumed too. Kept within the line, so a line without numbers reads 0 and swallows nothing.
int take_number(const std::string& line, std::size_t& at) {
    while (at < line.size() && line[at] != '-' &&
           !std::isdigit(static_cast<unsigned char>(line[at]))) {
        ++at;
    }
    const std::size_t start = at;
    while (at < line.size() && is_number_byte(line[at])) ++at;
    const std::string number = line.substr(start, at - start);
    if (at < line.size()) ++at;
    return rounded_value(number);
}

std::string line_or_empty(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? common::field_text(lines[index]) : std::string();
}

bool is_text_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab is let through before the control-byte test, since it lies below 0x20.
    if (byte == '\t') return true;
    if (byte < 0x20 || byte == 0x7F) return false;
    return byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}

}  // namespace

bool can_be_file_name(const std::string& path) {
    // Empty is refused here first, so path.back() below always has a byte to read.
    if (path.empty() || path.find_first_not_of(' ') == std::string::npos) return false;
    for (std::size_t at = 0; at < path.size(); ++at) {
        const auto byte = static_cast<unsigned char>(path[at]);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (std::string("<>\"|?*").find(path[at]) != std::string::npos) return false;
        // A colon passes only at index 1 after a letter: "C:\data" passes, "data:x" and "1:x"
        // fail.
        if (path[at] == ':' && !(at == 1 && std::isalpha(static_cast<unsigned char>(path[0])) != 0))
            return false;
    }
    const char last = path.back();
    return last != '/' && last != '\\';
}

std::string settings_damage(const std::vector<std::string>& lines) {
    // Lines past the eleventh are not checked, as read_settings_lines ignores them.
    for (std::size_t index = 0; index < lines.size() && index < SETTINGS_LINES; ++index) {
        const std::string& line = lines[index];
        const std::string named = "line " + std::to_string(index + 1);
        for (char c : line) {
            if (!is_text_byte(c)) return named + " holds bytes that are not text";
        }
        const bool names_a_file_written = index == 4 || index == 8 || index == 10;
        if (names_a_file_written && !line.empty() && !can_be_file_name(line))
            return named + " is no file name: " + line;
    }
    return std::string();
}

std::string position_line(int x, int y, const std::string& prefix) {
    return common::number_text(x) + " " + common::number_text(y) + " " + prefix;
}

void read_position_line(const std::string& line, int& x, int& y, std::string& prefix) {
    std::size_t at = 0;
    x = take_number(line, at);
    y = take_number(line, at);
    prefix = common::field_text(line.substr(at));
}

std::vector<std::string> settings_lines(const Settings& settings) {
    // This order is the file's line order; read_settings_lines reads by the same indexes, so both
    // must change together.
    return {settings.program_path,
            settings.sound_path,
            common::number_text(settings.run_program),
            common::number_text(settings.play_sound),
            settings.database_path,
            position_line(settings.x, settings.y, settings.message_prefix),
            settings.message_file_flag,
            settings.show_output_flag,
            settings.message_file_path,
            settings.fine_tune_flag,
            settings.message_input_path};
}

void read_settings_lines(const std::vector<std::string>& lines, Settings& settings) {
    settings.program_path = line_or_empty(lines, 0);
    settings.sound_path = line_or_empty(lines, 1);
    settings.run_program = rounded_value(line_or_empty(lines, 2));
    settings.play_sound = rounded_value(line_or_empty(lines, 3));
    settings.database_path = line_or_empty(lines, 4);
    read_position_line(line_or_empty(lines, 5), settings.x, settings.y, settings.message_prefix);
    settings.message_file_flag = line_or_empty(lines, 6);
    settings.show_output_flag = line_or_empty(lines, 7);
    settings.message_file_path = line_or_empty(lines, 8);
    settings.fine_tune_flag = line_or_empty(lines, 9);
    settings.message_input_path = line_or_empty(lines, 10);
    if (settings.message_file_flag.empty()) settings.message_file_flag = "yes";
    if (settings.show_output_flag.empty()) settings.show_output_flag = "no";
}

}  // namespace todo
