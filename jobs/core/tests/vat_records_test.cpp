// Payments received, deposits with their own tax points, supplier's invoices, and the VAT
// records of a period with their CSV export, without windows.
#include "vat_records.h"

#include <gtest/gtest.h>

#include <map>

#include "common/testing/scratch_folder.h"
#include "deposit_receipt.h"
#include "invoice_numbers.h"
#include "job_format.h"
#include "record_file.h"
#include "settings_file.h"
#include "vat_records_csv.h"
#include "vat_records_folder.h"

namespace jobs {
namespace {

// Builds the records settings from the same category lines as the office settings, plus the
// discount threshold of 500.
RecordsSettings office() {
    Settings s = read_settings({
        "VAT category: standard = 20 from 04-01-2011",
        "VAT category: reduced = 5",
        "VAT category: zero = 0",
        "VAT category: energy-saving = 0 from 01-02-2024, 5 from 01-04-2027; standard outside "
        "a home",
        "discountat:500",
    });
    return {s.vat_categories, s.discount_threshold};
}

// The category defaults to empty, which a by-line job turns into the usual category.
InvoiceCells line(const std::string& item, const std::string& amount,
                  const std::string& category = "") {
    InvoiceCells cells;
    cells[0] = item;
    cells[3] = amount;
    cells[CELL_VAT_CATEGORY] = category;
    return cells;
}

// The office's home installation of panels, inverter, battery, mounting, labour and
// commissioning (6,250.70 of energy-saving materials) and an EV charger (800.00 standard).
JobRecord home_installation() {
    // Matches the sample home job, with a job name and a customer so that records can name the
    // party.
    JobRecord job;
    job.job_name = "Hughes";
    job.has_customer = true;
    job.customer_name = "Mrs A Hughes";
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

// Each job is added in turn and finish_records is called before anything is read; the period
// decides which documents fall in.
VatRecords records_of(const std::vector<JobRecord>& jobs, const VatPeriod& period) {
    VatRecords records;
    records.period = period;
    for (const JobRecord& job : jobs) add_job(records, job, office());
    finish_records(records);
    return records;
}

// Periods are inclusive yyyymmdd bounds of a calendar quarter.
constexpr VatPeriod Q1_2027{20270101, 20270331};
constexpr VatPeriod Q2_2027{20270401, 20270630};

// Payment and supplier's-invoice lines must round-trip even when their texts hold the markers
// older copies search for, and those markers must not appear in the written lines.
TEST(JobPayments, LinesRoundTripAndHoldNoMarkAnOlderCopyReads) {
    JobRecord job = home_installation();
    // Each payment is a day, an amount in pence, how it was paid and a receipt number, empty when
    // none was given.
    job.payments = {{"15-03-2027", 150000, "PAYMENT by card; Customer: NA: 100% data code: x", ""},
                    {"20-04-2027", 25, "cash", "0044"}};
    JobRecord bought;
    bought.payment = true;
    bought.invoice = false;
    // A supplier's invoice holds its number, day, net, VAT and rate, in pence and hundredths of a
    // per cent; this number is packed with separators and a marker.
    bought.supplier_invoice = SupplierInvoice{"INV;7:PAYMENT", "02-05-2027", 100000, 20000, 2000};
    for (const JobRecord& original : {job, bought}) {
        const std::vector<std::string> lines = job_file_lines(original);
        for (const std::string& l : lines) {
            if (!l.starts_with("Paid:") && !l.starts_with("Supplier's invoice:")) continue;
            for (const char* mark : {"PAYMENT", "Customer:", "NA:", "data code:", "Invoice notes:",
                                     "invoice data:", "EndOID:"})
                EXPECT_EQ(l.find(mark), std::string::npos) << l << " holds " << mark;
        }
        JobRecord back;
        ASSERT_TRUE(read_job_lines(lines, back));
        EXPECT_TRUE(back.findings.empty()) << back.findings[0];
        ASSERT_EQ(back.payments.size(), original.payments.size());
        for (std::size_t i = 0; i < back.payments.size(); ++i) {
            EXPECT_EQ(back.payments[i].date, original.payments[i].date);
            EXPECT_EQ(back.payments[i].amount, original.payments[i].amount);
            EXPECT_EQ(back.payments[i].how, original.payments[i].how);
            EXPECT_EQ(back.payments[i].receipt, original.payments[i].receipt);
        }
        ASSERT_EQ(back.supplier_invoice.has_value(), original.supplier_invoice.has_value());
        if (back.supplier_invoice) {
            EXPECT_EQ(back.supplier_invoice->number, "INV;7:PAYMENT");
            EXPECT_EQ(back.supplier_invoice->date, "02-05-2027");
            EXPECT_EQ(back.supplier_invoice->net, 100000);
            EXPECT_EQ(back.supplier_invoice->vat, 20000);
            EXPECT_EQ(back.supplier_invoice->rate, 2000);
        }
        // An invoice job stays one: the how-paid text makes no payment job of it.
        EXPECT_EQ(back.payment, original.payment);
        EXPECT_EQ(back.invoice_lines.size(), original.invoice_lines.size());
    }
    // 25 pence is written as 0.25, and the receipt number closes the line.
    EXPECT_EQ(payment_line(job.payments[1]), "Paid: 20-04-2027; 0.25; cash; receipt 0044");
}

// A minimal job file with three bad lines: a day that does not exist, an amount in words and a
// supplier's line that cannot be read; a payment without its how-paid part is still accepted.
TEST(JobPayments, UnreadableLinesAreNamedAndLeftOut) {
    JobRecord job;
    ASSERT_TRUE(read_job_lines(
        {"Job Number:x", "Start of invoice data:", "EndOID:", "Paid: 31-02-2027; 10.00; card",
         "Paid: 01-03-2027; ten; card", "Paid: 02-03-2027; 10.00",
         "Supplier's invoice: A1; 01-03-2027; net 10.00; VAT 2.00",
         "Invoice notes: ", "Process data:", "EndOPD:"},
        job));
    // Only the payment without how-paid survives, with an empty how.
    ASSERT_EQ(job.payments.size(), 1u);
    EXPECT_EQ(job.payments[0].amount, 1000);
    EXPECT_EQ(job.payments[0].how, "");
    EXPECT_FALSE(job.supplier_invoice);
    // Findings come in file order, one for each refused line.
    ASSERT_EQ(job.findings.size(), 3u);
    EXPECT_NE(job.findings[0].find("31-02-2027"), std::string::npos);
    EXPECT_NE(job.findings[1].find("no amount"), std::string::npos);
    EXPECT_NE(job.findings[2].find("VAT"), std::string::npos);
    // A payment line where the invoice lines lack their end still ends them.
    ASSERT_TRUE(read_job_lines({"Job Number:y", "Start of invoice data:",
                                " itum: a each: 1 units: 1 alltotal: 1 vat:  fulltotal:  notes: ",
                                "Paid: 02-03-2027; 10.00; card", "Process data:", "EndOPD:"},
                               job));
    EXPECT_EQ(job.invoice_lines.size(), 1u);
    EXPECT_EQ(job.payments.size(), 1u);

    // payment_refusal returns empty text when the day and amount are acceptable; a pound byte and
    // a thousands comma are allowed in the amount.
    EXPECT_EQ(payment_refusal("15-03-2027",
                              "\xA3"
                              "1,500.00"),
              "");
    // A year-first day, a zero amount and a negative amount each give a reason.
    EXPECT_NE(payment_refusal("2027-03-15", "1500"), "");
    EXPECT_NE(payment_refusal("15-03-2027", "0"), "");
    EXPECT_NE(payment_refusal("15-03-2027", "-5"), "");
}

// The deposit on the zero-rated days, the balance on the tax point at 5 %: every figure worked
// by hand. Deposit 1,500.00 shared by worth on 15-03-2027 (6,250.70 at 0 %, 960.00 at 20 %):
// 199.70 to the charger (VAT 33.28, net 166.42), 1,300.30 to the rest. Left on 10-04-2027:
// 4,950.40 at 5 % (VAT 247.52) and 633.58 at 20 % (VAT 126.72).
TEST(InvoiceSettlement, ADepositBeforeTheRateChangeKeepsItsOwnRates) {
    JobRecord job = home_installation();
    job.supplied = "10-04-2027";
    job.payments = {{"15-03-2027", 150000, "bank transfer", ""}};
    // settle_invoice takes the tax point from the supply day; the payment before it becomes a
    // deposit whose parts take the rates of its own day, and the balance takes the rest at the
    // supply day's rates.
    const InvoiceSettlement s = settle_invoice(job, office().categories, 500, "12-04-2027");
    EXPECT_EQ(s.tax_point, "10-04-2027");
    ASSERT_EQ(s.deposits.size(), 1u);
    ASSERT_EQ(s.deposits[0].parts.size(), 2u);
    EXPECT_EQ(s.deposits[0].parts[0].rate, 0);
    EXPECT_EQ(s.deposits[0].parts[0].net, 130030);
    EXPECT_EQ(s.deposits[0].parts[0].vat, 0);
    EXPECT_EQ(s.deposits[0].parts[1].rate, 2000);
    EXPECT_EQ(s.deposits[0].parts[1].net, 16642);
    EXPECT_EQ(s.deposits[0].parts[1].vat, 3328);
    ASSERT_EQ(s.balance.size(), 2u);
    EXPECT_EQ(s.balance[0].rate, 500);
    EXPECT_EQ(s.balance[0].net, 495040);
    EXPECT_EQ(s.balance[0].vat, 24752);
    EXPECT_EQ(s.balance[1].rate, 2000);
    EXPECT_EQ(s.balance[1].net, 63358);
    EXPECT_EQ(s.balance[1].vat, 12672);
    // 4,950.40 + 247.52 + 633.58 + 126.72 = 5,958.22; adding the 1,500.00 deposit gives the
    // 7,458.22 job total, and with the deposit paid the whole balance is due.
    EXPECT_EQ(s.balance_gross, 595822);
    EXPECT_EQ(s.job_total, 745822);
    EXPECT_EQ(s.paid, 150000);
    EXPECT_EQ(s.due, 595822);
    // The whole supply at 10-04-2027's rates would have been 7,523.24: the deposit's 0 % saved
    // 5 % of 1,300.30.
    EXPECT_EQ(s.figures.amounts.gross, 752324);

    // In the records each part falls in its own quarter, to the penny. Printed as a draft, the
    // invoice is not yet a sale; issued, it is.
    job.first_printed = "12-04-2027";
    // A first print alone is no issue, so no sale is recorded.
    EXPECT_TRUE(records_of({job}, Q2_2027).sales.empty());
    job.issued = "12-04-2027";
    job.issued_number = "0042";
    // The deposit's two parts fall in the first quarter on the payment day: 130,030 + 16,642 =
    // 146,672 net.
    const VatRecords q1 = records_of({job}, Q1_2027);
    ASSERT_EQ(q1.sales.size(), 2u);
    EXPECT_EQ(q1.sales[0].type, DocumentType::Deposit);
    EXPECT_EQ(q1.sales[0].tax_point, "15-03-2027");
    EXPECT_EQ(q1.sales[0].party, "Mrs A Hughes");
    EXPECT_EQ(q1.totals.output_vat, 3328);
    EXPECT_EQ(q1.totals.net_sales, 146672);
    const VatRecords q2 = records_of({job}, Q2_2027);
    ASSERT_EQ(q2.sales.size(), 2u);
    EXPECT_EQ(q2.sales[0].type, DocumentType::Invoice);
    EXPECT_EQ(q2.sales[0].number, "0042");
    // The balance's VAT is 247.52 + 126.72, and its net is 4,950.40 + 633.58.
    EXPECT_EQ(q2.totals.output_vat, 37424);
    EXPECT_EQ(q2.totals.net_sales, 558398);
    // The four figures of both quarters add back to the job total, so nothing is lost or counted
    // twice across quarters.
    EXPECT_EQ(
        q1.totals.output_vat + q1.totals.net_sales + q2.totals.output_vat + q2.totals.net_sales,
        s.job_total);
}

// A payment made on the supply day itself is not a deposit; only earlier ones are.
TEST(InvoiceSettlement, OnlyPaymentsBeforeTheTaxPointAreDeposits) {
    JobRecord job = home_installation();
    job.supplied = "10-04-2027";
    job.carriage = " 35";
    job.discount = "10%";
    job.payments = {{"10-04-2027", 100000, "card", ""}, {"01-05-2027", 20000, "cash", ""}};
    const InvoiceSettlement s = settle_invoice(job, office().categories, 500, "12-04-2027");
    EXPECT_TRUE(s.deposits.empty());
    // Without deposits the invoice charges what the page charges, rate by rate.
    ASSERT_EQ(s.balance.size(), s.figures.by_rate.size());
    for (std::size_t i = 0; i < s.balance.size(); ++i) {
        EXPECT_EQ(s.balance[i].net, s.figures.by_rate[i].net);
        EXPECT_EQ(s.balance[i].vat, s.figures.by_rate[i].vat);
    }
    EXPECT_EQ(s.job_total, s.figures.amounts.gross);
    EXPECT_EQ(s.paid, 120000);
    // 1,200.00 was paid in all and is taken off the page's gross.
    EXPECT_EQ(s.due, s.figures.amounts.gross - 120000);

    // Not yet issued nor supplied: whatever was paid so far is a deposit, and the records hold
    // the deposits alone.
    job.supplied.reset();
    // With neither a supply day nor an issue day, every payment is a deposit.
    const InvoiceSettlement ahead = settle_invoice(job, office().categories, 500, "");
    EXPECT_EQ(ahead.deposits.size(), 2u);
    const VatRecords q2 = records_of({job}, Q2_2027);
    ASSERT_FALSE(q2.sales.empty());
    // Both payments fall in the second quarter and are the only sales there.
    for (const VatRecord& r : q2.sales) EXPECT_EQ(r.type, DocumentType::Deposit);
}

TEST(InvoiceSettlement, DepositsShareCarriageDiscountAndTwoDaysExactly) {
    // Two deposits, carriage and a discount: the documents together charge exactly the net of
    // the supply, and each deposit's gross is what was paid.
    JobRecord job = home_installation();
    job.supplied = "10-04-2027";
    job.carriage = " 49.99";
    job.discount = "15%";
    // Odd-penny amounts check that each deposit's parts, once rounded, still add to the payment.
    job.payments = {{"01-03-2027", 100001, "card", ""}, {"05-04-2027", 33333, "cheque", ""}};
    const InvoiceSettlement s = settle_invoice(job, office().categories, 500, "10-04-2027");
    ASSERT_EQ(s.deposits.size(), 2u);
    Pence net = 0;
    // Each deposit's parts must gross up to exactly the amount paid, while the nets of all
    // deposits and the balance must equal the supply's net.
    for (const DepositFigures& d : s.deposits) {
        Pence gross = 0;
        for (const RatePart& p : d.parts) {
            gross += p.gross();
            net += p.net;
        }
        EXPECT_EQ(gross, d.payment.amount);
    }
    for (const RatePart& p : s.balance) net += p.net;
    EXPECT_EQ(net, s.figures.amounts.net);
    // The second deposit is after 01-04-2027: its energy-saving share is at 5 %.
    EXPECT_EQ(s.deposits[1].parts[0].rate, 500);
}

// A job with no kept rate and not marked by line is counted once, at 17.5 %, on its first print
// day and under its job name; a job never printed is read but makes no sale.
TEST(VatRecords, OldJobsCountByTheirFirstPrintAtTheirOwnRate) {
    JobRecord old;
    old.job_name = "Smith0412";
    old.has_customer = true;
    old.customer_name = "J Smith";
    old.invoice_lines = {line("Panel", " 1000")};
    old.first_printed = "14-02-2027";  // no rate kept: charged 17.5 %
    JobRecord never_printed = old;
    never_printed.job_name = "Draft";
    never_printed.first_printed.reset();
    const VatRecords q1 = records_of({old, never_printed}, Q1_2027);
    ASSERT_EQ(q1.sales.size(), 1u);
    EXPECT_EQ(q1.sales[0].number, "Smith0412");
    EXPECT_EQ(q1.sales[0].tax_point, "14-02-2027");
    EXPECT_EQ(q1.sales[0].rate, 1750);
    EXPECT_EQ(q1.sales[0].net, 100000);
    EXPECT_EQ(q1.sales[0].vat, 17500);
    // jobs_read counts both jobs, the one without a sale too.
    EXPECT_EQ(q1.jobs_read, 2);
    EXPECT_TRUE(records_of({old}, Q2_2027).sales.empty());
}

// A credit note takes the supply day's rates (the charger at 20 % and the battery at 0 %) but
// falls in the quarter of its issue day, with every figure negative; its own payments are not
// counted.
TEST(VatRecords, ACreditNoteTakesBackAtTheInvoicesRatesWhenItIsIssued) {
    JobRecord credit;
    credit.job_name = "Hughes credit";
    credit.has_customer = true;
    credit.customer_name = "Mrs A Hughes";
    credit.vat_by_line_home = true;
    credit.supplied = "10-03-2027";  // the invoice's time of supply: the charger at 20 %
    credit.invoice_lines = {line("EV charger 7kW", " 800", "standard"),
                            line("Battery 5kWh wall", " 2195", "energy-saving")};
    credit.credit_for = "0042 of 12-03-2027";
    credit.issued = "20-05-2027";
    credit.issued_number = "0043";
    credit.payments = {{"01-03-2027", 1000, "card", ""}};  // not the credit note's to count
    // The supply and payment days lie in the first quarter, but the note is not recorded there.
    EXPECT_TRUE(records_of({credit}, Q1_2027).sales.empty());
    const VatRecords q2 = records_of({credit}, Q2_2027);
    ASSERT_EQ(q2.sales.size(), 2u);
    EXPECT_EQ(q2.sales[0].type, DocumentType::CreditNote);
    EXPECT_EQ(q2.sales[0].number, "0043");
    EXPECT_EQ(q2.sales[0].tax_point, "20-05-2027");
    // The battery's 2,195.00 taken back at 0 % carries no VAT.
    EXPECT_EQ(q2.sales[0].rate, 0);
    EXPECT_EQ(q2.sales[0].net, -219500);
    EXPECT_EQ(q2.sales[1].rate, 2000);
    EXPECT_EQ(q2.sales[1].net, -80000);
    EXPECT_EQ(q2.sales[1].vat, -16000);
    EXPECT_EQ(q2.sales[1].gross, -96000);
    EXPECT_EQ(q2.totals.output_vat, -16000);
}

// Payment jobs give purchases from their supplier's invoices, a sale with its own 20 % rate gives
// output VAT, and net_vat is output less input.
TEST(VatRecords, PurchasesAndTheReturnsTotals) {
    JobRecord bought;
    bought.payment = true;
    bought.invoice = false;
    bought.job_name = "Panels in";
    bought.has_customer = true;
    bought.customer_name = "SolarSupply Ltd";
    bought.supplier_invoice = SupplierInvoice{"SS-881", "02-05-2027", 100000, 20000, 2000};
    // VAT of 5.00 on 100.00 does not match its 20 % rate; it still counts but is noted.
    JobRecord odd = bought;
    odd.job_name = "Odd";
    odd.supplier_invoice = SupplierInvoice{"X-1", "03-05-2027", 10000, 500, 2000};
    JobRecord bare = bought;
    bare.job_name = "Old payment";
    bare.supplier_invoice.reset();
    // Without a supplier's invoice its rows make no purchase, and the job is noted.
    bare.invoice_lines = {line("Cable", " 20")};
    JobRecord sale;
    sale.job_name = "Sale";
    sale.vat_rate = 2000;
    sale.invoice_lines = {line("Panel", " 500")};
    sale.first_printed = "01-06-2027";
    const VatRecords q2 = records_of({bought, odd, bare, sale}, Q2_2027);
    ASSERT_EQ(q2.purchases.size(), 2u);
    EXPECT_EQ(q2.purchases[0].number, "SS-881");
    EXPECT_EQ(q2.purchases[0].party, "SolarSupply Ltd");
    EXPECT_EQ(q2.purchases[0].gross, 120000);
    EXPECT_EQ(q2.totals.input_vat, 20500);
    EXPECT_EQ(q2.totals.net_purchases, 110000);
    EXPECT_EQ(q2.totals.output_vat, 10000);
    EXPECT_EQ(q2.totals.net_sales, 50000);
    // 10,000 output less 20,500 input leaves -10,500.
    EXPECT_EQ(q2.totals.net_vat(), -10500);
    // The supplier's VAT that is not its rate of the net, and the payment without a supplier's
    // invoice, are named.
    ASSERT_EQ(q2.notes.size(), 2u);
    EXPECT_NE(q2.notes[0].find("Odd"), std::string::npos);
    EXPECT_NE(q2.notes[1].find("Old payment"), std::string::npos);
}

// quarter_of and quarter_before use calendar quarters, and the latter crosses back into the
// previous year.
TEST(VatRecords, Quarters) {
    EXPECT_EQ(quarter_of(20270515).from, 20270401);
    EXPECT_EQ(quarter_of(20270515).to, 20270630);
    EXPECT_EQ(quarter_of(20271231).from, 20271001);
    EXPECT_EQ(quarter_of(20271231).to, 20271231);
    EXPECT_EQ(quarter_before(20270210).from, 20261001);
    EXPECT_EQ(quarter_before(20270210).to, 20261231);
    EXPECT_EQ(quarter_before(20270930).to, 20270630);
    // day_text turns yyyymmdd into dd-mm-yyyy.
    EXPECT_EQ(day_text(20270315), "15-03-2027");
}

// The fields of a CSV text as RFC 4180 reads them.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    // A final CR LF leaves one empty row, which is dropped.
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

// After the header come two deposit rows (one per rate), the printed job's row and the purchase's
// row.
TEST(VatRecordsCsv, OneRowPerDocumentAndRateThatAddsUpToTheTotals) {
    JobRecord deposit = home_installation();
    // A comma, quotes and the pound byte must survive quoting, and the byte must come out as
    // UTF-8.
    deposit.customer_name = "O'Brien, \"Solar\" & Sons \xA3";
    deposit.payments = {{"15-03-2027", 150000, "card", ""}};
    JobRecord formula;
    // A leading = or @ must not be taken as a spreadsheet formula.
    formula.job_name = "=HYPERLINK(1)";
    formula.has_customer = true;
    formula.customer_name = "@evil";
    formula.vat_rate = 500;
    // A negative line: VAT on -10.01 at 5 % is -0.5005, written -0.50.
    formula.invoice_lines = {line("Refund", " -10.01")};
    formula.first_printed = "31-03-2027";
    JobRecord bought;
    bought.payment = true;
    bought.invoice = false;
    bought.supplier_invoice = SupplierInvoice{"A,1", "01-01-2027", 12345, 2469, 2000};
    const VatRecords q1 = records_of({deposit, formula, bought}, Q1_2027);
    const std::string text = vat_records_csv(q1);
    // The text begins with the UTF-8 byte order mark, which is taken off before parsing.
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    const auto rows = csv_rows(text.substr(3));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Type", "Number", "Tax point", "Customer or supplier",
                                        "Net", "Rate", "VAT", "Gross"}));
    for (const auto& r : rows) EXPECT_EQ(r.size(), 8u);
    EXPECT_EQ(rows[1][0], "Deposit");
    // Days are written year first in the file.
    EXPECT_EQ(rows[1][2], "2027-03-15");
    EXPECT_EQ(rows[1][3], "O'Brien, \"Solar\" & Sons \xC2\xA3");  // UTF-8 pound sign
    EXPECT_EQ(rows[1][4], "1300.30");
    // The leading apostrophe keeps the cell as text.
    EXPECT_EQ(rows[3][1], "'=HYPERLINK(1)");
    EXPECT_EQ(rows[3][3], "'@evil");
    EXPECT_EQ(rows[3][4], "-10.01");
    EXPECT_EQ(rows[3][5], "5");
    EXPECT_EQ(rows[3][6], "-0.50");
    EXPECT_EQ(rows[4][0], "Purchase");
    EXPECT_EQ(rows[4][1], "A,1");
    // 123.45 net plus 24.69 VAT gives 148.14.
    EXPECT_EQ(rows[4][7], "148.14");
    // The rows add up to the window's totals, to the penny.
    Pence output = 0, input = 0, sales = 0, purchases = 0;
    // Purchase rows add to input VAT and net purchases, every other row to output VAT and net
    // sales.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Pence net = read_stored_amount(rows[i][4]);
        const Pence vat = read_stored_amount(rows[i][6]);
        EXPECT_EQ(read_stored_amount(rows[i][7]), net + vat);
        (rows[i][0] == "Purchase" ? input : output) += vat;
        (rows[i][0] == "Purchase" ? purchases : sales) += net;
    }
    EXPECT_EQ(output, q1.totals.output_vat);
    EXPECT_EQ(input, q1.totals.input_vat);
    EXPECT_EQ(sales, q1.totals.net_sales);
    EXPECT_EQ(purchases, q1.totals.net_purchases);
}

