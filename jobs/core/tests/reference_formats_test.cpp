// The reference file formats, without windows.
#include <gtest/gtest.h>

#include <climits>

#include "price_list.h"
#include "reference_file.h"
#include "settings_file.h"

namespace jobs {
namespace {

// item_name gives the text before the first tab, or the whole line when it has none; item_price
// gives what follows the first pound byte, with trailing blanks and tabs cut and at most ten
// characters kept, and gives no value at all when the line holds no pound byte.
TEST(PriceListLines, NameAndPrice) {
    EXPECT_EQ(item_name("Solar panel\tmono\t\xA3"
                        "249.99"),
              "Solar panel");
    EXPECT_EQ(item_name("Survey visit"), "Survey visit");
    // The tab comes first here, so the name is empty rather than the rest of the line.
    EXPECT_EQ(item_name("\tleading tab"), "");

    EXPECT_EQ(item_price("Panel\t\xA3"
                         "249.99"),
              "249.99");
    EXPECT_EQ(item_price("Battery\t\xA3"
                         "89.50 \t "),
              "89.50");
    // Fifteen digits after the pound byte keep only their first ten.
    EXPECT_EQ(item_price("Long\t\xA3"
                         "123456789012345"),
              "1234567890");
    // Only the first pound byte starts the price; a second one stays inside it as plain text.
    EXPECT_EQ(item_price("Two\t\xA3"
                         "5 or \xA3"
                         "6"),
              "5 or \xA3"
              "6");
    // A pound byte with nothing after it gives an empty price, which is not the same as the
    // missing price below.
    EXPECT_EQ(item_price("Empty\t\xA3"), "");
    EXPECT_FALSE(item_price("Survey visit").has_value());
}

// price_of_item looks for the item as a case-sensitive part of each line, and the last line that
// holds it gives the answer; such a line without a pound byte gives the text "NO PRICE" instead of
// no value.
TEST(PriceListLines, PriceLookupTakesTheLastMatchingLine) {
    std::vector<std::string> lines = {
        "Panel 80W\t\xA3"
        "100",
        "Survey visit",
        "Panel 80W mounting\t\xA3"
        "12.50",
        "Cable\t\xA3"
        "1"};
    EXPECT_EQ(price_of_item(lines, "Panel 80W"), "12.50");  // contained in a later line
    // "Survey" is found only in the line without a pound byte, so the answer is "NO PRICE".
    EXPECT_EQ(price_of_item(lines, "Survey"), "NO PRICE");
    EXPECT_EQ(price_of_item(lines, "Cable"), "1");
    EXPECT_FALSE(price_of_item(lines, "cable").has_value());  // case matters
    EXPECT_FALSE(price_of_item(lines, "").has_value());       // empty text matches nothing
    EXPECT_FALSE(price_of_item(lines, "Inverter").has_value());
}

// price_in_list searches the whole list text, so each case is checked against splitting the list
// first: mixed line ends, a lone CR, a NUL byte, no match, an empty list, and lines near the
// 254-character cut of split_lines.
TEST(PriceListLines, LookupInTheWholeListAgreesWithTheLines) {
    const std::string pound = "\xA3";
    std::string boundary = std::string(240, '-') + "Cable" + pound + "7";  // ends at 245
    // 250 dashes put the item's last letter at character 255, so the cut line holds only part of
    // the item and gives no match.
    std::string beyond = std::string(250, '-') + "Cable" + pound + "8";    // ends past 254
    // 249 dashes end the item exactly at character 254, so the item survives the cut but its pound
    // byte and price do not.
    std::string edge = std::string(249, '-') + "Cable" + pound + "9";      // ends at exactly 254
    std::vector<std::string> lists = {
        "Cable\t" + pound + "1\r\nCable long\t" + pound + "2\r\n",
        "Cable\t" + pound + "1\n" + beyond + "\n",
        "Cable\t" + pound + "1\r" + boundary,
        beyond + "\r\n" + edge,
        "Cable\t" + pound + "1\r\n" + edge + "\r\n" + beyond,
        "Cable\r\nCa\nble\t" + pound + "3",
        std::string("Cable\0\t", 7) + pound + "4\r\n",
        "no match here",
        "",
    };
    // An item holding a line break can never lie inside one line, and the empty item matches
    // nothing, so both must give no value from either function.
    for (const std::string& list : lists)
        for (std::string item : {"Cable", "Cable long", "-Cable", "ble", "Ca\nble", ""})
            EXPECT_EQ(price_in_list(list, item), price_of_item(split_lines(list), item))
                << "item " << item << " in " << list;
    // The second line is cut before its item ends, so the first line's price is the last match.
    EXPECT_EQ(price_in_list("Cable\t" + pound + "1\n" + beyond, "Cable"), "1");
    // The match ends at the 254th character; the price after it is cut off with the line.
    EXPECT_EQ(price_in_list(beyond + "\r\n" + edge, "Cable"), "NO PRICE");
}

// picture_key_of_item lowers the item's letters and returns the last key word of the list that is
// found in it; keys are compared as written, so one with capitals never matches.
TEST(PriceListLines, PictureKeyWords) {
    std::vector<std::string> keys = {"panel", "", "Inverter", "80w", "\xE9t\xE9"};
    // The empty key after "panel" is not chosen, so empty keys are passed over.
    EXPECT_EQ(picture_key_of_item(keys, "Solar PANEL"), "panel");
    // Both "panel" and "80w" are in the lowered item; "80w" comes later in the key list, so it
    // wins.
    EXPECT_EQ(picture_key_of_item(keys, "Panel 80W"), "80w");             // the last key word found
    EXPECT_FALSE(picture_key_of_item(keys, "Inverter 1kW").has_value());  // capitals never match
    EXPECT_FALSE(picture_key_of_item(keys, "Battery").has_value());
    EXPECT_EQ(picture_key_of_item(keys, "\xC9T\xC9 kit"), "\xE9t\xE9");  // Windows-1252 letters
}

// split_lines ends a line at CR LF, at a lone LF or at a lone CR; a line end at the very end adds
// no empty line, every other byte is kept, and a line longer than 254 characters loses the rest.
TEST(ReferenceFileLines, AnyLineEndAndAnyBytes) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(split_lines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(split_lines("a\r\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(split_lines("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(split_lines("a\rb\r"), (Lines{"a", "b"}));
    EXPECT_EQ(split_lines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    // LF then CR is two line ends, not one pair, so an empty line lies between them.
    EXPECT_EQ(split_lines("a\n\rb"), (Lines{"a", "", "b"}));
    // Empty text still gives one empty line, as does a single line end.
    EXPECT_EQ(split_lines(""), (Lines{""}));
    EXPECT_EQ(split_lines("\r\n"), (Lines{""}));
    // The length is given so the NUL bytes stay in the string.
    std::string garbage("\0\xFF\x01\r\n\0", 6);
    Lines kept = split_lines(garbage);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], std::string("\0\xFF\x01", 3));
    EXPECT_EQ(kept[1], std::string("\0", 1));
    Lines cut = split_lines(std::string(300, 'x') + "\r\nnext");
    ASSERT_EQ(cut.size(), 2u);
    // The 46 characters past 254 are dropped, not carried into a line of their own.
    EXPECT_EQ(cut[0], std::string(254, 'x'));
    EXPECT_EQ(cut[1], "next");
}

// read_settings takes the value after each known key: whole-number settings round to the nearest
// with halves to even, the carriage is a float, paths keep their trailing blanks, and unknown keys
// are passed over.
TEST(SettingsLines, KeysAndValues) {
    Settings s = read_settings({"space:20  \t", "carrage: 12.5 ", "messagefile:C:\\kez\\q.txt  ",
                                "messageinput:C:\\kez\\a.txt", "discountat:500", "other:3"});
    EXPECT_EQ(s.spacer_height, 20);
    EXPECT_FLOAT_EQ(s.default_carriage, 12.5f);
    EXPECT_EQ(s.question_file, "C:\\kez\\q.txt  ");  // blanks kept in paths
    EXPECT_EQ(s.answer_file, "C:\\kez\\a.txt");
    EXPECT_EQ(s.discount_threshold, 500);

    // Whole settings round halves to even.
    EXPECT_EQ(read_settings({"discountat:99.5"}).discount_threshold, 100);
    EXPECT_EQ(read_settings({"discountat:100.5"}).discount_threshold, 100);
    // 2.5 goes down to 2 and 3.6 up to 4, as half to even and nearest give.
    EXPECT_EQ(read_settings({"space:2.5"}).spacer_height, 2);
    EXPECT_EQ(read_settings({"space:3.6"}).spacer_height, 4);

    // The last line with a key wins; missing keys stay zero or empty.
    Settings last = read_settings({"carrage:5", "carrage:7.25", "", "nothing here"});
    EXPECT_FLOAT_EQ(last.default_carriage, 7.25f);
    EXPECT_EQ(last.spacer_height, 0);
    EXPECT_EQ(last.question_file, "");
    EXPECT_EQ(last.discount_threshold, 0);
}

// Blanks or tabs before a key do not hide it.
TEST(SettingsLines, KeyAnywhereInItsLine) {
    // A key indented with blanks or tabs still gives the value written after it.
    Settings s = read_settings({"   space:20", "\tcarrage:12.5", "  discountat:250",
                                "  messagefile:q.txt", " messageinput:a.txt"});
    EXPECT_EQ(s.spacer_height, 20);
    EXPECT_FLOAT_EQ(s.default_carriage, 12.5f);
    EXPECT_EQ(s.discount_threshold, 250);
    EXPECT_EQ(s.question_file, "q.txt");
    EXPECT_EQ(s.answer_file, "a.txt");
}

// Values past the type's range become its largest or smallest value rather than failing.
TEST(SettingsLines, OutOfRangeAndOverLongValues) {
    EXPECT_EQ(read_settings({"discountat:99999999999999999999"}).discount_threshold, INT_MAX);
    EXPECT_EQ(read_settings({"space:-99999999999999999999"}).spacer_height, INT_MIN);
    // Sixty nines are far above the largest float, so the carriage becomes that float's maximum.
    EXPECT_FLOAT_EQ(read_settings({"carrage:" + std::string(60, '9')}).default_carriage,
                    std::numeric_limits<float>::max());
    Settings longer = read_settings({"messagefile:" + std::string(400, 'p')});
    // The line is cut at 254 characters before its key is taken off, so the 12-character key
    // leaves 242 characters of path.
    EXPECT_EQ(longer.question_file, std::string(254 - 12, 'p'));
}

}  // namespace
}  // namespace jobs
