// Files on a share that drops and comes back, and readings a share cannot serve from what it
// kept: a relative name reaches the folder mounted now, a reading goes through a name of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/files/file_faults.h"
#include "common/files/files.h"
#include "common/files/fresh_name.h"
#include "common/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ShareTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        started_in = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(started_in);
        common::disarm_file_faults();
        common::count_every_folder_as_a_share(false);
        ScratchFolderTest::TearDown();
    }
    static bool append_line(const std::string& name, const std::string& line) {
        common::FileVar log;
        if (common::open_file(log, common::FileKind::Text, name, "A") != 0) return false;
        common::write_value(log, common::FileKind::Text, line);
        return common::close_file(log, common::FileKind::Text) == 0;
    }
    fs::path started_in;
};

// The program works in the share's folder; the share drops and is mounted again. The folder it
// started in is dead (its mount is gone) but its name leads to the share mounted now, where
// "Send to log" must write again without a restart.
TEST_F(ShareTest, ARelativeNameReachesTheShareMountedAgain) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows renames no folder a program works in; a share that drops comes back "
                    "under its drive letter or server name, which the program holds";
#endif
    fs::create_directories(path("office"));
    fs::current_path(path("office"));
    ASSERT_TRUE(append_line("ToDoLog.txt", "before the drop"));
    fs::rename(path("office"), path("office.dropped"));  // the old mount, still the working one
    fs::create_directories(path("office"));              // mounted again
    put("office/ToDoLog.txt", "on the server\r\n");
    ASSERT_TRUE(append_line("ToDoLog.txt", "after the drop"));
    EXPECT_EQ(bytes_of("office/ToDoLog.txt"), "on the server\r\nafter the drop\r\n");
    EXPECT_EQ(bytes_of("office.dropped/ToDoLog.txt"), "before the drop\r\n");
    // A working folder that has no name any more (its mount went away) is known by the one it had.
    fs::remove_all(path("office.dropped"));
    ASSERT_TRUE(append_line("ToDoLog.txt", "and again"));
    EXPECT_EQ(bytes_of("office/ToDoLog.txt"), "on the server\r\nafter the drop\r\nand again\r\n");
}

// A program that moves on from a folder that was then deleted works in the folder it moved to,
// although the disk may have given the new folder the deleted one's number (ext4 does at once).
TEST_F(ShareTest, ARelativeNameFollowsAMoveToAFolderMadeAfterTheLastWasDeleted) {
    fs::create_directories(path("first"));
    fs::current_path(path("first"));
    ASSERT_TRUE(append_line("AddFile.txt", "in the first"));
    fs::current_path(started_in);
    fs::remove_all(path("first"));
    fs::create_directories(path("second"));
    fs::current_path(path("second"));
    ASSERT_TRUE(append_line("AddFile.txt", "in the second"));
    EXPECT_EQ(bytes_of("second/AddFile.txt"), "in the second\r\n");
    EXPECT_FALSE(fs::exists(path("first"))) << "the deleted folder is not made again";
}

// On a share, a file is read through a second name made for the reading and gone after it, so a
// size or a copy the share kept of the file cannot cut the reading short.
TEST_F(ShareTest, AReadingOnAShareGoesThroughANameOfItsOwn) {
    common::count_every_folder_as_a_share(true);
    common::arm_file_fault(common::FileStep::Link, 0, 0, false, "");
    put("job.txt", "Job Number: 42\r\n");
    common::FileVar file;
    ASSERT_EQ(common::open_file(file, common::FileKind::Text, path("job.txt"), "R"), 0);
    EXPECT_EQ(common::file_steps_taken(common::FileStep::Link), 1);
#ifndef _WIN32
    // Windows keeps a deleted name in its folder until the last handle on it closes.
    EXPECT_EQ(listing(), (std::vector<std::string>{"job.txt"})) << "the second name is gone";
#endif
    std::string line;
    ASSERT_EQ(common::read_value(file, common::FileKind::Text, line), 0);
    EXPECT_EQ(line, "Job Number: 42");
    common::close_file(file, common::FileKind::Text);
    EXPECT_NE(common::open_file(file, common::FileKind::Text, path("gone.txt"), "R"), 0);
    EXPECT_EQ(listing(), (std::vector<std::string>{"job.txt"}));
}

}  // namespace
