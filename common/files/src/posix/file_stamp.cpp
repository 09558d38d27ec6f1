// File stamps on POSIX, from the file's status.
#include "common/files/file_stamp.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "common/files/file_names.h"
#include "open_file.h"

namespace common {

// Fills the stamp only for a regular file that stat can read; an empty path, a failed stat or a
// folder leaves the default stamp, whose exists stays false.
FileStamp file_stamp(const std::string& path) {
    FileStamp stamp;
    if (path.empty()) return stamp;
    struct stat status;
    if (::stat(platform_path(full_path(path)).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(status.st_size);
#if defined(__APPLE__)
    const timespec modified = status.st_mtimespec;
    const timespec changed = status.st_ctimespec;
#else
    const timespec modified = status.st_mtim;
    const timespec changed = status.st_ctim;
#endif
    // Seconds and nanoseconds become one nanosecond count: 2 s and 5 ns give 2000000005.
    stamp.modified_ns = std::int64_t(modified.tv_sec) * 1000000000 + modified.tv_nsec;
    stamp.changed_ns = std::int64_t(changed.tv_sec) * 1000000000 + changed.tv_nsec;
    stamp.file_id = static_cast<std::uint64_t>(status.st_ino);
    return stamp;
}

}  // namespace common
