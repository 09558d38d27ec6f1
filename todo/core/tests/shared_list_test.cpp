// The shared list's view of the file: what it takes for the file's state must be what it read,
// never a later file another desktop saved in the meantime.
#include "shared_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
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

#ifndef _WIN32
// A share that drops leaves an empty mount point, another file system, where its folder was: on
// Windows a share's drive letter or server name leads nowhere instead.
// The office folder as this desktop reaches it: a name for the share's folder, which the share
// dropping turns into an empty folder of another file system (its empty mount point).
class ShareThatDrops : public SharedListTest {
protected:
    void SetUp() override {
        SharedListTest::SetUp();
        char pattern[] = "/dev/shm/kez-mount-point-XXXXXX";
        if (mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no second file system in /dev/shm";
        empty_mount_point = pattern;
        office = path("office");
        std::filesystem::create_directory_symlink(dir_, office);
        here.read(office + "/todo.dat", read_here, ids_here);
    }
    void TearDown() override {
        if (!empty_mount_point.empty()) std::filesystem::remove_all(empty_mount_point);
        SharedListTest::TearDown();
    }
    void share_away() { point_office_at(empty_mount_point); }
    void share_back() { point_office_at(dir_); }
    void point_office_at(const std::string& folder) {
        std::filesystem::remove(office);
        std::filesystem::create_directory_symlink(folder, office);
    }
    std::string empty_mount_point, office;
    SharedList here;
};

// The share drops while a save is being written, and the new file lands in the empty mount
// point it left, a folder of this computer. The save is not taken for made and leaves nothing
// there; once the share is back, the list is saved.
TEST_F(ShareThatDrops, ASaveThatStraddlesTheShareDroppingIsNotTakenForMade) {
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Typed as the share dropped", 2));
    common::arm_file_happening(
        common::FileStep::Create, 1, [&] { share_away(); }, "todo.dat");
    const SaveOutcome straddled = here.save(shown_here);
    common::disarm_file_faults();
    EXPECT_FALSE(straddled.saved);
    EXPECT_NE(straddled.problem.find("is not there, although it was read here before"),
              std::string::npos)
        << straddled.problem;
    EXPECT_TRUE(std::filesystem::is_empty(empty_mount_point)) << "no database left there";
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker"}));
    share_back();
    const SaveOutcome saved = here.save(straddled.list.entries, 0);
    ASSERT_TRUE(saved.saved) << saved.problem;
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker",
                                                        "Typed as the share dropped"}));
}

// The share is away when a save makes its lock, which lands in the empty mount point, and back
// by the time the save reads the file, while another desktop holds the share's lock and is
// saving. The lock made here guards nothing on the share: the save writes nothing there (nor
// takes the file away), and saves once it can lock the share itself.
TEST_F(ShareThatDrops, ALockMadeWhileTheShareWasAwayGuardsNoSaveOnTheShare) {
    std::vector<Entry> shown_here = read_here;
    shown_here.push_back(entry("Typed as the share came back", 2));
    const std::string lock_there = file + ".lock";
    share_away();
    common::arm_file_happening(
        common::FileStep::Link, 1,
        [&] {
            share_back();
            std::ofstream(lock_there) << "kez-office lock\nuser: sue\nhost: desk2\nprocess: 7\n"
                                         "since: 1700000000\nrefreshed: 1700000000\n";
        },
        "todo.dat");
    const SaveOutcome unguarded = here.save(shown_here);
    common::disarm_file_faults();
    EXPECT_FALSE(unguarded.saved);
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker"}))
        << "the share's file is written by the desktop that holds the share's lock alone";
    EXPECT_EQ(common::lock_holder(lock_there).value_or(common::LockHolder{}).host, "desk2");
    std::filesystem::remove(lock_there);
    const SaveOutcome saved = here.save(unguarded.list.entries, 0);
    ASSERT_TRUE(saved.saved) << saved.problem;
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker",
                                                        "Typed as the share came back"}));
}
#endif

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

