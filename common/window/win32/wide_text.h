// Texts cross to the platform once: the office's Windows-1252 bytes become UTF-16 for the wide
// (W) functions, and come back the same way. The ANSI (A) functions are never used, since an
// office PC's ANSI code page need not be 1252.
#pragma once

#include <string>
#include <string_view>

#include "windows_api.h"

namespace common {

std::wstring to_wide(std::string_view text);
std::string from_wide(std::wstring_view text);
std::wstring_view wide_view(std::u16string_view text);
std::u16string_view utf16_view(std::wstring_view text);
// The whole text of a window or control (GetWindowTextW), as the office's bytes.
std::string window_text(HWND hwnd);
std::wstring window_wide_text(HWND hwnd);
// Sets a window's text from the office's bytes.
void set_window_text(HWND hwnd, const std::string& text);

}  // namespace common
