// Invoices printed before VAT was charged by line reprint byte for byte as they were printed,
// also in an office whose settings now name VAT categories, and also after they are saved again.
// The pages in tests/pages are what the program printed for these jobs then.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/window/window.h"
#include "components.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

// Reprints two saved invoices from before VAT was charged by line and compares each page byte for
// byte with the page printed for them then. old_page reads those pages in binary from the folder
// named by KEZ_OLD_PAGES, so their line endings are kept. The fixture appends VAT categories to
// the office settings, and these jobs must print without them. reprint queues an answer for the
// question Open may raise, opens the job, lets a tick run, prints and returns the printed page.
// The test runs two rounds and saves each job in the first, so the second round shows that a job
// saved again prints the same.
std::string old_page(const std::string& name) {
    std::ifstream file(std::string(KEZ_OLD_PAGES) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class OldPrintedInvoiceTest : public testing::JobManagerTest {
protected:
    void prepare_data() override {
        write_file("data/KezDatabaseINI.ini",
                   read_file("data/KezDatabaseINI.ini") +
                       "VAT category: standard = 20 from 04-01-2011\r\n"
                       "VAT category: energy-saving = 0 from 01-04-2022, 5 from 01-04-2027; "
                       "standard outside a home\r\n");
    }
    std::string reprint(const std::string& name) {
        answer(3);
        driver.answer_file_requester(path_of("data/" + name + ".job"));
        tool(CMD_OPEN);
        tick();
        tool(CMD_PRINT);
        return read_file("printdata/htmlout.htm");
    }
};

// Customer file for Ann Example, whose details the inv0077 page carries; inv0078 names no
// customer.
const std::string CUSTOMER =
    "date:01-01-2026\r\nref:A1\r\nname:Ann Example\r\nlandline:017\r\nmobile:07\r\n"
    "email:ann@example.com\r\nother:\r\naddress:12 High Street\r\nPenrith\r\n"
    "postcode:CA11 7AA\r\nmap:\r\nnotes:\r\n";
// inv0077 keeps its own VAT rate of 20 and a line whose vat field reads boxed; inv0078 has no VAT
// rate line, and its page is the 17.5 one.
const std::string JOB77 =
    "Job Number:inv0077\r\nDate: 14-10-2026 Time: 10:00:00\r\n"
    "Job type, money out payment or money in invoice: INVOICE\r\nCustomer: Ann Example\r\n"
    "Instalation: na\r\nStart of invoice data:\r\n"
    " itum: Inverter 1000W each: 120 units: 2 alltotal: 240 vat: boxed fulltotal:  notes: \r\n"
    " itum: Mounting kit each: 45 units: 1 alltotal: 45 vat:  fulltotal:  notes: \r\n"
    "EndOID:\r\nCarrage: 12.50\r\nDiscount: 0%\r\nVAT rate: 20\r\nFirst printed: 14-10-2026\r\n"
    "Invoice notes: Thank you & goodbye\r\nProcess data:\r\nEndOPD:\r\n";
const std::string JOB78 =
    "Job Number:inv0078\r\nDate: 01-09-2026 Time: 10:00:00\r\n"
    "Job type, money out payment or money in invoice: INVOICE\r\nCustomer: NA:\r\n"
    "Instalation: na\r\nStart of invoice data:\r\n"
    " itum: Inverter 1000W each: 120 units: 5 alltotal: 600 vat:  fulltotal:  notes: \r\n"
    "EndOID:\r\nCarrage: 0\r\nDiscount: 10%\r\nFirst printed: 02-09-2026\r\n"
    "Invoice notes: Invoice notes\r\nProcess data:\r\nEndOPD:\r\n";
TEST_F(OldPrintedInvoiceTest, ReprintsByteForByteAsItWasPrinted) {
    write_file("data/Ann Example.kez", CUSTOMER);
    write_file("data/inv0077.job", JOB77);
    write_file("data/inv0078.job", JOB78);
    // The clock is set after both first-printed dates and after the later category date as well.
    driver.set_clock(2027, 5, 2, 9, 0);
    ASSERT_FALSE(old_page("old printed invoice 20.htm").empty());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(reprint("inv0077"), old_page("old printed invoice 20.htm")) << round;
        // The rate field shows the job's own 20% and not a category rate.
        EXPECT_EQ(common::get_control_text(components_window, ID_VAT_RATE), "20%");
        if (round == 0) tool(CMD_SAVE);
        EXPECT_EQ(reprint("inv0078"), old_page("old printed invoice 17.5.htm")) << round;
        if (round == 0) tool(CMD_SAVE);
    }
    // Saved again, each keeps its one rate and no line of VAT by line.
    const std::string saved = read_file("data/inv0077.job");
    // The saved file keeps its single rate line in place and the boxed line text unchanged.
    EXPECT_NE(saved.find("\r\nVAT rate: 20\r\nFirst printed: 14-10-2026\r\n"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("VAT by line"), std::string::npos);
    EXPECT_NE(saved.find("alltotal: 240 vat: boxed fulltotal:  notes: \r\n"), std::string::npos);
}

}  // namespace
}  // namespace jobs
