// The shared list's view of the file: what it takes for the file's state must be what it read,
// never a later file another desktop saved in the meantime.
#include "shared_list.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files/file_faults.h"
#include "common/files/file_lock.h"
#include "common/files/fresh_name.h"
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

// A share that went away leaves its empty mount point: the database read here is not there.
// A save writes no new one in its place (it would hide the office's own when the share is back),
// the tick takes nothing in, and once the share is back the work is saved with the others'.
TEST_F(SharedListTest, ADatabaseReadHereThatIsGoneIsNotMadeAnew) {
    SharedList here;
    here.read(file, read_here, ids_here);
    const std::string away = file + ".away";
    std::filesystem::rename(file, away);
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Typed while the share was away", 2));
    const SaveOutcome refused = here.save(shown_here);
    EXPECT_FALSE(refused.saved);
    EXPECT_NE(refused.problem.find("is not there, although it was read here before"),
              std::string::npos)
        << refused.problem;
    EXPECT_FALSE(std::filesystem::exists(file)) << "no new database in the empty folder";
    EXPECT_EQ(refused.list.entries, shown_here) << "the list stays on screen";
    EXPECT_FALSE(here.take_in(shown_here).has_value());
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::rename(away, file);
    const SaveOutcome saved = here.save(shown_here);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker",
                                                        "Typed while the share was away"}));
}

// A save of this program cut short by a share that dropped left its lock on the server: the
// program's next save takes it back at once, instead of keeping every desktop waiting.
TEST_F(SharedListTest, ALockLeftByThisProgramsOwnSaveIsTakenBack) {
    SharedList here;
    here.read(file, read_here, ids_here);
    common::LockHolder left = common::this_holder();
    left.since -= 30;
    put("todo.dat.lock", "kez-office lock\nuser: " + left.user + "\nhost: " + left.host +
                             "\nprocess: " + std::to_string(left.process) +
                             "\nsince: " + std::to_string(left.since) +
                             "\nrefreshed: " + std::to_string(left.refreshed) + "\n");
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Saved after the share came back", 2));
    const SaveOutcome outcome = here.save(shown_here, 0);
    EXPECT_TRUE(outcome.saved) << outcome.problem;
    EXPECT_FALSE(std::filesystem::exists(file + ".lock"));
}

// A list never read from a file (a new database) is written where there is none.
TEST_F(SharedListTest, ANewDatabaseIsMadeWhereNoneWasRead) {
    SharedList fresh;
    fresh.read(path("new.dat"), {});
    ASSERT_TRUE(fresh.save({entry("First of a new list", 1)}).saved);
    EXPECT_EQ(texts_in(path("new.dat")), (std::vector<std::string>{"First of a new list"}));
}

// On a share whose answers cannot be checked (no second name for a file can be made there),
// nothing is written: the user is told why and what to change.
TEST_F(SharedListTest, AShareThatMakesNoSecondNameIsNotWritten) {
    SharedList here;
    here.read(file, read_here, ids_here);
    const std::string before = bytes_of("todo.dat");
    common::count_every_folder_as_a_share(true);
    common::arm_file_fault(common::FileStep::Link, 1, EPERM, true, "");
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Not on that share", 2));
    const SaveOutcome outcome = here.save(shown_here);
    common::disarm_file_faults();
    common::count_every_folder_as_a_share(false);
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(outcome.problem.find("hard link"), std::string::npos) << outcome.problem;
    EXPECT_EQ(bytes_of("todo.dat"), before);
}

// Every save leaves a mark of its own in the header, which the next save here compares with
// the file's own bytes: another desktop's save is told by its mark, never by the file's status.
TEST_F(SharedListTest, EverySaveLeavesAMarkOfItsOwn) {
    SaveMark first = 0, second = 0;
    ASSERT_TRUE(read_save_mark(file, first));
    EXPECT_NE(first, 0u) << "the other desktop's save in the set-up";
    SharedList here;
    here.read(file, read_here, ids_here, 0);
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Invoice the Clark job", 2));
    const SaveOutcome saved = here.save(shown_here);
    ASSERT_TRUE(saved.saved);
    shown_here = saved.list.entries;
    ASSERT_TRUE(read_save_mark(file, second));
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    // An older program's save keeps no mark: it is read whole and merged all the same.
    std::vector<Entry> older;
    bool whole = true;
    ASSERT_TRUE(read_database_file(file, older, whole));
    older.push_back(entry("Saved by an older program", 4));
    ASSERT_TRUE(write_database_file(file, older));
    ASSERT_TRUE(here.save(shown_here).saved);
    EXPECT_EQ(texts_in(file),
              (std::vector<std::string>{"Order panels", "Ring Mrs Baker", "Invoice the Clark job",
                                        "Saved by an older program"}));
}

}  // namespace
}  // namespace todo
