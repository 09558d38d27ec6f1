// Names of files as the office writes them and as the platform takes them. The office's texts
// are Windows-1252; the platform names files in Unicode (UTF-16 on Windows, UTF-8 on Linux).
// Every file call of the file room takes its path through the one conversion here, so a job
// named "O’Brien" or "Café €" is saved, found and tidied like any other.
#pragma once

#include <filesystem>
#include <string>

namespace common {

// The path as the platform's file calls take it: native separators (see native_path), the
// office's letters as the platform spells them. On Linux a path that is already UTF-8 is left
// as it is. "" gives an empty path.
std::filesystem::path platform_path(const std::string& path);
// The same letters without touching the separators: any office text as the platform spells it.
std::filesystem::path::string_type platform_text(const std::string& text);

// A path or name the platform gave (a folder's listing, the temporary folder) as office text,
// which platform_path takes back to the same name. Where a letter has no place in Windows-1252,
// Linux keeps the name's UTF-8 and Windows gives its short name; "?" stands for the letter where
// there is none.
std::string office_path(const std::filesystem::path& path);

// The root of the drive a person starts browsing from when no folder is named: "C:\\" on
// Windows, "/" elsewhere.
std::string drive_root();

}  // namespace common
