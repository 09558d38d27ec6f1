// Folders on POSIX: the working folder told apart by device and node, the desktop's
// configuration home, and where an installed copy keeps its template.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/files/file_names.h"
#include "system_files.h"

namespace common {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

FolderIdentity working_folder_identity() {
    FolderIdentity identity;
    struct stat here;
    if (::stat(".", &here) == 0) {
        identity.device = static_cast<std::uint64_t>(here.st_dev);
        identity.node = static_cast<std::uint64_t>(here.st_ino);
    }
    return identity;
}

bool still_in_folder(const std::string& name, const FolderIdentity& known) {
    struct stat here;
    if (::stat(".", &here) != 0) return true;  // a dead mount: the folder it was
    if (static_cast<std::uint64_t>(here.st_dev) != known.device ||
        static_cast<std::uint64_t>(here.st_ino) != known.node)
        return false;
    struct stat named;
    return ::stat(platform_path(name).c_str(), &named) == 0 && S_ISDIR(named.st_mode);
}

std::filesystem::path configuration_home() {
    // Only an absolute path counts, as the desktop's own rules have it.
    const std::filesystem::path given = environment("XDG_CONFIG_HOME");
    if (given.is_absolute()) return given;
    const std::string home = environment("HOME");
    return home.empty() ? std::filesystem::path() : std::filesystem::path(home) / ".config";
}

// The office folder's choice names folders in the local bytes, as the desktop gave them.
std::filesystem::path local_folder(const std::string& folder) {
    return std::filesystem::path(folder);
}

std::string folder_named(const std::filesystem::path& folder) {
    return folder.string();
}

// The data folder of the install prefix, unless the build says otherwise.
std::string template_from_programs() {
#ifdef KEZ_TEMPLATE_FROM_PROGRAMS
    return KEZ_TEMPLATE_FROM_PROGRAMS;
#else
    return "../share/kez-office/template";
#endif
}

// A hidden folder's name, as the desktop's programs name theirs.
std::string own_office_folder_name() {
    return "kez-office";
}

}  // namespace common
