// Windows-1252, UTF-8 and UTF-16, without the toolkit: the file room stays free of Qt.
#include "common/files/text_encoding.h"

#include <cstdint>

namespace common {
namespace {

// The characters of bytes 0x80 to 0x9F, indexed by the byte less 0x80. character_of reads the row
// forwards and byte_of searches it backwards. Every other byte stands for the character of the
// same number.
constexpr char32_t HIGH_ROW[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The plain letters of U+0100-U+017F (Latin Extended-A), in order.
constexpr char EXTENDED_A[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSs"
    "SsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Covers high and low surrogates alike. A decoded UTF-8 value in this range is refused, and
// from_utf16 writes '?' for a high one.
bool is_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool is_low_surrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Writes one to three bytes. Its only caller passes character_of results, which all lie below
// 0x10000. Example: 0xE9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // No office character lies past the basic plane.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Past the basic plane a character becomes a surrogate pair. 0x1F600 less 0x10000 is 0xF600, which
// gives 0xD800+0x3D = 0xD83D and then 0xDC00+0x200 = 0xDE00.
void append_utf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The order is: the Windows-1252 byte where there is one, else a plain letter, else '?'.
char office_byte_for(char32_t c) {
    if (const std::optional<unsigned char> byte = byte_of(c)) return static_cast<char>(*byte);
    return plain_letter(c).value_or('?');
}

}  // namespace

char32_t character_of(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? HIGH_ROW[byte - 0x80] : byte;
}

// Below 0x80, and from 0xA0 to 0xFF, a character is its own byte. From 0x80 to 0x9F it is looked
// up in the row. Anything else, such as 0x2603, has no byte.
std::optional<unsigned char> byte_of(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (unsigned char i = 0; i < 32; ++i)
        if (HIGH_ROW[i] == character) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::optional<Utf8Character> utf8_character_at(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // The lead byte gives the length. A continuation byte (0x80-0xBF) or a lead above 0xF7 gives 0
    // and is refused.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > bytes.size()) return std::nullopt;
    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
    // An overlong form falls below the smallest value of its length. For example, 0xC0 0x80
    // decodes to 0, which is under 0x80. Values past 0x10FFFF and surrogates are refused as well.
    if (c < SMALLEST[length] || c > 0x10FFFF || is_surrogate(c)) return std::nullopt;
    return Utf8Character{c, length};
}

bool is_utf8(std::string_view bytes) {
    // Empty text counts as UTF-8. The scan stops at the first sequence that is not well-formed.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::optional<Utf8Character> next = utf8_character_at(bytes, i);
        if (!next) return false;
        i += next->length;
    }
    return true;
}

std::string utf8_of(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    // Each byte becomes one character, so the output takes one to three bytes per input byte.
    for (unsigned char byte : text) append_utf8(out, character_of(byte));
    return out;
}

std::optional<char> plain_letter(char32_t c) {
    // Letters Windows-1252 has (Œ, œ, Š, š, Ž, ž, Ÿ among them) are no plain letter's.
    if (byte_of(c)) return std::nullopt;
    // Example: U+0107 is EXTENDED_A[7], which is 'c'.
    if (c >= 0x100 && c <= 0x17F) return EXTENDED_A[c - 0x100];
    switch (c) {
        case 0x0218:  // Romanian S and T with a comma below
            return 'S';
        case 0x0219:
            return 's';
        case 0x021A:
            return 'T';
        case 0x021B:
            return 't';
        default:
            return std::nullopt;
    }
}

std::optional<std::string> windows_1252_from_utf8(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::optional<Utf8Character> next = utf8_character_at(bytes, i);
        // One malformed sequence anywhere makes the whole text nullopt.
        if (!next) return std::nullopt;
        text.push_back(office_byte_for(next->character));
        i += next->length;
    }
    // Plain ASCII reads the same either way: nothing to take in.
    if (text.size() == bytes.size()) return std::nullopt;
    return text;
}

std::u16string to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    // Every byte's character lies below 0x10000, so each one fits a single UTF-16 unit.
    for (unsigned char byte : text) out.push_back(static_cast<char16_t>(character_of(byte)));
    return out;
}

std::string from_utf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // A character outside the basic plane arrives as two surrogates: one '?' for both.
        if (is_low_surrogate(c)) continue;
        const std::optional<unsigned char> byte = is_surrogate(c) ? std::nullopt : byte_of(c);
        // A character that Windows-1252 lacks, or a high surrogate, becomes '?'.
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

// True exactly when from_utf16 would keep every unit without a '?' or a skip. Empty text gives
// true.
bool fits_windows_1252(std::u16string_view text) {
    for (char16_t c : text)
        if (is_surrogate(c) || !byte_of(c)) return false;
    return true;
}

std::u16string utf16_from_utf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Utf8Character> next = utf8_character_at(text, i);
        // A bad byte becomes U+FFFD and the scan moves on by one byte only. So 0xC3 0x41 gives
        // U+FFFD and then 'A'.
        if (!next) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        append_utf16(out, next->character);
        i += next->length;
    }
    return out;
}

}  // namespace common
