// Path texts. The programs join paths with "\\" the way the office's Windows desktop does; the
// same texts must work on every platform, so the separators are made native here.
#include <filesystem>
#include <string>

#include "common/files/file_names.h"
#include "common/files/files.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

std::string native_path(const std::string& path) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // A network path ("\\\\server\\share") keeps its leading pair on Windows, the one platform
    // that names folders with "\\" and has such paths; on POSIX "//x" is just "/x".
    const bool keeps_network_pair = separator == '\\';
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (!is_separator(c)) {
            out += c;
            continue;
        }
        bool leading_pair = keeps_network_pair && i == 1 && out.size() == 1;
        if (!out.empty() && out.back() == separator && !leading_pair) continue;
        out += separator;
    }
    return out;
}

std::string base_name(const std::string& path) {
    std::size_t start = path.find_last_of("\\/");
    std::string name = start == std::string::npos ? path : path.substr(start + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::filesystem::path platform_path(const std::string& path) {
    return std::filesystem::path(platform_text(native_path(path)));
}

std::string full_path(const std::string& path) {
    return resolved_by_name(native_path(path));
}

}  // namespace common
