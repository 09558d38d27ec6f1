// The invoice printed is the invoice charged: Print and Save straight after a change go by the
// figures as they stand then, a price or quantity typed straight after choosing an item is the
// one charged, and the page shows carriage, discount and unit prices as they were charged.
// Everything is done as the office does it, with no tick between the steps.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/desktop/services.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "components.h"
#include "invoice_page_builder.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::get_control_text;
using Lines = std::vector<std::string>;

class PrintedAsChargedTest : public testing::JobManagerTest {
protected:
    std::string text(int id) { return get_control_text(components_window, id); }
    std::string status() { return get_control_text(main_frame, ID_STATUS_BAR); }
    std::string cell(int row, int column) {
        std::string value;
        common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long{row},
                                long{column}, &value);
        return value;
    }
    // Chooses an item by typing it, as the office does, and adds it at once.
    void add_now(const std::string& item, const std::string& number) {
        driver.type(components_window, ID_ITEM, item);
        driver.type(components_window, ID_NUMBER, number);
        driver.click(components_window, ID_ADD);
    }
    // The same with a tick between choosing the item and typing its quantity, the way the item
    // was always priced; Add and what follows it still come at once.
    void add_priced(const std::string& item, const std::string& number) {
        driver.type(components_window, ID_ITEM, item);
        tick();
        driver.type(components_window, ID_NUMBER, number);
        driver.click(components_window, ID_ADD);
    }
    Lines page() { return template_piece_lines(read_file("printdata/htmlout.htm")); }
    // The labels and the figures of the page's totals, one pair per row.
    std::vector<std::pair<std::string, std::string>> page_totals() {
        const Lines lines = page();
        std::size_t labels = 0, figures = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].starts_with("<td width='20%' align='right'><p class='style2'>"))
                labels = i;
            if (lines[i].starts_with("<td width='30%'><p class='style2'>") && labels) figures = i;
        }
        std::vector<std::pair<std::string, std::string>> rows;
        auto bare = [](std::string line, const std::string& front) {
            if (line.starts_with(front)) line = line.substr(front.size());
            return line.substr(0, line.find("<br>"));
        };
        for (std::size_t k = 0; labels + k < figures; ++k) {
            if (lines[labels + k].find("</td>") != std::string::npos) break;
            rows.emplace_back(
                bare(lines[labels + k], "<td width='20%' align='right'><p class='style2'>"),
                bare(lines[figures + k], "<td width='30%'><p class='style2'>"));
        }
        return rows;
    }
    // The amounts of the page's rows, top to bottom.
    std::vector<std::string> page_amounts() {
        const Lines lines = page();
        std::vector<std::string> amounts;
        for (std::size_t i = 0; i + 4 < lines.size(); ++i)
            if (lines[i] == "<tr>" && lines[i + 1].starts_with("<td width='50%'>") &&
                !lines[i + 1].starts_with("<td width='50%'><em>") &&
                lines[i + 4].starts_with("<td width"))
                amounts.push_back(lines[i + 4].substr(16, lines[i + 4].size() - 21));
        return amounts;
    }
    void print_now() { driver.press_keys(main_frame, "Ctrl+P"); }
    // Printed as a draft: "No" to issuing it.
    Lines page_printed() {
        driver.answer_message_box(common::IDNO);
        print_now();
        return page();
    }
};

const std::string POUND = "\xA3";

TEST_F(PrintedAsChargedTest, ALineAddedAndPrintedAtOnceIsInTheTotals) {
    add_priced("Inverter 1000W", "2");
    tick();
    add_priced("Mounting kit", "1");
    print_now();
    EXPECT_EQ(page_amounts(), (std::vector<std::string>{" 45", " 240"}));
    EXPECT_EQ(page_totals(), (std::vector<std::pair<std::string, std::string>>{
                                 {"Itum Totals " + POUND, " 285"},
                                 {"Carriage Net " + POUND, " 0"},
                                 {"Net Total " + POUND, " 285"},
                                 {"Total VAT 17.5% " + POUND, " 49.88"},
                                 {"Invoice Total " + POUND, " 334.88"}}));
    // The screen shows the same figures, without waiting for the tick.
    EXPECT_EQ(text(ID_ITEMS_TOTAL), " 285");
    EXPECT_EQ(text(ID_TOTAL), " 334.88");
}

