// Relative paths resolved by the name of the working folder, each time. A program keeps its
// working folder as a handle on the folder it was started in: when that folder is a network
// share that drops and is mounted again, the handle still points at the dead mount, and every
// file named relative to it fails until the program is started again. The folder's name leads
// to the share that is mounted now.
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "open_file.h"

namespace common {

namespace fs = std::filesystem;

std::string resolved_by_name(const std::string& path) {
    if (path.empty()) return path;
    try {
        const fs::path relative(path);
        if (relative.has_root_directory() || relative.has_root_name()) return path;
        static std::mutex guard;
        static std::string last_known;  // the name, for when the folder's own is not to be had
        std::string folder;
        std::error_code error;
        const fs::path now = fs::current_path(error);
        const std::lock_guard<std::mutex> held(guard);
        // A folder whose mount went away has no name any more ("(unreachable)/..."): the
        // name it had is where the share comes back.
        if (!error && now.is_absolute()) last_known = now.string();
        if (last_known.empty()) return path;
        return (fs::path(last_known) / relative).string();
    } catch (...) {
        return path;  // a name the platform cannot spell: left as it was given
    }
}

}  // namespace common
