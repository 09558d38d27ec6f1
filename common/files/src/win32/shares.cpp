// Links, shares and the errors of a folder on Windows.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/files/file_names.h"
#include "common/files/fresh_name.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

int link_file(const std::string& file, const std::string& second) {
    if (CreateHardLinkW(platform_path(second).c_str(), platform_path(file).c_str(), nullptr))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
           : error == ERROR_ACCESS_DENIED                                 ? EACCES
                                                                          : EPERM;
}

bool folder_on_share(const fs::path& folder) {
    if (folder.native().rfind(L"\\\\", 0) == 0) return true;
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    const std::wstring root = absolute.root_path().native();
    return !root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

// Windows tells no file system apart by number: every lock counts as made where it is looked for.
std::uint64_t folder_mount(const std::string&) {
    return 0;
}

bool means_disk_full(int error) {
    return error == ENOSPC;
}

bool means_folder_gone(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENOTCONN;
}

}  // namespace common
