// Number texts, text numbers and the text helpers, on the values the office's files hold.
#include "common/files/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using common::number_text;
using common::text_number;

// number_text puts one space before every number, the sign included (" -3"), and decides wholeness
// on the value itself, not on its rounded form. So 0.001 is not whole and keeps two decimals as "
// 0.00", while -0.0 is whole and prints without a minus sign.
TEST(NumberText, WholeValuesHaveNoDecimalsOthersTwo) {
    EXPECT_EQ(number_text(5), " 5");
    EXPECT_EQ(number_text(7), " 7");
    EXPECT_EQ(number_text(0), " 0");
    EXPECT_EQ(number_text(-0.0), " 0");
    EXPECT_EQ(number_text(-3), " -3");
    EXPECT_EQ(number_text(2.5), " 2.50");
    EXPECT_EQ(number_text(-0.126), " -0.13");
    EXPECT_EQ(number_text(1234.567), " 1234.57");
    EXPECT_EQ(number_text(0.001), " 0.00");
    EXPECT_EQ(number_text(-0.5), " -0.50");
    EXPECT_EQ(number_text(189.99), " 189.99");
    // A percentage worked out in doubles, as a calculation in the office would be, is expected to
    // come out as the whole " 35" with no decimals.
    EXPECT_EQ(number_text(17.5 / 100 * 200), " 35");
    // Whole values beyond the 32-bit range, up to 1e20, are written digit by digit with no
    // exponent.
    EXPECT_EQ(number_text(3000000000.0), " 3000000000");
    EXPECT_EQ(number_text(-999999999999999.0), " -999999999999999");
    EXPECT_EQ(number_text(1e20), " 100000000000000000000");
    // A broken calculation never writes "nan" or "inf" into a file.
    EXPECT_EQ(number_text(std::nan("")), " 0");
    EXPECT_EQ(number_text(HUGE_VAL), " 0");
}

// Writing then reading gives the value rounded to cents: -12.34 goes to " -12.34" and back, and
// 1e9 + 0.25 keeps its quarter.
TEST(NumberText, WrittenNumbersReadBackToTwoDecimals) {
    for (double value : {0.0, 1.0, -1.0, 0.05, -12.34, 99999.99, 1e9 + 0.25}) {
        EXPECT_DOUBLE_EQ(text_number(number_text(value)), std::round(value * 100) / 100) << value;
    }
}

// text_number skips leading spaces and tabs, then takes an optional '-', digits and one point, and
// stops at the first other character. There is no '+', exponent or thousands separator, so "1e5"
// and "1,000" both read as 1, and a bare "-" gives a positive zero.
TEST(TextNumber, TakesSignDigitsAndOnePointOnly) {
    EXPECT_DOUBLE_EQ(text_number(""), 0);
    EXPECT_DOUBLE_EQ(text_number("abc"), 0);
    EXPECT_DOUBLE_EQ(text_number("-"), 0);
    EXPECT_FALSE(std::signbit(text_number("-")));
    EXPECT_DOUBLE_EQ(text_number("  42"), 42);
    EXPECT_DOUBLE_EQ(text_number("\t 7x"), 7);
    EXPECT_DOUBLE_EQ(text_number("+5"), 0);
    EXPECT_DOUBLE_EQ(text_number("12.5.3"), 12.5);
    EXPECT_DOUBLE_EQ(text_number(" -3.25abc"), -3.25);
    EXPECT_DOUBLE_EQ(text_number("1e5"), 1);
    EXPECT_DOUBLE_EQ(text_number("1,000"), 1);
    EXPECT_DOUBLE_EQ(text_number(".5"), 0.5);
    EXPECT_DOUBLE_EQ(text_number("7."), 7);
    // A space between the sign and the digits ends the number before it starts.
    EXPECT_DOUBLE_EQ(text_number("- 4"), 0);
    EXPECT_DOUBLE_EQ(text_number("0.1"), 0.1);  // exactly the nearest double, not a sum
    EXPECT_DOUBLE_EQ(text_number("189.99"), 189.99);
    EXPECT_TRUE(std::isfinite(text_number(std::string(400, '9'))));
}

// text_integer rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and values past the
// range of long are held at LONG_MAX or LONG_MIN.
TEST(TextNumber, IntegersRoundToTheNearest) {
    EXPECT_EQ(common::text_integer(" 2.5"), 3);
    EXPECT_EQ(common::text_integer("2.49"), 2);
    EXPECT_EQ(common::text_integer("-2.5"), -3);
    EXPECT_EQ(common::text_integer("-2.4"), -2);
    EXPECT_EQ(common::text_integer("12"), 12);
    EXPECT_EQ(common::text_integer("x"), 0);
    EXPECT_EQ(common::text_integer(std::string(30, '9')), LONG_MAX);
    EXPECT_EQ(common::text_integer("-" + std::string(30, '9')), LONG_MIN);
}

