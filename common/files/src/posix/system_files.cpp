// The platform's file calls on POSIX: the plain calls, which never refuse a file someone holds.
#include "system_files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "common/files/file_names.h"

namespace common {

std::FILE* open_stream(const std::string& path, const char* how) {
    return std::fopen(platform_path(path).c_str(), how);
}

std::FILE* open_scratch_stream() {
    // An anonymous file that goes away when closed or at the program's end, with no name to
    // commit.
    return std::tmpfile();
}

std::int64_t stream_position(std::FILE* stream) {
    return ftello(stream);
}

bool move_stream(std::FILE* stream, std::int64_t offset, int whence) {
    return fseeko(stream, static_cast<off_t>(offset), whence) == 0;
}

bool delete_file(const std::string& path) {
    return ::unlink(platform_path(path).c_str()) == 0;
}

// On POSIX a second name is removed like any other, so the file it leads to is not needed.
bool remove_second_name(const std::string& second, const std::string&) {
    return delete_file(second);
}

bool rename_over(const std::string& from, const std::string& to) {
    return std::rename(platform_path(from).c_str(), platform_path(to).c_str()) == 0;
}

// A missing file is not read-only, so a new one may still be made there; only an existing file
// this process may not write counts.
bool is_read_only(const std::string& path) {
    const std::filesystem::path name = platform_path(path);
    return ::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0;
}

}  // namespace common
