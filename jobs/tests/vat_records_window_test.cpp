// The VAT records window as the office uses it: the tool bar's "VAT" button shows the last
// quarter, the quarter buttons and typed dates move the period, damaged job files are named,
// the export writes what the window shows, and a long walk shows its bar and stops on Cancel.
#include "vat_records_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing/screen_check.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "job_format.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::get_control_text;

// Each line stands for a single unit: the amount goes in cells 1 and 3 with "1" between them, and
// the category goes in its own cell. An empty category is passed through as it stands.
InvoiceCells line(const std::string& item, const std::string& amount, const std::string& category) {
    InvoiceCells cells;
    cells[0] = item;
    cells[1] = amount;
    cells[2] = "1";
    cells[3] = amount;
    cells[CELL_VAT_CATEGORY] = category;
    return cells;
}

// A home installation completed 10-04-2027, with a deposit of 1,500.00 on 15-03-2027.
JobRecord home_installation() {
    // Expected figures: the energy-saving lines come to 1899.90 + 1149 + 2195 + 166.80 + 720 + 120
    // = 6250.70 and the charger to 800, so the net is 7050.70.
    JobRecord job;
    job.job_name = "Hughes";
    job.has_customer = true;
    job.customer_name = "Mrs A Hughes";
    // The energy-saving category set in prepare_data turns standard outside a home, so this flag
    // keeps those lines at their own rates.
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
    // Supplied after 01-04-2027, the balance falls under the 5 % energy-saving rate, while the
    // deposit of 15-03-2027 falls under 0 %.
    job.supplied = "10-04-2027";
    job.first_printed = "12-04-2027";
    job.issued = "12-04-2027";
    job.issued_number = "0042";
    // The amount is in pennies, so 150000 is the 1,500.00 deposit.
    job.payments = {{"15-03-2027", 150000, "bank transfer", ""}};
    return job;
}

class VatRecordsWindowTest : public testing::JobManagerTest {
protected:
    // Appends the office's VAT categories to the fixture's settings, then writes three jobs and
    // one file that is not a job. The walk test counts these four files along with its own 400.
    void prepare_data() override {
        write_file("data/KezDatabaseINI.ini",
                   read_file("data/KezDatabaseINI.ini") +
                       "VAT category: standard = 20 from 04-01-2011\r\n"
                       "VAT category: zero = 0\r\n"
                       "VAT category: energy-saving = 0 from 01-02-2024, 5 from 01-04-2027; "
                       "standard outside a home\r\n");
        write_job(home_installation());
        // A payment job for a purchase, with no invoice. Its 100000 and 20000 pennies are the
        // 1000.00 of box 7 and the 200.00 of box 4.
        JobRecord bought;
        bought.job_name = "Panels in";
        bought.payment = true;
        bought.invoice = false;
        bought.has_customer = true;
        bought.customer_name = "SolarSupply Ltd";
        bought.supplier_invoice = SupplierInvoice{"SS-881", "02-05-2027", 100000, 20000, 2000};
        write_job(bought);
        // A job with an empty category and only a first-printed date. The test expects it as an
        // invoice row at 17.5 % with 70.00 VAT on its 400.
        JobRecord old;
        old.job_name = "Smith0412";
        old.invoice_lines = {line("Panel", " 400", "")};
        old.first_printed = "20-06-2027";
        write_job(old);
        // Starts with a control byte, and the window must name it as "not read: Broken.job: the
        // file is not a job file".
        write_file("data/Broken.job", "\x01 garbage, not a job\r\n");
    }
    // Joins job_file_lines with CRLF and names the file after job_name. Writing two jobs with the
    // same name overwrites the first.
    void write_job(const JobRecord& job) {
        std::string bytes;
        for (const std::string& l : job_file_lines(job)) bytes += l + "\r\n";
        write_file("data/" + job.job_name + ".job", bytes);
    }
    // Reads one cell of the window's list view through LV_GET_CELL, with the row counted from 0.
    std::string cell(int row, int column) {
        std::string value;
        common::control_command(vat_records_window, ID_VAT_ROWS, common::LV_GET_CELL, long{row},
                                long{column}, &value);
        return value;
    }
    int rows() {
        return common::control_command(vat_records_window, ID_VAT_ROWS, common::LV_ROW_COUNT);
    }
    // The five totals are static controls with consecutive ids from ID_VAT_TOTALS, so i runs from
    // 0 to 4.
    std::string total(int i) { return get_control_text(vat_records_window, ID_VAT_TOTALS + i); }
    std::vector<std::string> problems() {
        std::vector<std::string> list;
        for (int i = 0; i < common::list_count(vat_records_window, ID_VAT_PROBLEMS); ++i)
            list.push_back(common::list_get(vat_records_window, ID_VAT_PROBLEMS, i));
        return list;
    }
};

