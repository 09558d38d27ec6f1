// Two desktops on one office folder. This program runs through its real dialog; the other
// desktop is a second view of the same database file, saved with the same code the program
// saves with. Every addition and deletion of both must end up in the file and on both screens.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/files/file_lock.h"
#include "common/testing/child_process.h"
#include "common/testing/scratch_folder.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "database_file.h"
#include "message_files.h"
#include "shared_list.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo::testing {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

Entry entry(const std::string& text, const std::string& priority) {
    return {text, priority, "09-03-2026", "12-03-2026", "10:00", " 6"};
}

const std::vector<Entry> THREE = {entry("Ring Bob", " 1"), entry("Order rails", " 2"),
                                  entry("Invoice Clark", " 3")};

Texts texts_of(const std::vector<Entry>& entries) {
    Texts out;
    for (const Entry& e : entries) out.push_back(e.text);
    return out;
}

// The other desktop: what its columns show, and its own view of the file.
struct OtherDesktop {
    SharedList list;
    std::vector<Entry> shown;
    std::vector<LostVersion> lost;  // what gave way at its last save, for its own log
    void open(const std::string& path) {
        bool whole = true;
        std::vector<EntryId> ids;
        ASSERT_TRUE(read_database_file(path, shown, whole, &ids));
        list.read(path, shown, ids);
    }
    void save() {
        const SaveOutcome outcome = list.save(shown);
        ASSERT_TRUE(outcome.saved) << outcome.problem;
        shown = outcome.list.entries;
        lost = outcome.list.lost;
    }
    void remove(const std::string& text) {
        for (auto it = shown.begin(); it != shown.end(); ++it)
            if (it->text == text) {
                shown.erase(it);
                return;
            }
        FAIL() << text << " is not on the other screen";
    }
    Entry& find(const std::string& text) {
        for (Entry& e : shown)
            if (e.text == text) return e;
        throw std::runtime_error(text + " is not on the other screen");
    }
};

class Sharing : public TodoFixture {
protected:
    std::string database() { return in_program_folder("todo.dat"); }
    Texts in_file() {
        std::vector<Entry> entries;
        bool whole = true;
        read_database_file(database(), entries, whole);
        return texts_of(entries);
    }
    void add(const std::string& text) {
        type(ID_ENTRY_EDIT, text);
        click(ID_ADD);
    }
    void start_shared() {
        start_on(THREE);
        other.open(database());
    }
    OtherDesktop other;
};

TEST_F(Sharing, WhatBothDesktopsAddAndDeleteEndsUpOnBoth) {
    start_shared();
    other.shown.push_back(entry("Added there", " 4"));
    other.remove("Ring Bob");
    other.save();
    add("Added here");
    EXPECT_EQ(in_file(), (Texts{"Order rails", "Invoice Clark", "Added there", "Added here"}));
    EXPECT_EQ(column(ID_TEXT_COLUMN), in_file()) << "the save shows what it merged";
    select_row(ID_TEXT_COLUMN, 1);
    choose_tool(CMD_DELETE);
    other.remove("Order rails");
    other.save();
    EXPECT_EQ(in_file(), (Texts{"Added there", "Added here"})) << "no deleted entry comes back";
    tick();
    EXPECT_EQ(column(ID_TEXT_COLUMN), in_file());
    start_again();
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Added there", "Added here"}));
}

TEST_F(Sharing, TheTickShowsTheOtherDesktopsSaveAndLeavesTypingAndSelectionAlone) {
    start_shared();
    select_row(ID_TEXT_COLUMN, 1);  // Order rails
    type(ID_ENTRY_EDIT, "half typed");
    other.remove("Ring Bob");
    other.shown.push_back(entry("Added there", " 4"));
    other.save();
    tick();
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Order rails", "Invoice Clark", "Added there"}));
    EXPECT_EQ(text(ID_ENTRY_EDIT), "half typed");
    EXPECT_EQ(common::list_get_selected(dialog(), ID_TEXT_COLUMN), 0) << "still on Order rails";
    EXPECT_EQ(common::list_get_selected(dialog(), ID_PRIORITY_COLUMN), 0);
    EXPECT_EQ(state.current_row, 0);
    EXPECT_EQ(state.entry_count, 3);
    choose_tool(CMD_DELETE);  // the selection still means Order rails
    EXPECT_EQ(in_file(), (Texts{"Invoice Clark", "Added there"}));
}

