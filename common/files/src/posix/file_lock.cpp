// Making a lock file on POSIX: a new file, or the answer that one is there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "common/files/file_names.h"
#include "common/files/fresh_name.h"
#include "system_files.h"

namespace common {

int create_exclusive(const std::string& path, const std::string& contents, std::uint64_t* mount) {
    const int descriptor = ::open(platform_path(path).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) return errno;
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    // Asked of the file made, not of its name: a share that comes back over its empty mount
    // point a moment later makes the name lead elsewhere.
    struct stat about;
    if (mount != nullptr)
        *mount = ::fstat(descriptor, &about) == 0 ? static_cast<std::uint64_t>(about.st_dev) + 1
                                                  : folder_mount(path);
    ::close(descriptor);
    return written == static_cast<ssize_t>(contents.size()) ? 0 : EIO;
}

}  // namespace common
