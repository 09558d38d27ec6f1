// The user's own configuration folder, found the way the desktop's own programs find it.
#include "common/files/user_folders.h"

#include <filesystem>
#include <system_error>

#include "common/files/file_names.h"
#include "system_files.h"

namespace common {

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
