// VAT by line without windows: categories and their dated rates as the settings write them,
// a price list's categories, each line's rate on the time of supply, and the totals by rate
// with carriage and discount shared between the rates to the penny.
#include <gtest/gtest.h>

#include <random>

#include "job_figures.h"
#include "invoice_numbers.h"
#include "job_format.h"
#include "price_list.h"
#include "settings_file.h"

namespace jobs {
namespace {

// The office's categories, as its settings write them.
Settings office_settings() {
    // Each "VAT category:" line gives a name, a rate and optional start days in dd-mm-yyyy form,
    // and the energy-saving line names standard as its category outside a home; "VAT number:" is
    // kept as written and "vat:" is the older list of offered rates.
    return read_settings({
        "VAT category: standard = 20 from 04-01-2011",
        "VAT category: reduced = 5",
        "VAT category: zero = 0",
        "VAT category: energy-saving = 0 from 01-02-2024, 5 from 01-04-2027; standard outside "
        "a home",
        "VAT number: GB 123 4567 89",
        "vat: 20, 5, 0",
    });
}

// Builds an invoice row with the item in cell 0, the amount in cell 3 and the category in its own
// cell; amounts start with a blank as the job file keeps them.
InvoiceCells line(const std::string& item, const std::string& amount, const std::string& category) {
    InvoiceCells cells;
    cells[0] = item;
    cells[3] = amount;
    cells[CELL_VAT_CATEGORY] = category;
    return cells;
}

// The sample home job: panels, inverter, battery, mounting, labour and commissioning, and an
// EV charger.
JobRecord home_job() {
    JobRecord job;
    // Marks the supply as made in a home, so the energy-saving lines take their own dated rates
    // rather than standard.
    job.vat_by_line_home = true;
    job.carriage = " 0";
    job.discount = "0%";
    job.invoice_lines = {
        line("Solar panel 400W mono", " 1899.90", "energy-saving"),
        line("Inverter 5kW hybrid", " 1149", "energy-saving"),
        line("Battery 5kWh wall", " 2195", "energy-saving"),
        line("Mounting rail 3.3m", " 166.80", "energy-saving"),
        line("Installation labour per day", " 720", "energy-saving"),
        line("Commissioning certificate", " 120", "energy-saving"),
        line("EV charger 7kW", " 800", "standard"),
    };
    return job;
}

// vat_rate_on takes days as yyyymmdd numbers and gives rates in hundredths of a per cent, so 20 %
// is 2000; its last argument says whether the supply is in a home.
TEST(VatCategories, RatesFollowTheirDatesAndThePlace) {
    const VatCategories& c = office_settings().vat_categories;
    // The VAT number and "vat:" lines make no category, so four remain; on failure the first
    // refusal is shown.
    ASSERT_EQ(c.categories.size(), 4u) << (c.refused.empty() ? "" : c.refused[0]);
    EXPECT_EQ(usual_vat_category(c), "standard");
    EXPECT_EQ(vat_rate_on(c, "energy-saving", 20261210, true), 0);
    EXPECT_EQ(vat_rate_on(c, "energy-saving", 20270331, true), 0);
    // The dated 5 % begins on its start day and not before, so the day before still gives 0.
    EXPECT_EQ(vat_rate_on(c, "energy-saving", 20270401, true), 500);
    // Installed in a business, or supplied alone, the goods are standard-rated.
    EXPECT_EQ(vat_rate_on(c, "Energy-Saving", 20261210, false), 2000);
    EXPECT_EQ(vat_rate_on(c, "reduced", 20261210, false), 500);
    // A day before every dated rate of a category gives no rate.
    EXPECT_EQ(vat_rate_on(c, "standard", 20100101, true), std::nullopt);  // before its rate
    // A name that no line gave has no rate.
    EXPECT_EQ(vat_rate_on(c, "luxury", 20261210, true), std::nullopt);
    EXPECT_EQ(office_settings().vat_number, "GB 123 4567 89");
    // The dated rates may be written in any order; a later line of a name replaces it.
    VatCategories later;
    // An undated rate holds before the dated ones whichever is written first, and blanks around
    // the value are passed over.
    add_vat_category(later, " zero = 5 from 01-01-2030, 0 ");
    add_vat_category(later, "zero = 0, 12.5 from 01-01-2030");
    // The second line of the same name replaces the first whole, so one category remains with the
    // second line's rates.
    ASSERT_EQ(later.categories.size(), 1u);
    EXPECT_EQ(vat_rate_on(later, "zero", 20291231, true), 0);
    // 12.5 is kept as 1250 from its start day.
    EXPECT_EQ(vat_rate_on(later, "zero", 20300101, true), 1250);
}

// add_vat_category keeps each value it can read and adds a message for each other one to refused,
// in the order met.
TEST(VatCategories, ValuesThatMakeNoCategoryAreNamedAndLeftOut) {
    VatCategories c;
    for (const char* value : {"standard 20", "= 20", "reduced = five", "zero = 0 from 31-02-2027",
                              "energy = 0; standard", "ok = 7"})
        add_vat_category(c, value);
    ASSERT_EQ(c.categories.size(), 1u);
    EXPECT_EQ(c.categories[0].name, "ok");
    // Five of the six values are refused; each message quotes the piece that could not be read.
    ASSERT_EQ(c.refused.size(), 5u);
    EXPECT_NE(c.refused[2].find("\"five\" is no rate"), std::string::npos) << c.refused[2];
    EXPECT_NE(c.refused[3].find("\"31-02-2027\" is no date"), std::string::npos) << c.refused[3];
    // A circle of places written by mistake ends.
    add_vat_category(c, "a = 1; b outside a home");
    add_vat_category(c, "b = 2; a outside a home");
    // The two categories name each other for outside a home; the lookup still ends and gives a
    // rate.
    EXPECT_TRUE(vat_rate_on(c, "a", 20260101, false).has_value());
    // The older keys never read the newer lines.
    Settings s = read_settings({"VAT category: carriage = 5", "VAT number: space: 9"});
    EXPECT_EQ(s.spacer_height, 0);
    EXPECT_EQ(s.default_carriage, 0.0f);
    EXPECT_TRUE(s.vat_rates.empty());
}

// A price-list line may hold a "VAT: " field between tabs before its price; the name, the price
// and the price lookup stay as they would be without it.
TEST(VatCategories, PriceListCategoriesLeaveNameAndPriceAsTheyWere) {
    const std::string list =
        "Solar panel 400W mono\tMonocrystalline panel\tVAT: energy-saving\t\xA3"
        "189.99\r\n"
        "EV charger 7kW\tVAT: standard \t\xA3"
        "800.00\r\n"
        "Site survey\tRoof and electrics survey \xA3"
        "75.00\r\n";
    EXPECT_EQ(price_in_list(list, "Solar panel 400W mono"), "189.99");
    EXPECT_EQ(price_in_list(list, "EV charger 7kW"), "800.00");
    EXPECT_EQ(item_name(*line_of_item(list, "EV charger 7kW")), "EV charger 7kW");
    EXPECT_EQ(item_vat_category(*line_of_item(list, "Solar panel 400W mono")), "energy-saving");
    // The blank after the category is cut off.
    EXPECT_EQ(item_vat_category(*line_of_item(list, "EV charger 7kW")), "standard");
    // A line without the field gives no category, not the usual one.
    EXPECT_EQ(item_vat_category(*line_of_item(list, "Site survey")), std::nullopt);
    // A "VAT: " after the price is no category (the price's own field runs there).
    EXPECT_EQ(item_vat_category("x\t\xA3"
                                "5 VAT: zero"),
              std::nullopt);
}

// The six energy-saving lines come to 6,250.70 and the charger to 800.00, so the totals turn on
// which rate the energy-saving lines take on the day.
TEST(JobFiguresByLine, TheSampleHomeJobBeforeAndAfterTheChange) {
    const Settings s = office_settings();
    // The last argument is the issue day in dd-mm-yyyy form; with no supply day set, it sets each
    // line's rate.
    JobFigures december = job_figures(home_job(), s.vat_categories, 500, "10-12-2026");
    ASSERT_TRUE(december.by_line);
    EXPECT_EQ(december.line_rates, (std::vector<int>{0, 0, 0, 0, 0, 0, 2000}));
    // Lines at the same rate are summed into one group, so seven lines give two groups.
    ASSERT_EQ(december.by_rate.size(), 2u);
    EXPECT_EQ(december.by_rate[0].rate, 0);
    EXPECT_EQ(december.by_rate[0].net, 625070);
    EXPECT_EQ(december.by_rate[0].vat, 0);
    EXPECT_EQ(december.by_rate[1].rate, 2000);
    EXPECT_EQ(december.by_rate[1].net, 80000);
    EXPECT_EQ(december.by_rate[1].vat, 16000);
    EXPECT_EQ(december.amounts.net, 705070);
    EXPECT_EQ(december.amounts.vat, 16000);
    // 705,070 net plus 16,000 VAT gives 721,070 pence.
    EXPECT_EQ(december.amounts.gross, 721070);

    // Issued after the energy-saving rate rises, the same lines take 5 %.
    JobFigures april = job_figures(home_job(), s.vat_categories, 500, "10-04-2027");
    EXPECT_EQ(april.line_rates, (std::vector<int>{500, 500, 500, 500, 500, 500, 2000}));
    EXPECT_EQ(april.by_rate[0].rate, 500);
    EXPECT_EQ(april.by_rate[0].vat, 31254);  // 6250.70 x 5 % = 312.535, a half penny up
    EXPECT_EQ(april.amounts.vat, 31254 + 16000);

    // The time of supply, not the day of issue, sets the rate.
    JobRecord supplied = home_job();
    // A supply day before the rise puts the energy-saving lines back at 0 %, leaving only the
    // charger's 160.00 VAT.
    supplied.supplied = "31-03-2027";
    EXPECT_EQ(job_figures(supplied, s.vat_categories, 500, "10-04-2027").amounts.vat, 16000);
    // Not in a home, the same goods are standard-rated.
    JobRecord business = home_job();
    business.vat_by_line_home = false;
    // All seven lines fall at 20 % in one group: 7,050.70 x 20 % = 1,410.14.
    JobFigures b = job_figures(business, s.vat_categories, 500, "10-12-2026");
    ASSERT_EQ(b.by_rate.size(), 1u);
    EXPECT_EQ(b.amounts.vat, 141014);
}

// The line with an empty category takes the usual standard rate, so the two lines fall at 5 % and
// 20 %; carriage and discount are shared in proportion to the lines' amounts.
TEST(JobFiguresByLine, CarriageAndDiscountAreSharedByTheLinesAmounts) {
    const Settings s = office_settings();
    JobRecord job;
    job.vat_by_line_home = true;
    job.invoice_lines = {line("panels", " 300", "energy-saving"), line("charger", " 100", "")};
    job.carriage = " 10";
    job.discount = "10%";
    JobFigures f = job_figures(job, s.vat_categories, 100, "10-04-2027");
    // 410 less 10 % = 369: carriage 7.50 and 2.50, discount 30.75 and 10.25.
    ASSERT_EQ(f.by_rate.size(), 2u);
    EXPECT_EQ(f.by_rate[0].carriage, 750);
    EXPECT_EQ(f.by_rate[0].discount, 3075);
    EXPECT_EQ(f.by_rate[0].net, 27675);
    EXPECT_EQ(f.by_rate[0].vat, 1384);  // 13.8375
    EXPECT_EQ(f.by_rate[1].carriage, 250);
    EXPECT_EQ(f.by_rate[1].discount, 1025);
    EXPECT_EQ(f.by_rate[1].net, 9225);
    EXPECT_EQ(f.by_rate[1].vat, 1845);
    EXPECT_EQ(f.amounts.discount, 4100);
    EXPECT_EQ(f.amounts.net, 36900);
    EXPECT_EQ(f.amounts.gross, 36900 + 1384 + 1845);
    // A line without a category takes the usual one; one whose category is unknown too, and
    // that is said.
    job.invoice_lines.push_back(line("mystery", " 1", "luxury"));
    f = job_figures(job, s.vat_categories, 100, "10-04-2027");
    EXPECT_EQ(f.line_rates.back(), 2000);
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_NE(f.problems[0].find("\"luxury\""), std::string::npos);
}

// amounts_by_rate runs on random invoices from a fixed seed, so every run sees the same 20,000
// invoices; each share must add back to its whole, and each rate's VAT must lie within half a
// penny of exact.
TEST(JobFiguresByLine, SharesAddUpExactlyOnRandomInvoices) {
    std::mt19937_64 random(41);
    const int rates[] = {0, 500, 2000};
    for (int round = 0; round < 20000; ++round) {
        // From none to eleven lines each.
        std::vector<RatedLine> lines(random() % 12);
        for (RatedLine& l : lines)
            l = {static_cast<Pence>(random() % 2000000) - (random() % 10 == 0 ? 1000000 : 0),
                 rates[random() % 3]};
        const Pence carriage = static_cast<Pence>(random() % 100000);
        std::vector<RateFigures> by_rate;
        InvoiceAmounts a =
            amounts_by_rate(lines, carriage, random() % 2 ? 15 : 0, 0, 2000, by_rate);
        Pence carriages = 0, discounts = 0, nets = 0, vats = 0;
        for (const RateFigures& r : by_rate) {
            carriages += r.carriage;
            discounts += r.discount;
            nets += r.net;
            vats += r.vat;
            EXPECT_EQ(r.gross, r.net + r.vat);
            EXPECT_EQ(r.net, r.lines + r.carriage - r.discount);
            // The VAT of each rate is its net at that rate, to the nearest penny.
            const __int128 exact = static_cast<__int128>(r.net) * r.rate;
            EXPECT_LE(exact - static_cast<__int128>(r.vat) * 10000, 5000);
            EXPECT_GE(exact - static_cast<__int128>(r.vat) * 10000, -5000);
        }
        // The carriage shares must add to the carriage exactly, with no penny lost to rounding.
        ASSERT_EQ(carriages, carriage);
        ASSERT_EQ(discounts, a.discount);
        ASSERT_EQ(nets, a.net);
        ASSERT_EQ(vats, a.vat);
        ASSERT_EQ(a.gross, a.net + a.vat);
        ASSERT_EQ(a.net, a.items_total + carriage - a.discount);
    }
}

// A job not marked by line and with no rate of its own charges OLD_VAT_RATE on every line whatever
// its category, and VAT is taken on the carriage too.
TEST(JobFiguresByLine, AJobAtOneRateComesToWhatItAlwaysDid) {
    JobRecord job;
    job.invoice_lines = {line("a", " 100", "zero"), line("b", " 17.45", "")};
    job.carriage = " 12.50";
    JobFigures f = job_figures(job, office_settings().vat_categories, 500, "10-04-2027");
    EXPECT_FALSE(f.by_line);
    // Line a's zero category is ignored here.
    EXPECT_EQ(f.line_rates, (std::vector<int>{OLD_VAT_RATE, OLD_VAT_RATE}));
    EXPECT_EQ(f.amounts.vat, 2274);  // 129.95 x 17.5 % = 22.74125
    ASSERT_EQ(f.by_rate.size(), 1u);
    EXPECT_EQ(f.by_rate[0].vat, f.amounts.vat);
}

// job_file_lines writes the place and the supply day as lines of their own, and each row's
// category after "notes:" with its rate cell after "fulltotal:"; read_job_lines reads them back.
TEST(JobFiguresByLine, TheJobFileKeepsPlaceSupplyAndEachLinesCategory) {
    JobRecord job = home_job();
    job.job_name = "inv0100";
    job.supplied = "31-03-2027";
    job.invoice_lines[0][CELL_VAT_RATE] = "0%";
    std::vector<std::string> lines = job_file_lines(job);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VAT by line: home"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Supplied: 31-03-2027"), lines.end());
    // The first invoice row follows six earlier lines; its empty cells leave blank fields.
    EXPECT_EQ(lines[6],
              " itum: Solar panel 400W mono each:  units:  alltotal: 1899.90 vat:  "
              "fulltotal: 0% notes: energy-saving");
    // The new lines hold no mark that older copies look for anywhere in a line.
    for (const std::string& l : lines) {
        // Only the lines this format adds are checked against the markers.
        if (!l.starts_with("VAT by line") && !l.starts_with("Supplied")) continue;
        for (const char* mark : {"vat:", "PAYMENT", "NA:", "notes:", "Customer:", "data code:"})
            EXPECT_EQ(l.find(mark), std::string::npos) << l;
    }
    JobRecord back;
    ASSERT_TRUE(read_job_lines(lines, back));
    EXPECT_EQ(back.vat_by_line_home, true);
    EXPECT_EQ(back.supplied, "31-03-2027");
    EXPECT_EQ(back.invoice_lines[0][CELL_VAT_CATEGORY], "energy-saving");
    // No single job rate is read back, as none was set.
    EXPECT_EQ(back.vat_rate, std::nullopt);
    EXPECT_TRUE(back.findings.empty());

