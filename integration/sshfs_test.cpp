// Two desktops, each with its own sshfs mount of one office folder, with sshfs's default
// options: the mount keeps a file's size and times for 20 seconds and cuts a reading at the
// size it keeps. A save must still know what the server holds, and a mount that drops must not
// get a new database in its empty mount point.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/files/files.h"
#include "sshfs_share.h"
#include "todo/core/database_file.h"
#include "todo/core/shared_list.h"

namespace {

namespace fs = std::filesystem;

todo::Entry entry(const std::string& text, int priority) {
    return {text, " " + std::to_string(priority), "11-12-2026", "12-12-2026", "10:00", " 6"};
}

std::vector<std::string> texts(const std::vector<todo::Entry>& entries) {
    std::vector<std::string> out;
    for (const todo::Entry& e : entries) out.push_back(e.text);
    return out;
}

class Sshfs : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kez-sshfs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        share = std::make_unique<testing_share::SshfsShare>(root + "/server");
        if (!share->ready()) GTEST_SKIP() << "no share to test on: " << share->why();
        ASSERT_TRUE(share->mount(root + "/desk1"));
        ASSERT_TRUE(share->mount(root + "/desk2"));
        one = root + "/desk1/todo.dat";
        two = root + "/desk2/todo.dat";
    }
    void TearDown() override {
        share.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::vector<std::string> on_server() {
        std::vector<todo::Entry> entries;
        bool whole = true;
        EXPECT_TRUE(todo::read_database_file(root + "/server/todo.dat", entries, whole));
        return texts(entries);
    }
    static void wait_seconds(int seconds) {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
    }
    // A list of one entry, which each desktop reads through its own mount.
    void both_desktops_open_one_list() {
        ASSERT_TRUE(
            todo::write_database_file(one, {entry("Order panels", 1)}, {todo::new_identity()}));
        bool whole = true;
        ASSERT_TRUE(todo::read_database_file(one, shown1, whole));
        desk1.read(one, shown1);
        ASSERT_TRUE(todo::read_database_file(two, shown2, whole));
        desk2.read(two, shown2);
    }
    std::string root;
    std::unique_ptr<testing_share::SshfsShare> share;
    std::string one, two;  // the data base as each desktop's mount shows it
    todo::SharedList desk1, desk2;
    std::vector<todo::Entry> shown1, shown2;
};

// Each desktop adds an entry a few seconds after the other's: well inside the 20 seconds for
// which each mount answers from what it kept of the file.
TEST_F(Sshfs, TwoDesktopsAddingSecondsApartBothKeepBoth) {
    ASSERT_NO_FATAL_FAILURE(both_desktops_open_one_list());
    shown2.push_back(entry("Ring Mrs Baker", 2));
    todo::SaveOutcome saved = desk2.save(shown2);  // desk2's mount now keeps this save's status
    ASSERT_TRUE(saved.saved) << saved.problem;
    shown2 = saved.list.entries;
    wait_seconds(1);
    shown1.push_back(entry("Invoice the Clark job", 2));
    saved = desk1.save(shown1);
    ASSERT_TRUE(saved.saved) << saved.problem;
    wait_seconds(3);
    shown2.push_back(entry("Survey Mill Lane", 3));
    saved = desk2.save(shown2);
    ASSERT_TRUE(saved.saved) << saved.problem;
    EXPECT_EQ(on_server(), (std::vector<std::string>{"Order panels", "Ring Mrs Baker",
                                                     "Invoice the Clark job", "Survey Mill Lane"}));
}

// A file grown by another desktop is read whole, not cut at the size this mount kept.
TEST_F(Sshfs, AFileGrownElsewhereIsReadWhole) {
    const std::string job1 = root + "/desk1/inv0042.job", job2 = root + "/desk2/inv0042.job";
    std::ofstream(job1, std::ios::binary) << std::string(4096, 'a');
    EXPECT_EQ(fs::file_size(job2), 4096u);  // desk2's mount now keeps that size
    wait_seconds(1);
    std::ofstream(root + "/desk1/inv0042.tmp", std::ios::binary) << std::string(8192, 'b');
    fs::rename(root + "/desk1/inv0042.tmp", job1);
    common::FileVar file;
    ASSERT_EQ(common::open_file(file, common::FileKind::Binary, job2, "R"), 0);
    std::string bytes(10000, '\0');
    const int got = common::read_bytes(file, bytes.data(), bytes.size());
    common::close_file(file, common::FileKind::Binary);
    EXPECT_EQ(got, 8192);
    EXPECT_EQ(bytes[0], 'b');
}

// The share drops from one desktop and leaves its empty mount point: that desktop's save makes
// no database there, and once the share is back its work is saved with the other's.
TEST_F(Sshfs, ADroppedShareGetsNoNewDatabaseAndTheWorkIsSavedWhenItIsBack) {
    ASSERT_NO_FATAL_FAILURE(both_desktops_open_one_list());
    share->drop(root + "/desk1");
    shown1.push_back(entry("Typed while the share was away", 2));
    const todo::SaveOutcome refused = desk1.save(shown1);
    EXPECT_FALSE(refused.saved);
    EXPECT_FALSE(fs::exists(one)) << "nothing in the empty mount point";
    shown2.push_back(entry("Ring Mrs Baker", 2));
    ASSERT_TRUE(desk2.save(shown2).saved);
    ASSERT_TRUE(share->mount_again(root + "/desk1"));
    const todo::SaveOutcome saved = desk1.save(refused.list.entries);
    ASSERT_TRUE(saved.saved) << saved.problem;
    EXPECT_EQ(on_server(), (std::vector<std::string>{"Order panels", "Ring Mrs Baker",
                                                     "Typed while the share was away"}));
}

}  // namespace
