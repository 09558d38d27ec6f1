// Lock files: made with an exclusive create, which every file system and network share the
// office may use passes through, holding the holder's name in a few text lines.
#include "common/files/file_lock.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <thread>

#include "common/files/clock.h"
#include "common/files/file_names.h"
#include "common/files/fresh_name.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace {

constexpr const char* FIRST_LINE = "kez-office lock";
// A breaker that died half-way through breaking a stale lock blocks the breaking no longer.
constexpr auto BREAKER_LIFETIME = std::chrono::seconds(30);
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(25);
// A lock file is a few lines; anything longer is not one of ours.
constexpr std::streamsize LONGEST_LOCK_FILE = 4096;

std::string holder_text(const LockHolder& holder) {
    return std::string(FIRST_LINE) + "\nuser: " + holder.user + "\nhost: " + holder.host +
           "\nprocess: " + std::to_string(holder.process) +
           "\nsince: " + std::to_string(holder.since) +
           "\nrefreshed: " + std::to_string(holder.refreshed) + "\n";
}

long long number_after(const std::string& line, std::size_t at) {
    try {
        return std::stoll(line.substr(at));
    } catch (...) {
        return 0;
    }
}

std::optional<LockHolder> parse_holder(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != FIRST_LINE) return std::nullopt;
    LockHolder holder;
    bool has_host = false;
    bool has_refresh = false;
    while (std::getline(lines, line)) {
        if (line.rfind("user: ", 0) == 0) holder.user = line.substr(6);
        if (line.rfind("host: ", 0) == 0) {
            holder.host = line.substr(6);
            has_host = true;
        }
        if (line.rfind("process: ", 0) == 0)
            holder.process = static_cast<unsigned long>(number_after(line, 9));
        if (line.rfind("since: ", 0) == 0) holder.since = number_after(line, 7);
        if (line.rfind("refreshed: ", 0) == 0) {
            holder.refreshed = number_after(line, 11);
            has_refresh = true;
        }
    }
    if (!has_host || !has_refresh) return std::nullopt;
    return holder;
}

// Read through a second name where the share makes one, so that neither an old copy nor an old
// size kept by the share stands for what the holder wrote last; every reading is noted by the
// watch that judges the lock by this desktop's elapsed time. Where no second name can be made
// (the file is gone) the file is opened by its own name: on sshfs a failed opening is what makes
// the share forget a lock file another desktop removed, which it would otherwise take for there
// for 20 seconds, refusing to make it anew.
// The file is read the way the file room reads: its holder may let the lock go (delete it)
// meanwhile.
bool read_small_file(const std::string& path, std::string& text) {
    const FreshName fresh(path);
    std::FILE* in = open_stream(fresh.made() ? fresh.path() : path, "rb");
    if (!in) return false;
    text.assign(static_cast<std::size_t>(LONGEST_LOCK_FILE), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), in));
    std::fclose(in);
    seen_unchanged_for(path, text);
    return true;
}

// Whether this desktop has seen the file hold what it holds now for longer than `age`.
bool unchanged_longer_than(const std::string& path, std::chrono::seconds age) {
    std::string text;
    return read_small_file(path, text) && seen_unchanged_for(path, text) > age;
}

// A lock whose holder ended on this machine, or that has held `text` unchanged here for as long
// as a silent holder may; a lock file that names no holder (one being written this instant, or
// a stray file) by the same watch.
bool abandoned(const std::string& path, const std::string& text,
               const std::optional<LockHolder>& holder, long long stale_seconds) {
    if (holder && holder->host == this_host()) {
        if (holder->process == this_process()) return false;
        if (!process_running(holder->process)) return true;
    }
    return seen_unchanged_for(path, text) > std::chrono::seconds(stale_seconds);
}

