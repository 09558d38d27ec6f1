// The user's own configuration folder, found the way the desktop's own programs find it.
#include "common/files/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/files/file_names.h"

namespace common {

namespace {

#ifdef _WIN32

// Read wide: a user's folder may hold letters the system's code page has no place for.
std::filesystem::path configuration_home() {
    const wchar_t* value = _wgetenv(L"APPDATA");
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

#else

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path configuration_home() {
    // Only an absolute path counts, as the desktop's own rules have it.
    const std::filesystem::path given = environment("XDG_CONFIG_HOME");
    if (given.is_absolute()) return given;
    const std::string home = environment("HOME");
    return home.empty() ? std::filesystem::path() : std::filesystem::path(home) / ".config";
}

#endif

}  // namespace

std::string user_config_folder() {
    const std::filesystem::path home = configuration_home();
    if (home.empty()) return {};
    const std::filesystem::path folder = home / "kez-office";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return {};
    std::string text = office_path(folder);
    if (text.back() != '/' && text.back() != '\\')
        text += static_cast<char>(std::filesystem::path::preferred_separator);
    return text;
}

}  // namespace common
