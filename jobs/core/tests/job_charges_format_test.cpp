// The carriage, discount, VAT rate and first-print lines of a job file: read back by this
// program, and passed over by a
// reader of the format as it was before they were written, which finds its marks anywhere in a
// line, reads every line between "invoice data:" and "EndOID:" as an invoice line, the twelve
// lines after "Instalation data start:" as survey fields, and every later line as a done step.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "job_format.h"

namespace jobs {
namespace {

// What the earlier reader makes of a job file, in the terms it works in.
struct EarlierReading {
    bool payment = false;
    // Starts true: only a "Customer:" line that also holds "NA:" clears it, so a file with no
    // customer line reads as having one.
    bool has_customer = true;
    std::string customer_line;
    bool installation = false;
    std::string invoice_notes;
    std::array<std::string, 12> survey;
    std::vector<std::string> later_lines;  // compared with the to-do steps
    // Seven cells per row, in label order: item, each, units, alltotal, vat, fulltotal, notes.
    std::vector<std::array<std::string, 7>> invoice_rows;
    // The defaulted comparison covers every field, so two whole readings are compared in one
    // check.
    bool operator==(const EarlierReading&) const = default;
};

// Finds the mark anywhere in the line, as the earlier reader does, so any new line holding one of
// its marks would change what it reads.
bool holds(const std::string& line, const std::string& mark) {
    return line.find(mark) != std::string::npos;
}

std::string from(const std::string& line, std::size_t position, std::size_t count) {
    // Positions are 1-based; position 0 wraps to the largest size_t when 1 is taken off, so a
    // missing label gives an empty cell. Example: position 16 in "Invoice notes: Paid on delivery"
    // starts at "Paid".
    return position - 1 < line.size() ? line.substr(position - 1, count) : std::string();
}

// Each label's 1-based position comes from find plus one, so a missing label (npos) becomes 0.
// Each width is the label's length plus its blank: "itum:" is 5 characters, so the item starts 6
// after its position. The cell runs up to the next label, taking the blank before that label.
std::array<std::string, 7> earlier_invoice_row(const std::string& line) {
    const char* labels[] = {
        "itum:", "each:", "units:", "alltotal:", "vat:", "fulltotal:", "notes:"};
    std::array<std::size_t, 7> at{};
    for (int k = 0; k < 7; ++k) at[k] = line.find(labels[k]) + 1;  // 0 when missing
    std::array<std::string, 7> cells;
    const std::size_t widths[] = {6, 6, 7, 10, 5, 11};
    for (int k = 0; k < 6; ++k)
        cells[k] = from(line, at[k] + widths[k], at[k + 1] - at[k] - widths[k]);
    cells[6] = line.size() > at[6] + 5 ? line.substr(at[6] + 5) : "";
    return cells;
}

// Three passes. The first starts after the job number line and sets flags wherever a mark appears;
// a later "Customer:" line overwrites an earlier one. The second finds the exact start line of the
// survey and takes the next twelve lines. The third collects rows from every invoice block.
EarlierReading read_as_before(const std::vector<std::string>& lines) {
    EarlierReading r;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (holds(line, "PAYMENT")) r.payment = true;
        if (holds(line, "Customer:")) {
            r.customer_line = line;
            if (holds(line, "NA:")) r.has_customer = false;
        }
        if (holds(line, "data code:")) r.installation = true;
        if (holds(line, "Invoice notes:")) r.invoice_notes = from(line, 16, std::string::npos);
    }
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "Instalation data start:") ++i;
    for (int field = 0; field < 12; ++field) {
        ++i;
        // Position 23 is the first character after "data code: 100 value: ", whose 22 characters
        // hold a three-digit code. Past the end of the file a field reads empty.
        r.survey[field] = i < lines.size() ? from(lines[i], 23, std::string::npos) : "";
    }
    // With no survey start line, i is already past the end, so nothing is taken as a later line.
    for (++i; i < lines.size(); ++i) r.later_lines.push_back(lines[i]);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Any line holding "invoice data:", such as "Start of invoice data:", opens a block.
        // Without an exact "EndOID:" line, every following line is read as a row; this is why the
        // new lines must come after the end line.
        if (!holds(lines[k], "invoice data:")) continue;
        while (++k < lines.size() && lines[k] != "EndOID:")
            r.invoice_rows.push_back(earlier_invoice_row(lines[k]));
    }
    return r;
}

