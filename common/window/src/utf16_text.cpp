// The office's texts in UTF-16 and back, over the file room's Windows-1252 table.
#include "utf16_text.h"

#include "common/files/windows_1252.h"

namespace common {
namespace {

bool is_surrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool is_low_surrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The five bytes the code page leaves empty stand for the C1 control of the same number.
bool is_empty_place(unsigned c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// The byte of a character, or -1 when Windows-1252 has none for it.
int byte_of(char16_t c) {
    if (c == 0 || is_empty_place(c)) return c;
    const unsigned char byte = windows_1252::byte_of(c);
    return byte == 0 ? -1 : byte;
}

}  // namespace

std::u16string to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char b : text) {
        out.push_back(is_empty_place(b) ? char16_t(b)
                                        : static_cast<char16_t>(windows_1252::character_of(b)));
    }
    return out;
}

std::string from_utf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // A character outside the basic plane arrives as two surrogates: one '?' for both.
        if (is_low_surrogate(c)) continue;
        int byte = is_surrogate(c) ? -1 : byte_of(c);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

bool fits_windows_1252(std::u16string_view text) {
    for (char16_t c : text)
        if (is_surrogate(c) || byte_of(c) < 0) return false;
    return true;
}

namespace {

// The length of the sequence a UTF-8 lead byte starts and the bits it keeps; 0 for no lead.
int sequence_length(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) return bits = lead, 1;
    if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
    if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
    if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
    return 0;
}

void append_code_point(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

}  // namespace

std::u16string utf16_from_utf8(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const int length = sequence_length(static_cast<unsigned char>(text[i]), c);
        bool whole = length > 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!whole || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        append_code_point(out, c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace common
