// What a job file holds that cannot be taken as it stands: other character sets, bytes that are
// no letters, amounts that are not price times quantity.
#include "job_findings.h"

#include <gtest/gtest.h>

namespace jobs {
namespace {

std::vector<std::string> job_file(const std::vector<std::string>& invoice_lines,
                                  const std::string& customer = "Ann Example",
                                  const std::string& kind = "INVOICE") {
    std::vector<std::string> lines = {"Job Number:inv0042",
                                      "Job type, money out payment or money in invoice: " + kind,
                                      "Customer: " + customer, "Start of invoice data:"};
    lines.insert(lines.end(), invoice_lines.begin(), invoice_lines.end());
    lines.push_back("EndOID:");
    return lines;
}

std::string line(const std::string& item, const std::string& each, const std::string& units,
                 const std::string& all) {
    return " itum: " + item + " each: " + each + " units: " + units + " alltotal: " + all +
           " vat:  fulltotal:  notes: ";
}

TEST(JobFindings, TextInOtherCharacterSetsIsReadAsItsLettersAndSaid) {
    JobRecord job;
    ASSERT_TRUE(read_job_lines(
        job_file({line("Panel \x01\x81", "75", "1", "75")}, "Caf\xC3\xA9 Owner"), job));
    EXPECT_EQ(job.customer_name, "Caf\xE9 Owner");
    EXPECT_EQ(job.invoice_lines[0][0], "Panel ??");
    ASSERT_EQ(job.findings.size(), 2u);
    EXPECT_EQ(job.findings[0],
              "line 3 of the file are UTF-8 text, not the office's Windows-1252; their letters "
              "are read as UTF-8");
    EXPECT_EQ(job.findings[1],
              "line 5 of the file hold bytes that are no Windows-1252 letters; they show as \"?\"");
    // The office's own letters are not taken for anything else.
    ASSERT_TRUE(read_job_lines({"Job Number:x",
                                "Customer: Caf\xE9 \xA3"
                                "5 \x80"},
                               job));
    EXPECT_EQ(job.customer_name,
              "Caf\xE9 \xA3"
              "5 \x80");
    EXPECT_TRUE(job.findings.empty());
}

TEST(JobFindings, AnAmountThatIsNotPriceTimesQuantityIsChargedAsTheProduct) {
    JobRecord job;
    ASSERT_TRUE(read_job_lines(
        job_file(
            {line("Mounting kit", "75.00", "2", "175"), line("Old rounding", "0.125", "1", "0.12"),
             line("Survey visit", "NO PRICE", "1", "40"), line("Cut amount", "12.50", "2", "")}),
        job));
    ASSERT_EQ(job.invoice_lines.size(), 4u);
    EXPECT_EQ(job.invoice_lines[0][3], " 150");
    EXPECT_EQ(job.invoice_lines[1][3], "0.12");  // a penny the old arithmetic lost stays
    EXPECT_EQ(job.invoice_lines[2][3], "40");    // no price to check it by
    EXPECT_EQ(job.invoice_lines[3][3], " 25");
    EXPECT_EQ(job.findings,
              (std::vector<std::string>{
                  "the invoice line \"Mounting kit\" says 175 for 2 at 75.00, which make 150; it "
                  "is charged 150",
                  "the invoice line \"Cut amount\" has no amount for 2 at 12.50, which make 25; "
                  "it is charged 25"}));
    // A payment's amount is typed, whatever its price and quantity say: it stands.
    ASSERT_TRUE(
        read_job_lines(job_file({line("Fixing bolts", "150", "1", "25")}, "NA:", "PAYMENT"), job));
    EXPECT_EQ(job.invoice_lines[0][3], "25");
    EXPECT_TRUE(job.findings.empty());
}

}  // namespace
}  // namespace jobs
