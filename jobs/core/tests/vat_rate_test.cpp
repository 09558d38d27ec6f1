// VAT rates as the settings offer them and job files keep them.
#include "vat_rate.h"

#include <gtest/gtest.h>

#include "settings_file.h"

namespace jobs {
namespace {

TEST(VatRates, ReadAsTheOfficeWritesThem) {
    EXPECT_EQ(read_vat_rate("20"), 2000);
    EXPECT_EQ(read_vat_rate(" 17.50"), 1750);
    EXPECT_EQ(read_vat_rate("17.5%"), 1750);
    EXPECT_EQ(read_vat_rate("0"), 0);
    EXPECT_EQ(read_vat_rate("12.25 %"), 1225);
    EXPECT_EQ(read_vat_rate("100"), 10000);
    for (const char* no_rate : {"", "twenty", "-5", "100.01", "12.345",
                                "\xA3"
                                "20",
                                "1,000", "20 pc"})
        EXPECT_FALSE(read_vat_rate(no_rate).has_value()) << no_rate;
    // Shown in the window and on the page as a per cent; kept in the file as a number text.
    EXPECT_EQ(vat_rate_label(2000), "20%");
    EXPECT_EQ(vat_rate_label(1750), "17.5%");
    EXPECT_EQ(vat_rate_label(1225), "12.25%");
    EXPECT_EQ(vat_rate_label(0), "0%");
    EXPECT_EQ(vat_rate_number_text(1750), " 17.50");
    EXPECT_EQ(vat_rate_number_text(500), " 5");
    for (int rate : {0, 5, 500, 1750, 2000, 1225, 10000})
        EXPECT_EQ(read_vat_rate(vat_rate_number_text(rate)), rate);
}

TEST(VatRates, TheSettingsOfferTheirRatesInTheirOrder) {
    Settings none = read_settings({"carrage: 12.50", "discountat: 500"});
    EXPECT_EQ(offered_vat_rates(none), std::vector<int>{1750});

    Settings office = read_settings({"space: 150", "  vat: 20, 5,0, 20 ,17.5%", "carrage: 12.50"});
    EXPECT_EQ(offered_vat_rates(office), (std::vector<int>{2000, 500, 0, 1750}));
    EXPECT_TRUE(office.refused_vat_rates.empty());
    EXPECT_EQ(office.default_carriage, 12.5f);

    // Entries that are no rates are named, the others still offered; none at all is 17.5 %.
    Settings odd = read_settings({"vat: 20, abc, 150"});
    EXPECT_EQ(offered_vat_rates(odd), std::vector<int>{2000});
    EXPECT_EQ(odd.refused_vat_rates, (std::vector<std::string>{"abc", "150"}));
    EXPECT_EQ(offered_vat_rates(read_settings({"vat:"})), std::vector<int>{1750});
    // Only a line that begins with the key: a path that holds it is the other key's.
    Settings path = read_settings({"messagefile:C:\\private vat: 5\\q.txt"});
    EXPECT_EQ(offered_vat_rates(path), std::vector<int>{1750});
    EXPECT_EQ(path.question_file, "C:\\private vat: 5\\q.txt");
}

}  // namespace
}  // namespace jobs
