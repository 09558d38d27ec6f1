// The help exchange: a question goes out as a one-line file, an answer comes back as another.
// Whoever answers is outside this program; only the two files are shared.
#pragma once

#include <string>

namespace jobs {

// The answer file's first line, as the help dialog shows it, once its writer has finished it:
// the line has ended (a line break follows it), or the file has lain unchanged for a while
// (ANSWER_SETTLES by this desktop's own clock) without one. False when there is no answer file,
// or its first line is still being written.
bool read_answer_file(const std::string& path, std::string& answer);
inline constexpr int ANSWER_SETTLES_SECONDS = 10;
// The question file's one line (without its line end): the code "*5820*" and the question,
// with any line break in the question turned into a blank so that it stays one line.
std::string question_line(const std::string& question);
// Writes the question file whole or not at all; false when it could not be written.
bool write_question_file(const std::string& path, const std::string& question);

}  // namespace jobs
