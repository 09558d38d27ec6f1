#include "message_files.h"

#include <chrono>
#include <optional>

#include "common/files/file_lock.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/files/text_encoding.h"
#include "input_claims.h"

namespace todo {

using common::FileKind;

std::string message_file_line(const std::string& prefix, const std::string& message_line) {
    return common::field_text(prefix + " " + message_line);
}

std::vector<std::string> message_file_lines(const std::string& fine_tune_flag,
                                            const std::string& composed_line,
                                            const std::string& input_path,
                                            const std::string& alarm_text) {
    if (fine_tune_flag == "no") return {composed_line};
    return {input_path, alarm_text};
}

std::vector<std::string> entry_texts_of_input(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Other programs write UTF-8; a line that is UTF-8 is read as such, any other byte for
        // byte.
        const std::optional<std::string> decoded = common::windows_1252_from_utf8(line);
        texts.push_back(common::field_text(decoded ? *decoded : line));
    }
    return texts;
}

bool write_message_file(const std::string& path, const std::vector<std::string>& lines) {
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, path, "W") != 0) return false;
    for (const std::string& line : lines) common::write_value(file, FileKind::Text, line);
    return common::close_file(file, FileKind::Text) == 0;
}

std::string claimed_input_path(const std::string& path) {
    return claim_name(path);
}

namespace {

// How long a message-input file that ends without a line end must lie unchanged before it is
// taken as it is: its writer has then finished without ending its line.
constexpr auto UNENDED_LINE_SETTLES = std::chrono::seconds(10);

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> bytes_of(const std::string& path) {
    common::FileVar file;
    if (common::open_file(file, FileKind::Binary, path, "R") != 0) return std::nullopt;
    std::string bytes;
    char block[4096];
    for (int got; (got = common::read_bytes(file, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(got));
    common::close_file(file, FileKind::Binary);
    return bytes;
}

// A program (on this desktop or another) may still be writing the line when the file is
// claimed: its writes go on landing in the claimed file. The line is taken once it is ended,
// or once the file has lain unchanged a while; until then the claim waits, and nothing the
// writer adds is lost with a file deleted too soon.
bool finished_writing(const std::string& path, const std::string& bytes) {
    const std::chrono::steady_clock::duration unchanged = common::seen_unchanged_for(path, bytes);
    if (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) return true;
    return unchanged >= UNENDED_LINE_SETTLES;
}

// The lines of a message-input file, ended by CR LF as the office's files are or by LF alone as
// other programs end them (or by a lone CR).
std::vector<std::string> input_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

InputTaken take_message_input(const std::string& path, std::vector<std::string>& entry_texts) {
    const std::string claimed = claimed_input_path(path);
    // A file claimed on an earlier tick that could not be read then goes first, then one a
    // program of this machine left when it ended; another program's claim is its own.
    InputTaken how = InputTaken::Claimed;
    bool in_place = false;
    if (!common::file_exists(claimed) && !take_over_left_claim(path, claimed) &&
        !claim_input(path, claimed, in_place)) {
        if (!in_place) return InputTaken::None;
        how = InputTaken::InPlace;
    }
    const std::string taken = how == InputTaken::Claimed ? claimed : path;
    const std::optional<std::string> bytes = bytes_of(taken);
    if (!bytes || !finished_writing(taken, *bytes)) return InputTaken::None;
    // Every line is an entry: several programs may have dropped theirs before a tick came.
    entry_texts = entry_texts_of_input(input_lines(*bytes));
    return how;
}

bool finish_message_input(const std::string& path, InputTaken how) {
    if (how == InputTaken::None) return true;
    return common::file_delete(how == InputTaken::Claimed ? claimed_input_path(path) : path);
}

}  // namespace todo
