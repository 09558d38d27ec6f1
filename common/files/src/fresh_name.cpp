// Second names made for one certain reading, and telling a share from a disk of this machine.
#include "common/files/fresh_name.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/files/file_faults.h"
#include "common/files/file_names.h"
#include "open_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#else
#include <sys/mount.h>
#endif
#endif

namespace common {

namespace fs = std::filesystem;

namespace {

bool every_folder_a_share = false;

// 0 when `second` now names the same file as `file`, else the error.
int make_second_name(const std::string& file, const std::string& second) {
    if (file_step_fails(FileStep::Link, file)) return errno;
#ifdef _WIN32
    if (CreateHardLinkW(platform_path(second).c_str(), platform_path(file).c_str(), nullptr))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
           : error == ERROR_ACCESS_DENIED                                 ? EACCES
                                                                          : EPERM;
#else
    return ::link(platform_path(file).c_str(), platform_path(second).c_str()) == 0 ? 0 : errno;
#endif
}

bool folder_there(const std::string& file) {
    fs::path folder = platform_path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    return fs::is_directory(folder, error);
}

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

FreshName::FreshName(const std::string& file) {
    const std::string where = system_path(file);
    const std::string second = temporary_beside(where);
    const int error = make_second_name(where, second);
    if (error == 0) {
        outcome_ = Outcome::Made;
        path_ = second;
        link_ = second;
        return;
    }
    error_ = error;
    if (error == ENOENT) {
        outcome_ = folder_there(where) ? Outcome::Missing : Outcome::Failed;
        return;
    }
    if (error == EEXIST || error == EACCES || error == EROFS || error == ENOSPC ||
#ifdef ENOTCONN
        error == ENOTCONN ||
#endif
        error == EIO) {
        // Nothing may be made in the folder this moment; a disk of this machine is read as it
        // is, a share is not to be trusted then either.
        outcome_ = on_network_share(where) ? Outcome::Failed : Outcome::Made;
        if (made()) path_ = where;
        return;
    }
    // A file system that makes no second names (FAT, some shares).
    if (on_network_share(where)) {
        outcome_ = Outcome::Untrusted;
        return;
    }
    outcome_ = Outcome::Made;
    path_ = where;
}

FreshName::~FreshName() {
    remove();
}

void FreshName::remove() {
    if (link_.empty()) return;
    std::error_code ignored;
    fs::remove(platform_path(link_), ignored);
    link_.clear();
}

bool on_network_share(const std::string& path) {
    if (every_folder_a_share) return true;
    fs::path folder = platform_path(system_path(path)).parent_path();
    if (folder.empty()) folder = ".";
#ifdef _WIN32
    if (folder.native().rfind(L"\\\\", 0) == 0) return true;
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    const std::wstring root = absolute.root_path().native();
    return !root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
#elif defined(__linux__)
    struct statfs about;
    if (::statfs(folder.c_str(), &about) != 0) return false;
    return is_shared_kind(static_cast<long>(about.f_type));
#else
    struct statfs about;
    if (::statfs(folder.c_str(), &about) != 0) return false;
    return (about.f_flags & MNT_LOCAL) == 0;
#endif
}

std::uint64_t folder_mount(const std::string& file) {
#ifdef _WIN32
    (void)file;
    return 0;
#else
    fs::path folder = platform_path(system_path(file)).parent_path();
    if (folder.empty()) folder = ".";
    struct stat about;
    if (::stat(folder.c_str(), &about) != 0) return 0;
    return static_cast<std::uint64_t>(about.st_dev) + 1;
#endif
}

std::string untrusted_share_problem(const std::string& path) {
    return "the office folder is on a network share that makes no second name (hard link) for " +
           system_path(path) +
           ", which a save needs to read the file as the server holds it, past what the share "
           "caches; without it another desktop's save could be written over. Mount the share so "
           "that it makes hard links (sshfs to an OpenSSH server, SMB 3 to a Windows or Samba "
           "server), or keep the office folder on a disk of its own";
}

void count_every_folder_as_a_share(bool on) {
    every_folder_a_share = on;
}

}  // namespace common
