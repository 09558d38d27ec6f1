// Second names made for one certain reading, and telling a share from a disk of this machine.
#include "common/files/fresh_name.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/files/file_faults.h"
#include "common/files/file_names.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

namespace {

bool every_folder_a_share = false;

// 0 when `second` now names the same file as `file`, else the error.
int make_second_name(const std::string& file, const std::string& second) {
    if (file_step_fails(FileStep::Link, file)) return errno;
    return link_file(file, second);
}

bool folder_there(const std::string& file) {
    fs::path folder = platform_path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    return fs::is_directory(folder, error);
}

}  // namespace

FreshName::FreshName(const std::string& file) {
    const std::string where = full_path(file);
    const std::string second = temporary_beside(where);
    const int error = make_second_name(where, second);
    if (error == 0) {
        outcome_ = Outcome::Made;
        path_ = second;
        link_ = second;
        file_ = where;
        return;
    }
    error_ = error;
    if (error == ENOENT) {
        outcome_ = folder_there(where) ? Outcome::Missing : Outcome::Failed;
        return;
    }
    if (error == EEXIST || error == EACCES || error == EROFS || error == ENOSPC ||
        error == ENOTCONN || error == EIO) {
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
    remove_second_name(link_, file_);
    link_.clear();
}

bool on_network_share(const std::string& path) {
    if (every_folder_a_share) return true;
    fs::path folder = platform_path(full_path(path)).parent_path();
    if (folder.empty()) folder = ".";
    return folder_on_share(folder);
}

std::string untrusted_share_problem(const std::string& path) {
    return "the office folder is on a network share that makes no second name (hard link) for " +
           full_path(path) +
           ", which a save needs to read the file as the server holds it, past what the share "
           "caches; without it another desktop's save could be written over. Mount the share so "
           "that it makes hard links (sshfs to an OpenSSH server, SMB 3 to a Windows or Samba "
           "server), or keep the office folder on a disk of its own";
}

void count_every_folder_as_a_share(bool on) {
    every_folder_a_share = on;
}

}  // namespace common
