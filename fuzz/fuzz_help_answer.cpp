// Any bytes as the help exchange's answer file: the answer read is the first line, at most a
// field's length, with no CR left in it (a CR ends the line; a lone LF belongs to it). A first
// line that no line break ends is not taken at once, and then leaves the answer as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help_exchange.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::write_input(data, size);
    std::string answer = "left from before";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool line_ended = bytes.find_first_of("\r\n") != std::string::npos;
    if (!jobs::read_answer_file(fuzzing::scratch_path(), answer)) {
        if (line_ended || answer != "left from before") std::abort();
        return 0;
    }
    if (answer.size() > 254) std::abort();
    if (answer.find('\r') != std::string::npos) std::abort();
    return 0;
}
