// Relative paths resolved by the name of the working folder, each time. A program keeps its
// working folder as a handle on the folder it was started in: when that folder is a network
// share that drops and is mounted again, the handle still points at the dead mount, and every
// file named relative to it fails until the program is started again. The folder's name leads
// to the share that is mounted now.
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "common/files/file_names.h"
#include "common/files/files.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// The working folder as last seen here: its name, and which folder it was.
struct WorkingFolder {
    std::string name;
    FolderIdentity identity;
};

// True when the program is still in the folder it was in when `known` was noted (the folder
// itself may have gone dead, or been renamed while a folder of the old name took its place, as
// a share mounted again does: the name stays the one it was known by). False when it has moved
// to another folder since. A folder that was deleted leaves its number free for the next one
// made on that disk, so the number alone does not tell a move: a known name that leads nowhere
// any more means the program is elsewhere.
bool still_in(const WorkingFolder& known) {
    return !known.name.empty() && still_in_folder(known.name, known.identity);
}

WorkingFolder working_folder_now() {
    WorkingFolder folder;
    std::error_code error;
    const fs::path now = fs::current_path(error);
    if (error || !now.is_absolute()) return folder;
    folder.name = office_path(now);
    folder.identity = working_folder_identity();
    return folder;
}

}  // namespace

std::string resolved_by_name(const std::string& path) {
    if (path.empty()) return path;
    const fs::path relative = platform_path(path);
    if (relative.has_root_directory() || relative.has_root_name()) return path;
    static std::mutex guard;
    static WorkingFolder known;
    const std::lock_guard<std::mutex> held(guard);
    if (!still_in(known)) {
        WorkingFolder now = working_folder_now();
        if (!now.name.empty()) known = now;
    }
    if (known.name.empty()) return path;
    return native_path(known.name + "/" + path);
}

}  // namespace common