TEST_F(Sharing, ChangesNotYetSavedHereSurviveTheOtherDesktopsSave) {
    start_shared();
    select_row(ID_PRIORITY_COLUMN, 2);
    click(ID_INCREASE_PRIORITY);  // Invoice Clark 3 -> 2, not saved yet
    other.find("Order rails").text = "Order rails and clamps";
    other.save();
    tick();
    EXPECT_EQ(column(ID_PRIORITY_COLUMN)[2], " 2") << "the change made here stays on screen";
    EXPECT_EQ(column(ID_TEXT_COLUMN)[1], "Order rails and clamps");
    choose_tool(CMD_FINNISHED);
    EXPECT_FALSE(state.run);
    other.open(database());
    EXPECT_EQ(other.find("Invoice Clark").priority, " 2");
    EXPECT_EQ(other.find("Order rails and clamps").priority, " 2");
}

TEST_F(Sharing, OneFieldChangedOnBothIsNamedAndTheVersionThatGaveWayIsLogged) {
    start_shared();
    select_row(ID_TEXT_COLUMN, 0);
    type(ID_ENTRY_EDIT, "Ring Bob about the roof");
    other.find("Ring Bob").text = "Ring Bob on Friday";
    other.save();
    click(ID_CHANGE_SELECTED);  // saved at once, after the other desktop's
    EXPECT_EQ(column(ID_TEXT_COLUMN)[0], "Ring Bob on Friday") << "the version saved first";
    EXPECT_EQ(text(ID_MESSAGE_LINE),
              "Changed on another desktop as well: Ring Bob about the roof - the version of this "
              "desktop is in ToDoLog.txt");
    EXPECT_EQ(read_file(in_current_folder("ToDoLog.txt")),
              "09-03-2026 12-03-2026  10-03-2026 Ring Bob about the roof  (changed on two "
              "desktops: this version gave way)\r\n");
    tick();
    EXPECT_EQ(text(ID_MESSAGE_LINE).rfind("Changed on another desktop", 0), 0u)
        << "it stays a while, not just until the next tick";
}

// An entry changed here until it is alike the one above it in everything but its text, and then
// that one deleted here, as it was on the other desktop: the changed entry stays, changed, in
// the file and on both screens, and nothing is reported as deleted elsewhere.
TEST_F(Sharing, AnEntryChangedBeforeItsNeighbourIsDeletedStaysThatEntry) {
    start_shared();
    select_row(ID_PRIORITY_COLUMN, 2);
    click(ID_INCREASE_PRIORITY);  // Invoice Clark 3 -> 2, as Order rails
    select_row(ID_TEXT_COLUMN, 2);
    type(ID_ENTRY_EDIT, "Invoice Clark and Sons");
    click(ID_CHANGE_SELECTED);
    other.remove("Order rails");
    other.save();
    select_row(ID_TEXT_COLUMN, 1);
    choose_tool(CMD_DELETE);
    EXPECT_EQ(in_file(), (Texts{"Ring Bob", "Invoice Clark and Sons"}));
    EXPECT_EQ(column(ID_TEXT_COLUMN), in_file());
    EXPECT_EQ(column(ID_PRIORITY_COLUMN), (Texts{" 1", " 2"}));
    EXPECT_EQ(read_file(in_current_folder("ToDoLog.txt")), "");
}