// Runs in a scratch folder reached through dir_, path, put and bytes_of.
class FolderRecordsTest : public ScratchFolderTest {};

TEST_F(FolderRecordsTest, EveryFileIsReadAsSavedNamedWhenDamagedAndLeftAsItWas) {
    JobRecord old;
    old.job_name = "Smith";
    old.invoice_lines = {line("Panel", " 1000")};
    old.first_printed = "14-02-2027";
    // Smith.job is a good job; Broken.job holds bytes that are no job, Empty.job nothing, and
    // Cut.job a job missing its last three lines; the lock file and notes.txt are not .job files.
    ASSERT_EQ(write_record_file(path("Smith.job"), job_file_lines(old)), WriteResult::Written);
    put("Broken.job", "\x01\x02 not a job at all\r\n");
    put("Empty.job", "");
    // Cut short by a disk that filled up: read for what it holds, and named.
    std::vector<std::string> lines = job_file_lines(old);
    lines.resize(lines.size() - 3);
    ASSERT_EQ(write_record_file(path("Cut.job"), lines), WriteResult::Written);
    put("Smith.job.lock", "someone else's desktop\r\n");
    put("notes.txt", "Job Number:x\r\n");
    const std::string before = bytes_of("Smith.job");

    std::vector<std::pair<int, int>> told;
    // The callback gets the files done and the files in all, and returns whether to go on.
    const FolderRecords r = read_folder_records(dir_, Q1_2027, office(), [&](int done, int all) {
        told.emplace_back(done, all);
        return true;
    });
    EXPECT_FALSE(r.stopped);
    // Smith and Cut are read; Broken and Empty are named as unreadable instead.
    EXPECT_EQ(r.records.jobs_read, 2);
    ASSERT_EQ(r.records.unreadable.size(), 2u);
    EXPECT_EQ(r.records.unreadable[0], "Broken.job: the file is not a job file");
    EXPECT_EQ(r.records.unreadable[1], "Empty.job: the file is empty");
    ASSERT_EQ(r.records.sales.size(), 2u);  // Cut and Smith, both first printed in February
    EXPECT_EQ(r.records.sales[0].number, "Cut");
    bool cut_named = false;
    for (const std::string& note : r.records.notes)
        cut_named = cut_named || note.starts_with("Cut: the file ends before its last line");
    EXPECT_TRUE(cut_named);
    ASSERT_FALSE(told.empty());
    // Only the four .job files are counted, so the lock and text files are passed over.
    EXPECT_EQ(told.back(), std::make_pair(4, 4));
    // Reading leaves the file's bytes as they were.
    EXPECT_EQ(bytes_of("Smith.job"), before);

    // A folder that cannot be listed gives no records and says why, never an empty quarter.
    const FolderRecords gone = read_folder_records(dir_ + "/no such folder", Q1_2027, office());
    // A missing folder is flagged and given a reason, so it cannot be taken for a quarter without
    // sales.
    EXPECT_TRUE(gone.folder_unread);
    ASSERT_EQ(gone.records.unreadable.size(), 1u);
    EXPECT_TRUE(gone.records.unreadable[0].starts_with("the folder "));

    // Stopped half way: the records say so.
    const FolderRecords stopped =
        read_folder_records(dir_, Q1_2027, office(), [](int done, int) { return done < 2; });
    // The callback refuses once two files are done, so exactly two are read or named before it
    // stops.
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.records.jobs_read + static_cast<int>(stopped.records.unreadable.size()), 2);
}

