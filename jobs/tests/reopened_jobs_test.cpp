// Jobs reopened and reprinted: each keeps the VAT rate it was charged at and the date it was
// first printed, an older job without them reprints at 17.5 % as it always did, and a job whose
// customer file is missing shows no other customer's address.
#include <gtest/gtest.h>

#include "common/window/window.h"
#include "components.h"
#include "customer.h"
#include "invoice_page_builder.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::get_control_text;

const std::string POUND = "\xA3";

class ReopenedJobsTest : public testing::JobManagerTest {
protected:
    // The office charges 20 % as a rule, 5 % and nothing on some work.
    void prepare_data() override {
        write_file("data/KezDatabaseINI.ini",
                   read_file("data/KezDatabaseINI.ini") + "vat: 20, 5, 0\r\n");
    }
    std::vector<std::string> rates_offered() {
        std::vector<std::string> rates;
        for (int i = 0; i < common::list_count(components_window, ID_VAT_RATE); ++i)
            rates.push_back(common::list_get(components_window, ID_VAT_RATE, i));
        return rates;
    }
    void add_line(const std::string& item, const std::string& number) {
        driver.type(components_window, ID_ITEM, item);
        tick();
        driver.type(components_window, ID_NUMBER, number);
        driver.click(components_window, ID_ADD);
    }
    void save_as(const std::string& name) {
        driver.answer_file_requester(path_of("data/" + name + ".job"));
        tool(CMD_SAVE_AS);
    }
    void open(const std::string& name) {
        answer(3);  // the job on screen is not saved again
        driver.answer_file_requester(path_of("data/" + name + ".job"));
        tool(CMD_OPEN);
    }
    // The page's date, VAT label and VAT, total.
    struct Printed {
        std::string date, vat_label, vat, total;
        bool operator==(const Printed&) const = default;
        friend void PrintTo(const Printed& p, std::ostream* out) {
            *out << "{" << p.date << " | " << p.vat_label << " | " << p.vat << " | " << p.total
                 << "}";
        }
    };
    Printed print() {
        tool(CMD_PRINT);
        const std::vector<std::string> lines =
            template_piece_lines(read_file("printdata/htmlout.htm"));
        Printed p;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].ends_with(".job</p></td>")) p.date = lines[i - 1];
            if (lines[i].starts_with("Total VAT")) p.vat_label = lines[i];
            if (lines[i].starts_with("<td width='30%'><p class='style2'>")) {
                p.vat = lines[i + 3];
                p.total = lines[i + 4];
            }
        }
        return p;
    }
};