// Two entries changed here in text and priority, then the list sorted, which moves one of them
// into the other's place as it was, while the other desktop deleted that other one: each entry
// stays itself.
TEST_F(Sharing, ASortAfterChangesKeepsEveryEntryItself) {
    start_shared();
    add("Order cable");  // Ring Bob 1, Order rails 2, Invoice Clark 3, Order cable 4
    // The other desktop reads the list before the changes here, each saved as it is made.
    other.open(database());
    select_row(ID_TEXT_COLUMN, 1);
    type(ID_ENTRY_EDIT, "Order rails and clamps");
    click(ID_CHANGE_SELECTED);
    select_row(ID_PRIORITY_COLUMN, 1);
    click(ID_DECREASE_PRIORITY);  // 2 -> 3
    select_row(ID_TEXT_COLUMN, 3);
    type(ID_ENTRY_EDIT, "Order cable and fuses");
    click(ID_CHANGE_SELECTED);
    select_row(ID_PRIORITY_COLUMN, 3);
    click(ID_INCREASE_PRIORITY);
    click(ID_INCREASE_PRIORITY);  // 4 -> 2, as Order rails had
    other.remove("Order rails");
    other.save();
    choose_tool(CMD_PRIORITY);
    EXPECT_EQ(in_file(), (Texts{"Ring Bob", "Order cable and fuses", "Invoice Clark"}));
    EXPECT_EQ(column(ID_TEXT_COLUMN), in_file());
    // The change here was saved before the other desktop deleted the entry: that desktop's save
    // names the version that gave way, for its own log.
    ASSERT_EQ(other.lost.size(), 1u);
    EXPECT_EQ(other.lost[0].entry.text, "Order rails and clamps");
    EXPECT_EQ(other.lost[0].why, LostVersion::Why::DeletedHere);
}

TEST_F(Sharing, RefreshDuringAnOutageKeepsTheListAndNamesTheCause) {
    start_shared();
    add("Typed during the outage");
    const std::string folder = program_folder.substr(0, program_folder.size() - 1);
    fs::rename(folder, folder + ".away");
    add("Another one");
    choose_tool(CMD_REFRESH);
    EXPECT_TRUE(state.run) << "nothing is reloaded over a list that was not saved";
    EXPECT_FALSE(state.reload);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Order rails", "Invoice Clark",
                                             "Typed during the outage", "Another one"}));
    // Said without a box, which would take the keys of a person typing on: on the message line
    // and in the title, the settings file (in the same folder) with them.
    EXPECT_TRUE(shown("Error...SaveData...").empty());
    EXPECT_EQ(common::get_window_title(dialog()),
              state.window_title + " - NOT SAVED: the folder " + folder + " cannot be reached");
    EXPECT_EQ(text(ID_MESSAGE_LINE), "Problem saving data - the folder " + folder +
                                         " cannot be reached - the list stays as it is and is "
                                         "saved as soon as it can be");
    driver.answer_message_box(common::IDNO);
    choose_tool(CMD_FINNISHED);
    EXPECT_TRUE(state.run) << "the program does not end with entries that are not saved";
    ASSERT_EQ(shown("Question...SaveData...").size(), 1u);
    EXPECT_EQ(shown("Question...SaveData...")[0].rfind("The list on screen is not saved \r\n the "
                                                       "folder " +
                                                           folder + " cannot be reached",
                                                       0),
              0u);
    fs::rename(folder + ".away", folder);
    choose_tool(CMD_FINNISHED);
    EXPECT_FALSE(state.run);
    EXPECT_EQ(in_file(), (Texts{"Ring Bob", "Order rails", "Invoice Clark",
                                "Typed during the outage", "Another one"}));
}

TEST_F(Sharing, AReloadThatCannotReachTheDatabaseShowsTheListSavedLast) {
    start_shared();
    add("Saved before the outage");
    choose_tool(CMD_REFRESH);
    ASSERT_TRUE(state.reload);
    const std::string folder = program_folder.substr(0, program_folder.size() - 1);
    fs::rename(folder, folder + ".away");
    driver.clear_records();
    ASSERT_TRUE(end_and_maybe_reload());
    EXPECT_EQ(exits, 0) << "the program goes on";
    EXPECT_EQ(column(ID_TEXT_COLUMN),
              (Texts{"Ring Bob", "Order rails", "Invoice Clark", "Saved before the outage"}));
    ASSERT_EQ(shown("Error...start...").size(), 1u);
    EXPECT_EQ(
        shown("Error...start...")[0].rfind("Cant reach the data base \r\n " + database() +
                                               " \r\n the folder " + folder + " cannot be reached",
                                           0),
        0u)
        << shown("Error...start...")[0];
    fs::rename(folder + ".away", folder);
    add("After the outage");
    EXPECT_EQ(in_file().back(), "After the outage");
    EXPECT_EQ(in_file().size(), 5u);
}

