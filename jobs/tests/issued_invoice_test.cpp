// Issuing invoices through the windows: Print asks once whether to issue; an issued invoice takes
// the next number of the office's sequence, its page is kept in the archive folder and printed
// again from there, its lines, charges and rates are not changed, and a credit note is offered.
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

std::string office_file(const std::string& name) {
    std::ifstream file(std::string(KEZ_OFFICE_DATA) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool holds(const std::string& page, const std::string& line) {
    return page.find("\r\n" + line + "\r\n") != std::string::npos;
}

class IssuedInvoiceTest : public testing::JobManagerTest {
protected:
    void prepare_data() override {
        write_file("data/KezPriceList.dat", office_file("KezPriceList.dat"));
        std::string vat_lines;
        for (const std::string& line : template_piece_lines(office_file("KezDatabaseINI.ini")))
            if (line.starts_with("VAT ")) vat_lines += line + "\r\n";
        write_file("data/KezDatabaseINI.ini", read_file("data/KezDatabaseINI.ini") + vat_lines);
    }
    int rows() {
        return common::control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
    }
    void add(const std::string& item, const std::string& number) {
        driver.type(components_window, ID_ITEM, item);
        driver.type(components_window, ID_NUMBER, number);
        driver.click(components_window, ID_ADD);
    }
    // A saved job of panels and an EV charger.
    void saved_job(const std::string& name) {
        add("Solar panel 400W mono", "10");
        add("EV charger 7kW", "1");
        driver.answer_file_requester(path_of("data/" + name + ".job"));
        tool(CMD_SAVE_AS);
    }
    void print(int answer_code) {
        driver.answer_message_box(answer_code);
        driver.press_keys(main_frame, "Ctrl+P");
    }
    void open(const std::string& name) {
        answer(3);
        driver.answer_file_requester(path_of("data/" + name + ".job"));
        tool(CMD_OPEN);
    }
    std::string page() { return read_file("printdata/htmlout.htm"); }
};

TEST_F(IssuedInvoiceTest, IssuedKeptPrintedAgainFromTheCopyAndNotChanged) {
    driver.set_clock(2026, 12, 10, 9, 0);
    saved_job("inv0300");
    // A draft takes no number and keeps nothing.
    print(common::IDNO);
    EXPECT_TRUE(holds(page(), "<h2 class='style2'>DRAFT - NOT A VAT INVOICE</h2>"));
    EXPECT_FALSE(file_exists("archive/0000-0099/Invoice 0001.htm"));
    // Cancelled, nothing is written.
    write_file("printdata/htmlout.htm", "before");
    print(common::IDCANCEL);
    EXPECT_EQ(page(), "before");

    print(common::IDYES);
    const std::string kept = read_file("archive/0000-0099/Invoice 0001.htm");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(page(), kept);
    EXPECT_TRUE(holds(kept, "<h2 class='style2'>VAT INVOICE</h2>"));
    EXPECT_TRUE(holds(kept, "<td width='30%' valign='top'><p class='style2'>0001<br>"));
    EXPECT_EQ(read_file("archive/InvoiceNumbers.txt"), "Last invoice number: 1\r\n");
    const std::string job = read_file("data/inv0300.job");
    EXPECT_NE(job.find("\r\nInvoice number: 0001\r\nIssued: 10-12-2026\r\n"), std::string::npos)
        << job;

    // Lines, charges and rates are not changed: a word, a credit note offered (declined here).
    driver.answer_message_box(common::IDNO);
    add("Site survey", "1");
    EXPECT_EQ(rows(), 2);
    ASSERT_FALSE(driver.messages().empty());
    EXPECT_NE(driver.messages().back().text.find("Invoice 0001 was issued on 10-12-2026"),
              std::string::npos);
    driver.answer_message_box(common::IDNO);
    driver.click(components_window, ID_DELETE_SELECTED);
    EXPECT_EQ(rows(), 2);
    for (int id : {ID_CARRIAGE, ID_DISCOUNT, ID_VAT_RATE, ID_LINE_CATEGORY, ID_HOME, ID_SUPPLIED})
        EXPECT_FALSE(common::is_enabled(components_window, id)) << id;

    // Reopened months later, after the change of rate, it prints as it was issued.
    tool(CMD_SAVE);
    driver.set_clock(2027, 5, 2, 9, 0);
    open("inv0300");
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 160");
    write_file("printdata/htmlout.htm", "");
    driver.press_keys(main_frame, "Ctrl+P");  // no question: it is issued
    EXPECT_EQ(page(), kept);
    EXPECT_EQ(read_file("archive/0000-0099/Invoice 0001.htm"), kept);

    // The next invoice takes the next number.
    answer(3);
    tool(CMD_NEW);
    saved_job("inv0301");
    print(common::IDYES);
    EXPECT_TRUE(file_exists("archive/0000-0099/Invoice 0002.htm"));
    EXPECT_EQ(read_file("archive/InvoiceNumbers.txt"), "Last invoice number: 2\r\n");
}

TEST_F(IssuedInvoiceTest, ACreditNoteIsAJobOfItsOwnAtTheInvoicesRates) {
    driver.set_clock(2027, 3, 30, 9, 0);
    saved_job("inv0400");
    print(common::IDYES);
    ASSERT_EQ(state.issued_number, "0001");

    // After the change of rate, the credit note is at the invoice's rates.
    driver.set_clock(2027, 4, 20, 9, 0);
    driver.answer_message_box(common::IDYES);  // make a credit note
    driver.click(components_window, ID_DELETE_SELECTED);
    EXPECT_EQ(state.job_name, "inv0400 credit");
    EXPECT_EQ(rows(), 2);
    // Only the charger is credited.
    driver.select_row(components_window, ID_LINE_LIST, 1);
    driver.click(components_window, ID_DELETE_SELECTED);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 160");

    // Issued from its saved job, it takes the next number and names the invoice.
    driver.answer_message_box(common::IDYES);
    driver.answer_message_box(common::IDOK);  // "please save the job first"
    driver.press_keys(main_frame, "Ctrl+P");
    EXPECT_FALSE(file_exists("archive/0000-0099/Credit note 0002.htm"));
    tool(CMD_SAVE);
    EXPECT_TRUE(file_exists("data/inv0400 credit.job"));
    print(common::IDYES);
    const std::string kept = read_file("archive/0000-0099/Credit note 0002.htm");
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(holds(kept, "<h2 class='style2'>CREDIT NOTE</h2>"));
    EXPECT_TRUE(holds(kept, "<p class='style2'>Credit note for invoice 0001 of 30-03-2027</p>"));
    EXPECT_TRUE(holds(kept, "<td width='10%'>20%</td>"));
    const std::string job = read_file("data/inv0400 credit.job");
    EXPECT_NE(job.find("\r\nSupplied: 30-03-2027\r\nCredit note for: 0001 of 30-03-2027\r\n"
                       "Invoice number: 0002\r\nIssued: 20-04-2027\r\n"),
              std::string::npos)
        << job;
    // The invoice itself is as it was.
    EXPECT_NE(read_file("data/inv0400.job").find("alltotal: 1899.90"), std::string::npos);
}

TEST_F(IssuedInvoiceTest, ANumberIsNeverGivenTwice) {
    driver.set_clock(2026, 12, 10, 9, 0);
    // A copy kept under the next number (the number file not written after it) is passed over.
    write_file("archive/InvoiceNumbers.txt", "Last invoice number: 41\r\n");
    write_file("archive/0000-0099/Invoice 0042.htm", "kept before");
    saved_job("inv0500");
    print(common::IDYES);
    EXPECT_EQ(state.issued_number, "0043");
    EXPECT_EQ(read_file("archive/0000-0099/Invoice 0042.htm"), "kept before");
    EXPECT_EQ(read_file("archive/InvoiceNumbers.txt"), "Last invoice number: 43\r\n");
    // A number file that cannot be read issues nothing, and says why.
    answer(3);
    tool(CMD_NEW);
    saved_job("inv0501");
    write_file("archive/InvoiceNumbers.txt", "Last invoice number: forty\r\n");
    driver.answer_message_box(common::IDYES);
    driver.answer_message_box(common::IDOK);
    driver.press_keys(main_frame, "Ctrl+P");
    EXPECT_EQ(state.issued_number, "");
    EXPECT_NE(driver.messages().back().text.find("The invoice was NOT issued"), std::string::npos);
    EXPECT_FALSE(file_exists("archive/0000-0099/Invoice 0044.htm"));
}

}  // namespace
}  // namespace jobs
