// The job file as texts: the lines written for a job and the job read back from lines.
#include "job_format.h"

#include <gtest/gtest.h>

#include "record_file.h"

namespace jobs {
namespace {

// Number cells are written with a leading blank, as the program writes amounts, and one survey
// field holds a line break.
JobRecord known_job() {
    JobRecord job;
    job.job_name = "Smith roof";
    job.date = "09-12-2026";
    job.time = "13:05:09";
    job.has_customer = true;
    job.customer_name = "Jo Smith";
    job.installation_locked = true;
    job.invoice_lines = {{"Panel 100W", " 120", " 4", " 480", "south side", "", ""},
                         {"Inverter", " 350", " 1", " 350", "", "", ""}};
    job.invoice_notes = "Paid on delivery";
    job.has_installation = true;
    job.survey = {
        "Grid tied",          "4",     "24", "S", "35", "6mtr", "tile", "bad", "Ace", "open",
        "Scaffold\r\nneeded", "Survey"};
    job.done_steps = {"Survey", "Quote sent"};
    return job;
}

TEST(JobFormat, WithoutCustomerOrInstallationAndAsAPayment) {
    JobRecord job;
    job.job_name = "Stock";
    job.date = "01-01-2027";
    job.time = "00:00:00";
    job.payment = true;
    job.invoice = false;
    job.done_steps = {"not written without the survey"};
    // With no survey, no done steps are written, so "Process data:" is followed directly by its
    // end line.
    std::vector<std::string> expected = {"Job Number:Stock",
                                         "Date: 01-01-2027 Time: 00:00:00",
                                         "Job type, money out payment or money in invoice: PAYMENT",
                                         "Customer: NA:",
                                         "Instalation: na",
                                         "Start of invoice data:",
                                         "EndOID:",
                                         "Invoice notes: ",
                                         "Process data:",
                                         "EndOPD:"};
    EXPECT_EQ(job_file_lines(job), expected);
}

TEST(JobFormat, ReadsBackWhatWasWrittenInTheSavedOrder) {
    JobRecord read;
    ASSERT_TRUE(read_job_lines(job_file_lines(known_job()), read));
    JobRecord job = known_job();
    EXPECT_EQ(read.job_name, job.job_name);
    EXPECT_FALSE(read.payment);
    EXPECT_TRUE(read.has_customer);
    EXPECT_EQ(read.customer_name, "Jo Smith");
    ASSERT_EQ(read.invoice_lines.size(), 2u);
    EXPECT_EQ(read.invoice_lines[0],
              (InvoiceCells{"Panel 100W", "120", "4", "480", "south side", "", ""}));
    EXPECT_EQ(read.invoice_lines[1][0], "Inverter");
    EXPECT_EQ(read.invoice_notes, "Paid on delivery");
    EXPECT_TRUE(read.has_invoice_notes);
    EXPECT_TRUE(read.has_installation);
    // The survey field with a line break comes back equal.
    EXPECT_EQ(read.survey, job.survey);
    EXPECT_EQ(read.done_steps, job.done_steps);
}

TEST(JobFormat, KindAndCustomerComeFromTheirOwnLinesOnly) {
    JobRecord job = known_job();
    job.invoice_lines = {{"PAYMENT terminal", "1", "1", "1", "Customer: NA:", "", ""}};
    job.customer_name = "Anna: NA: Ltd";
    job.invoice_notes = "PAYMENT due";
    JobRecord read;
    ASSERT_TRUE(read_job_lines(job_file_lines(job), read));
    // "PAYMENT" and "NA:" inside an item, a cell or the notes decide nothing: the job's kind comes
    // only from its kind line, and having a customer only from the customer line.
    EXPECT_FALSE(read.payment);
    EXPECT_TRUE(read.has_customer);
    EXPECT_EQ(read.customer_name, "Anna: NA: Ltd");
    EXPECT_EQ(read.invoice_lines[0][0], "PAYMENT terminal");

    job.payment = true;
    job.invoice = false;
    job.has_customer = false;
    ASSERT_TRUE(read_job_lines(job_file_lines(job), read));
    EXPECT_TRUE(read.payment);
    EXPECT_FALSE(read.has_customer);
    // Without a customer, the name reads empty even though the job still held one when it was
    // written.
    EXPECT_EQ(read.customer_name, "");
}

TEST(JobFormat, OlderAndDamagedFilesReadAsFarAsTheyGo) {
    JobRecord read;
    // Cells with the blank the earlier reader left, a line cut short, no "EndOID:" before the
    // notes, a survey line without its start line, nothing after.
    ASSERT_TRUE(
        read_job_lines({"Job Number:old", "Customer: Bo", "Start of invoice data:",
                        " itum: A  each: 1  units: 2  alltotal: 2  vat: x  fulltotal:  "
                        "notes: ",
                        "itum: B each: 3", "", "Invoice notes: n", "data code: 104 value: 40"},
                       read));
    // The cut line is no row of 0: it is left out, and both faults are named.
    ASSERT_EQ(read.invoice_lines.size(), 1u);
    // The doubled blanks the earlier reader left around cells are trimmed away.
    EXPECT_EQ(read.invoice_lines[0], (InvoiceCells{"A", "1", "2", "2", "x", "", ""}));
    // The blank line is passed over; the block is judged to end at "Invoice notes: n", the file's
    // seventh line counted from 1.
    EXPECT_EQ(read.findings,
              (std::vector<std::string>{
                  "line 5 is not a whole invoice line and was left out: \"itum: B each: 3\"",
                  "the end of the invoice lines (\"EndOID:\") is missing before line 7"}));
    EXPECT_EQ(read.invoice_notes, "n");
    EXPECT_TRUE(read.has_installation);
    // A survey line is placed by its code even without its start line: code 104 goes to field 4,
    // and code 100 would go to field 0.
    EXPECT_EQ(read.survey[4], "40");
    EXPECT_EQ(read.survey[0], "");

    // Survey lines go by their codes; unknown codes and their further lines are skipped.
    ASSERT_TRUE(
        read_job_lines({"Job Number:x", "Instalation data start:", "data code: 111 value: Fit",
                        "data code: 999 value: ?", "junk", "data code: 100 value: Grid", "IDEnd:"},
                       read));
    EXPECT_EQ(read.survey[11], "Fit");
    EXPECT_EQ(read.survey[0], "Grid");
    EXPECT_FALSE(read.has_customer);  // no customer line at all: no customer to look for

    // An empty file and one whose first line is not a job number line are both refused.
    EXPECT_FALSE(read_job_lines({}, read));
    EXPECT_FALSE(read_job_lines({"\x7f"
                                 "ELF garbage",
                                 "Customer: x"},
                                read));
    // A bare job number line is enough, and it gives no rows and no invoice notes.
    ASSERT_TRUE(read_job_lines({"Job Number:"}, read));
    EXPECT_TRUE(read.invoice_lines.empty());
    EXPECT_FALSE(read.has_invoice_notes);
}

TEST(JobFormat, LongCellsAndNotesAreReadWholeAndNamed) {
    JobRecord job = known_job();
    job.invoice_lines.push_back(
        {std::string(300, 'i'), "1", "1", "1", std::string(400, 'n'), "", ""});
    job.invoice_notes = std::string(300, 'v');
    std::vector<std::string> lines = job_file_lines(job);
    // lines[8] is the third invoice row: the five header lines and the start line come first.
    EXPECT_GT(lines[8].size(), 700u);  // the line is written whole
    JobRecord read;
    ASSERT_TRUE(read_job_lines(lines, read));
    EXPECT_EQ(read.invoice_lines[2][0], std::string(300, 'i'));
    EXPECT_EQ(read.invoice_lines[2][4], std::string(400, 'n'));
    EXPECT_EQ(read.invoice_notes, std::string(300, 'v'));
    // Long texts are listed in the order item, row notes, invoice notes, and are kept apart from
    // findings.
    EXPECT_EQ(read.long_texts,
              (std::vector<std::string>{"the item of invoice line 3 (300 characters)",
                                        "the notes of invoice line 3 (400 characters)",
                                        "the invoice notes (300 characters)"}));
    EXPECT_TRUE(read.findings.empty());
    // The list is rebuilt on each read, so reading an ordinary job into the same record leaves it
    // empty.
    ASSERT_TRUE(read_job_lines(job_file_lines(known_job()), read));
    EXPECT_TRUE(read.long_texts.empty());
}

TEST(JobFormat, ValuesWithLineBreaksCannotBreakTheFile) {
    JobRecord job = known_job();
    job.invoice_lines = {{"two\r\nlines", "1", "1", "1", "EndOID:", "", ""}};
    job.invoice_notes = "a\nb";
    JobRecord read;
    ASSERT_TRUE(read_job_lines(job_file_lines(job), read));
    ASSERT_EQ(read.invoice_lines.size(), 1u);
    // Each line break character becomes one blank, so CR LF gives two and LF alone gives one.
    EXPECT_EQ(read.invoice_lines[0][0], "two  lines");
    // "EndOID:" written inside a cell does not end the block, because only a whole line equal to
    // it does.
    EXPECT_EQ(read.invoice_lines[0][4], "EndOID:");
    EXPECT_EQ(read.invoice_notes, "a b");
    EXPECT_EQ(read.done_steps, job.done_steps);
}

}  // namespace
}  // namespace jobs