TEST_F(Sharing, ALockHeldByAnotherDesktopIsNamedAndALeftOneIsTakenOver) {
    start_shared();
    common::LockHolder bob{"bob", "desk2", 4242, common::seconds_now() - 30, common::seconds_now()};
    write_file(database_lock_path(database()),
               "kez-office lock\nuser: bob\nhost: desk2\nprocess: 4242\nsince: " +
                   std::to_string(bob.since) + "\nrefreshed: " + std::to_string(bob.refreshed) +
                   "\n");
    choose_tool(CMD_DELETE);  // with nothing chosen: only saves
    EXPECT_TRUE(shown("Error...SaveData...").empty());
    EXPECT_EQ(text(ID_MESSAGE_LINE), "Problem saving data - it is locked by bob on desk2 since " +
                                         common::lock_time_text(bob.since) +
                                         " - the list stays as it is and is saved as soon as it "
                                         "can be");
    // A lock left by a program of this machine that has ended guards nothing.
    const unsigned long ended = common::testing::ended_process();
    write_file(database_lock_path(database()),
               "kez-office lock\nuser: me\nhost: " + common::this_host() +
                   "\nprocess: " + std::to_string(ended) +
                   "\nsince: 1\nrefreshed: " + std::to_string(common::seconds_now()) + "\n");
    add("Saved at once");
    EXPECT_EQ(in_file().back(), "Saved at once");
    EXPECT_FALSE(exists(database_lock_path(database()))) << "and let go of after the save";
}

// A save kept waiting by a lock that a crashed desktop left: the title says the list is not
// saved, the tick tries again without a word, and once this desktop has seen the lock lie
// unchanged for a minute of its own time the list is saved, whatever time the lock names.
TEST_F(Sharing, AListNotSavedSaysSoAndTheTickSavesItAsSoonAsItCan) {
    start_shared();
    const long long his_clock = common::seconds_now() + 3 * 3600;  // three hours fast
    write_file(database_lock_path(database()),
               "kez-office lock\nuser: bob\nhost: desk2\nprocess: 4242\nsince: " +
                   std::to_string(his_clock) + "\nrefreshed: " + std::to_string(his_clock) + "\n");
    add("Added while bob's lock stood");
    EXPECT_EQ(in_file(), texts_of(THREE));
    const std::string title = common::get_window_title(dialog());
    EXPECT_NE(title.find(" - NOT SAVED: it is locked by bob on desk2"), std::string::npos) << title;
    tick();
    EXPECT_EQ(in_file(), texts_of(THREE)) << "a lock seen for a moment only still stands";
    EXPECT_TRUE(shown("Error...SaveData...").empty())
        << "no box, and the tick tries without a word";
    common::let_lock_watch_time_pass(std::chrono::seconds(61));
    tick();
    EXPECT_EQ(in_file(),
              (Texts{"Ring Bob", "Order rails", "Invoice Clark", "Added while bob's lock stood"}));
    EXPECT_EQ(common::get_window_title(dialog()).find("NOT SAVED"), std::string::npos);
    EXPECT_FALSE(exists(database_lock_path(database())));
}

