// Two desktops, each with its own sshfs mount of one office folder (sshfs's default options,
// which keep a file's size and times for 20 seconds), issuing invoices at the same moment, ten
// times each: twenty numbers, each once and in sequence, each kept copy on the server what its
// desk wrote, and left as it was by the issues that follow.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "jobs/core/tests/issuing_desks.h"
#include "sshfs_share.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class SshfsInvoiceNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kez-sshfs-numbers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        share = std::make_unique<testing_share::SshfsShare>(root + "/server");
        if (!share->ready()) GTEST_SKIP() << "no share to test on: " << share->why();
        fs::create_directories(root + "/server/archive");
        std::ofstream(root + "/server/archive/InvoiceNumbers.txt", std::ios::binary)
            << "Last invoice number: 41\r\n";
        ASSERT_TRUE(share->mount(root + "/desk1"));
        ASSERT_TRUE(share->mount(root + "/desk2"));
    }
    void TearDown() override {
        share.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    jobs::InvoiceNumberFiles desk(int n) {
        const std::string mount = root + "/desk" + std::to_string(n);
        return {mount + "/archive/InvoiceNumbers.txt", mount + "/archive/"};
    }
    std::string root;
    std::unique_ptr<testing_share::SshfsShare> share;
};

TEST_F(SshfsInvoiceNumbers, TwoDesktopsIssuingAtOnceTenTimesGetTwentyNumbersInSequence) {
    std::vector<jobs::testing::KeptPage> kept = jobs::testing::issue_together({desk(1), desk(2)}, 10);
    ASSERT_EQ(kept.size(), 20u);
    std::vector<long> numbers;
    for (const jobs::testing::KeptPage& page : kept) {
        ASSERT_NE(page.number, 0) << page.why;
        numbers.push_back(page.number);
    }
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 42 + long(i));
    EXPECT_EQ(bytes_of(root + "/server/archive/InvoiceNumbers.txt"), "Last invoice number: 61\r\n");

    // Five more from each desk a moment later: the copies kept before stay as they were.
    const std::vector<jobs::testing::KeptPage> more =
        jobs::testing::issue_together({desk(2), desk(1)}, 5);
    for (const jobs::testing::KeptPage& page : more) {
        ASSERT_NE(page.number, 0) << page.why;
        EXPECT_GE(page.number, 62);
        EXPECT_LE(page.number, 71);
    }
    kept.insert(kept.end(), more.begin(), more.end());
    for (const jobs::testing::KeptPage& page : kept)
        EXPECT_EQ(bytes_of(root + "/server/archive/" + jobs::archived_page_in_archive(page.number, false)),
                  page.page)
            << page.number;
}

}  // namespace
