// Several desktops on one to-do database at once. Each is a process of its own
// (sharing_stress_desktop) running the to-do program's database code on a list of its own,
// making random additions, deletions, edits, priority moves and refreshes, and writing down
// each addition and deletion. At the end the database must hold every entry added and not
// deleted exactly once, and no entry deleted.
//
// On this machine's disk: 3 processes of 1,000 operations each. Over sshfs, as an office's
// desktops each mount the server's share: an SSH server on the loopback address made by the
// test, each process its own mount (sshfs's default options), its own home, host name and clock
// (minutes apart, through libfaketime), and one mount dropped for a while: 3 processes of 300.
// Longer runs through the environment:
//   KEZ_STRESS_PROCESSES=5 KEZ_STRESS_OPERATIONS=10000   how many, how long
//   KEZ_STRESS_FOLDER=/mnt/share                         the disk run in another folder
//   KEZ_STRESS_CLOCKS=-300,180,0                         each process's clock, seconds off
//   KEZ_STRESS_DROP=5:10                                 the first mount drops at 5 s for 10 s
//   KEZ_STRESS_SSHFS_OPTIONS=cache=no                    options of every mount
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "sshfs_share.h"
#include "todo/core/database_file.h"

namespace {

namespace fs = std::filesystem;

int from_environment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}

std::string text_from_environment(const char* name, const std::string& otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : otherwise;
}

