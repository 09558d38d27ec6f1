// Texts cross between the office's Windows-1252 and the desktop's UTF-8 and UTF-16 in one module:
// every byte keeps its meaning and comes back unchanged, and every reader of UTF-8 refuses the
// same malformed bytes.
#include "common/files/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files/file_names.h"

using namespace common;

namespace {

std::string every_byte() {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    return all;
}

TEST(TextEncoding, EveryByteSurvivesTheRoundTripThroughUtf16AndUtf8) {
    const std::string all = every_byte();
    const std::u16string wide = to_utf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(from_utf16(wide), all);
    EXPECT_TRUE(fits_windows_1252(wide));
    const std::string utf8 = utf8_of(all);
    EXPECT_TRUE(is_utf8(utf8));
    EXPECT_EQ(utf16_from_utf8(utf8), wide);
    EXPECT_EQ(windows_1252_from_utf8(utf8), std::optional<std::string>(all));
}

TEST(TextEncoding, TheOfficesCharactersMeanWhatTheyShow) {
    EXPECT_EQ(to_utf16("\xA3"), u"£");
    EXPECT_EQ(to_utf16("\x80"), u"€");
    EXPECT_EQ(to_utf16("\x92\x96\x85"), u"’–…");
    EXPECT_EQ(to_utf16("\xE9"), u"é");
    EXPECT_EQ(utf8_of("\x80\xA3"), "\xE2\x82\xAC\xC2\xA3");
    EXPECT_EQ(from_utf16(u"£12.50"),
              "\xA3"
              "12.50");
    EXPECT_EQ(from_utf16(u"€ “quoted”"), "\x80 \x93quoted\x94");
    // What Windows-1252 cannot hold becomes one '?' each, emoji included.
    EXPECT_EQ(from_utf16(u"a→b😀c"), "a?b?c");
    EXPECT_FALSE(fits_windows_1252(u"Łódź"));
    EXPECT_FALSE(fits_windows_1252(u"😀"));
}

// The code page's five empty places are the C1 controls of the same number wherever a text
// crosses, so two office texts never become one name or one character.
TEST(TextEncoding, TheEmptyPlacesAreTheirOwnControlsEverywhere) {
    for (unsigned char empty : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(character_of(empty), char32_t(empty));
        EXPECT_EQ(byte_of(char32_t(empty)), std::optional<unsigned char>(empty));
        const std::string text(1, static_cast<char>(empty));
        EXPECT_EQ(to_utf16(text), std::u16string(1, char16_t(empty)));
        EXPECT_EQ(utf8_of(text), std::string("\xC2") + static_cast<char>(empty));
    }
    // The other controls of that row have bytes of their own in the code page.
    EXPECT_FALSE(byte_of(0x80).has_value());
    EXPECT_FALSE(byte_of(0x9F).has_value());
    EXPECT_NE(platform_text("a\x81"), platform_text("a\x8D"));
}

TEST(TextEncoding, ValidUtf8BeyondAsciiIsTakenIntoWindows1252) {
    EXPECT_EQ(windows_1252_from_utf8("caf\xC3\xA9"), std::optional<std::string>("caf\xE9"));
    EXPECT_EQ(windows_1252_from_utf8("\xC2\xA3"
                                     "5 \xE2\x82\xAC"
                                     "5 \xE2\x80\x9Cok\xE2\x80\x9D"),
              std::optional<std::string>("\xA3"
                                         "5 \x80"
                                         "5 \x93ok\x94"));
    EXPECT_EQ(windows_1252_from_utf8("\xC5\x92\xC5\xA0\xC5\xBD\xC5\xB8"),
              std::optional<std::string>("\x8C\x8A\x8E\x9F"));
    EXPECT_EQ(windows_1252_from_utf8("Zadzwo\xC5\x84 \xC8\x99i \xC4\x9F"),
              std::optional<std::string>("Zadzwon si g"));
    EXPECT_EQ(windows_1252_from_utf8("\xF0\x9F\x98\x80 \xD0\x96"),
              std::optional<std::string>("? ?"));
    EXPECT_EQ(utf16_from_utf8("\xF0\x9F\x98\x80"), u"😀");
}

// The sequences that are not UTF-8, and what each crossing does with them: an input file's line
// is kept as the office's bytes, a file requester's name is refused (U+FFFD), a file name on
// Linux is spelt letter by letter, so the name comes back to the same office text.
TEST(TextEncoding, EveryCrossingRefusesTheSameMalformedBytes) {
    const char* malformed[] = {
        "\xC3",              // cut short
        "\xC3\x28",          // a lead without its continuation
        "\xE2\x82",          // cut short
        "\x80",              // a stray continuation
        "\xC0\xAF",          // an overlong "/"
        "\xC1\xBF",          // an overlong DEL
        "\xE0\x80\xAF",      // an overlong "/" in three bytes
        "\xE0\x9F\xBF",      // the largest overlong three-byte form
        "\xF0\x8F\xBF\xBF",  // an overlong four-byte form
        "\xED\xA0\x80",      // a high surrogate
        "\xED\xBF\xBF",      // a low surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF5\x80\x80\x80",  // a lead that can only go past it
        "\xF8\x88\x80\x80\x80",
        "\xFF\xFE",
    };
    for (const char* bytes : malformed) {
        const std::string text = std::string("x") + bytes;
        SCOPED_TRACE(text);
        EXPECT_FALSE(is_utf8(text));
        EXPECT_FALSE(windows_1252_from_utf8(text).has_value());
        EXPECT_NE(utf16_from_utf8(text).find(u'\uFFFD'), std::u16string::npos);
        EXPECT_FALSE(fits_windows_1252(utf16_from_utf8(text)));
    }
    // Each refused byte stands for itself, so the overlong slash is no slash.
    EXPECT_EQ(utf16_from_utf8("a\xC0\xAF"), u"a\uFFFD\uFFFD");
}

TEST(TextEncoding, TheEdgesOfEachLengthAreRead) {
    const struct {
        const char* bytes;
        char32_t character;
    } edges[] = {{"\x7F", 0x7F},
                 {"\xC2\x80", 0x80},
                 {"\xDF\xBF", 0x7FF},
                 {"\xE0\xA0\x80", 0x800},
                 {"\xED\x9F\xBF", 0xD7FF},
                 {"\xEE\x80\x80", 0xE000},
                 {"\xEF\xBF\xBF", 0xFFFF},
                 {"\xF0\x90\x80\x80", 0x10000},
                 {"\xF4\x8F\xBF\xBF", 0x10FFFF}};
    for (const auto& edge : edges) {
        const std::optional<Utf8Character> read = utf8_character_at(edge.bytes, 0);
        ASSERT_TRUE(read.has_value()) << edge.bytes;
        EXPECT_EQ(read->character, edge.character);
        EXPECT_EQ(read->length, std::string(edge.bytes).size());
    }
}

TEST(TextEncoding, PlainTextsAndOfficeBytesAreLeftAsTheyAre) {
    for (const char* bytes : {"plain", "", "caf\xE9"})
        EXPECT_FALSE(windows_1252_from_utf8(bytes).has_value()) << bytes;
}

}  // namespace
