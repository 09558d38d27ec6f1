// The office's texts are Windows-1252 bytes; every toolkit and the Windows API speak UTF-16.
// This is the one place the two meet, whichever backend draws the windows.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Every byte maps to one UTF-16 character and back, so any bytes survive a trip through a
// control. The five bytes Windows-1252 leaves undefined map to the C1 controls of the same
// value, the way Windows itself converts them.
std::u16string to_utf16(std::string_view text);
// Characters Windows-1252 cannot hold become '?' (one for a character outside the basic plane).
std::string from_utf16(std::u16string_view text);
// True when every character of the text has a Windows-1252 byte (so from_utf16 loses nothing).
bool fits_windows_1252(std::u16string_view text);
// UTF-8 as the desktop names files and tests spell foreign letters; a byte that is not UTF-8
// becomes U+FFFD, which no Windows-1252 text holds.
std::u16string utf16_from_utf8(std::string_view text);

}  // namespace common
