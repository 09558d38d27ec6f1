// Lock files shared by desktops: one holder at a time, even among processes racing for it; a
// lock whose holder has ended on this machine, or that nobody renewed for a minute, is taken
// over; a lock that still stands is named with its holder; and only its holder lets it go.
#include "common/files/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/files/file_names.h"
#include "common/files/file_problems.h"
#include "common/files/file_stamp.h"
#include "common/files/files.h"
#include "common/files/user_folders.h"
#include "common/testing/child_process.h"
#include "common/testing/environment.h"
#include "common/testing/failing_disk.h"
#include "common/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using common::LockAttempt;
using common::LockHolder;
using Outcome = LockAttempt::Outcome;
using common::testing::ChildArguments;
using common::testing::ChildProcess;

class FileLock : public ScratchFolderTest {
protected:
    std::string lock() const { return path("todo.dat.lock"); }
    void put_holder(const LockHolder& holder) const {
        put("todo.dat.lock", "kez-office lock\nuser: " + holder.user + "\nhost: " + holder.host +
                                 "\nprocess: " + std::to_string(holder.process) +
                                 "\nsince: " + std::to_string(holder.since) +
                                 "\nrefreshed: " + std::to_string(holder.refreshed) + "\n");
    }
};

TEST_F(FileLock, OneHolderAtATimeAndTheLockNamesIt) {
    const LockAttempt mine = common::take_lock(lock(), 0);
    ASSERT_EQ(mine.outcome, Outcome::Taken);
    EXPECT_EQ(mine.holder.host, common::this_host());
    EXPECT_EQ(mine.holder.process, common::this_process());
    EXPECT_EQ(common::lock_holder(lock()), mine.holder);
    // A second taker, even this very process, waits and is told who holds it.
    const auto before = std::chrono::steady_clock::now();
    const LockAttempt second = common::take_lock(lock(), 200);
    EXPECT_EQ(second.outcome, Outcome::Held);
    EXPECT_EQ(second.holder, mine.holder);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
    // Only its holder lets it go.
    LockHolder someone = mine.holder;
    someone.since -= 1;
    common::release_lock(lock(), someone);
    EXPECT_TRUE(fs::exists(lock()));
    common::release_lock(lock(), mine.holder);
    EXPECT_FALSE(fs::exists(lock()));
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Taken);
}

TEST_F(FileLock, ALockThatGuardsNothingAnyMoreIsTakenOver) {
    const long long now = common::seconds_now();
    const ChildProcess running = common::testing::lingering_process();
    ASSERT_TRUE(running.started());
    struct Case {
        const char* name;
        LockHolder holder;
        Outcome outcome;
    };
    // Another desktop's clock may run minutes or hours from this one's: the times its lock
    // names decide nothing, whichever way they are off.
    const std::vector<Case> cases = {
        {"this machine, its process ended",
         {"me", common::this_host(), common::testing::ended_process(), now, now},
         Outcome::Taken},
        {"this machine, its process running",
         {"me", common::this_host(), running.id(), now, now},
         Outcome::Held},
        {"this machine, its process not named",  // 0 is nobody's to judge, on any platform
         {"me", common::this_host(), 0, now, now},
         Outcome::Held},
        {"another machine, renewed just now",
         {"bob", "desk2", 17, now - 3600, now - 5},
         Outcome::Held},
        {"another machine whose clock is three minutes slow, renewed just now",
         {"bob", "desk2", 17, now - 3600, now - 180},
         Outcome::Held},
        {"another machine whose clock is two hours fast",
         {"bob", "desk2", 17, now + 7200, now + 7200},
         Outcome::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_holder(c.holder);
        const LockAttempt attempt = common::take_lock(lock(), 0);
        EXPECT_EQ(attempt.outcome, c.outcome);
        if (c.outcome == Outcome::Held) {
            EXPECT_EQ(attempt.holder, c.holder);
        } else {
            EXPECT_EQ(common::lock_holder(lock()), attempt.holder);
        }
        fs::remove(lock());
    }
    // A lock file that names nobody (one being written this instant) stands as long as one that
    // does: until this desktop has seen it unchanged for a minute.
    put("todo.dat.lock", "");
    fs::last_write_time(lock(), fs::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Held);
    common::let_lock_watch_time_pass(std::chrono::seconds(61));
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Taken);
    EXPECT_FALSE(fs::exists(lock() + ".break")) << "the breaking leaves nothing behind";
}

