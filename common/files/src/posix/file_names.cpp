// File names on POSIX: bytes, which the desktop reads as UTF-8.
#include "common/files/file_names.h"

#include <optional>
#include <string>

#include "common/files/text_encoding.h"

namespace common {

// A name already in UTF-8 (a folder the desktop gave, a test's foreign letters) is left as it
// is; any other text is the office's and is spelt in UTF-8 letter by letter, so it comes back.
std::string platform_text(const std::string& text) {
    return is_utf8(text) ? text : utf8_of(text);
}

// A name whose letters are all the office's becomes office text; one with letters beyond them
// stays UTF-8, which platform_text passes back to the file calls untouched.
std::string office_path(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    const std::optional<std::string> office = windows_1252_from_utf8(bytes);
    return office && platform_text(*office) == bytes ? *office : bytes;
}

std::string drive_root() {
    return "/";
}

}  // namespace common
