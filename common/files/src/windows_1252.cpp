/*
 * Maps single bytes to Unicode characters and back. Bytes outside 0x80-0x9F stand for the
 * character of the same number, those 32 bytes are looked up in HIGH_ROW, and byte_of searches
 * that same table to go the other way.
 */
#include "windows_1252.h"

namespace common::windows_1252 {

namespace {

constexpr char32_t HIGH_ROW[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t character_of(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? HIGH_ROW[byte - 0x80] : byte;
}

unsigned char byte_of(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    // Only characters 0x80-0x9F and those above 0xFF reach this search; no match gives 0.
    for (unsigned char i = 0; i < 32; ++i)
        if (HIGH_ROW[i] == character && character != 0) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

}  // namespace common::windows_1252