std::vector<int> numbers_in(const std::string& list) {
    std::vector<int> numbers;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

std::string token_of(const todo::Entry& entry) {
    return entry.text.substr(0, entry.text.find(' '));
}

struct Tally {
    int adds = 0, deletes = 0, edits = 0, moves = 0, refreshes = 0, ticks = 0, failed_saves = 0;
};

const char* const FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

struct Desktop {
    std::string folder;  // where it finds the database: the share, its own mount of it
    std::string home;
    int clock_off = 0;  // seconds its clock runs ahead (negative: behind)
    bool own_host = false;
};

// Starts one desktop in a process of its own; never returns in the child.
pid_t start_desktop(const Desktop& desktop, int number, const std::string& journal,
                    int operations) {
    const pid_t child = fork();
    if (child != 0) return child;
    setenv("HOME", desktop.home.c_str(), 1);
    if (desktop.clock_off != 0) {
        setenv("LD_PRELOAD", FAKETIME_LIBRARY, 1);
        setenv("FAKETIME",
               ((desktop.clock_off > 0 ? "+" : "") + std::to_string(desktop.clock_off)).c_str(), 1);
        setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);  // elapsed time stays true
    }
    if (desktop.own_host && unshare(CLONE_NEWUTS) == 0) {
        const std::string host = "desk" + std::to_string(number + 1);
        sethostname(host.c_str(), host.size());
    }
    const std::string program =
        (fs::read_symlink("/proc/self/exe").parent_path() / "sharing_stress_desktop").string();
    const std::string database = desktop.folder + "todo.dat";
    const std::string which = std::to_string(number);
    const std::string how_many = std::to_string(operations);
    const std::string seed = std::to_string(20261211u + unsigned(number));
    execl(program.c_str(), program.c_str(), database.c_str(), journal.c_str(), which.c_str(),
          how_many.c_str(), seed.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

class SharingStress : public ::testing::Test {
protected:
    void SetUp() override {
        // In the temporary folder the system names, so that runs side by side (and their
        // mounts) may each be given a folder of their own.
        const std::string temporary = text_from_environment("TMPDIR", "/tmp");
        std::string pattern = temporary + "/kez-stress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        local = pattern + "/";
    }
    void TearDown() override {
        share.reset();
        std::error_code ignored;
        // A run that went wrong keeps its journals and homes (and the server's folder) to look at.
        if (HasFailure()) {
            std::cout << "[ stress ] kept for a look: " << local << "\n";
            return;
        }
        fs::remove_all(local, ignored);
        if (!given_folder.empty()) fs::remove_all(given_folder, ignored);
    }

    // Runs the desktops to the end (dropping the first one's mount a while, when asked), then
    // checks the database at `server_copy`.
    void run_and_check(const std::vector<Desktop>& desktops, int operations,
                       const std::string& server_copy, const std::string& drop_mount = "") {
        const auto started = std::chrono::steady_clock::now();
        std::vector<pid_t> children;
        for (std::size_t d = 0; d < desktops.size(); ++d) {
            fs::create_directories(desktops[d].home);
            children.push_back(start_desktop(desktops[d], int(d), journal(int(d)), operations));
        }
        const std::vector<int> drop = numbers_in(text_from_environment("KEZ_STRESS_DROP", ""));
        if (!drop_mount.empty() && drop.size() == 2) {
            std::this_thread::sleep_for(std::chrono::seconds(drop[0]));
            share->drop(drop_mount);
            std::this_thread::sleep_for(std::chrono::seconds(drop[1]));
            EXPECT_TRUE(share->mount_again(drop_mount));
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        check(int(desktops.size()), operations, server_copy, seconds);
    }

    void check(int processes, int operations, const std::string& database, double seconds) {
        std::set<std::string> added, deleted;
        Tally all;
        for (int desktop = 0; desktop < processes; ++desktop) {
            std::ifstream in(journal(desktop));
            std::string what, token;
            while (in >> what) {
                if (what == "tally") {
                    Tally t;
                    in >> t.adds >> t.deletes >> t.edits >> t.moves >> t.refreshes >> t.ticks >>
                        t.failed_saves;
                    all.adds += t.adds, all.deletes += t.deletes, all.edits += t.edits;
                    all.moves += t.moves, all.refreshes += t.refreshes, all.ticks += t.ticks;
                    all.failed_saves += t.failed_saves;
                    continue;
                }
                in >> token;
                (what == "add" ? added : deleted).insert(token);
            }
        }
        std::vector<todo::Entry> entries;
        bool whole = true;
        ASSERT_TRUE(todo::read_database_file(database, entries, whole));
        EXPECT_TRUE(whole);
        std::map<std::string, int> times;
        for (const todo::Entry& entry : entries) ++times[token_of(entry)];
        int lost = 0, doubled = 0, returned = 0, unknown = 0;
        std::string which;
        for (const std::string& token : added) {
            if (deleted.count(token)) continue;
            lost += times[token] == 0;
            doubled += times[token] > 1;
            if (times[token] != 1) which += " " + token + " x" + std::to_string(times[token]);
        }
        for (const auto& [token, count] : times) {
            returned += deleted.count(token) && count > 0;
            unknown += !added.count(token);
            if (deleted.count(token) || !added.count(token)) which += " " + token + " deleted";
        }
        if (!which.empty()) std::cout << "[ stress ] wrong:" << which << "\n";
        EXPECT_EQ(lost, 0) << "entries added and not deleted that are missing";
        EXPECT_EQ(doubled, 0) << "entries that are there more than once";
        EXPECT_EQ(returned, 0) << "deleted entries that came back";
        EXPECT_EQ(unknown, 0) << "entries nobody added";
        EXPECT_EQ(int(entries.size()), int(added.size() - deleted.size()));
        std::cout << "[ stress ] " << processes << " processes, " << processes * operations
                  << " operations (" << all.adds << " adds, " << all.deletes << " deletes, "
                  << all.edits << " edits, " << all.moves << " priority moves, " << all.refreshes
                  << " refreshes, " << all.ticks << " ticks; " << all.failed_saves
                  << " saves kept waiting), " << seconds << " s, " << entries.size()
                  << " entries at the end; lost " << lost << ", doubled " << doubled
                  << ", came back " << returned << "\n";
    }

    std::string journal(int desktop) const { return local + "journal-" + std::to_string(desktop); }
    Desktop desktop_at(const std::string& folder, int number, const std::vector<int>& clocks,
                       bool own_host) const {
        const int off = clocks.empty() ? 0 : clocks[std::size_t(number) % clocks.size()];
        return {folder, local + "home-" + std::to_string(number), off, own_host};
    }

    std::string local;         // journals and homes, on this machine's disk
    std::string given_folder;  // KEZ_STRESS_FOLDER's run folder, removed at the end
    std::unique_ptr<testing_share::SshfsShare> share;
};

TEST_F(SharingStress, EveryEntryAddedAndNotDeletedIsThereExactlyOnce) {
    const int processes = from_environment("KEZ_STRESS_PROCESSES", 3);
    const int operations = from_environment("KEZ_STRESS_OPERATIONS", 1000);
    std::string folder = local + "office/";
    if (const char* given = std::getenv("KEZ_STRESS_FOLDER")) {
        std::string pattern = std::string(given) + "/stress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        given_folder = pattern;
        folder = pattern + "/";
    }
    fs::create_directories(folder);
    const std::vector<int> clocks = numbers_in(text_from_environment("KEZ_STRESS_CLOCKS", ""));
    std::vector<Desktop> desktops;
    for (int d = 0; d < processes; ++d) desktops.push_back(desktop_at(folder, d, clocks, false));
    run_and_check(desktops, operations, folder + "todo.dat");
}

// As the office works: one share, every desktop its own sshfs mount of it, home, host name and
// clock, and one desktop's mount gone for a while.
TEST_F(SharingStress, OverSshfsEachDesktopItsOwnMountHomeAndClock) {
    share = std::make_unique<testing_share::SshfsShare>(local + "server");
    if (!share->ready()) GTEST_SKIP() << "no share to test on: " << share->why();
    if (access(FAKETIME_LIBRARY, R_OK) != 0) GTEST_SKIP() << "libfaketime is not installed";
    const int processes = from_environment("KEZ_STRESS_PROCESSES", 3);
    const int operations = from_environment("KEZ_STRESS_OPERATIONS", 300);
    const std::string options = text_from_environment("KEZ_STRESS_SSHFS_OPTIONS", "");
    if (std::getenv("KEZ_STRESS_DROP") == nullptr) setenv("KEZ_STRESS_DROP", "2:3", 1);
    const std::vector<int> clocks =
        numbers_in(text_from_environment("KEZ_STRESS_CLOCKS", "-300,180,0"));
    std::vector<Desktop> desktops;
    for (int d = 0; d < processes; ++d) {
        const std::string mount = local + "desk" + std::to_string(d + 1);
        ASSERT_TRUE(share->mount(mount, options));
        desktops.push_back(desktop_at(mount + "/", d, clocks, true));
    }
    run_and_check(desktops, operations, share->served() + "/todo.dat", local + "desk1");
}

}  // namespace