// A sort is told to the save: the rows are paired with the file's list where they stood, each
// entry keeps its identity in its new place, and what another desktop added meanwhile is merged
// in and sorted with the rest. An order that does not name every row once is not applied.
TEST_F(SharedListTest, ASortToldToTheSaveKeepsEachEntryItself) {
    std::vector<Entry> on_file;
    std::vector<EntryId> ids;
    bool whole = true;
    ASSERT_TRUE(read_database_file(file, on_file, whole, &ids));
    ASSERT_EQ(on_file.size(), 2u);  // Order panels 1, Ring Mrs Baker 2
    SharedList here, there;
    here.read(file, on_file, ids);
    there.read(file, on_file, ids);
    std::vector<Entry> shown_there = on_file;
    shown_there.push_back(entry("Invoice the Clark job", 1));
    ASSERT_TRUE(there.save(shown_there).saved);
    std::vector<Entry> shown = on_file;
    shown[0].priority = " 3";  // changed here, not saved before the sort
    const SaveOutcome sorted = here.save_sorted(shown, {1, 0});
    ASSERT_TRUE(sorted.saved);
    EXPECT_TRUE(sorted.merged);
    const std::vector<std::string> in_order{"Invoice the Clark job", "Ring Mrs Baker",
                                            "Order panels"};
    EXPECT_EQ(texts_in(file), in_order);
    EXPECT_EQ(sorted.list.screen_rows, (std::vector<int>{1, 2})) << "the rows as sorted here";
    std::vector<Entry> saved;
    std::vector<EntryId> saved_ids;
    ASSERT_TRUE(read_database_file(file, saved, whole, &saved_ids));
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].priority, " 3");
    EXPECT_EQ(saved_ids[1], ids[1]);
    EXPECT_EQ(saved_ids[2], ids[0]);
    const SaveOutcome unsorted = here.save_sorted(sorted.list.entries, {2, 2, 0});
    ASSERT_TRUE(unsorted.saved);
    EXPECT_EQ(texts_in(file), in_order);
}

// Two desktops with a list of their own on screen, each its own view of one file.
class TwoDesktops : public ScratchFolderTest {
protected:
    struct Desktop {
        SharedList list;
        std::vector<Entry> shown;
        void remove(const std::string& text) {
            const auto at = std::find_if(shown.begin(), shown.end(),
                                         [&](const Entry& e) { return e.text == text; });
            ASSERT_NE(at, shown.end()) << text;
            shown.erase(at);
        }
        Entry& find(const std::string& text) {
            return *std::find_if(shown.begin(), shown.end(),
                                 [&](const Entry& e) { return e.text == text; });
        }
        void save() {
            const SaveOutcome outcome = list.save(shown);
            ASSERT_TRUE(outcome.saved) << outcome.problem;
            shown = outcome.list.entries;
        }
    };
    void both_open(const std::vector<Entry>& entries) {
        file = path("todo.dat");
        std::vector<EntryId> ids;
        for (std::size_t i = 0; i < entries.size(); ++i) ids.push_back(new_identity());
        ASSERT_TRUE(write_database_file(file, entries, ids));
        for (Desktop* desktop : {&here, &there}) {
            bool whole = true;
            std::vector<EntryId> read_ids;
            ASSERT_TRUE(read_database_file(file, desktop->shown, whole, &read_ids));
            desktop->list.read(file, desktop->shown, read_ids);
        }
    }
    std::string file;
    Desktop here, there;
};

// Two reminders for the same day and time at the same priority; one is changed here and the
// other deleted on both desktops. The changed one is that entry still, not the one deleted.
TEST_F(TwoDesktops, AnEntryChangedHereIsNotTakenForItsTwinDeletedOnBoth) {
    both_open({entry("Order panels", 1), entry("Ring Bob", 2), entry("Invoice Clark", 3),
               entry("Ring Sue", 2)});
    there.remove("Ring Bob");
    ASSERT_NO_FATAL_FAILURE(there.save());
    here.find("Ring Sue").text = "Ring Sue about the roof";
    here.remove("Ring Bob");
    ASSERT_NO_FATAL_FAILURE(here.save());
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Invoice Clark",
                                                        "Ring Sue about the roof"}));
}

// An entry deleted on both desktops, and one added on the other at once with the priority,
// day and time it had: the new entry is another entry, whatever it holds, and stays.
TEST_F(TwoDesktops, AnEntryAddedElsewhereIsNotTakenForOneDeletedOnBoth) {
    both_open({entry("Order panels", 1), entry("Ring Bob", 2)});
    there.remove("Ring Bob");
    ASSERT_NO_FATAL_FAILURE(there.save());
    there.shown.push_back(entry("Ring Mrs Baker", 2));
    ASSERT_NO_FATAL_FAILURE(there.save());
    here.remove("Ring Bob");
    ASSERT_NO_FATAL_FAILURE(here.save());
    EXPECT_EQ(texts_in(file), (std::vector<std::string>{"Order panels", "Ring Mrs Baker"}));
}

}  // namespace
}  // namespace todo