// A desktop that crashed leaves its lock as it was; one that is alive renews it. Only this
// desktop's own elapsed time, counted from when it first saw the lock as it is, tells them apart.
TEST_F(FileLock, ALockIsTakenOverOnceSeenUnchangedForAMinuteHere) {
    const long long long_ago = common::seconds_now() - 7200;  // the holder's clock, far behind
    put_holder({"bob", "desk2", 17, long_ago, long_ago});
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Held);
    common::let_lock_watch_time_pass(std::chrono::seconds(40));
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Held);
    put_holder({"bob", "desk2", 17, long_ago, long_ago + 20});  // bob renews it
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Held);
    common::let_lock_watch_time_pass(std::chrono::seconds(40));
    EXPECT_EQ(common::take_lock(lock(), 0).outcome, Outcome::Held) << "renewed 40 s ago";
    EXPECT_FALSE(common::lock_is_stale(lock(), {"bob", "desk2", 17, long_ago, long_ago + 20}, 60));
    common::let_lock_watch_time_pass(std::chrono::seconds(21));
    EXPECT_TRUE(common::lock_is_stale(lock(), {"bob", "desk2", 17, long_ago, long_ago + 20}, 60));
    const LockAttempt mine = common::take_lock(lock(), 0);
    EXPECT_EQ(mine.outcome, Outcome::Taken) << "silent for a minute here";
    EXPECT_EQ(common::lock_holder(lock()), mine.holder);
}

TEST_F(FileLock, RenewingKeepsALockAliveAndTellsWhenItWasTakenOver) {
    LockAttempt mine = common::take_lock(lock(), 0);
    ASSERT_EQ(mine.outcome, Outcome::Taken);
    LockHolder old = mine.holder;
    old.refreshed -= 120;  // as if the lock had not been renewed for two minutes
    put_holder(old);
    EXPECT_TRUE(common::refresh_lock(lock(), mine.holder));
    const std::optional<LockHolder> renewed = common::lock_holder(lock());
    ASSERT_TRUE(renewed);
    EXPECT_GE(renewed->refreshed, common::seconds_now() - 1);
    EXPECT_EQ(renewed->since, mine.holder.since) << "since when stays";
    EXPECT_EQ(listing(), (std::vector<std::string>{"todo.dat.lock"})) << "renewed by a rename";
    put_holder({"bob", "desk2", 17, 1, common::seconds_now()});
    EXPECT_FALSE(common::refresh_lock(lock(), mine.holder));
    EXPECT_EQ(common::lock_holder(lock())->user, "bob") << "another's lock is left alone";
}

// One desktop's program: adds one to the counter file, `rounds` times, each time under the lock.
const common::testing::ChildPart adding_under_the_lock{
    "add under the lock", [](const ChildArguments& arguments) {
        const std::string& lock = arguments.at(0);
        const std::string& counter = arguments.at(1);
        for (int round = std::stoi(arguments.at(2)); round > 0; --round) {
            const common::HeldLock held(lock, 10000);
            if (!held.taken()) return 2;
            const int value = std::stoi(common::testing::bytes_in(counter));
            common::testing::put_bytes(counter, std::to_string(value + 1));
        }
        return 0;
    }};

// Processes racing for one lock, each adding one to a counter file while it holds the lock:
// no addition is lost, so no two ever held it at once.
TEST_F(FileLock, ProcessesRacingForTheLockNeverHoldItTogether) {
    put("counter", "0");
    constexpr int PROCESSES = 4;
    constexpr int ROUNDS = 100;
    std::vector<ChildProcess> children;
    for (int p = 0; p < PROCESSES; ++p)
        children.emplace_back("add under the lock",
                              ChildArguments{lock(), path("counter"), std::to_string(ROUNDS)});
    for (ChildProcess& child : children) EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(bytes_of("counter"), std::to_string(PROCESSES * ROUNDS));
    EXPECT_FALSE(fs::exists(lock()));
}

TEST_F(FileLock, ALockThatCannotBeMadeSaysWhy) {
    const std::string gone = path("unmounted/todo.dat.lock");
    const LockAttempt attempt = common::take_lock(gone, 0);
    EXPECT_EQ(attempt.outcome, Outcome::Failed);
    EXPECT_EQ(common::lock_problem(gone, attempt),
              "the folder " + path("unmounted") + " cannot be reached");
    LockAttempt held{Outcome::Held, {"bob", "desk2", 17, 1700000000, 1700000000}, 0};
    EXPECT_EQ(common::lock_problem(lock(), held),
              "it is locked by bob on desk2 since " + common::lock_time_text(1700000000));
}

