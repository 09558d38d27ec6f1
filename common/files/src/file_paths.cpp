// Path texts. The programs join paths with "\\" the way the office's Windows desktop does; the
// same texts must work on every platform, so the separators are made native here.
#include <optional>
#include <string>

#include "common/files/file_names.h"
#include "common/files/files.h"
#include "common/files/utf8_text.h"
#include "open_file.h"
#include "windows_1252.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace common {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

#ifdef _WIN32
constexpr char SEPARATOR = '\\';
// A network path ("\\\\server\\share") keeps its leading pair.
constexpr bool KEEP_LEADING_PAIR = true;
#else
constexpr char SEPARATOR = '/';
// POSIX has no network paths of that form: "//x" is just "/x".
constexpr bool KEEP_LEADING_PAIR = false;
#endif

#ifndef _WIN32
void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// True when the text has bytes above 127 and they all form well-made UTF-8 sequences.
bool is_utf8_beyond_ascii(const std::string& text) {
    bool beyond = false;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t follow = c < 0x80             ? 0
                             : (c & 0xE0) == 0xC0 ? 1
                             : (c & 0xF0) == 0xE0 ? 2
                             : (c & 0xF8) == 0xF0 ? 3
                                                  : 99;
        if (follow == 99 || (follow == 1 && c < 0xC2)) return false;
        if (follow > 0 && i + follow >= text.size()) return false;
        for (std::size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        beyond = beyond || follow > 0;
        i += follow + 1;
    }
    return beyond;
}

std::string windows_1252_to_utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char byte : text) {
        const char32_t code = windows_1252::character_of(static_cast<unsigned char>(byte));
        append_utf8(out, code != 0 || byte == 0 ? code : 0xFFFD);
    }
    return out;
}
#endif

}  // namespace

std::string native_path(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (!is_separator(c)) {
            out += c;
            continue;
        }
        bool leading_pair = KEEP_LEADING_PAIR && i == 1 && out.size() == 1;
        if (!out.empty() && out.back() == SEPARATOR && !leading_pair) continue;
        out += SEPARATOR;
    }
    return out;
}

std::string base_name(const std::string& path) {
    std::size_t start = path.find_last_of("\\/");
    std::string name = start == std::string::npos ? path : path.substr(start + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

#ifdef _WIN32

// Windows names files in UTF-16 and gives the wide file calls the names as they are; the bytes the
// code page leaves empty are taken as the control characters of the same number, as Windows's own
// conversion of code page 1252 does, so every office text has a name and comes back from it.
std::wstring platform_text(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        const char32_t code = windows_1252::character_of(c);
        wide += static_cast<wchar_t>(code != 0 ? code : c);
    }
    return wide;
}

namespace {

// The office text of a wide name; false when a letter has no place in the code page ("?").
bool windows_1252_of(const std::wstring& wide, std::string& text) {
    bool whole = true;
    text.clear();
    text.reserve(wide.size());
    for (wchar_t unit : wide) {
        const auto code = static_cast<char32_t>(unit);
        const unsigned char byte = windows_1252::byte_of(code);
        if (byte != 0 || code == 0) {
            text += static_cast<char>(byte);
        } else if (code < 0xA0 &&
                   windows_1252::character_of(static_cast<unsigned char>(code)) == 0) {
            text += static_cast<char>(code);  // one of the code page's empty places, as above
        } else {
            text += '?';
            whole = false;
        }
    }
    return whole;
}

}  // namespace

// A path the code page cannot spell (a user's folder named in Polish) is given by its short
// name, which is plain ASCII, where the file system keeps one.
std::string office_path(const std::filesystem::path& path) {
    std::string text;
    if (windows_1252_of(path.native(), text)) return text;
    std::wstring short_name(32768, L'\0');
    const DWORD length =
        GetShortPathNameW(path.c_str(), short_name.data(), static_cast<DWORD>(short_name.size()));
    std::string short_text;
    if (length > 0 && length < short_name.size()) {
        short_name.resize(length);
        if (windows_1252_of(short_name, short_text)) return short_text;
    }
    return text;
}

#else

// Linux names are bytes; the desktop reads them as UTF-8.
std::string platform_text(const std::string& text) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii || is_utf8_beyond_ascii(text)) return text;
    return windows_1252_to_utf8(text);
}

// A name whose letters are all the office's becomes office text; one with letters beyond them
// stays UTF-8, which platform_text passes back to the file calls untouched.
std::string office_path(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    const std::optional<std::string> office = windows_1252_from_utf8(bytes);
    return office && platform_text(*office) == bytes ? *office : bytes;
}

#endif

std::filesystem::path platform_path(const std::string& path) {
    return std::filesystem::path(platform_text(native_path(path)));
}

std::string system_path(const std::string& path) {
    return resolved_by_name(native_path(path));
}

std::string full_path(const std::string& path) {
    return system_path(path);
}

}  // namespace common
