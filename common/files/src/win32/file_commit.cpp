// Committing a save on Windows: _commit flushes the file to the disk; a rename reaches the disk
// with the folder and takes a replaced file apart without holding up the save.
#include <io.h>

#include <cstdio>
#include <string>

#include "system_files.h"

namespace common {

bool sync_stream(std::FILE* stream) {
    return _commit(_fileno(stream)) == 0;
}

bool cut_stream(std::FILE* stream, std::size_t size) {
    return _chsize_s(_fileno(stream), static_cast<__int64>(size)) == 0;
}

// Windows has no call that only starts the writing; the flush at close does it all.
bool start_writing_out(std::FILE*) {
    return true;
}

void sync_folder_of(const std::string&) {}

std::string keep_replaced_file_aside(const std::string&) {
    return {};
}

void let_go_of(const std::string&) {}

}  // namespace common
