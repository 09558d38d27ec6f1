// Folders on Windows: the working folder, the roaming application data, and where an installed
// copy keeps its template.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/files/file_names.h"
#include "system_files.h"

namespace common {

FolderIdentity working_folder_identity() {
    return {};
}

// Windows tells the working folder's name even when its drive went away: the name is asked again
// each time.
bool still_in_folder(const std::string&, const FolderIdentity&) {
    return false;
}

// Read wide: a user's folder may hold letters the system's code page has no place for.
std::filesystem::path configuration_home() {
    const wchar_t* value = _wgetenv(L"APPDATA");
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The file calls are wide: folders are named in the office's letters.
std::filesystem::path local_folder(const std::string& folder) {
    return platform_path(folder);
}

std::string folder_named(const std::filesystem::path& folder) {
    return office_path(folder);
}

// A folder of its own beside the programs, unless the build says otherwise.
std::string template_from_programs() {
#ifdef KEZ_TEMPLATE_FROM_PROGRAMS
    return KEZ_TEMPLATE_FROM_PROGRAMS;
#else
    return "template";
#endif
}

// Among the user's documents, where a person looks for the office's files.
std::string own_office_folder_name() {
    return "Kez Office";
}

}  // namespace common