TEST_F(VatRecordsWindowTest, EachPartInItsOwnQuarterToThePennyAndTheExportAgrees) {
    // On 20-07-2027 the window opens on the quarter before, 01-04-2027 to 30-06-2027.
    driver.set_clock(2027, 7, 20, 9, 30);
    // Kept so the test can check at the end that the report rewrote no job file.
    const std::string before = read_file("data/Smith0412.job");
    driver.desktop_keys(main_frame, "Ctrl+R");
    ASSERT_TRUE(vat_records_window.is_open());
    const std::vector<std::string> unseen = common::testing::caption_problems(vat_records_window);
    // The message after << is only built when the expectation fails, so unseen[0] is read only
    // when the list is not empty.
    EXPECT_TRUE(unseen.empty()) << unseen[0];
    EXPECT_EQ(get_control_text(vat_records_window, ID_VAT_FROM), "01-04-2027");
    EXPECT_EQ(get_control_text(vat_records_window, ID_VAT_TO), "30-06-2027");
    // The second quarter: the balance invoice at 5 % and 20 %, the old invoice at 17.5 %, and
    // the purchase.
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(cell(0, 0), "Invoice");
    EXPECT_EQ(cell(0, 1), "0042");
    EXPECT_EQ(cell(0, 2), "10-04-2027");
    // 6250.70 − 1300.30 of the deposit gives 4950.40, and 5 % of that is 247.52.
    EXPECT_EQ(cell(0, 4), "4950.40");
    EXPECT_EQ(cell(0, 5), "5%");
    EXPECT_EQ(cell(0, 6), "247.52");
    // 800 − 166.42 of the deposit gives 633.58, and 20 % of that is 126.716, shown as 126.72.
    EXPECT_EQ(cell(1, 4), "633.58");
    EXPECT_EQ(cell(1, 6), "126.72");
    EXPECT_EQ(cell(2, 1), "Smith0412");
    EXPECT_EQ(cell(2, 5), "17.5%");
    EXPECT_EQ(cell(2, 6), "70.00");
    EXPECT_EQ(cell(3, 0), "Purchase");
    EXPECT_EQ(cell(3, 3), "SolarSupply Ltd");
    // 247.52 + 126.72 + 70.00 = 444.24.
    EXPECT_EQ(total(0), "Output VAT on sales (boxes 1 and 3): 444.24");
    EXPECT_EQ(total(1), "VAT reclaimed on purchases (box 4): 200.00");
    // 444.24 − 200.00 = 244.24. The figure is positive, so the label reads "to pay".
    EXPECT_EQ(total(2), "VAT to pay (box 5): 244.24");
    // 4950.40 + 633.58 + 400 = 5983.98.
    EXPECT_EQ(total(3), "Sales without VAT (box 6): 5983.98");
    EXPECT_EQ(total(4), "Purchases without VAT (box 7): 1000.00");
    const std::vector<std::string> named = problems();
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named[0], "not read: Broken.job: the file is not a job file");

    // The quarter before: the deposit, at 0 % and 20 %.
    driver.desktop_click(vat_records_window, ID_VAT_EARLIER);
    EXPECT_EQ(get_control_text(vat_records_window, ID_VAT_FROM), "01-01-2027");
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, 0), "Deposit");
    EXPECT_EQ(cell(0, 2), "15-03-2027");
    // 1300.30 + 166.42 + 33.28 = 1500.00, the whole deposit. This matches 1500 × 6250.70 / 7210.70
    // for the 0 % part.
    EXPECT_EQ(cell(0, 4), "1300.30");
    EXPECT_EQ(cell(1, 4), "166.42");
    EXPECT_EQ(cell(1, 6), "33.28");
    EXPECT_EQ(total(0), "Output VAT on sales (boxes 1 and 3): 33.28");

    // Any two dates.
    driver.desktop_type(vat_records_window, ID_VAT_FROM, "15-03-2027");
    driver.desktop_type(vat_records_window, ID_VAT_TO, "10-04-2027");
    driver.desktop_click(vat_records_window, ID_VAT_SHOW);
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(total(0), "Output VAT on sales (boxes 1 and 3): 407.52");

    // Exported, the file holds the rows shown, and they add up to the window's totals.
    driver.answer_file_requester(path_of("records.csv"));
    driver.desktop_click(vat_records_window, ID_VAT_EXPORT);
    const std::string csv = read_file("records.csv");
    // The export starts with a UTF-8 byte order mark, has the same headings as the window and ends
    // its lines with CRLF.
    ASSERT_TRUE(
        csv.starts_with("\xEF\xBB\xBFType,Number,Tax point,Customer or supplier,Net,"
                        "Rate,VAT,Gross\r\n"));
    // In the file, tax points are written yyyy-mm-dd and rates as bare numbers without "%".
    EXPECT_NE(csv.find("Deposit,Hughes deposit 1,2027-03-15,Mrs A Hughes,1300.30,0,0.00,"
                       "1300.30\r\n"),
              std::string::npos);
    // The gross is 4950.40 + 247.52 = 5197.92.
    EXPECT_NE(csv.find("Invoice,0042,2027-04-10,Mrs A Hughes,4950.40,5,247.52,5197.92\r\n"),
              std::string::npos);
    // One heading plus the four rows shown gives five line ends.
    int lines = 0;
    for (char c : csv) lines += c == '\n';
    EXPECT_EQ(lines, 5);

    // A date that is none is named, and the records stay as they were.
    driver.desktop_type(vat_records_window, ID_VAT_TO, "31-13-2027");
    driver.answer_message_box(common::IDOK);
    driver.desktop_click(vat_records_window, ID_VAT_SHOW);
    ASSERT_FALSE(driver.messages().empty());
    EXPECT_EQ(driver.messages().back().text,
              "The last day \"31-13-2027\" is not a date (dd-mm-yyyy).");
    EXPECT_EQ(rows(), 4);
    // The report changed no job.
    EXPECT_EQ(read_file("data/Smith0412.job"), before);
    // A data folder that cannot be reached (a share gone) gives no records, never an empty
    // quarter, and nothing to export.
    std::filesystem::rename(path_of("data"), path_of("data-away"));
    driver.desktop_type(vat_records_window, ID_VAT_TO, "30-06-2027");
    driver.desktop_click(vat_records_window, ID_VAT_SHOW);
    std::filesystem::rename(path_of("data-away"), path_of("data"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(get_control_text(vat_records_window, ID_VAT_STATE),
              "No records: the job files' folder cannot be read");
    EXPECT_FALSE(common::is_enabled(vat_records_window, ID_VAT_EXPORT));
    ASSERT_FALSE(problems().empty());
    EXPECT_TRUE(problems()[0].starts_with("not read: the folder "));
    driver.desktop_click(vat_records_window, ID_VAT_CLOSE);
    EXPECT_FALSE(vat_records_window.is_open());
}

// 400 copies plus the four files of prepare_data make the 404 the progress text counts.
TEST_F(VatRecordsWindowTest, ALongWalkShowsItsBarAndStopsOnCancel) {
    for (int n = 0; n < 400; ++n) {
        JobRecord job = home_installation();
        job.job_name = "job" + std::to_string(1000 + n);
        write_job(job);
    }
    driver.set_clock(2027, 7, 20, 9, 30);
    // With pace 0, 0 the bar shows from the first file and the window takes events at every file,
    // so the hook runs once per file.
    set_vat_records_pace(0, 0);  // as on a slow share
    int steps = 0;
    long bar_colour = -1;
    set_vat_records_step([&] {
        ++steps;
        // At file 150 the bar is filled to about 1000 × 150 / 404 = 371 thousandths, which is (330
        // − 2) × 371 / 1000 = 121 px from x 331. The pixel at x 340 therefore lies in the blue
        // fill.
        if (steps == 150) {
            bar_colour = common::testing::pixel(vat_records_window, 340, 514);
            EXPECT_TRUE(common::is_enabled(vat_records_window, ID_VAT_CANCEL));
            EXPECT_FALSE(common::is_enabled(vat_records_window, ID_VAT_SHOW));
            EXPECT_NE(get_control_text(vat_records_window, ID_VAT_PROGRESS).find(" of 404 ..."),
                      std::string::npos);
            // The click sets walk.cancel. walk_goes_on returns false right after this hook, so
            // there is no 151st step.
            driver.desktop_click(vat_records_window, ID_VAT_CANCEL);
        }
    });
    // The walk runs inside the call, so this returns only after it has stopped.
    tool(CMD_VAT_RECORDS);
    set_vat_records_step({});
    EXPECT_EQ(steps, 150);
    EXPECT_EQ(bar_colour, common::rgb(0, 90, 170));
    EXPECT_TRUE(get_control_text(vat_records_window, ID_VAT_STATE).starts_with("Stopped"));
    // Stopped records are incomplete, so Export stays off.
    EXPECT_FALSE(common::is_enabled(vat_records_window, ID_VAT_EXPORT));
    EXPECT_FALSE(common::is_enabled(vat_records_window, ID_VAT_CANCEL));
    // hide_bar reset the progress to -1 once the walk ended.
    EXPECT_EQ(vat_records_progress(), -1);

    // Shown again to its end, the records may be exported; closing in the middle closes.
    set_vat_records_step({});
    // With no hook, the walk runs to its end and the complete records turn Export on.
    driver.desktop_click(vat_records_window, ID_VAT_SHOW);
    EXPECT_TRUE(common::is_enabled(vat_records_window, ID_VAT_EXPORT));
    // Closing the window during the walk only marks it. The window closes when read_folder_records
    // returns.
    set_vat_records_step([&] { driver.close_box(vat_records_window); });
    driver.desktop_click(vat_records_window, ID_VAT_SHOW);
    set_vat_records_step({});
    EXPECT_FALSE(vat_records_window.is_open());
}

// The fields of each line of a CSV text (no field here holds a comma or a line end).
std::vector<std::vector<std::string>> plain_csv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at '\n' only, so the CR of each CRLF line is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        rows.emplace_back();
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                field = field.substr(1, field.size() - 2);
            rows.back().push_back(field);
        }
    }
    return rows;
}

