// Whether a file named for starting can be found, worked out without the toolkit: every
// backend's start_program is given the same file names.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/desktop/services.h"
#include "common/files/files.h"

namespace common {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
constexpr char SEARCH_PATH_SEPARATOR = ';';
#else
constexpr char SEARCH_PATH_SEPARATOR = ':';
#endif

bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A bare program name ("notepad.exe", "xmessage") is looked for where the system looks.
bool on_search_path(const std::string& name) {
    const char* search = std::getenv("PATH");
    if (search == nullptr) return false;
    std::string folders = search;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end =
            std::min(folders.find(SEARCH_PATH_SEPARATOR, start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            if (is_file(fs::path(folder) / name)) return true;
#if defined(_WIN32)
            for (const char* extension : {".exe", ".com", ".bat", ".cmd"})
                if (is_file(fs::path(folder) / (name + extension))) return true;
#endif
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

bool can_be_started(const std::string& file) {
    if (file.empty()) return false;
    if (file_exists(file)) return true;
    if (file.find_first_of("/\\") != std::string::npos) return false;
    return on_search_path(native_path(file));
}

}  // namespace common
