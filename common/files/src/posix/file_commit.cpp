// Committing a save on POSIX: fsync, the folder's own sync, and a second name that lets a long
// replaced file be taken apart after the save instead of during it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "common/files/file_names.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

bool sync_stream(std::FILE* stream) {
    return fsync(fileno(stream)) == 0;
}

bool cut_stream(std::FILE* stream, std::size_t size) {
    return ftruncate(fileno(stream), static_cast<off_t>(size)) == 0;
}

bool start_writing_out(std::FILE* stream) {
    if (std::fflush(stream) != 0) return false;
#if defined(__linux__)
    // Only starts the writing: whether it reached the disk is still known at close.
    (void)sync_file_range(fileno(stream), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

// A rename is kept by the folder's entry; until the folder reaches the disk, a power cut may
// bring the old name back. A folder that cannot be synced (some file systems refuse) has still
// been renamed in, so that is not a failed save.
void sync_folder_of(const std::string& path) {
    fs::path folder = platform_path(path).parent_path();
    if (folder.empty()) folder = ".";
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    (void)fsync(descriptor);
    ::close(descriptor);
}

// A long file that a rename replaces is given a second name first, so the rename only moves a
// name and the file itself goes with its last name, beside the save: dropping ten megabytes
// from the cache and the disk takes milliseconds nobody waiting on the save needs to wait.
// "" for a short file, or where no second name could be given.
std::string keep_replaced_file_aside(const std::string& path) {
    constexpr std::uintmax_t LONG_FILE_BYTES = std::uintmax_t{1} << 20;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(platform_path(path), error);
    if (error || size < LONG_FILE_BYTES) return {};
    const std::string aside = temporary_beside(path);
    return ::link(platform_path(path).c_str(), platform_path(aside).c_str()) == 0 ? aside
                                                                                  : std::string();
}

// Removes the second name. Should the program end first, the name is one of its temporaries
// and the next save of the file tidies it away.
void let_go_of(const std::string& aside) {
    std::thread([aside = platform_path(aside)] { ::unlink(aside.c_str()); }).detach();
}

}  // namespace common
