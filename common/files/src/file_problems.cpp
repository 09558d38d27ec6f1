/*
 * Builds plain-language texts that tell a user why a file could not be written, was missing, or
 * was locked. file_problem first looks at the disk (the folder, whether the path is a folder,
 * whether the file is read-only) and only then at the error number, so what the disk shows wins
 * over errno. lock_problem reuses file_problem for a failed attempt and otherwise names the lock's
 * holder.
 */
#include "common/files/file_problems.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/files/file_names.h"
#include "common/files/files.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// The folder part of an office path; a root ("/", "C:\\") keeps its separator.
std::string folder_of(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    // A path with no separator at all lies in the current folder.
    if (separator == std::string::npos) return ".";
    // For "C:\x" the separator is at 2 and path[1] is ':', so the folder is "C:\"; for "/x" it is
    // "/".
    const bool root = separator == 0 || path[separator - 1] == ':';
    return path.substr(0, root ? separator + 1 : separator);
}

}  // namespace

std::string file_problem(const std::string& path, int error) {
    const std::string where = full_path(path);
    const std::string folder = folder_of(where);
    std::error_code ignored;
    if (!fs::is_directory(platform_path(folder), ignored))
        return "the folder " + folder + " cannot be reached";
    if (fs::is_directory(platform_path(where), ignored)) return where + " is a folder, not a file";
    if (fs::exists(platform_path(where), ignored) && is_read_only(where))
        return "the file " + where + " is read-only";
    // These come before the switch, so any error number they claim never reaches it.
    if (means_disk_full(error)) return "the disk is full";
    if (means_folder_gone(error)) return "the folder " + folder + " cannot be reached";
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return "the folder " + folder + " does not let this user write there";
        case EBUSY:
            return "the file " + where + " is open in another program";
        case EIO:
            return "writing in the folder " + folder + " failed (input/output error)";
        // Zero means the write failed without leaving an error number.
        case 0:
            return "the file " + where + " could not be written";
        default:
            return std::string("the system says: ") + std::strerror(error);
    }
}

std::string vanished_file_problem(const std::string& path) {
    return "the file " + full_path(path) +
           " is not there, although it was read here before: the office share may not be "
           "reachable (an empty mount point), so no new file is made in its place";
}

std::string lock_problem(const std::string& lock_path, const LockAttempt& attempt) {
    // An attempt that failed, rather than finding a holder, is explained like any other write
    // failure of the lock file.
    if (attempt.outcome == LockAttempt::Outcome::Failed)
        return file_problem(lock_path, attempt.error);
    const LockHolder& holder = attempt.holder;
    // With no host recorded, no holder can be named, so only the lock file's path is given.
    if (holder.host.empty()) return "it is locked by another program (" + lock_path + ")";
    return "it is locked by " + holder.user + " on " + holder.host + " since " +
           lock_time_text(holder.since);
}

}  // namespace common
