// Any bytes as the to-do program's message-input file: the file is claimed and read, each line
// that is not blank becomes an entry text that fits the text column's field (once the file is
// whole: ended, or unchanged a while), and once finished nothing of it is left behind to be
// taken again.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/file_lock.h"
#include "common/files/files.h"
#include "message_files.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzing::scratch_path();
    fuzzing::write_input(data, size);
    std::vector<std::string> texts = {"left from before"};
    todo::InputTaken how = todo::take_message_input(path, texts);
    // A line without its line end may still be being written: it waits until it has lain
    // unchanged a while, and then it is taken all the same.
    if (how == todo::InputTaken::None) {
        common::let_lock_watch_time_pass(std::chrono::seconds(10));
        how = todo::take_message_input(path, texts);
    }
    if (how == todo::InputTaken::None) std::abort();
    for (const std::string& text : texts) {
        if (text.empty() || text.size() > 254) std::abort();
        if (text.find('\r') != std::string::npos || text.find('\n') != std::string::npos)
            std::abort();
    }
    if (size == 0 && !texts.empty()) std::abort();
    if (!todo::finish_message_input(path, how)) std::abort();
    if (common::file_exists(path) || common::file_exists(todo::claimed_input_path(path)))
        std::abort();
    return 0;
}