// The share drops and leaves its empty mount point: the database read here is gone while its
// folder is there. Refresh writes no new database there and loads nothing from there; the list
// stays on screen, and is saved once the share is back.
TEST_F(Sharing, ARefreshWhileTheDatabaseIsGoneNeitherMakesNorLoadsOne) {
    start_shared();
    fs::rename(database(), database() + ".away");
    add("Added while the share was away");
    choose_tool(CMD_REFRESH);
    EXPECT_FALSE(exists(database())) << "no new database in the empty mount point";
    EXPECT_FALSE(state.reload) << "nothing loaded from there";
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Bob", "Order rails", "Invoice Clark",
                                             "Added while the share was away"}));
    EXPECT_NE(common::get_window_title(dialog()).find("NOT SAVED"), std::string::npos);
    fs::rename(database() + ".away", database());
    tick();
    EXPECT_EQ(in_file(), (Texts{"Ring Bob", "Order rails", "Invoice Clark",
                                "Added while the share was away"}));
}

// One program's tick on the message-input file: waits until the "go" file is there, so that
// every program tries at once, then takes what it can. Ends with 1 when it took the line.
const common::testing::ChildPart taking_the_input{
    "take the message input", [](const common::testing::ChildArguments& arguments) {
        const std::string& input = arguments.at(0);
        const std::string& go = arguments.at(1);
        for (int wait = 0; !fs::exists(go); ++wait) {
            if (wait > 30000) return 3;  // half a minute
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<std::string> text;
        const InputTaken how = take_message_input(input, text);
        const bool took = how != InputTaken::None && !text.empty();
        if (took) finish_message_input(input, how);
        return took ? 1 : 0;
    }};

// Several programs watching one message-input file, their ticks falling together: each line
// dropped there is taken by exactly one of them.
TEST_F(Sharing, AMessageInputFileIsTakenByExactlyOneProgram) {
    const std::string input = in_current_folder("question.txt");
    const std::string go = (fs::path(program_folder) / "go").string();
    constexpr int PROGRAMS = 3;
    for (int round = 0; round < 20; ++round) {
        write_file(input, "Question " + std::to_string(round) + "\r\n");
        fs::remove(go);
        std::vector<common::testing::ChildProcess> children;
        for (int p = 0; p < PROGRAMS; ++p)
            children.emplace_back("take the message input",
                                  common::testing::ChildArguments{input, go});
        // All start at once, once every one is waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        write_file(go, "");
        int takers = 0;
        for (common::testing::ChildProcess& child : children) {
            const int code = child.wait();
            takers += code == 0 || code == 1 ? code : 10;
        }
        EXPECT_EQ(takers, 1) << "round " << round;
    }
    fs::remove(go);
    EXPECT_TRUE(fs::is_empty(current_folder)) << "no claim left behind";
}

TEST_F(Sharing, AClaimLeftByAnEndedProgramIsTakenAndALivingOnesIsNot) {
    const std::string input = in_current_folder("question.txt");
    const unsigned long ended = common::testing::ended_process();
    const common::testing::ChildProcess living = common::testing::lingering_process();
    const std::string lead = input + ".taking-" + common::this_host() + "-";
    write_file(lead + std::to_string(living.id()), "Being read there\r\n");
    write_file(lead + std::to_string(ended), "Left when it ended\r\n");
    std::vector<std::string> text;
    ASSERT_EQ(take_message_input(input, text), InputTaken::Claimed);
    EXPECT_EQ(text, std::vector<std::string>{"Left when it ended"});
    finish_message_input(input, InputTaken::Claimed);
    EXPECT_EQ(take_message_input(input, text), InputTaken::None);
    EXPECT_TRUE(exists(lead + std::to_string(living.id())));
}

// An earlier version claimed under one name for every program: such a claim may be another
// desktop's, read this moment, and is left alone until it has lain there a minute.
TEST_F(Sharing, AnEarlierVersionsClaimIsLeftAloneWhileItMayBeRead) {
    const std::string input = in_current_folder("question.txt");
    write_file(input + ".taking", "Being read by an earlier version\r\n");
    std::vector<std::string> text;
    EXPECT_EQ(take_message_input(input, text), InputTaken::None);
    EXPECT_TRUE(exists(input + ".taking"));
}

}  // namespace
}  // namespace todo::testing
