/*
 * Carries text between the office's bytes and the UTF-16 wide strings the W functions take: each
 * conversion passes through to_utf16 or from_utf16, and the views only reinterpret one buffer as
 * the other character type.
 */
#include "wide_text.h"

#include "common/files/text_encoding.h"

namespace common {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

// Shares the source's buffer, so the view is valid only while that text lives.
std::wstring_view wide_view(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

std::u16string_view utf16_view(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring to_wide(std::string_view text) {
    return std::wstring(wide_view(to_utf16(text)));
}

std::string from_wide(std::wstring_view text) {
    return from_utf16(utf16_view(text));
}

// Sized for the terminator, then cut to what was really copied; a failed read gives an empty
// string.
std::wstring window_wide_text(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string window_text(HWND hwnd) {
    return from_wide(window_wide_text(hwnd));
}

void set_window_text(HWND hwnd, const std::string& text) {
    SetWindowTextW(hwnd, to_wide(text).c_str());
}

}  // namespace common
