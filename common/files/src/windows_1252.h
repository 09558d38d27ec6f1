// The office's single-byte texts are Windows-1252: bytes 0xA0-0xFF are the Latin-1 characters of
// the same number, 0x80-0x9F the code page's own row (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™
// š › œ ž Ÿ). One table, for every place a text crosses to Unicode: UTF-8 input, file names.
#pragma once

namespace common::windows_1252 {

// The character a byte stands for; 0 for the five bytes the code page leaves empty (0x81, 0x8D,
// 0x8F, 0x90, 0x9D).
char32_t character_of(unsigned char byte);
// The byte that stands for a character, or 0 where the code page has no place for it.
unsigned char byte_of(char32_t character);

}  // namespace common::windows_1252