    // A job not in a home is read back as such, and a supply day that does not exist is read as
    // none and reported once in findings.
    job.vat_by_line_home = false;
    job.supplied = "30-02-2027";
    lines = job_file_lines(job);
    ASSERT_TRUE(read_job_lines(lines, back));
    EXPECT_EQ(back.vat_by_line_home, false);
    EXPECT_EQ(back.supplied, std::nullopt);
    ASSERT_EQ(back.findings.size(), 1u);
}

TEST(InvoiceNumbers, TheLastNumberGivenAndTheKeptCopiesNames) {
    // read_last_invoice_number gives 0 for no lines, and no value rather than a guess for a number
    // it cannot read: words, a sign, nothing, or eleven digits.
    EXPECT_EQ(read_last_invoice_number({}), 0);
    EXPECT_EQ(read_last_invoice_number(invoice_number_lines(41)), 41);
    // Blanks and leading zeros around the number are accepted.
    EXPECT_EQ(read_last_invoice_number({"Last invoice number:  0042 "}), 42);
    // A number that cannot be read is not guessed over.
    for (const char* line : {"Last invoice number: forty", "Last invoice number: -3",
                             "Last invoice number:", "Last invoice number: 12345678901"})
        EXPECT_EQ(read_last_invoice_number({line}), std::nullopt) << line;
    // Numbers are padded to four digits; longer ones are kept whole.
    EXPECT_EQ(invoice_number_text(42), "0042");
    EXPECT_EQ(invoice_number_text(123456), "123456");
    EXPECT_EQ(archived_page_name(42, false), "Invoice 0042.htm");
    EXPECT_EQ(archived_page_name(43, true), "Credit note 0043.htm");
    // Kept pages go in a folder for each hundred numbers, named by its first and last number.
    EXPECT_EQ(archived_page_in_archive(4243, true), "4200-4299\\Credit note 4243.htm");
}

// The credit note, the issued number and the issue day round-trip, the invoice rows still come
// back whole, and the lines holding them carry none of the older markers.
TEST(InvoiceNumbers, TheIssuedFactsRoundTripInTheJobFile) {
    JobRecord job = home_job();
    job.supplied = "30-03-2027";
    job.credit_for = "0001 of 30-03-2027";
    job.issued_number = "0002";
    job.issued = "20-04-2027";
    const std::vector<std::string> lines = job_file_lines(job);
    JobRecord back;
    ASSERT_TRUE(read_job_lines(lines, back));
    EXPECT_EQ(back.credit_for, job.credit_for);
    EXPECT_EQ(back.issued_number, job.issued_number);
    EXPECT_EQ(back.issued, job.issued);
    EXPECT_EQ(back.invoice_lines.size(), job.invoice_lines.size());
    for (const std::string& l : lines) {
        if (!l.starts_with("Invoice number") && !l.starts_with("Issued") &&
            !l.starts_with("Credit note"))
            continue;
        for (const char* mark : {"vat:", "PAYMENT", "NA:", "notes:", "Customer:", "invoice data:"})
            EXPECT_EQ(l.find(mark), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace jobs
