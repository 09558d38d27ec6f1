#include "changed_on_disk.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>

#include "common/files/file_lock.h"
#include "common/files/file_problems.h"
#include "common/files/file_stamp.h"
#include "common/files/files.h"
#include "common/files/fresh_name.h"
#include "common/window/dialogs.h"

namespace jobs {

namespace {

// What a file held when it was last read or written here: its bytes' fingerprint. A share may
// keep a file's old size and times for a while, so the bytes themselves are compared, read
// through a name of their own that no share can have kept anything for.
std::map<std::string, std::uint64_t>& seen() {
    static std::map<std::string, std::uint64_t> fingerprints;
    return fingerprints;
}

struct Reading {
    common::FreshName::Outcome outcome = common::FreshName::Outcome::Failed;
    std::uint64_t fingerprint = 0;
    long long modified = 0;  // seconds since 1970, as the file's server keeps it
};

// FNV-1a over the whole file: job and customer files are a few kilobytes.
std::uint64_t fingerprint_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t hash = 14695981039346656037ULL;
    char block[8192];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(block[i])) * 1099511628211ULL;
        if (!in) break;
    }
    return hash;
}

Reading as_the_server_holds(const std::string& path) {
    const common::FreshName fresh(path);
    Reading reading;
    reading.outcome = fresh.outcome();
    if (!fresh.made()) return reading;
    reading.fingerprint = fingerprint_of(fresh.path());
    reading.modified = common::file_stamp(fresh.path()).modified_ns / 1000000000;
    return reading;
}

std::string by_whom(const std::string& lock_path) {
    if (lock_path.empty()) return {};
    const std::optional<common::LockHolder> holder = common::lock_holder(lock_path);
    if (!holder || holder->host.empty()) return {};
    if (holder->host == common::this_host() && holder->process == common::this_process()) return {};
    return " by " + holder->user + " on " + holder->host;
}

bool refused(const std::string& problem) {
    common::message_box(nullptr, problem, "Error...SaveData...", 0);
    return false;
}

}  // namespace

void note_file_seen(const std::string& path) {
    const Reading reading = as_the_server_holds(path);
    if (reading.outcome == common::FreshName::Outcome::Made)
        seen()[common::native_path(path)] = reading.fingerprint;
}

bool may_write_over(const std::string& path, const std::string& lock_path) {
    const auto known = seen().find(common::native_path(path));
    if (known == seen().end()) return true;
    const Reading now = as_the_server_holds(path);
    switch (now.outcome) {
        case common::FreshName::Outcome::Missing:
            // Read here before and gone now: an empty mount point, a share not yet back.
            return refused("Not saved \r\n" + common::vanished_file_problem(path));
        case common::FreshName::Outcome::Untrusted:
            return refused("Not saved \r\n" + common::untrusted_share_problem(path));
        case common::FreshName::Outcome::Failed:
            return true;  // the folder cannot be reached: the save says so itself
        case common::FreshName::Outcome::Made:
            break;
    }
    if (now.fingerprint == known->second) return true;
    const int answer = common::message_box(
        nullptr,
        common::native_path(path) + "\r\nwas changed on disk at " +
            common::lock_time_text(now.modified) + by_whom(lock_path) +
            ", after it was opened here.\r\n\r\nSave over it?",
        "The file changed on disk...", common::MB_YESNO | common::MB_ICONQUESTION);
    return answer == common::IDYES;
}

}  // namespace jobs