// A quarter of invoices at 0 %, 5 % and 20 %, a credit note and two purchases, exported and
// opened by a spreadsheet: LibreOffice takes the file in without a word, and what it reads adds
// up to the window's totals to the penny.
TEST_F(VatRecordsWindowTest, TheExportOpensInASpreadsheetWithTheWindowsTotals) {
    JobRecord zero;
    zero.job_name = "Zero";
    zero.vat_by_line_home = true;
    zero.invoice_lines = {line("Survey", " 99.99", "zero")};
    // Issued and supplied on the same day, so the invoice falls inside the April to June quarter.
    zero.issued = zero.supplied = "03-06-2027";
    zero.issued_number = "0050";
    write_job(zero);
    // A copy of the Hughes job with its payments cleared, so the credit note brings no deposit row
    // of its own.
    JobRecord credit = home_installation();
    credit.job_name = "Hughes credit";
    credit.payments.clear();
    credit.invoice_lines = {line("EV charger 7kW", " 800", "standard")};
    credit.credit_for = "0042 of 12-04-2027";
    credit.issued = "25-06-2027";
    credit.issued_number = "0051";
    write_job(credit);
    JobRecord bought;
    bought.job_name = "Cable in";
    bought.payment = true;
    bought.invoice = false;
    // 3333 and 667 pennies: 33.33 net and 6.67 VAT.
    bought.supplier_invoice = SupplierInvoice{"C-7", "09-06-2027", 3333, 667, 2000};
    write_job(bought);
    driver.set_clock(2027, 7, 20, 9, 30);
    tool(CMD_VAT_RECORDS);
    ASSERT_EQ(rows(), 7);  // 0 %, 5 % and 20 % invoices, 17.5 %, the credit note, two purchases
    driver.answer_file_requester(path_of("q2.csv"));
    driver.desktop_click(vat_records_window, ID_VAT_EXPORT);
    ASSERT_FALSE(read_file("q2.csv").empty());
    // command -v runs in the shell. A nonzero result means soffice is not on PATH, and the
    // spreadsheet half of the test is skipped.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // A profile folder of the test's own, so the conversion neither reads nor changes the user's
    // LibreOffice profile.
    const std::string profile = "-env:UserInstallation=file://" + path_of("lo-profile");
    const std::string to_ods = "cd '" + folder + "' && soffice " + profile +
                               " --headless --infilter=CSV:44,34,76,1 --convert-to ods q2.csv "
                               ">lo-out.txt 2>lo-err.txt";
    // Output and errors go to files in the test folder, so a failure can print lo-err.txt.
    ASSERT_EQ(std::system(to_ods.c_str()), 0) << read_file("lo-err.txt");
    // Nothing is said about the file (the office's machine may lack Java, which LibreOffice
    // says on its own account).
    std::istringstream said(read_file("lo-err.txt"));
    // Any error line except the javaldx notice fails the test, because LibreOffice must take the
    // file in without a word.
    for (std::string l; std::getline(said, l);)
        if (l.find("javaldx") == std::string::npos) ADD_FAILURE() << l;
    ASSERT_TRUE(file_exists("q2.ods")) << read_file("lo-out.txt");
    // Read back from the spreadsheet as the numbers it holds.
    const std::string back = "cd '" + folder + "' && mkdir -p back && soffice " + profile +
                             " --headless --convert-to csv:Text\\ -\\ txt\\ -\\ csv\\ "
                             "\\(StarCalc\\):44,34,76,1 --outdir back q2.ods >lo-out.txt "
                             "2>lo-err.txt";
    ASSERT_EQ(std::system(back.c_str()), 0) << read_file("lo-err.txt");
    // Exported back to CSV, the sheet gives the numbers LibreOffice read, not the text that was
    // written.
    const auto sheet = plain_csv(read_file("back/q2.csv"));
    // One heading and the seven rows.
    ASSERT_EQ(sheet.size(), 8u);
    long output = 0, input = 0, sales = 0, purchases = 0;
    for (std::size_t i = 1; i < sheet.size(); ++i) {
        ASSERT_EQ(sheet[i].size(), 8u);
        // Compared in whole pennies by rounding x × 100, so float error in the parsed text cannot
        // break the sums.
        const long net = std::lround(std::stod(sheet[i][4]) * 100);
        const long vat = std::lround(std::stod(sheet[i][6]) * 100);
        // Every row must keep gross = net + VAT to the penny after the round trip.
        EXPECT_EQ(std::lround(std::stod(sheet[i][7]) * 100), net + vat);
        (sheet[i][0] == "Purchase" ? input : output) += vat;
        (sheet[i][0] == "Purchase" ? purchases : sales) += net;
    }
    // Takes the number after the last space of a total line, in pennies.
    auto figure = [&](int i) {
        const std::string text = total(i);
        return std::lround(std::stod(text.substr(text.rfind(' ') + 1)) * 100);
    };
    EXPECT_EQ(output, figure(0));
    EXPECT_EQ(input, figure(1));
    // Box 5 is printed without a sign, so this equality holds only while the quarter's VAT is to
    // pay, as it is here.
    EXPECT_EQ(output - input, figure(2));
    EXPECT_EQ(sales, figure(3));
    EXPECT_EQ(purchases, figure(4));
}

}  // namespace
}  // namespace jobs