// An invoice with a customer, two lines, notes, a survey and two steps done, as a file holds it.
JobRecord priced_job() {
    // The job is built by reading these lines, so it holds what a real file gives. The second row
    // has a byte before its price, and the first row has text in its vat cell.
    const std::vector<std::string> file = {
        "Job Number:inv0101",
        "Date: 09-12-2026 Time: 13:05:09",
        "Job type, money out payment or money in invoice: INVOICE",
        "Customer: Jo Smith",
        "Instalation: na",
        "Start of invoice data:",
        " itum: Battery 100Ah each: 89.50 units: 30 alltotal: 2685 vat: garage wall fulltotal:  "
        "notes: ",
        " itum: Mounting kit each: \xA3"
        "45 units: 2 alltotal: 90 vat:  fulltotal:  notes: ",
        "EndOID:",
        "Invoice notes: Paid on delivery",
        "Instalation data start:",
        "data code: 100 value: Grid tied",
        "data code: 101 value: 4",
        "data code: 102 value: 24",
        "data code: 103 value: S",
        "data code: 104 value: 35",
        "data code: 105 value: 6mtr",
        "data code: 106 value: tile",
        "data code: 107 value: bad",
        "data code: 108 value: Ace",
        "data code: 109 value: open",
        "data code: 110 value: Scaffold",
        "data code: 111 value: Survey",
        "IDEnd:",
        "Process data:",
        "Survey",
        "Quote sent",
        "EndOPD:"};
    JobRecord job;
    EXPECT_TRUE(read_job_lines(file, job));
    job.date = "09-12-2026";
    job.time = "13:05:09";
    return job;
}

