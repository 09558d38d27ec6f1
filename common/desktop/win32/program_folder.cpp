// The folders the program starts from on Windows: its own (GetModuleFileNameW), the user's
// Documents, and the office folder named for this desktop or by an administrator for the whole
// machine.
#include <filesystem>

#include "common/files/file_names.h"
#include "desktop_side.h"
#include "windows_api.h"

// After the API headers: they need its types.
#include <knownfolders.h>
#include <shlobj.h>

namespace common {
namespace {

std::filesystem::path module_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);  // a path longer than MAX_PATH: ask again with room
    }
    return std::filesystem::path(name).parent_path();
}

std::string with_separator(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
    return folder;
}

// A text value of the machine's registry in one of its views (expanded when it names
// variables), "" when it is not there.
std::wstring machine_setting(const wchar_t* key, const wchar_t* value, REGSAM view) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | view, &opened) != ERROR_SUCCESS)
        return {};
    // A REG_EXPAND_SZ value is read too, with its variables expanded.
    const DWORD flags = RRF_RT_REG_SZ;
    std::wstring text;
    DWORD bytes = 0;
    if (RegGetValueW(opened, nullptr, value, flags, nullptr, nullptr, &bytes) == ERROR_SUCCESS) {
        text.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegGetValueW(opened, nullptr, value, flags, nullptr, text.data(), &bytes) !=
            ERROR_SUCCESS)
            text.clear();
    }
    RegCloseKey(opened);
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

}  // namespace

std::string running_program_folder() {
    return with_separator(program_file_folder());
}

std::string program_file_folder() {
    return office_path(module_folder());
}

std::string user_data_folder() {
    PWSTR documents = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents)))
        folder = office_path(std::filesystem::path(documents));
    CoTaskMemFree(documents);
    return folder;
}

std::string office_folder_setting() {
    // Read wide: the folder may hold letters the system's code page has no place for.
    if (const wchar_t* given = _wgetenv(L"KEZ_OFFICE_FOLDER"); given != nullptr && *given != L'\0')
        return office_path(std::filesystem::path(given));
    const wchar_t* key = L"Software\\Kez Office";
    // The setup program may be a 32-bit one, which writes where 32-bit programs read.
    std::wstring folder = machine_setting(key, L"OfficeFolder", KEY_WOW64_64KEY);
    if (folder.empty()) folder = machine_setting(key, L"OfficeFolder", KEY_WOW64_32KEY);
    return folder.empty() ? std::string() : office_path(std::filesystem::path(folder));
}

bool make_current_folder(const std::string& folder) {
    return SetCurrentDirectoryW(platform_path(folder).c_str()) != FALSE;
}

std::string folder_text(const std::string& folder) {
    return folder;  // the file room's names are the office's own texts already
}

char folder_separator() {
    return '\\';
}

}  // namespace common
