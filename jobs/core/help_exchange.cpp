#include "help_exchange.h"

#include <chrono>
#include <optional>
#include <string>

#include "common/files/file_lock.h"
#include "common/files/files.h"

namespace jobs {

namespace {

const std::string QUESTION_CODE = "*5820*";

}  // namespace

std::string question_line(const std::string& question) {
    std::string line = QUESTION_CODE + question;
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return line;
}

namespace {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> bytes_of(const std::string& path) {
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Binary, path, "R") != 0) return std::nullopt;
    std::string bytes;
    char block[4096];
    for (int got; (got = common::read_bytes(file, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(got));
    common::close_file(file, common::FileKind::Binary);
    return bytes;
}

// The answering side may write its line in pieces ("Scaffold is", then " at the yard"): the
// line is taken once a line break ends it, or once nothing has been added for a while, which
// is how a writer that ends no line is finished.
bool first_line_finished(const std::string& path, const std::string& bytes) {
    const std::chrono::steady_clock::duration unchanged = common::seen_unchanged_for(path, bytes);
    if (bytes.find_first_of("\r\n") != std::string::npos) return true;
    return unchanged >= std::chrono::seconds(ANSWER_SETTLES_SECONDS);
}

}  // namespace

bool read_answer_file(const std::string& path, std::string& answer) {
    const std::optional<std::string> bytes = bytes_of(path);
    if (!bytes || !first_line_finished(path, *bytes)) return false;
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, path, "R") != 0) return false;
    answer.clear();
    common::read_value(file, common::FileKind::Text, answer);  // an empty file: empty answer
    common::close_file(file, common::FileKind::Text);
    return true;
}

bool write_question_file(const std::string& path, const std::string& question) {
    if (path.empty()) return false;
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, path, "W") != 0) return false;
    common::write_value(file, common::FileKind::Text, question_line(question));
    return common::close_file(file, common::FileKind::Text) == 0;
}

}  // namespace jobs