std::vector<std::string> without(std::vector<std::string> lines, const std::string& prefix) {
    // rfind from position 0 tests whether a line starts with the prefix, so only lines beginning
    // with it are dropped.
    std::erase_if(lines, [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return lines;
}

TEST(JobCharges, WrittenAfterTheInvoiceBlock) {
    JobRecord job = priced_job();
    job.carriage = " 12.50";
    job.discount = "15%";
    job.vat_rate = 1750;
    job.first_printed = "14-10-2026";
    std::vector<std::string> lines = job_file_lines(job);
    // The four new lines sit directly after the invoice block's end and before the invoice notes,
    // in the order carriage, discount, VAT rate, first printed.
    auto end = std::find(lines.begin(), lines.end(), "EndOID:");
    ASSERT_NE(end, lines.end());
    // The amount text's own leading blank is the separator after the colon.
    EXPECT_EQ(*(end + 1), "Carrage: 12.50");
    EXPECT_EQ(*(end + 2), "Discount: 15%");
    // The rate is held in hundredths of a percent: 1750 is written as 17.50.
    EXPECT_EQ(*(end + 3), "VAT rate: 17.50");
    EXPECT_EQ(*(end + 4), "First printed: 14-10-2026");
    EXPECT_EQ(*(end + 5), "Invoice notes: Paid on delivery");
}

TEST(JobCharges, AnEarlierReaderPassesOverThem) {
    const std::vector<std::string> marks = {
        "PAYMENT",       "Customer:",      "NA:",
        "data code:",    "Invoice notes:", "Instalation data start:",
        "invoice data:", "EndOID:",        "itum:",
        "each:",         "units:",         "alltotal:",
        "vat:",          "fulltotal:",     "notes:"};
    const std::vector<std::string> new_lines = {
        "Carrage:", "Discount:", "VAT rate:", "First printed:"};
    // Twelve files in all, four carriages by three discounts, reaching the largest amount and a
    // credit.
    for (const char* carriage : {" 0", " 12.50", " -5", " 99999999.99"})
        for (const char* discount : {"0%", "10%", "15%"}) {
            JobRecord job = priced_job();
            job.carriage = carriage;
            job.discount = discount;
            // A VAT rate of 0 goes with the zero carriage; every other file is charged 2000, that
            // is 20%.
            job.vat_rate = std::string(carriage) == " 0" ? 0 : 2000;
            job.first_printed = "29-02-2028";
            std::vector<std::string> lines = job_file_lines(job);
            std::vector<std::string> earlier = lines;
            // Each pass drops one kind of new line from the copy and checks that every line of
            // that kind in the written file holds none of the earlier reader's marks.
            for (const std::string& start : new_lines) {
                earlier = without(earlier, start);
                for (const std::string& line : lines) {
                    if (line.rfind(start, 0) != 0) continue;
                    for (const std::string& mark : marks) EXPECT_FALSE(holds(line, mark)) << line;
                }
            }
            // Exactly four lines are dropped, so each kind is written once.
            ASSERT_EQ(earlier.size() + 4, lines.size());
            EarlierReading r = read_as_before(lines);
            // The earlier reader must see the same thing whether or not the new lines are present.
            EXPECT_EQ(r, read_as_before(earlier));
            EXPECT_EQ(r.customer_line, "Customer: Jo Smith");
            EXPECT_EQ(r.invoice_notes, "Paid on delivery");
            EXPECT_EQ(r.survey[0], "Grid tied");
            EXPECT_EQ(r.survey[11], "Survey");
            EXPECT_EQ(r.later_lines, (std::vector<std::string>{"IDEnd:", "Process data:", "Survey",
                                                               "Quote sent", "EndOPD:"}));
            ASSERT_EQ(r.invoice_rows.size(), 2u);
            // The trailing blank comes from the cell running up to the next label.
            EXPECT_EQ(r.invoice_rows[0][0], "Battery 100Ah ");
            EXPECT_EQ(r.invoice_rows[0][3], "2685 ");
            EXPECT_EQ(r.invoice_rows[0][4], "garage wall ");
        }
}

TEST(JobCharges, ReadBackAndAbsentFromOlderFiles) {
    JobRecord job = priced_job();
    job.carriage = " 12.50";
    job.discount = "10%";
    JobRecord read;
    // The same record is reused for every read below, so each read must reset these fields rather
    // than keep values from the read before.
    ASSERT_TRUE(read_job_lines(job_file_lines(job), read));
    EXPECT_EQ(read.carriage, " 12.50");
    EXPECT_EQ(read.discount, "10%");
    EXPECT_EQ(read.invoice_lines.size(), 2u);
    EXPECT_EQ(read.invoice_notes, "Paid on delivery");

    // A job without these charges writes none of their lines, and reading that file leaves all
    // four fields absent.
    ASSERT_TRUE(read_job_lines(job_file_lines(priced_job()), read));
    EXPECT_FALSE(read.carriage.has_value());
    EXPECT_FALSE(read.discount.has_value());
    EXPECT_FALSE(read.vat_rate.has_value());
    EXPECT_FALSE(read.first_printed.has_value());

    job.vat_rate = 0;
    job.first_printed = "01-03-2027";
    ASSERT_TRUE(read_job_lines(job_file_lines(job), read));
    // A rate of 0 is read as present and zero, not as absent.
    EXPECT_EQ(read.vat_rate, 0);
    EXPECT_EQ(read.first_printed, "01-03-2027");
    EXPECT_TRUE(read.findings.empty());

    // Edited by hand: what is not one of the offered rates is no discount, and the carriage is
    // read as the cells are.
    ASSERT_TRUE(read_job_lines({"Job Number:x", "Start of invoice data:", "EndOID:",
                                "Carrage:\xA3"
                                "1,250",
                                "Discount: 20%"},
                               read));
    // The carriage is read as a typed cell: the byte before the digits and the thousands comma are
    // accepted, and no blank is needed after the colon.
    EXPECT_EQ(read.carriage, " 1250");
    // 20% is not one of the offered rates, so it becomes "0%" without a finding.
    EXPECT_EQ(read.discount, "0%");
    EXPECT_TRUE(read.findings.empty());
    // What is no amount, rate or date is read as it always was, and said.
    ASSERT_TRUE(read_job_lines({"Job Number:x", "Carrage: 7.5 pounds", "Discount:15%",
                                "VAT rate: twenty", "First printed: 31-04-2026"},
                               read));
    // "7.5 pounds" is read up to its first character that is not part of a number, giving 7.50,
    // and a finding says so. "Discount:15%" with no blank is still read as 15%.
    EXPECT_EQ(read.carriage, " 7.50");
    EXPECT_EQ(read.discount, "15%");
    EXPECT_FALSE(read.vat_rate.has_value());
    EXPECT_FALSE(read.first_printed.has_value());
    EXPECT_EQ(read.findings,
              (std::vector<std::string>{
                  "the carriage \"7.5 pounds\" is not an amount; it is read as 7.50",
                  "the VAT rate \"twenty\" is not a rate; the invoice is charged 17.5%",
                  "the day of first printing \"31-04-2026\" is not a date; the next print is "
                  "dated that day"}));
}

// Without its end line, the invoice block still ends where the lines after it begin: they are
// never taken for invoice lines.
TEST(JobCharges, AMissingEndLineMakesNoInvoiceRowsOfThem) {
    // With no end line, the invoice block stops at the carriage line, so only the single item line
    // becomes a row.
    JobRecord read;
    ASSERT_TRUE(
        read_job_lines({"Job Number:x", "Start of invoice data:",
                        " itum: Panel each: 75 units: 2 alltotal: 150 vat:  fulltotal:  "
                        "notes: ",
                        "Carrage: 20", "Discount: 10%", "VAT rate: 20", "Invoice notes: thanks"},
                       read));
    ASSERT_EQ(read.invoice_lines.size(), 1u);
    EXPECT_EQ(read.carriage, " 20");
    EXPECT_EQ(read.discount, "10%");
    // "20" is read as a whole percent and held as 2000.
    EXPECT_EQ(read.vat_rate, 2000);
    EXPECT_EQ(read.invoice_notes, "thanks");
    // The line named is the carriage line, counted from 1.
    EXPECT_EQ(read.findings, (std::vector<std::string>{"the end of the invoice lines "
                                                       "(\"EndOID:\") is missing before line 4"}));
}

}  // namespace
}  // namespace jobs