TEST_F(PrintedAsChargedTest, CarriageTypedAndPrintedAtOnceIsChargedAsTyped) {
    add_priced("Inverter 1000W", "1");
    tick();
    driver.type(components_window, ID_CARRIAGE, POUND + "1,000.005");
    print_now();
    // Printed as the amount used, in the form of the other figures.
    EXPECT_EQ(page_totals()[1], std::make_pair("Carriage Net " + POUND, std::string(" 1000.01")));
    EXPECT_EQ(page_totals()[2], std::make_pair("Net Total " + POUND, std::string(" 1120.01")));
    driver.type(components_window, ID_CARRIAGE, POUND + "7.45");
    print_now();
    EXPECT_EQ(page_totals()[1], std::make_pair("Carriage Net " + POUND, std::string(" 7.45")));
    EXPECT_EQ(page_totals()[4], std::make_pair("Invoice Total " + POUND, std::string(" 149.75")));
}

TEST_F(PrintedAsChargedTest, SavedAtOnceTheDiscountIsTheOneThatApplies) {
    add_priced("Solar panel 80W", "2");  // 499.98: with VAT above the threshold of 500
    tick();
    driver.select_row(components_window, ID_DISCOUNT, 1);
    ASSERT_EQ(text(ID_DISCOUNT), "10%");
    // A credit in the carriage takes the invoice below the threshold; saved straight away.
    driver.type(components_window, ID_CARRIAGE, "-100");
    driver.answer_file_requester(path_of("data/roof.job"));
    driver.press_keys(main_frame, "Ctrl+S");
    const std::string saved = read_file("data/roof.job");
    EXPECT_NE(saved.find("\r\nCarrage: -100\r\nDiscount: 0%\r\n"), std::string::npos) << saved;
}

TEST_F(PrintedAsChargedTest, AChosenDiscountIsPrintedInPoundsAndPerCentWithUnitPrices) {
    add_priced("Solar panel 80W", "2");
    tick();
    driver.select_row(components_window, ID_DISCOUNT, 1);
    print_now();
    EXPECT_EQ(page_totals(), (std::vector<std::pair<std::string, std::string>>{
                                 {"Itum Totals " + POUND, " 499.98"},
                                 {"Carriage Net " + POUND, " 0"},
                                 {"Discount 10% " + POUND, " -50"},
                                 {"Net Total " + POUND, " 449.98"},
                                 {"Total VAT 17.5% " + POUND, " 78.75"},
                                 {"Invoice Total " + POUND, " 528.73"}}));
    const Lines lines = page();
    auto row = std::find(lines.begin(), lines.end(), "<td width='50%'>Solar panel 80W</em></td>");
    ASSERT_NE(row, lines.end());
    EXPECT_EQ(*(row + 1), "<td width='5%'>2</td>");
    EXPECT_EQ(*(row + 2), "<td width='15%'> 249.99</td>");
    EXPECT_EQ(*(row + 3), "<td width='15%'> 499.98</td>");
}

TEST_F(PrintedAsChargedTest, ADiscountTheListDoesNotOfferIsRefusedOnLeavingTheField) {
    add_priced("Solar panel 80W", "2");
    tick();
    ASSERT_TRUE(common::is_enabled(components_window, ID_DISCOUNT));
    driver.type(components_window, ID_DISCOUNT, "12%");
    driver.press_keys(main_frame, "Tab");
    driver.process_events();
    EXPECT_EQ(text(ID_DISCOUNT), "0%");
    EXPECT_EQ(
        status(),
        "discount \"12%\" is not one the list offers (0%, 10%, 15%), so none is taken off ...");
    print_now();
    EXPECT_EQ(page_totals()[2], std::make_pair("Net Total " + POUND, std::string(" 499.98")));
}

// The price lookup fills the fields when the item is chosen, never after the office has typed.
TEST_F(PrintedAsChargedTest, AQuantityTypedStraightAfterChoosingTheItemIsCharged) {
    add_now("Battery 100Ah", "3");
    EXPECT_EQ(cell(0, 1), "89.50");
    EXPECT_EQ(cell(0, 2), "3");
    EXPECT_EQ(cell(0, 3), " 268.50");

    // By keyboard alone: the item with the arrow keys, Tab, Tab, the quantity, Tab to "Add"
    // and Space.
    driver.select_row(components_window, ID_ITEM, 3);  // Mounting kit
    driver.press_keys(main_frame, "Tab");
    driver.press_keys(main_frame, "Tab");
    ASSERT_EQ(driver.focused_control(components_window), ID_NUMBER);
    driver.press_keys(main_frame, "7");
    for (int i = 0; i < 4 && driver.focused_control(components_window) != ID_ADD; ++i)
        driver.press_keys(main_frame, "Tab");
    ASSERT_EQ(driver.focused_control(components_window), ID_ADD);
    driver.press_keys(main_frame, "Space");
    ASSERT_EQ(cell(0, 0), "Mounting kit");
    EXPECT_EQ(cell(0, 2), "7");
    EXPECT_EQ(cell(0, 3), " 315");
    // The tick that follows leaves what was typed.
    tick();
    EXPECT_EQ(text(ID_NUMBER), "7");

    // Another item typed is priced afresh as the keyboard leaves it.
    driver.type(components_window, ID_ITEM, "Inverter 1000W");
    driver.press_keys(main_frame, "Tab");
    driver.process_events();
    EXPECT_EQ(text(ID_EACH), "120");
    EXPECT_EQ(text(ID_NUMBER), "1");
}

