// Full VAT invoices through the windows, on the office's own sample price list and VAT
// categories: each line's rate follows its category and the time of supply, the page shows
// every line's rate and the net and VAT of each rate, and the figures add up to the penny.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "components.h"
#include "invoice_page_builder.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::get_control_text;
using Lines = std::vector<std::string>;

const std::string POUND = "\xA3";

std::string office_file(const std::string& name) {
    std::ifstream file(std::string(KEZ_OFFICE_DATA) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class VatInvoiceTest : public testing::JobManagerTest {
protected:
    // The office's price list and its VAT lines, beside the fixture's other settings.
    void prepare_data() override {
        write_file("data/KezPriceList.dat", office_file("KezPriceList.dat"));
        std::string vat_lines;
        for (const std::string& line : template_piece_lines(office_file("KezDatabaseINI.ini")))
            if (line.starts_with("VAT ")) vat_lines += line + "\r\n";
        write_file("data/KezDatabaseINI.ini", read_file("data/KezDatabaseINI.ini") + vat_lines);
    }
    std::string cell(int row, int column) {
        std::string value;
        common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long{row},
                                long{column}, &value);
        return value;
    }
    void add(const std::string& item, const std::string& number) {
        driver.type(components_window, ID_ITEM, item);
        driver.type(components_window, ID_NUMBER, number);
        driver.click(components_window, ID_ADD);
    }
    // A home installation of panels, inverter, battery, mounting, labour and commissioning,
    // and an EV charger.
    void add_home_job() {
        add("Solar panel 400W mono", "10");
        add("Inverter 5kW hybrid", "1");
        add("Battery 5kWh wall", "1");
        add("Mounting rail 3.3m", "6");
        add("Installation labour per day", "2");
        add("Commissioning certificate", "1");
        add("EV charger 7kW", "1");
    }
    // Printed as a draft: "No" to issuing it.
    Lines page() {
        driver.answer_message_box(common::IDNO);
        driver.press_keys(main_frame, "Ctrl+P");
        return template_piece_lines(read_file("printdata/htmlout.htm"));
    }
    // The rows of the page's totals: label and figure.
    static std::vector<std::pair<std::string, std::string>> totals(const Lines& lines) {
        std::vector<std::pair<std::string, std::string>> rows;
        const std::string front = "<tr><td align='right'><p class='style2'>";
        const std::string middle = "</p></td><td width='30%'><p class='style2'>";
        for (const std::string& line : lines) {
            if (!line.starts_with(front)) continue;
            const std::size_t m = line.find(middle);
            rows.emplace_back(line.substr(front.size(), m - front.size()),
                              line.substr(m + middle.size(), line.size() - m - middle.size() - 14));
        }
        return rows;
    }
    // Each printed line's item and rate.
    static std::vector<std::pair<std::string, std::string>> line_rates(const Lines& lines) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::size_t i = 0; i + 4 < lines.size(); ++i)
            if (lines[i] == "<tr>" && lines[i + 1].starts_with("<td width='45%'>") &&
                !lines[i + 1].starts_with("<td width='45%'><em>"))
                rows.emplace_back(lines[i + 1].substr(16, lines[i + 1].size() - 21),
                                  lines[i + 4].substr(16, lines[i + 4].size() - 21));
        return rows;
    }
};

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST_F(VatInvoiceTest, AHomeInstallationInDecemberAndInApril) {
    driver.set_clock(2026, 12, 10, 9, 0);
    ASSERT_EQ(get_control_text(components_window, ID_VAT_RATE), "by line");
    add_home_job();
    // The line list shows each line's rate and category; the EV charger is at the top.
    EXPECT_EQ(cell(0, COLUMN_VAT_RATE), "20%");
    EXPECT_EQ(cell(0, COLUMN_VAT_CATEGORY), "standard");
    EXPECT_EQ(cell(6, COLUMN_VAT_RATE), "0%");
    EXPECT_EQ(cell(6, COLUMN_VAT_CATEGORY), "energy-saving");
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 160");
    EXPECT_EQ(get_control_text(components_window, ID_TOTAL), " 7210.70");

    Lines december = page();
    EXPECT_EQ(line_rates(december), (Rows{{"EV charger 7kW", "20%"},
                                          {"Commissioning certificate", "0%"},
                                          {"Installation labour per day", "0%"},
                                          {"Mounting rail 3.3m", "0%"},
                                          {"Battery 5kWh wall", "0%"},
                                          {"Inverter 5kW hybrid", "0%"},
                                          {"Solar panel 400W mono", "0%"}}));
    EXPECT_EQ(totals(december), (Rows{{"Itum Totals " + POUND, " 7050.70"},
                                      {"Carriage Net " + POUND, " 0"},
                                      {"Net Total " + POUND, " 7050.70"},
                                      {"Net at 0% " + POUND, " 6250.70"},
                                      {"VAT at 0% " + POUND, " 0"},
                                      {"Net at 20% " + POUND, " 800"},
                                      {"VAT at 20% " + POUND, " 160"},
                                      {"Total VAT " + POUND, " 160"},
                                      {"Invoice Total " + POUND, " 7210.70"}}));
    EXPECT_NE(std::find(december.begin(), december.end(),
                        "<h2 class='style2'>DRAFT - NOT A VAT INVOICE</h2>"),
              december.end());

    // The same job on a new invoice after the change of rate.
    answer(2);
    tool(CMD_NEW);
    driver.set_clock(2027, 4, 10, 9, 0);
    add_home_job();
    EXPECT_EQ(cell(6, COLUMN_VAT_RATE), "5%");
    Lines april = page();
    EXPECT_EQ(line_rates(april)[6],
              (std::pair<std::string, std::string>{"Solar panel 400W mono", "5%"}));
    EXPECT_EQ(totals(april), (Rows{{"Itum Totals " + POUND, " 7050.70"},
                                   {"Carriage Net " + POUND, " 0"},
                                   {"Net Total " + POUND, " 7050.70"},
                                   {"Net at 5% " + POUND, " 6250.70"},
                                   {"VAT at 5% " + POUND, " 312.54"},
                                   {"Net at 20% " + POUND, " 800"},
                                   {"VAT at 20% " + POUND, " 160"},
                                   {"Total VAT " + POUND, " 472.54"},
                                   {"Invoice Total " + POUND, " 7523.24"}}));
    // Completed before the change, the work keeps the rate of its time of supply, which the
    // page names.
    driver.type(components_window, ID_SUPPLIED, "31-03-2027");
    EXPECT_EQ(cell(6, COLUMN_VAT_RATE), "0%");
    Lines supplied = page();
    EXPECT_EQ(totals(supplied)[7],
              (std::pair<std::string, std::string>{"Total VAT " + POUND, " 160"}));
    EXPECT_NE(std::find(supplied.begin(), supplied.end(), "31-03-2027<br>"), supplied.end());
    EXPECT_NE(std::find(supplied.begin(), supplied.end(),
                        "<p class='style2'>Invoice No.<br>Name:<br>Date:<br>Time of supply:<br>"
                        "Ref:<br></p>"),
              supplied.end());
}