// Counts are held to between zero and the text's length. mid_text starts from 1 and treats a start
// below 1 as 1. A negative or missing length runs to the end, and a start past the end gives "".
TEST(TextHelpers, LeftRightMidCountFromOneAndClampTheirLimits) {
    EXPECT_EQ(common::left_text("Monday", 3), "Mon");
    EXPECT_EQ(common::left_text("Mon", -1), "");
    EXPECT_EQ(common::left_text("Mon", 10), "Mon");
    EXPECT_EQ(common::right_text("todo.dat", 3), "dat");
    EXPECT_EQ(common::right_text("dat", -2), "");
    EXPECT_EQ(common::right_text("dat", 9), "dat");

    EXPECT_EQ(common::mid_text("space: 12", 8), "12");
    EXPECT_EQ(common::mid_text("abcdef", 2, 3), "bcd");
    EXPECT_EQ(common::mid_text("abcdef", 0, 2), "ab");
    EXPECT_EQ(common::mid_text("abcdef", -5, 2), "ab");
    EXPECT_EQ(common::mid_text("abcdef", 7, 2), "");
    EXPECT_EQ(common::mid_text("abcdef", 6, 1), "f");
    EXPECT_EQ(common::mid_text("abcdef", 4, -1), "def");
    EXPECT_EQ(common::mid_text("abcdef", 4, 99), "def");
    EXPECT_EQ(common::mid_text("abcdef", 3, 0), "");
    EXPECT_EQ(common::mid_text("", 1, 1), "");
}

// Positions and the start both count from 1, a start below 1 searches from 1, and 0 means not
// found. On "a.b.c" with start 5 only "c" is left, so the result is 0, and an empty needle is
// never found.
TEST(TextHelpers, FindGivesPositionsFromOne) {
    EXPECT_EQ(common::find_text("discountat: 500", "discountat:"), 1);
    EXPECT_EQ(common::find_text("a.b.c", "."), 2);
    EXPECT_EQ(common::find_text("a.b.c", ".", 3), 4);
    EXPECT_EQ(common::find_text("a.b.c", ".", 4), 4);
    EXPECT_EQ(common::find_text("a.b.c", ".", 0), 2);
    EXPECT_EQ(common::find_text("a.b.c", ".", 5), 0);
    EXPECT_EQ(common::find_text("a.b.c", ".", 6), 0);
    EXPECT_EQ(common::find_text("a.b.c", "x"), 0);
    EXPECT_EQ(common::find_text("a.b.c", ""), 0);
    EXPECT_EQ(common::find_text("", "a"), 0);
    EXPECT_EQ(common::find_text("abc", "abcd"), 0);
}

// Case pairs follow Windows-1252, so Š (0x8A) pairs with š (0x9A) and Ÿ (0x9F) with ÿ (0xFF).
TEST(TextHelpers, CaseFollowsTheOfficeCodePage) {
    EXPECT_EQ(common::lower_text("Solar PANEL 400W"), "solar panel 400w");
    EXPECT_EQ(common::upper_text("solar panel 400w"), "SOLAR PANEL 400W");
    // À É Š Ÿ and their small letters; £, × and ß have no other case.
    EXPECT_EQ(common::lower_text("\xC0\xC9\x8A\x9F\xA3\xD7"), "\xE0\xE9\x9A\xFF\xA3\xD7");
    EXPECT_EQ(common::upper_text("\xE0\xE9\x9A\xFF\xA3\xF7\xDF"), "\xC0\xC9\x8A\x9F\xA3\xF7\xDF");
}

// Only spaces and tabs are trimmed, so a line's CR LF survives trim_right.
TEST(TextHelpers, TrimsSpacesAndTabsOnly) {
    EXPECT_EQ(common::trim_left(" \t x y \t"), "x y \t");
    EXPECT_EQ(common::trim_right(" \t x y \t"), " \t x y");
    EXPECT_EQ(common::trim_right("x\r\n"), "x\r\n");
    EXPECT_EQ(common::trim_left("   "), "");
    EXPECT_EQ(common::trim_right(""), "");
}

// char_text(0) and a negative spaces count both give "". length_of counts bytes, so "£5.00" is 5.
// field_text cuts a text to 254 bytes.
TEST(TextHelpers, SmallTexts) {
    EXPECT_EQ(common::char_text(163), "\xA3");
    EXPECT_EQ(common::char_text(65), "A");
    EXPECT_EQ(common::char_text(13) + common::char_text(10), "\r\n");
    EXPECT_EQ(common::char_text(0), "");
    EXPECT_EQ(common::spaces(5), "     ");
    EXPECT_EQ(common::spaces(-3), "");
    EXPECT_EQ(common::length_of(""), 0);
    EXPECT_EQ(common::length_of("\xA3"
                                "5.00"),
              5);
    EXPECT_EQ(common::field_text(std::string(300, 'a')), std::string(254, 'a'));
    EXPECT_EQ(common::field_text(std::string(254, 'a')), std::string(254, 'a'));
    EXPECT_EQ(common::field_text("short"), "short");
}

}  // namespace