// The office's own sample job, as the build stages it beside the programs: opened, a line priced
// from the price list, the invoice printed at once. The figures are kept here once, so the same
// test passing on every platform shows each prints the same invoice.
class OfficeSampleJob : public PrintedAsChargedTest {
protected:
    // The tests sit in tests/, beside the staged programs' bin/; the folder of the test program
    // itself, not one an earlier test pointed the layer at.
    static std::filesystem::path staged_office() {
        common::layer_hooks().program_folder.clear();
        return std::filesystem::path(common::program_folder()) / ".." / "bin";
    }
    const std::filesystem::path staged = staged_office();
    // The office's files, not the programs staged beside them.
    static bool is_office_data(const std::filesystem::path& file) {
        const std::string kind = file.extension().string();
        return !kind.empty() && kind != ".exe" && kind != ".so";
    }
    // File by file: MinGW's recursive copy of a folder into one that exists copied nothing and
    // reported nothing.
    void prepare_data() override {
        namespace fs = std::filesystem;
        ASSERT_TRUE(fs::exists(staged / "data" / "inv0042.job")) << staged;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(staged)) {
            const fs::path to = fs::path(folder) / fs::relative(entry.path(), staged);
            if (entry.is_directory())
                fs::create_directories(to);
            else if (is_office_data(entry.path()))
                fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
        }
    }
};

// The sample job is a home installation charged VAT by line: the energy-saving materials at 0 %
// in December 2026, the EV charger at 20 %, carriage and discount shared between the two.
TEST_F(OfficeSampleJob, PricedFromTheListAndPrintedWithTheSameFigures) {
    driver.set_clock(2026, 12, 10, 9, 0);
    driver.answer_file_requester(path_of("data/inv0042.job"));
    tool(CMD_OPEN);
    add_now("MC4 connector pair", "4");
    driver.select_row(components_window, ID_DISCOUNT, 1);
    const Lines lines = page_printed();
    std::vector<std::string> amounts, rows;
    for (std::size_t i = 0; i + 5 < lines.size(); ++i)
        if (lines[i] == "<tr>" && lines[i + 1].starts_with("<td width='45%'>") &&
            !lines[i + 1].starts_with("<td width='45%'><em>"))
            amounts.push_back(lines[i + 4] + " " + lines[i + 5]);
    for (const std::string& line : lines)
        if (line.starts_with("<tr><td align='right'>")) rows.push_back(line);
    // The line added comes first; the job's own lines keep their amounts as the file has them.
    EXPECT_EQ(amounts,
              (std::vector<std::string>{"<td width='10%'>0%</td> <td width='15%'> 15.96</td>",
                                        "<td width='10%'>20%</td> <td width='15%'>800</td>",
                                        "<td width='10%'>0%</td> <td width='15%'>120</td>",
                                        "<td width='10%'>0%</td> <td width='15%'>720</td>",
                                        "<td width='10%'>0%</td> <td width='15%'>2195</td>",
                                        "<td width='10%'>0%</td> <td width='15%'>1149</td>",
                                        "<td width='10%'>0%</td> <td width='15%'>166.80</td>",
                                        "<td width='10%'>0%</td> <td width='15%'>1899.90</td>"}));
    auto row = [](const std::string& label, const std::string& figure) {
        return "<tr><td align='right'><p class='style2'>" + label + " " + POUND +
               "</p></td><td width='30%'><p class='style2'>" + figure + "</p></td></tr>";
    };
    EXPECT_EQ(rows, (std::vector<std::string>{
                        row("Itum Totals", " 7066.66"), row("Carriage Net", " 12.50"),
                        row("Discount 10%", " -707.92"), row("Net Total", " 6371.24"),
                        row("Net at 0%", " 5649.96"), row("VAT at 0%", " 0"),
                        row("Net at 20%", " 721.28"), row("VAT at 20%", " 144.26"),
                        row("Total VAT", " 144.26"), row("Invoice Total", " 6515.50")}));
    auto mc4 = std::find(lines.begin(), lines.end(), "<td width='45%'>MC4 connector pair</td>");
    ASSERT_NE(mc4, lines.end());
    EXPECT_EQ(*(mc4 + 1), "<td width='5%'>4</td>");
    EXPECT_EQ(*(mc4 + 2), "<td width='15%'> 3.99</td>");
}

}  // namespace
}  // namespace jobs