// Two desktops may find the same stale lock at once. Making a new lock is exclusive anyway;
// only removing the stale one needs care, lest one of them remove the lock the other has just
// made. So the removing is done under a second lock, and only when the lock file still holds
// exactly what was judged stale.
void break_stale_lock(const std::string& path, const std::string& judged) {
    const std::string breaker = path + ".break";
    if (create_exclusive(breaker, holder_text(this_holder()), nullptr) != 0) {
        if (unchanged_longer_than(breaker, BREAKER_LIFETIME)) delete_file(breaker);
        return;
    }
    std::string now;
    if (read_small_file(path, now) && now == judged) delete_file(path);
    delete_file(breaker);
}

bool same_holding(const LockHolder& one, const LockHolder& other) {
    return one.host == other.host && one.process == other.process && one.since == other.since;
}

}  // namespace

bool lock_is_stale(const std::string& lock_path, const LockHolder& holder,
                   long long stale_seconds) {
    const std::string path = full_path(lock_path);
    std::string text;
    if (!read_small_file(path, text)) return false;
    return abandoned(path, text, holder, stale_seconds);
}

LockAttempt take_lock(const std::string& lock_path, int wait_ms, long long stale_seconds) {
    const std::string path = full_path(lock_path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    LockAttempt attempt;
    for (;;) {
        const LockHolder mine = this_holder();
        std::uint64_t mount = 0;
        const int error = create_exclusive(path, holder_text(mine), &mount);
        if (error == 0) return {LockAttempt::Outcome::Taken, mine, 0, mount};
        if (error != EEXIST) {
            attempt = {LockAttempt::Outcome::Failed, {}, error};
            // A lock half made (the disk filled while writing it) must not stay behind.
            if (error == EIO) delete_file(path);
            return attempt;
        }
        std::string seen;
        const bool readable = read_small_file(path, seen);
        const std::optional<LockHolder> holder = parse_holder(seen);
        if (readable && abandoned(path, seen, holder, stale_seconds)) {
            break_stale_lock(path, seen);
            continue;
        }
        attempt = {LockAttempt::Outcome::Held, holder.value_or(LockHolder{}), 0};
        if (std::chrono::steady_clock::now() >= deadline) return attempt;
        std::this_thread::sleep_for(RETRY_PAUSE);
    }
}

std::optional<LockHolder> lock_holder(const std::string& lock_path) {
    std::string text;
    if (!read_small_file(full_path(lock_path), text)) return std::nullopt;
    if (std::optional<LockHolder> holder = parse_holder(text)) return holder;
    return LockHolder{};  // a lock whose holder it does not name
}

bool refresh_lock(const std::string& lock_path, const LockHolder& mine) {
    const std::string path = full_path(lock_path);
    const std::optional<LockHolder> now = lock_holder(lock_path);
    if (!now || !same_holding(*now, mine)) return false;
    LockHolder renewed = mine;
    renewed.refreshed = seconds_now();
    // Renewed by a rename, so a reader never finds the lock file empty.
    const std::string fresh = temporary_beside(path);
    const std::string text = holder_text(renewed);
    std::FILE* out = open_stream(fresh, "w+b");
    if (!out) return true;  // not renewed this time; still ours
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written || !rename_over(fresh, path)) delete_file(fresh);
    return true;
}

void release_lock(const std::string& lock_path, const LockHolder& mine) {
    const std::optional<LockHolder> now = lock_holder(lock_path);
    if (!now || !same_holding(*now, mine)) return;
    delete_file(full_path(lock_path));
}

std::string lock_time_text(long long seconds) {
    const ClockTime local = local_time_of(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d on %02d-%02d-%04d", local.hour, local.minute,
                  local.day, local.month, local.year);
    return text;
}

HeldLock::HeldLock(std::string lock_path, int wait_ms, long long stale_seconds)
    : path_(std::move(lock_path)), attempt_(take_lock(path_, wait_ms, stale_seconds)) {}

HeldLock::~HeldLock() {
    if (taken()) release_lock(path_, attempt_.holder);
}

}  // namespace common
