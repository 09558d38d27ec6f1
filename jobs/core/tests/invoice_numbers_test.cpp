// The office's invoice numbers taken by desktops at the same moment: every number once, in
// sequence, each kept copy what its desk wrote; a number file that cannot be read gives none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/files/file_names.h"
#include "common/testing/scratch_folder.h"
#include "invoice_numbers.h"
#include "issuing_desks.h"

namespace jobs {
namespace {

using common::testing::bytes_in;
using common::testing::path_in;
using common::testing::put_bytes;

// Each test starts from a fresh scratch folder holding an archive subfolder and a number file
// whose last number is 41, so the first number any desk takes is 42.
class InvoiceNumbersTaken : public ::testing::Test {
protected:
    void SetUp() override {
        folder = common::testing::make_scratch_folder("kez-numbers");
        // An empty name means no scratch folder was made; the fatal assertion in SetUp stops the
        // test before its body runs.
        ASSERT_FALSE(folder.empty());
        std::filesystem::create_directories(common::platform_path(path_in(folder, "archive")));
        // The archive path keeps its trailing slash because the tests join it to archived page
        // names by plain string concatenation.
        files = {path_in(folder, "archive/InvoiceNumbers.txt"), path_in(folder, "archive/")};
        common::testing::put_bytes(files.numbers, "Last invoice number: 41\r\n");
    }
    void TearDown() override { common::testing::remove_scratch_folder(folder); }
    std::string folder;
    InvoiceNumberFiles files;
};

TEST_F(InvoiceNumbersTaken, TwoDesksAtOnceTenTimesEachGetTwentyNumbersInSequence) {
    // Both desks are handed the same files, so they contend for one number file and one archive;
    // with 10 rounds each, 20 pages come back.
    const std::vector<testing::KeptPage> kept = testing::issue_together({files, files}, 10);
    ASSERT_EQ(kept.size(), 20u);
    std::vector<long> numbers;
    for (const testing::KeptPage& page : kept) {
        ASSERT_NE(page.number, 0) << page.why;
        numbers.push_back(page.number);
        // Each archived page must hold exactly the bytes its own desk wrote, so no desk's copy
        // replaced another's under the same number.
        EXPECT_EQ(bytes_in(files.archive + archived_page_in_archive(page.number, false)), page.page);
    }
    std::sort(numbers.begin(), numbers.end());
    // After sorting, the twenty numbers must run 42 to 61 with no gap and no repeat; for example,
    // i = 19 gives 61.
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 42 + long(i));
    EXPECT_EQ(bytes_in(files.numbers), "Last invoice number: 61\r\n");
}

TEST_F(InvoiceNumbersTaken, NoNumberWithoutTheKeptCopyOrFromANumberFileThatCannotBeRead) {
    std::string why;
    // A copy that cannot be written gives no number, and the next issue takes it.
    EXPECT_EQ(take_invoice_number(files, false, [](auto&, auto&) { return false; }, why), 0);
    EXPECT_NE(why.find("cannot be written"), std::string::npos) << why;
    EXPECT_EQ(bytes_in(files.numbers), "Last invoice number: 41\r\n");
    EXPECT_EQ(take_invoice_number(files, true,
                                  [](const std::string&, const std::string& path) {
                                      return testing::write_whole(path, "credit");
                                  },
                                  why),
              42);
    // With the second argument true, the copy is kept under a credit note name in the hundreds
    // folder, "0000-0099/Credit note 0042.htm".
    EXPECT_EQ(bytes_in(files.archive + "0000-0099/Credit note 0042.htm"), "credit");
    put_bytes(files.numbers, "Last invoice number: 4x\r\n");
    // A number file whose count cannot be read yields 0 even though the writer would succeed.
    EXPECT_EQ(take_invoice_number(files, false, [](auto&, auto&) { return true; }, why), 0);
    EXPECT_NE(why.find("no number that can be read"), std::string::npos) << why;
}

}  // namespace
}  // namespace jobs
