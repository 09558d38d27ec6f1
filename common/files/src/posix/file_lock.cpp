// Making a lock file on POSIX: a new file, or the answer that one is there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "common/files/file_faults.h"
#include "common/files/file_names.h"
#include "common/files/fresh_name.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace {

// Whether a new file can be made beside `path` this moment: one of a name no other desktop uses
// is made and taken away again.
bool folder_takes_new_files(const std::string& path) {
    const std::string probe = temporary_beside(path);
    const int descriptor = ::open(platform_path(probe).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) return false;
    ::close(descriptor);
    ::unlink(platform_path(probe).c_str());
    return true;
}

}  // namespace

int create_exclusive(const std::string& path, const std::string& contents, std::uint64_t* mount) {
    const int descriptor =
        file_step_fails(FileStep::Lock, path)
            ? -1
            : ::open(platform_path(path).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) {
        const int error = errno;
        // An SFTP server answers an exclusive create of a name another desktop made a moment
        // before (after this one's system looked the name up) with a plain "failure", which
        // sshfs passes on as "operation not permitted": three desktops saving at once (at
        // shutdown) took it for a folder that refuses this user. A file of a name of our own
        // tells whether the folder really refuses new files.
        if ((error == EPERM || error == EACCES) && folder_takes_new_files(path)) return EEXIST;
        return error;
    }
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
