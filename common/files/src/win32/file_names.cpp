// File names on Windows: UTF-16, given to the wide file calls as they are.
#include "common/files/file_names.h"

#include <windows.h>

#include <string>

#include "common/files/text_encoding.h"

namespace common {

namespace {

std::u16string_view utf16_view(const std::wstring& wide) {
    return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}

}  // namespace

std::wstring platform_text(const std::string& text) {
    const std::u16string wide = to_utf16(text);
    return std::wstring(wide.begin(), wide.end());
}

// A path the code page cannot spell (a user's folder named in Polish) is given by its short
// name, which is plain ASCII, where the file system keeps one.
std::string office_path(const std::filesystem::path& path) {
    const std::wstring& name = path.native();
    if (fits_windows_1252(utf16_view(name))) return from_utf16(utf16_view(name));
    std::wstring short_name(32768, L'\0');
    const DWORD length =
        GetShortPathNameW(path.c_str(), short_name.data(), static_cast<DWORD>(short_name.size()));
    if (length > 0 && length < short_name.size()) {
        short_name.resize(length);
        if (fits_windows_1252(utf16_view(short_name))) return from_utf16(utf16_view(short_name));
    }
    return from_utf16(utf16_view(name));
}

std::string drive_root() {
    return "C:\\";
}

}  // namespace common