TEST_F(ReopenedJobsTest, EachJobReprintsWithItsOwnRateAndDate) {
    // A new invoice takes the first rate offered.
    EXPECT_EQ(rates_offered(), (std::vector<std::string>{"20%", "5%", "0%"}));
    EXPECT_EQ(get_control_text(components_window, ID_VAT_RATE), "20%");

    driver.set_clock(2026, 10, 14, 9, 0);
    add_line("Inverter 1000W", "2");  // 240
    EXPECT_EQ(get_control_text(components_window, ID_VAT), " 48");
    EXPECT_EQ(print(), (Printed{"14-10-2026<br>", "Total VAT 20% " + POUND + "<br>", " 48<br>",
                                " 288<br>"}));
    save_as("inv0100");
    const std::string saved = read_file("data/inv0100.job");
    EXPECT_NE(saved.find("\r\nVAT rate: 20\r\nFirst printed: 14-10-2026\r\n"), std::string::npos)
        << saved;

    // A zero-rated installation.
    answer(3);
    tool(CMD_NEW);
    EXPECT_EQ(get_control_text(components_window, ID_VAT_RATE), "20%");
    driver.select_row(components_window, ID_VAT_RATE, 2);
    add_line("Inverter 1000W", "2");
    driver.set_clock(2026, 10, 15, 9, 0);
    EXPECT_EQ(print(),
              (Printed{"15-10-2026<br>", "Total VAT 0% " + POUND + "<br>", " 0<br>", " 240<br>"}));
    save_as("inv0101");

    // A job from before rates were kept, never printed.
    write_file("data/inv0042.job",
               "Job Number:inv0042\r\nCustomer: NA:\r\nStart of invoice data:\r\n"
               " itum: Inverter 1000W each: 120 units: 2 alltotal: 240 vat:  fulltotal:  notes: "
               "\r\nEndOID:\r\nInvoice notes: \r\nProcess data:\r\nEndOPD:\r\n");

    // Reopened weeks later, each reprints as it was first printed; the old one as it always
    // did, dated the day it is printed.
    driver.set_clock(2026, 11, 30, 9, 0);
    open("inv0100");
    EXPECT_EQ(get_control_text(components_window, ID_VAT_RATE), "20%");
    EXPECT_EQ(print(), (Printed{"14-10-2026<br>", "Total VAT 20% " + POUND + "<br>", " 48<br>",
                                " 288<br>"}));
    open("inv0101");
    EXPECT_EQ(print(),
              (Printed{"15-10-2026<br>", "Total VAT 0% " + POUND + "<br>", " 0<br>", " 240<br>"}));
    open("inv0042");
    EXPECT_EQ(get_control_text(components_window, ID_VAT_RATE), "17.5%");
    EXPECT_EQ(rates_offered(), (std::vector<std::string>{"20%", "5%", "0%", "17.5%"}));
    EXPECT_EQ(print(), (Printed{"30-11-2026<br>", "Total VAT 17.5% " + POUND + "<br>", " 42<br>",
                                " 282<br>"}));
    // From its first print on, the old job keeps that day too, once saved.
    tool(CMD_SAVE);
    driver.set_clock(2027, 1, 5, 9, 0);
    open("inv0042");
    EXPECT_EQ(print().date, "30-11-2026<br>");
    EXPECT_NE(read_file("data/inv0042.job").find("\r\nVAT rate: 17.50\r\n"), std::string::npos);
}

TEST_F(ReopenedJobsTest, AJobWhoseCustomerFileIsMissingShowsNoOtherCustomer) {
    write_file("data/Ann Example.kez",
               "date:01-01-2026\r\nref:A1\r\nname:Ann Example\r\nlandline:017\r\nmobile:07\r\n"
               "email:ann@example.com\r\nother:\r\naddress:12 High Street\r\nPenrith\r\n"
               "postcode:CA11 7AA\r\nmap:panel.jpg\r\nnotes:\r\n");
    const std::string job_of = "Job Number:x\r\nCustomer: ";
    write_file("data/ann.job", job_of + "Ann Example\r\nStart of invoice data:\r\nEndOID:\r\n");
    write_file("data/ghost.job",
               job_of + "Ghost Customer\r\nStart of invoice data:\r\nEndOID:\r\n");
    driver.answer_file_requester(path_of("data/ann.job"));
    tool(CMD_OPEN);
    ASSERT_EQ(get_control_text(customer_window, 107), "12 High Street\r\nPenrith");
    const int anns_map = state.current_picture;

    open("ghost");
    EXPECT_EQ(get_control_text(customer_window, ID_CUSTOMER_NAME), "Ghost Customer");
    for (int id = 100; id <= 110; ++id) {
        if (id == ID_CUSTOMER_NAME) continue;
        EXPECT_EQ(get_control_text(customer_window, id), "") << id;
    }
    EXPECT_NE(state.current_picture, anns_map);
    tool(CMD_PRINT);
    EXPECT_NE(
        read_file("printdata/htmlout.htm").find("<p class='style2'>Ghost Customer<br><br></p>"),
        std::string::npos);
    EXPECT_EQ(read_file("printdata/htmlout.htm").find("High Street"), std::string::npos);
}

}  // namespace
}  // namespace jobs
