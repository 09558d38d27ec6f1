// Payments and supplier's invoices through the windows, on the office's own price list and VAT
// categories: a deposit taken in March on a home installation completed in April, the invoice
// issued after it, and the VAT records of both quarters; a payment job's supplier's invoice.
#include "job_money.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "components.h"
#include "invoice_page_builder.h"
#include "job_manager_fixture.h"
#include "state.h"
#include "vat_records_window.h"

namespace jobs {
namespace {

using common::get_control_text;

// KEZ_OFFICE_DATA is joined to the name as plain text, so it must end with a path separator. A
// missing file yields "".
std::string office_file(const std::string& name) {
    std::ifstream file(std::string(KEZ_OFFICE_DATA) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class JobMoneyTest : public testing::JobManagerTest {
protected:
    // Runs before start-up, so the job manager reads the office's real price list and VAT lines
    // when it starts. Only the lines starting "VAT " are appended; the fixture's other settings
    // stay.
    void prepare_data() override {
        write_file("data/KezPriceList.dat", office_file("KezPriceList.dat"));
        std::string vat_lines;
        for (const std::string& line : template_piece_lines(office_file("KezDatabaseINI.ini")))
            if (line.starts_with("VAT ")) vat_lines += line + "\r\n";
        write_file("data/KezDatabaseINI.ini", read_file("data/KezDatabaseINI.ini") + vat_lines);
    }
    // Types the item and its quantity into the components window, then presses Add.
    void add(const std::string& item, const std::string& number) {
        driver.type(components_window, ID_ITEM, item);
        driver.type(components_window, ID_NUMBER, number);
        driver.click(components_window, ID_ADD);
    }
    // The payments dialog: each payment typed and added, then what it shows, then closed.
    struct PaymentsSeen {
        // Each row of the payments list, in list order.
        std::vector<std::string> rows;
        std::string summary;
    };
    // The handler is queued before the click that opens the dialog, since the driver answers the
    // next dialog shown. With no amounts, the dialog is only read and closed. The date is typed
    // only when one is given; otherwise the rows show the test clock's day.
    PaymentsSeen pay(const std::vector<std::pair<std::string, std::string>>& amounts,
                     const std::string& date = "") {
        PaymentsSeen seen;
        driver.answer_dialog([&](common::Window& d) {
            for (const auto& [amount, how] : amounts) {
                if (!date.empty()) driver.type(d, ID_PAY_DATE, date);
                driver.type(d, ID_PAY_AMOUNT, amount);
                driver.type(d, ID_PAY_HOW, how);
                driver.click(d, ID_PAY_ADD);
            }
            // Read after every payment is added, so the rows and summary reflect them all.
            for (int i = 0; i < common::list_count(d, ID_PAY_LIST); ++i)
                seen.rows.push_back(common::list_get(d, ID_PAY_LIST, i));
            seen.summary = get_control_text(d, ID_PAY_SUMMARY);
            driver.click(d, ID_PAY_CLOSE);
        });
        driver.desktop_click(description_window, ID_PAID);
        return seen;
    }
    // The cell text is written into value; row and column are passed as long for control_command.
    std::string record(int row, int column) {
        std::string value;
        common::control_command(vat_records_window, ID_VAT_ROWS, common::LV_GET_CELL, long{row},
                                long{column}, &value);
        return value;
    }
};

TEST_F(JobMoneyTest, ADepositInMarchAndTheBalanceInvoiceInApril) {
    driver.set_clock(2027, 3, 15, 9, 0);
    for (const auto& [item, number] :
         std::vector<std::pair<std::string, std::string>>{{"Solar panel 400W mono", "10"},
                                                          {"Inverter 5kW hybrid", "1"},
                                                          {"Battery 5kWh wall", "1"},
                                                          {"Mounting rail 3.3m", "6"},
                                                          {"Installation labour per day", "2"},
                                                          {"Commissioning certificate", "1"},
                                                          {"EV charger 7kW", "1"}})
        add(item, number);
    // The deposit, taken the day the job is agreed (issued today, it would be paid ahead of
    // nothing: the whole job at today's rates).
    PaymentsSeen seen =
        pay({{"\xA3"
              "1,500.00",
              "bank transfer"}});
    // "£1,500.00" is accepted and shown without the sign or comma, with two decimals.
    ASSERT_EQ(seen.rows, std::vector<std::string>{"15-03-2027   1500.00   bank transfer"});
    // 7210.70 - 1500.00 = 5710.70 due.
    EXPECT_EQ(seen.summary, "Paid 1500.00 of 7210.70; due 5710.70");
    driver.answer_file_requester(path_of("data/hughes.job"));
    tool(CMD_SAVE_AS);
    EXPECT_NE(read_file("data/hughes.job").find("\r\nPaid: 15-03-2027; 1500.00; bank transfer\r\n"),
              std::string::npos);

    // The deposit's receipt takes the next number of the invoices' sequence and is kept.
    std::string row_after;
    driver.answer_dialog([&](common::Window& d) {
        driver.select_row(d, ID_PAY_LIST, 0);
        driver.click(d, ID_PAY_RECEIPT);
        row_after = common::list_get(d, ID_PAY_LIST, 0);
        driver.click(d, ID_PAY_CLOSE);
    });
    driver.desktop_click(description_window, ID_PAID);
    EXPECT_EQ(row_after, "15-03-2027   1500.00   bank transfer   (receipt 0001)");
    // The expected figures add up: 1300.30 + 166.42 + 33.28 = 1500.00, with 166.42 × 0.2 = 33.284
    // rounding to 33.28. They split the deposit over the job at March's rates: of 7050.70 net,
    // 800.00 is at 20% (VAT 160.00, total 7210.70) and 6250.70 at 0%. 1500 / 7210.70 of each gives
    // 1300.30 and 166.42.
    const std::string receipt = read_file("archive/0000-0099/Receipt 0001.htm");
    for (const std::string& row :
         {std::string("Receipt number: 0001<br>"),
          std::string("Received (time of supply): 15-03-2027<br>"),
          std::string("Net at 0% \xA3</p></td><td width='30%'><p class='style2'> 1300.30</p>"),
          std::string("Net at 20% \xA3</p></td><td width='30%'><p class='style2'> 166.42</p>"),
          std::string("VAT at 20% \xA3</p></td><td width='30%'><p class='style2'> 33.28</p>"),
          std::string("Received \xA3</p></td><td width='30%'><p class='style2'> 1500</p>")})
        EXPECT_NE(receipt.find(row), std::string::npos) << row;
    // The last printed page is the archived receipt itself.
    EXPECT_EQ(read_file("printdata/htmlout.htm"), receipt);
    EXPECT_NE(read_file("data/hughes.job")
                  .find("\r\nPaid: 15-03-2027; 1500.00; bank transfer; receipt 0001\r\n"),
              std::string::npos);

    // Completed on 10-04-2027 and issued two days later: the deposit keeps March's rates, the
    // rest is charged at April's.
    driver.set_clock(2027, 4, 12, 9, 0);
    driver.type(components_window, ID_SUPPLIED, "10-04-2027");
    // The question printing raises is answered Yes in advance.
    driver.answer_message_box(common::IDYES);
    driver.press_keys(main_frame, "Ctrl+P");
    // 0002 follows receipt 0001: receipts and invoices share one number sequence.
    EXPECT_EQ(state.issued_number, "0002");
    // The page takes the deposit off and charges the rest at April's rates.
    const std::string page = read_file("printdata/htmlout.htm");
    for (const auto& [label, figure] : std::vector<std::pair<std::string, std::string>>{
             {"Net Total", " 7050.70"},
             {"Less deposit received 15-03-2027, net of VAT", " -1466.72"},
             {"Net at 5%", " 4950.40"},
             {"VAT at 5%", " 247.52"},
             {"Net at 20%", " 633.58"},
             {"VAT at 20%", " 126.72"},
             {"Total VAT", " 374.24"},
             {"Invoice Total", " 5958.22"},
             {"Balance due", " 5958.22"}})
        EXPECT_NE(page.find("<p class='style2'>" + label +
                            " \xA3</p></td><td width='30%'><p "
                            "class='style2'>" +
                            figure + "</p>"),
                  std::string::npos)
            << label;
    seen = pay({});
    // The total now counts the deposit back in: 5958.22 + 1500.00 = 7458.22.
    EXPECT_EQ(seen.summary, "Paid 1500.00 of 7458.22; due 5958.22 (1 deposit)");

    // The records: the deposit in the first quarter, the invoice in the second, to the penny.
    driver.set_clock(2027, 7, 20, 9, 0);
    tool(CMD_VAT_RECORDS);
    // The invoice gives one row for each rate it charges, 5% and 20%; columns 4 and 6 match the
    // page's net and VAT figures.
    ASSERT_EQ(common::control_command(vat_records_window, ID_VAT_ROWS, common::LV_ROW_COUNT), 2);
    EXPECT_EQ(record(0, 0), "Invoice");
    EXPECT_EQ(record(0, 1), state.issued_number);
    EXPECT_EQ(record(0, 2), "10-04-2027");
    EXPECT_EQ(record(0, 4), "4950.40");
    EXPECT_EQ(record(0, 6), "247.52");
    EXPECT_EQ(record(1, 4), "633.58");
    EXPECT_EQ(record(1, 6), "126.72");
    // The earlier period holds the deposit's own two rows, at its March amounts.
    driver.desktop_click(vat_records_window, ID_VAT_EARLIER);
    ASSERT_EQ(common::control_command(vat_records_window, ID_VAT_ROWS, common::LV_ROW_COUNT), 2);
    EXPECT_EQ(record(0, 0), "Deposit");
    EXPECT_EQ(record(0, 1), "0001");
    EXPECT_EQ(record(0, 2), "15-03-2027");
    EXPECT_EQ(record(0, 4), "1300.30");
    EXPECT_EQ(record(1, 4), "166.42");
    EXPECT_EQ(record(1, 6), "33.28");
}

TEST_F(JobMoneyTest, PaymentsAreRefusedWithAWordAndComeBackWithTheJob) {
    driver.set_clock(2027, 3, 15, 9, 0);
    add("EV charger 7kW", "1");
    // One OK is queued for each refused amount, "0" and "abc". The third payment is kept with its
    // text exactly as typed.
    driver.answer_message_box(common::IDOK);
    driver.answer_message_box(common::IDOK);
    PaymentsSeen seen = pay({{"0", "card"}, {"abc", "card"}, {"100", "PAYMENT: card; 5%"}});
    ASSERT_GE(driver.messages().size(), 2u);
    EXPECT_EQ(driver.messages()[0].text, "The amount paid \"0\" is not an amount above nothing.");
    EXPECT_EQ(seen.rows, std::vector<std::string>{"15-03-2027   100.00   PAYMENT: card; 5%"});
    // 31-02 is no real day, so the payment is refused with the date named.
    seen = pay({{"50", "cash"}}, "31-02-2027");
    EXPECT_EQ(driver.messages().back().text,
              "The date of the payment \"31-02-2027\" is not a date (dd-mm-yyyy).");
    driver.answer_file_requester(path_of("data/ann.job"));
    tool(CMD_SAVE_AS);
    // Opened again, the job is still an invoice and has its payment.
    answer(3);
    driver.answer_file_requester(path_of("data/ann.job"));
    tool(CMD_OPEN);
    // The payment box stays unchecked, so the job reopens as an invoice.
    EXPECT_EQ(common::get_check(description_window, ID_PAYMENT), 0);
    EXPECT_EQ(job_money().payments.size(), 1u);
    EXPECT_EQ(pay({}).rows, std::vector<std::string>{"15-03-2027   100.00   PAYMENT: card; 5%"});
    // New starts without them.
    answer(3);
    tool(CMD_NEW);
    EXPECT_TRUE(job_money().payments.empty());
}

TEST_F(JobMoneyTest, APaymentJobKeepsItsSuppliersInvoice) {
    driver.set_clock(2027, 5, 2, 9, 0);
    driver.check(description_window, ID_PAYMENT, true);
    // The supplier's invoice dialog starts with the test clock's day. The net "1,000.00" and VAT
    // "200" are saved with two decimals, the rate as typed.
    driver.answer_dialog([&](common::Window& d) {
        EXPECT_EQ(get_control_text(d, ID_BILL_DATE), "02-05-2027");
        driver.type(d, ID_BILL_NUMBER, "SS-881");
        driver.type(d, ID_BILL_NET, "1,000.00");
        driver.type(d, ID_BILL_VAT, "200");
        driver.type(d, ID_BILL_RATE, "20");
        driver.click(d, ID_BILL_OK);
    });
    driver.desktop_click(description_window, ID_BILL);
    ASSERT_TRUE(job_money().supplier_invoice.has_value());
    driver.answer_file_requester(path_of("data/bought.job"));
    tool(CMD_SAVE_AS);
    EXPECT_NE(read_file("data/bought.job")
                  .find("\r\nSupplier's invoice: SS-881; 02-05-2027; net 1000.00; VAT 200.00 at "
                        "20\r\n"),
              std::string::npos);
    // "Paid" on a payment job says where payments belong.
    driver.answer_message_box(common::IDOK);
    driver.desktop_click(description_window, ID_PAID);
    ASSERT_FALSE(driver.messages().empty());
    EXPECT_TRUE(
        driver.messages().back().text.starts_with("Payments received are kept on invoices"));
}

}  // namespace
}  // namespace jobs