#ifndef _WIN32
// Three desktops saving at once over sshfs (at shutdown): the SFTP server answers the exclusive
// create of a lock file another desktop made an instant before with a plain failure, which sshfs
// passes on as "operation not permitted". Measured here with three mounts of one share racing
// for one name 200 times: a quarter of the losers were told EPERM, not EEXIST. That was said as
// "the folder ... does not let this user write there" while the folder took files all along.
TEST_F(FileLock, ALockMadeElsewhereAnInstantBeforeIsNotTakenForAFolderThatRefuses) {
    const LockHolder bob{"bob", "desk2", 4242, 1700000000, 1700000000};
    put_holder(bob);
    common::testing::FailingDisk disk;
    disk.fail_file_step(common::testing::FileStep::Lock, 1, EPERM, false, "todo.dat.lock");
    const LockAttempt attempt = common::take_lock(lock(), 0);
    EXPECT_EQ(attempt.outcome, Outcome::Held);
    EXPECT_EQ(attempt.holder, bob);
    EXPECT_EQ(common::lock_problem(lock(), attempt),
              "it is locked by bob on desk2 since " + common::lock_time_text(1700000000));
    for (const auto& file : fs::directory_iterator(path("")))
        EXPECT_EQ(file.path().filename().string().find(".~"), std::string::npos)
            << "nothing left of the look at the folder";
}
#endif

TEST_F(FileLock, AStampTellsAFileReplacedBySaveFromTheSameFile) {
    put("todo.dat", "1234");
    const common::FileStamp first = common::file_stamp(path("todo.dat"));
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 4u);
    EXPECT_EQ(common::file_stamp(path("todo.dat")), first);
    // Same size, renamed into place within the same instant: still another file.
    put("new", "5678");
    fs::last_write_time(path("new"), fs::last_write_time(path("todo.dat")));
    fs::rename(path("new"), path("todo.dat"));
    const common::FileStamp replaced = common::file_stamp(path("todo.dat"));
    EXPECT_FALSE(replaced == first);
    EXPECT_FALSE(common::file_stamp(path("missing")).exists);
    // The fields mean the same on every platform: the file itself, and nanoseconds since 1970.
    EXPECT_NE(first.file_id, 0u);
    EXPECT_NE(replaced.file_id, first.file_id);
    const long long now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    constexpr long long HOUR_NS = 3600LL * 1000000000;
    for (long long stamp : {first.modified_ns, first.changed_ns, replaced.changed_ns})
        EXPECT_LT(std::llabs(stamp - now_ns), HOUR_NS) << stamp;
}

// Another desktop reading the lock file, to see who holds it, does not keep it: the holder lets
// it go, and the next taker has it as soon as the reader has read.
TEST_F(FileLock, ALockIsLetGoWhileAnotherDesktopReadsIt) {
    const LockAttempt mine = common::take_lock(lock(), 0);
    ASSERT_EQ(mine.outcome, Outcome::Taken);
    common::FileVar reader;
    ASSERT_EQ(common::open_file(reader, common::FileKind::Text, lock(), "R"), 0);
    common::release_lock(lock(), mine.holder);
    std::thread done_reading([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        common::close_file(reader, common::FileKind::Text);
    });
    const LockAttempt next = common::take_lock(lock(), 2000);
    done_reading.join();
    EXPECT_EQ(next.outcome, Outcome::Taken);
    common::release_lock(lock(), next.holder);
    EXPECT_EQ(listing(), std::vector<std::string>{});
}

TEST_F(FileLock, TheUsersConfigurationFolderFollowsTheDesktopsRules) {
#ifdef _WIN32
    GTEST_SKIP() << "XDG_CONFIG_HOME and ~/.config are the Linux desktop's rules; "
                    "TheUsersConfigurationFolderIsInApplicationData is Windows's";
#endif
    common::testing::ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", path("config"));
    EXPECT_EQ(common::user_config_folder(), path("config") + "/kez-office/");
    EXPECT_TRUE(fs::is_directory(path("config/kez-office")));
    environment.set("XDG_CONFIG_HOME", "relative/not/allowed");
    environment.set("HOME", path("home"));
    EXPECT_EQ(common::user_config_folder(), path("home") + "/.config/kez-office/");
    environment.set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(common::user_config_folder(), path("home") + "/.config/kez-office/");
}

// Windows keeps a user's settings in the roaming application data folder, whatever letters the
// user's name brings into its path.
TEST_F(FileLock, TheUsersConfigurationFolderIsInApplicationData) {
#ifndef _WIN32
    GTEST_SKIP()
        << "%APPDATA% is Windows's rule; TheUsersConfigurationFolderFollowsTheDesktopsRules "
           "is Linux's";
#endif
    common::testing::ScopedEnvironment environment;
    const std::string roaming = path(
        "O\x92"
        "Brien \x80 Roaming");
    environment.set("APPDATA", roaming);
    EXPECT_EQ(common::user_config_folder(), roaming + "\\kez-office\\");
    EXPECT_TRUE(fs::is_directory(common::platform_path(roaming + "\\kez-office")));
    environment.set("APPDATA", std::nullopt);
    EXPECT_EQ(common::user_config_folder(), "") << "no such folder, and none to make";
}

}  // namespace
