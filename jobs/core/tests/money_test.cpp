// Reading what the office types, reading what old files hold, and amounts as number texts.
#include "money.h"

#include <gtest/gtest.h>

#include "line_entry.h"

namespace jobs {
namespace {

Pence typed_pence(const std::string& text) {
    TypedAmount amount = read_typed_amount(text);
    EXPECT_EQ(amount.reading, Reading::Number) << text;
    return amount.pence;
}

TEST(TypedNumbers, MeanWhatTheySay) {
    EXPECT_EQ(typed_pence("\xA3"
                          "75"),
              7500);
    EXPECT_EQ(typed_pence("75.00"), 7500);
    EXPECT_EQ(typed_pence(" 1,234.50"), 123450);
    EXPECT_EQ(typed_pence("\xA3"
                          "1,234.50"),
              123450);
    EXPECT_EQ(typed_pence("1,234,567.5\t"), 123456750);
    EXPECT_EQ(typed_pence("-\xA3"
                          "5"),
              -500);
    EXPECT_EQ(typed_pence("\xA3-5"), -500);
    EXPECT_EQ(typed_pence(".5"), 50);
    EXPECT_EQ(typed_pence("7."), 700);
    EXPECT_EQ(typed_pence("-0"), 0);
    // The largest amount is 99,999,999.99, that is 9,999,999,999 pence.
    EXPECT_EQ(typed_pence("99,999,999.99"), LARGEST_AMOUNT);
    // More than two decimals round half away from zero.
    EXPECT_EQ(typed_pence("0.125"), 13);
    EXPECT_EQ(typed_pence("-0.125"), -13);
    EXPECT_EQ(typed_pence("0.1249"), 12);

    // A typed number keeps its digits and its decimal places unrounded: 2.5 is 25 with 1 place.
    TypedNumber days = read_typed_number("2.5");
    ASSERT_EQ(days.reading, Reading::Number);
    EXPECT_EQ(days.value.digits, 25);
    EXPECT_EQ(days.value.places, 1);
}

TEST(TypedNumbers, AnythingElseIsRefused) {
    // Commas must group exactly three digits after a first group of one to three. One minus sign
    // and at most one leading byte are allowed; a plus sign, an exponent and inner blanks are not.
    // Seven decimals are refused, while four are taken.
    for (const char* text : {"1,5",
                             "2 boxes of 10",
                             "abc",
                             "1e12",
                             "",
                             "   ",
                             "-",
                             "\xA3",
                             "--5",
                             "\xA3\xA3"
                             "5",
                             "1,2345",
                             ",123",
                             "1234,567",
                             "12.5.3",
                             "+5",
                             "5-",
                             "1 000",
                             "12,50",
                             "0.1234567",
                             "NO PRICE",
                             "3x"})
        EXPECT_EQ(read_typed_number(text).reading, Reading::NotANumber) << text;
    // Thirteen digits are too large for a typed number; twelve are not.
    EXPECT_EQ(read_typed_number("1000000000000").reading, Reading::TooLarge);
    EXPECT_EQ(read_typed_number("999999999999").reading, Reading::Number);
    // An amount past the largest is too large whether it is positive or negative.
    EXPECT_EQ(read_typed_amount("100,000,000").reading, Reading::TooLarge);
    EXPECT_EQ(read_typed_amount("-100000000").reading, Reading::TooLarge);
}

// Stored cells are read leniently, where typed text would be refused.
TEST(StoredAmounts, OldCellsReadAsTheyAlwaysWere) {
    EXPECT_EQ(read_stored_amount(" 401"), 40100);
    EXPECT_EQ(read_stored_amount(" 70.18"), 7018);
    EXPECT_EQ(read_stored_amount("\xA3"
                                 "1,234.50"),
              123450);  // as the office means it
    // What is no number the office would type is read up to its first other character.
    EXPECT_EQ(read_stored_amount(" 12.5 each"), 1250);
    // "1,5" stops at the comma and is read as 1.
    EXPECT_EQ(read_stored_amount("1,5"), 100);
    EXPECT_EQ(read_stored_amount("NO PRICE"), 0);
    EXPECT_EQ(read_stored_amount(""), 0);
    // -3.255 rounds half away from zero to -3.26 before reading stops at the "x".
    EXPECT_EQ(read_stored_amount("-3.255x"), -326);
    // Far-out values are held at a bound, so sums of them never overflow.
    Pence huge = read_stored_amount(std::string(60, '9'));
    EXPECT_GT(huge, LARGEST_AMOUNT);
    EXPECT_EQ(read_stored_amount("-" + std::string(60, '9')), -huge);
    Pence total = 0;
    // sum_of stays at the bound, so a thousand additions still give the bound and never wrap.
    for (int i = 0; i < 1000; ++i) total = sum_of(total, huge);
    EXPECT_EQ(total, huge);
}

TEST(AmountTexts, KeepTheNumberTextForm) {
    // Amount texts start with a blank, drop ".00" for whole pounds, and otherwise keep two
    // decimals.
    EXPECT_EQ(amount_text(40100), " 401");
    EXPECT_EQ(amount_text(7018), " 70.18");
    EXPECT_EQ(amount_text(5), " 0.05");
    EXPECT_EQ(amount_text(0), " 0");
    EXPECT_EQ(amount_text(-50), " -0.50");
    EXPECT_EQ(amount_text(-300), " -3");
    EXPECT_EQ(amount_text(LARGEST_AMOUNT), " 99999999.99");
    // The rate is in hundredths of a percent: 10 pence at 1750 is 10 × 1750 / 10000 = 1.75, which
    // rounds to 2.
    EXPECT_EQ(share_of(10, 1750), 2);    // 1.75 pence
    EXPECT_EQ(share_of(2, 1750), 0);     // 0.35
    EXPECT_EQ(share_of(20, 1750), 4);    // 3.5: the half goes up
    EXPECT_EQ(share_of(-20, 1750), -4);  // and a credit's half away from zero
    // Each factor is a pair of digits and decimal places: 129.50 × 3 = 388.50, that is 38850
    // pence.
    EXPECT_EQ(line_amount({12950, 2}, {3, 0}), 38850);
    // A product far past the largest amount still compares as larger rather than wrapping.
    EXPECT_EQ(line_amount({999999999999, 0}, {999999999999, 0}) > LARGEST_AMOUNT, true);
}

TEST(LineFields, RefusalsNameTheFieldAndTheText) {
    EXPECT_EQ(read_line_fields({{"Each", "129.50"}, {"Number", "3"}}).amount, 38850);
    EXPECT_EQ(read_line_fields({{"Each", "129.50"}, {"Number", "1,5"}}).refusal,
              "\"1,5\" in \"Number\" is not a number");
    EXPECT_EQ(read_line_fields({{"Each", "NO PRICE"}, {"Number", "1"}}).refusal,
              "\"NO PRICE\" in \"Each\" is not a number");
    // When the text itself is too large, the refusal names only that field.
    EXPECT_EQ(read_line_fields({{"Each", "10"}, {"Number", "1000000000000"}}).refusal,
              "\"1000000000000\" in \"Number\" takes the invoice past 99,999,999.99");
    // Both fields read, but 129.50 × 1,000,000 = 129,500,000 passes the largest amount, so the
    // refusal names the pair.
    EXPECT_EQ(read_line_fields({{"Each", "129.50"}, {"Number", "1000000"}}).refusal,
              "The line of \"Each\" 129.50 and \"Number\" 1000000 takes the invoice past "
              "99,999,999.99");
    // A line given only an "All" amount takes that amount directly.
    EXPECT_EQ(read_line_fields({{"All",
                                 "\xA3"
                                 "1,234.50"}})
                  .amount,
              123450);
    EXPECT_EQ(read_line_fields({{"All", "12 quid"}}).refusal,
              "\"12 quid\" in \"All\" is not a number");
    // Credit lines are allowed.
    EXPECT_EQ(read_line_fields({{"Each", "-45"}, {"Number", "2"}}).amount, -9000);
}

}  // namespace
}  // namespace jobs
