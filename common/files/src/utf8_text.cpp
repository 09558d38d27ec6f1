// UTF-8 into Windows-1252, without the toolkit: the file layer stays free of Qt.
#include "common/files/utf8_text.h"

#include <cstdint>
#include <vector>

#include "windows_1252.h"

namespace common {
namespace {

// The plain letters of U+0100-U+017F (Latin Extended-A), in order.
constexpr char EXTENDED_A[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSs"
    "SsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Decodes the bytes; false when they are not well-formed UTF-8.
bool decode(const std::string& bytes, std::vector<char32_t>& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + std::size_t(length) > bytes.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(c);
        i += std::size_t(length);
    }
    return true;
}

char byte_for(char32_t c) {
    if (const unsigned char byte = windows_1252::byte_of(c); byte != 0 || c == 0)
        return static_cast<char>(byte);
    return plain_letter(c).value_or('?');
}

}  // namespace

std::optional<char> plain_letter(char32_t c) {
    // Letters Windows-1252 has (Œ, œ, Š, š, Ž, ž, Ÿ among them) are no plain letter's.
    if (windows_1252::byte_of(c) != 0) return std::nullopt;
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
    std::vector<char32_t> characters;
    if (!decode(bytes, characters) || characters.size() == bytes.size()) return std::nullopt;
    std::string text;
    text.reserve(characters.size());
    for (char32_t c : characters) text.push_back(byte_for(c));
    return text;
}

}  // namespace common
