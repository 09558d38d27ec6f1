// The office's texts are Windows-1252 bytes ("£" is byte 163). Other programs write UTF-8, Linux
// names files in UTF-8, and Windows and every toolkit speak UTF-16. Each crossing between them
// goes through this one module: one table for the code page, one reader of UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Windows-1252. Bytes 0xA0-0xFF are the Latin-1 characters of the same number, 0x80-0x9F the
// code page's own row (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ). The five bytes
// the code page leaves empty (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same
// number, as Windows's own conversion has it: every byte has a character and comes back from it.
char32_t character_of(unsigned char byte);
// The byte that stands for a character; nothing where the code page has no place for it.
std::optional<unsigned char> byte_of(char32_t character);

// One character read from UTF-8: its value and how many bytes it took.
struct Utf8Character {
    char32_t character;
    std::size_t length;
};
// The character whose sequence starts at `at`; nothing when the bytes there are not a well-formed
// sequence: a stray continuation byte, a cut sequence, an overlong form (a character spelt with
// more bytes than it needs, "\xC0\xAF" for "/"), a surrogate, a value past U+10FFFF. The only
// UTF-8 reader of the office's programs: what one place refuses, every place refuses.
std::optional<Utf8Character> utf8_character_at(std::string_view bytes, std::size_t at);
// True when every byte belongs to a well-formed sequence.
bool is_utf8(std::string_view bytes);

// The office's text in UTF-8, every byte as its character (nothing is lost).
std::string utf8_of(std::string_view text);
// The text in Windows-1252 when its bytes are UTF-8 and hold a character beyond ASCII; nothing
// otherwise (such bytes are already the office's text, or are not UTF-8 at all, and are taken as
// they are). A letter Windows-1252 has no place for is written as its plain Latin letter ("ń" as
// "n"); any other character it cannot hold becomes "?". Nothing of the text is dropped.
std::optional<std::string> windows_1252_from_utf8(const std::string& bytes);
// The plain Latin letter a letter outside Windows-1252 is written as ('Ł' as 'L', 'ń' as 'n'),
// for the letters of Latin Extended-A that Windows-1252 lacks and the Romanian comma letters;
// nothing for any other character. Typing takes such letters the way the input file does.
std::optional<char> plain_letter(char32_t c);

// The office's text in UTF-16, every byte one character (nothing is lost).
std::u16string to_utf16(std::string_view text);
// Characters Windows-1252 cannot hold become '?' (one for a character outside the basic plane).
std::string from_utf16(std::u16string_view text);
// True when every character of the text has a Windows-1252 byte (so from_utf16 loses nothing).
bool fits_windows_1252(std::u16string_view text);
// UTF-8 as the desktop names files and tests spell foreign letters. Each byte of a sequence the
// reader refuses becomes U+FFFD, which no Windows-1252 text holds, so such a name is refused
// where it would become office text, never read as some other name.
std::u16string utf16_from_utf8(std::string_view text);

}  // namespace common
