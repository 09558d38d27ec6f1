#include "help_exchange.h"

#include <string>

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

bool read_answer_file(const std::string& path, std::string& answer) {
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