TEST_F(FolderRecordsTest, ReceiptsTakeTheInvoicesNumbersAndAreNeverNumberedTwice) {
    // Invoice numbers come from the number file, and kept pages go under the archive folder.
    const InvoiceNumberFiles files{path("InvoiceNumbers.txt"), dir_ + "/archive/"};
    std::string why;
    // Takes a receipt number and writes its page through the callback at the path
    // archived_receipt_in_archive gives; the page holds the text and the number.
    auto receipt = [&](const std::string& text) {
        return take_document_number(
            files, [](long n) { return archived_receipt_in_archive(n); },
            [&](const std::string& number, const std::string& at) {
                // The path is full, so the folder part and its slash are taken off for put.
                put(at.substr(dir_.size() + 1), text + " " + number);
                return true;
            },
            why);
    };
    // The first receipt takes 1, and its page lands in the folder for 0 to 99.
    EXPECT_EQ(receipt("deposit"), 1);
    EXPECT_EQ(bytes_of("archive/0000-0099/Receipt 0001.htm"), "deposit 0001");
    // An invoice after it takes the next number; a receipt kept without the number file
    // written keeps its number from being given again.
    EXPECT_EQ(take_invoice_number(
                  files, false, [](auto&, auto&) { return true; }, why),
              2);
    put("archive/0000-0099/Receipt 0003.htm", "kept");
    EXPECT_EQ(receipt("second"), 4);

    // The receipt's page: each rate's net and VAT, and what was received.
    JobRecord job = home_installation();
    job.payments = {{"15-03-2027", 150000, "bank transfer", ""}};
    // With no supply or issue day, the payment is a deposit.
    const InvoiceSettlement s = settle_invoice(job, office().categories, 500, "");
    ReceiptValues v;
    v.number = "0001";
    v.customer_name = "Mrs <A> Hughes";
    v.deposit = s.deposits.at(0);
    std::string page;
    for (const std::string& l : deposit_receipt_lines(v)) page += l + "\n";
    // The customer's name is escaped for the page.
    EXPECT_NE(page.find("Received from: Mrs &lt;A&gt; Hughes"), std::string::npos);
    // The deposit's VAT is the charger's 33.28 share.
    EXPECT_NE(page.find("Total VAT \xA3</p></td><td width='30%'><p class='style2'> 33.28</p>"),
              std::string::npos);
}

}  // namespace
}  // namespace jobs