TEST_F(VatInvoiceTest, OutsideAHomeAndLinesWhoseCategoryIsChanged) {
    driver.set_clock(2026, 12, 10, 9, 0);
    add("Solar panel 400W mono", "2");  // 379.98
    add("Site survey", "1");            // 75, standard
    EXPECT_EQ(cell(0, COLUMN_VAT_RATE), "20%");
    EXPECT_EQ(cell(1, COLUMN_VAT_RATE), "0%");
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 15");
    // Supplied to a business, the panels are standard-rated too.
    driver.click(components_window, ID_HOME);
    EXPECT_EQ(cell(1, COLUMN_VAT_RATE), "20%");
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 91");
    driver.click(components_window, ID_HOME);
    // The survey's category changed by hand: double-click, choose, change.
    driver.double_click_row(components_window, ID_LINE_LIST, 0);
    driver.select_row(components_window, ID_LINE_CATEGORY, 2);  // zero
    driver.click(components_window, ID_CHANGE_SELECTED);
    EXPECT_EQ(cell(0, 0), "Site survey");
    EXPECT_EQ(cell(0, COLUMN_VAT_CATEGORY), "zero");
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 0");
    // An item typed by hand takes the usual category.
    add("Tree felling", "1");
    EXPECT_EQ(cell(0, COLUMN_VAT_CATEGORY), "standard");

    // Saved and reopened, the job keeps its place, categories and rates.
    driver.answer_file_requester(path_of("data/inv0200.job"));
    tool(CMD_SAVE_AS);
    const std::string saved = read_file("data/inv0200.job");
    EXPECT_NE(saved.find("\r\nVAT by line: home\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("VAT rate:"), std::string::npos);
    answer(3);
    tool(CMD_NEW);
    driver.answer_file_requester(path_of("data/inv0200.job"));
    tool(CMD_OPEN);
    EXPECT_EQ(get_control_text(components_window, ID_VAT_RATE), "by line");
    EXPECT_EQ(cell(1, COLUMN_VAT_CATEGORY), "zero");
    EXPECT_EQ(cell(2, COLUMN_VAT_CATEGORY), "energy-saving");
    // The hand-typed line kept the price shown (the survey's 75) at the standard rate.
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 15");
}

TEST_F(VatInvoiceTest, TheCustomerAndTheFirmsVatNumberAreOnThePage) {
    write_file("data/Ann Example.kez",
               "date:01-01-2026\r\nref:A1\r\nname:Ann Example\r\nlandline:017\r\nmobile:07\r\n"
               "email:ann@example.com\r\nother:\r\naddress:12 High Street\r\nPenrith\r\n"
               "postcode:CA11 7AA\r\nmap:\r\nnotes:\r\n");
    write_file("data/ann.job",
               "Job Number:ann\r\nCustomer: Ann Example\r\nStart of invoice data:\r\n"
               " itum: EV charger 7kW each: 800 units: 1 alltotal: 800 vat:  fulltotal:  notes: "
               "standard\r\nEndOID:\r\nVAT by line: home\r\n");
    driver.answer_file_requester(path_of("data/ann.job"));
    tool(CMD_OPEN);
    const Lines lines = page();
    const std::string customer =
        "<p class='style2'>Ann Example<br>12 High Street<br>Penrith<br>"
        "CA11 7AA</p>";
    EXPECT_NE(std::find(lines.begin(), lines.end(), customer), lines.end());
    // The fixture's pieces do not show the firm's VAT number, so the page does.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "<p class='style2'>VAT registration number: GB 123 4567 89</p>"),
              lines.end());
    // Pieces that show it already are not repeated.
    write_file("printdata/htmlbottom.txt", "<p>VAT reg. no. GB123456789</p>\r\n</body></html>");
    const Lines again = page();
    for (const std::string& line : again)
        EXPECT_EQ(line.find("VAT registration number"), std::string::npos) << line;
}

}  // namespace
}  // namespace jobs
