// The shared list's view of the file: what it takes for the file's state must be what it read,
// never a later file another desktop saved in the meantime.
#include "shared_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/scratch_folder.h"
#include "database_file.h"
#include "entry_printing.h"

namespace todo {
namespace {

Entry entry(const std::string& text, int priority) {
    return {text, " " + std::to_string(priority), "11-12-2026", "12-12-2026", "10:00", " 6"};
}

std::vector<std::string> texts_in(const std::string& path) {
    std::vector<Entry> entries;
    bool whole = true;
    EXPECT_TRUE(read_database_file(path, entries, whole));
    std::vector<std::string> texts;
    for (const Entry& e : entries) texts.push_back(e.text);
    return texts;
}

// A database of one entry, read here without telling a shared list yet; then another desktop
// adds an entry and saves.
class SharedListTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        file = path("todo.dat");
        ASSERT_TRUE(write_database_file(file, {entry("Order panels", 1)}, {new_identity()}));
        bool whole = true;
        ASSERT_TRUE(read_database_file(file, read_here, whole, &ids_here));
        SharedList there;
        there.read(file, read_here, ids_here);
        std::vector<Entry> shown_there = read_here;
        shown_there.push_back(entry("Ring Mrs Baker", 2));
        ASSERT_TRUE(there.save(shown_there).saved);
    }
    std::string file;
    std::vector<Entry> read_here;
    std::vector<EntryId> ids_here;
};

// A program reads the file without the lock (at start, on Refresh) and only then tells its
// shared list. Another desktop's save that lands between the two is in the file, not in what
// was read: the next save must take it in, not write over it.
TEST_F(SharedListTest, ASaveLandingBetweenAReadingAndItsNoteIsTakenIn) {
    SharedList here;
    here.read(file, read_here, ids_here);
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Invoice the Clark job", 2));
    const SaveOutcome outcome = here.save(shown_here);
    ASSERT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.merged);
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker",
                                                        "Invoice the Clark job"}));
}

// The same for the tick: a list noted after another desktop's save takes that save in.
TEST_F(SharedListTest, ATickAfterANoteTakesInASaveThatLandedBeforeIt) {
    SharedList here;
    here.read(file, read_here, ids_here);
    const std::optional<MergedList> merged = here.take_in(read_here);
    ASSERT_TRUE(merged.has_value());
    ASSERT_EQ(merged->entries.size(), 2u);
    EXPECT_EQ(merged->entries[1].text, "Ring Mrs Baker");
    EXPECT_FALSE(here.take_in(merged->entries).has_value()) << "once taken in, nothing more";
}

// A tick reads the columns only when there is another desktop's save to merge them with: on an
// unchanged file it costs a status call, and no copy of the list.
TEST_F(SharedListTest, ATickReadsTheListShownOnlyWhenAnotherDesktopSaved) {
    SharedList here;
    here.read(file, read_here, ids_here);
    std::vector<Entry> shown = read_here;
    int readings = 0;
    const auto shown_now = [&]() -> const std::vector<Entry>& {
        ++readings;
        return shown;
    };
    ASSERT_TRUE(here.take_in(shown_now).has_value());
    EXPECT_EQ(readings, 1);
    shown = here.base();
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(here.take_in(shown_now).has_value());
    EXPECT_EQ(readings, 1);
    SharedList there;
    there.read(file, here.base());
    std::vector<Entry> shown_there = here.base();
    shown_there.push_back(entry("Order cable", 3));
    ASSERT_TRUE(there.save(shown_there).saved);
    const std::optional<MergedList> merged = here.take_in(shown_now);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(merged->entries.back().text, "Order cable");
}

}  // namespace
}  // namespace todo
