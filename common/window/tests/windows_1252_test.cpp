// Texts cross to the toolkit and the platform as Windows-1252: every byte keeps its meaning and
// comes back unchanged.
#include "utf16_text.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

TEST(Encoding, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::u16string wide = to_utf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(from_utf16(wide), all);
    EXPECT_TRUE(fits_windows_1252(wide));
}

TEST(Encoding, TheOfficesCharactersMeanWhatTheyShow) {
    EXPECT_EQ(to_utf16("\xA3"), u"£");
    EXPECT_EQ(to_utf16("\x80"), u"€");
    EXPECT_EQ(to_utf16("\x92\x96\x85"), u"’–…");
    EXPECT_EQ(to_utf16("\xE9"), u"é");
    EXPECT_EQ(from_utf16(u"£12.50"),
              "\xA3"
              "12.50");
    EXPECT_EQ(from_utf16(u"€ “quoted”"), "\x80 \x93quoted\x94");
    // What Windows-1252 cannot hold becomes one '?' each, emoji included.
    EXPECT_EQ(from_utf16(u"a→b😀c"), "a?b?c");
    EXPECT_FALSE(fits_windows_1252(u"Łódź"));
    EXPECT_FALSE(fits_windows_1252(u"😀"));
}

}  // namespace
