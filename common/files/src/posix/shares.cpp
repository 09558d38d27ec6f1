// Links, shares and the errors of a folder on POSIX.
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#else
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/files/file_names.h"
#include "common/files/fresh_name.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

namespace {

#if defined(__linux__)
// The file systems whose files another machine may change behind this one's back.
bool is_shared_kind(long kind) {
    switch (static_cast<unsigned long>(kind)) {
        case 0x6969:      // NFS
        case 0x517B:      // SMB
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x65735546:  // FUSE: sshfs and the other shares served by a program
        case 0x01021997:  // 9P
        case 0x00C36400:  // Ceph
        case 0x5346414F:  // AFS
        case 0x73757245:  // Coda
            return true;
        default:
            return false;
    }
}
#endif

}  // namespace

int link_file(const std::string& file, const std::string& second) {
    return ::link(platform_path(file).c_str(), platform_path(second).c_str()) == 0 ? 0 : errno;
}

bool folder_on_share(const fs::path& folder) {
    struct statfs about;
    if (::statfs(folder.c_str(), &about) != 0) return false;
#if defined(__linux__)
    return is_shared_kind(static_cast<long>(about.f_type));
#else
    return (about.f_flags & MNT_LOCAL) == 0;
#endif
}

std::uint64_t folder_mount(const std::string& file) {
    fs::path folder = platform_path(full_path(file)).parent_path();
    if (folder.empty()) folder = ".";
    struct stat about;
    if (::stat(folder.c_str(), &about) != 0) return 0;
    return static_cast<std::uint64_t>(about.st_dev) + 1;
}

bool means_disk_full(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool means_folder_gone(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENOTCONN || error == ESTALE;
}

}  // namespace common
