// A save over the bytes kept from the last reading or writing: it writes exactly what a save that
// encodes every record afresh writes, and a save that fails leaves no image that could stand for
// the wrong file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/testing/failing_disk.h"
#include "common/testing/scratch_folder.h"
#include "database_file.h"
#include "entry_printing.h"

namespace todo {
namespace {

using common::testing::FileStep;

std::vector<Entry> long_list(int count) {
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"Ring customer " + std::to_string(i) + std::string(i % 40, 'x'),
                           " " + std::to_string(i + 1), "01-03-2026", "12-03-2026", "10:30", " 5"});
    return entries;
}

std::vector<EntryId> identities(std::size_t count) {
    std::vector<EntryId> ids;
    for (std::size_t i = 0; i < count; ++i) ids.push_back(new_identity());
    return ids;
}

class DatabaseImageTest : public ScratchFolderTest {
protected:
    std::string file(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string text_of(const DatabaseBytes& image) {
        return std::string(image.begin(), image.end());
    }
    // The image a program holds after reading the file.
    DatabaseBytes read_image(const std::string& name, std::vector<Entry>& entries,
                             std::vector<EntryId>& ids) const {
        DatabaseBytes image;
        const DatabaseBytes none;
        const std::vector<Entry> no_entries;
        const std::vector<EntryId> no_ids;
        bool whole = true;
        EXPECT_TRUE(
            read_database_file(path(name), entries, whole, ids, {none, no_entries, no_ids}, image));
        EXPECT_TRUE(whole);
        return image;
    }
};

// Changed, moved, deleted and added entries, a new identity, a list that grows and one that
// shrinks (the file keeps what stood past its end): each save over the image gives the bytes of
// a save that encodes everything afresh, and the image is the file.
TEST_F(DatabaseImageTest, SavingOverTheImageWritesWhatAFreshSaveWrites) {
    std::vector<Entry> before = long_list(600);
    std::vector<EntryId> ids_before = identities(before.size());
    DatabaseBytes fresh;
    ASSERT_TRUE(write_database_file(path("todo.dat"), before, ids_before, {}, {}, fresh));
    std::vector<Entry> read;
    std::vector<EntryId> read_ids;
    DatabaseBytes image = read_image("todo.dat", read, read_ids);
    ASSERT_EQ(read, before);
    ASSERT_EQ(read_ids, ids_before);

    const auto save_both_ways = [&](const std::vector<Entry>& after,
                                    const std::vector<EntryId>& ids_after) {
        ASSERT_TRUE(
            write_database_file(path("todo.dat"), after, ids_after, before, ids_before, image));
        // The fresh save goes over a copy of the old file, so both keep what stood past the end.
        std::ofstream(path("fresh.dat"), std::ios::binary) << file("old.dat");
        DatabaseBytes none;
        ASSERT_TRUE(write_database_file(path("fresh.dat"), after, ids_after, {}, {}, none));
        EXPECT_EQ(file("todo.dat"), file("fresh.dat"));
        EXPECT_EQ(file("todo.dat").substr(0, image.size()), text_of(image));
        EXPECT_EQ(image.size(), (after.size() + 1) * RECORD_LENGTH);
        before = after;
        ids_before = ids_after;
    };

    std::vector<Entry> after = before;
    std::vector<EntryId> ids_after = ids_before;
    after[3].text = "Ring customer 3 again";
    after[599].priority = " 1";
    ids_after[10] = new_identity();
    std::swap(after[20], after[21]);
    std::swap(ids_after[20], ids_after[21]);
    after.erase(after.begin() + 300);
    ids_after.erase(ids_after.begin() + 300);
    after.push_back({"Added", " 601", "05-03-2026", "--Day", "08:00", " 6"});
    ids_after.push_back(new_identity());
    std::ofstream(path("old.dat"), std::ios::binary) << file("todo.dat");
    save_both_ways(after, ids_after);

    after.resize(100);
    ids_after.resize(100);
    std::ofstream(path("old.dat"), std::ios::binary) << file("todo.dat");
    save_both_ways(after, ids_after);
    EXPECT_GT(file("todo.dat").size(), image.size()) << "a save never shortens the file";
}

TEST_F(DatabaseImageTest, AFailedSaveEmptiesTheImageAndTheNextSaveIsWhole) {
    const std::vector<Entry> before = long_list(300);
    const std::vector<EntryId> ids_before = identities(before.size());
    DatabaseBytes image;
    ASSERT_TRUE(write_database_file(path("todo.dat"), before, ids_before, {}, {}, image));
    const std::string saved = file("todo.dat");

    std::vector<Entry> after = before;
    after[7].text = "Changed";
    common::testing::FailingDisk disk;
    disk.fail_file_step(FileStep::Rename, 1);
    EXPECT_FALSE(
        write_database_file(path("todo.dat"), after, ids_before, before, ids_before, image));
    disk.stop_failing_files();
    EXPECT_TRUE(image.empty()) << "the image no longer stands for any file";
    EXPECT_EQ(file("todo.dat"), saved);

    // Saved again over the emptied image (as the program does with its base), every record
    // is written, not only the one that changed.
    ASSERT_TRUE(
        write_database_file(path("todo.dat"), after, ids_before, before, ids_before, image));
    std::vector<Entry> read;
    std::vector<EntryId> read_ids;
    read_image("todo.dat", read, read_ids);
    EXPECT_EQ(read, after);
    EXPECT_EQ(read_ids, ids_before);
}

}  // namespace
}  // namespace todo
