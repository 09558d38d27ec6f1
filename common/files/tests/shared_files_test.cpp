// Files that other programs have open: another desktop reading the file a save replaces, a
// virus scanner or an editor holding it for a moment. Reading lets others replace and delete
// the file; a save, delete or rename that the platform refuses while someone holds the file is
// tried again for a short while, and refused within a second when the file stays held.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/files/file_names.h"
#include "common/files/files.h"
#include "common/testing/child_process.h"
#include "common/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using common::FileKind;
using common::FileVar;
using common::testing::ChildArguments;
using common::testing::ChildProcess;
using Clock = std::chrono::steady_clock;

void wait_for_file(const std::string& path) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!fs::exists(common::platform_path(path)) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Another program: holds a file open the way most programs open a file for reading (on
// Windows, without letting others delete it) for some milliseconds, and says when it has it.
const common::testing::ChildPart holding{
    "hold open", [](const ChildArguments& arguments) {
        std::ifstream held(common::platform_path(arguments.at(0)), std::ios::binary);
        if (!held) return 2;
        common::testing::put_bytes(arguments.at(2), "holding");
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(arguments.at(1))));
        return 0;
    }};

// Another desktop: deletes one file and renames another over a second, as its save does.
const common::testing::ChildPart replacing{
    "delete and replace", [](const ChildArguments& arguments) {
        common::testing::put_bytes(arguments.at(3), "started");
        const bool deleted = common::file_delete(arguments.at(0));
        const bool renamed = common::file_rename(arguments.at(1), arguments.at(2));
        return deleted && renamed ? 0 : 1;
    }};

class SharedFiles : public ScratchFolderTest {
protected:
    // Starts another program holding `name` for `milliseconds`, once it has the file open.
    ChildProcess held_by_another_program(const std::string& name, int milliseconds) {
        fs::remove(common::platform_path(path(name + ".held")));
        ChildProcess holder("hold open", ChildArguments{path(name), std::to_string(milliseconds),
                                                        path(name + ".held")});
        wait_for_file(path(name + ".held"));
        return holder;
    }
    int rewrite(const std::string& name, const std::string& bytes) {
        FileVar file;
        if (common::open_file(file, FileKind::Binary, path(name), "W") != 0) return 1;
        common::write_bytes(file, bytes.data(), bytes.size());
        return common::close_file(file, FileKind::Binary);
    }
};

// The office's own reading ("R") lets another desktop delete the file and replace another by
// its save at the same time; what could not happen while it was read happens once it is read.
TEST_F(SharedFiles, ReadingLetsAnotherDesktopDeleteAndReplaceTheFile) {
    put("todo.dat", "old list");
    put("AddFile.txt", "a note");
    put("todo.dat.~desk2.17.1", "new list");
    FileVar list;
    FileVar note;
    ASSERT_EQ(common::open_file(list, FileKind::Binary, path("todo.dat"), "R"), 0);
    ASSERT_EQ(common::open_file(note, FileKind::Text, path("AddFile.txt"), "R"), 0);
    ChildProcess desk2("delete and replace",
                       ChildArguments{path("AddFile.txt"), path("todo.dat.~desk2.17.1"),
                                      path("todo.dat"), path("desk2.started")});
    wait_for_file(path("desk2.started"));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    char old_bytes[8] = {};
    EXPECT_EQ(common::read_bytes(list, old_bytes, 8), 8) << "what was opened stays readable";
    EXPECT_EQ(std::string(old_bytes, 8), "old list");
    common::close_file(list, FileKind::Binary);
    common::close_file(note, FileKind::Text);
    EXPECT_EQ(desk2.wait(), 0);
    EXPECT_EQ(bytes_of("todo.dat"), "new list");
    EXPECT_EQ(listing(), (std::vector<std::string>{"desk2.started", "todo.dat"}));
}

// Another program holds the file for a moment: the save, the delete and the rename wait for it
// to let go instead of failing.
TEST_F(SharedFiles, SaveDeleteAndRenameWaitForAMomentaryHolder) {
    put("job.job", "old");
    {
        ChildProcess holder = held_by_another_program("job.job", 300);
        EXPECT_EQ(rewrite("job.job", "new"), 0);
        EXPECT_EQ(holder.wait(), 0);
    }
    EXPECT_EQ(bytes_of("job.job"), "new");
    put("other.job", "other");
    {
        ChildProcess holder = held_by_another_program("job.job", 300);
        EXPECT_TRUE(common::file_rename(path("other.job"), path("job.job")));
        EXPECT_EQ(holder.wait(), 0);
    }
    EXPECT_EQ(bytes_of("job.job"), "other");
    {
        ChildProcess holder = held_by_another_program("job.job", 300);
        EXPECT_TRUE(common::file_delete(path("job.job")));
        EXPECT_EQ(holder.wait(), 0);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"job.job.held"}));
}

// A file that stays held is refused within a second, on the platforms that refuse it at all,
// and the save leaves the old file and nothing beside it.
TEST_F(SharedFiles, AFileThatStaysHeldIsRefusedWithinASecond) {
    put("job.job", "old");
    ChildProcess holder = held_by_another_program("job.job", 5000);
    const auto before = Clock::now();
    const int saved = rewrite("job.job", "new");
    const bool deleted = common::file_delete(path("job.job"));
    const auto waited = Clock::now() - before;
#ifdef _WIN32
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(deleted);
    EXPECT_LT(waited, std::chrono::milliseconds(2 * 1500));
    EXPECT_GT(waited, std::chrono::milliseconds(2 * 200)) << "each was tried again";
    EXPECT_EQ(bytes_of("job.job"), "old");
    EXPECT_EQ(listing(), (std::vector<std::string>{"job.job", "job.job.held"}));
#else
    EXPECT_EQ(saved, 0) << "POSIX never refuses a held file";
    EXPECT_TRUE(deleted);
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
#endif
}

}  // namespace
