// Reading a file of a network share as its server holds it this moment. A share may answer a
// status call, and even a reading, from what it keeps of an earlier answer: sshfs keeps a file's
// size and times for 20 seconds, and a reading stops at the size it keeps, so a file another
// desktop has just made longer reads cut short; mounted with its kernel cache, it serves the old
// bytes too. Nothing can be kept yet for a name that did not exist a moment ago. So a reading
// that must be certain (a save under its lock deciding what is on the server) goes through a
// second name of the file, a hard link made for that reading and removed after it.
#pragma once

#include <cstdint>
#include <string>

namespace common {

class FreshName {
public:
    enum class Outcome {
        Made,       // path() reads the file as the server holds it
        Missing,    // the file is not there, although its folder is
        Untrusted,  // a network share that makes no second name: its answers may be stale
        Failed,     // the folder cannot be reached; error() says why
    };

    explicit FreshName(const std::string& file);
    ~FreshName();  // the second name goes
    // The second name goes now, before the file's status is noted: making and removing it
    // changes the file's status-change time.
    void remove();
    FreshName(const FreshName&) = delete;
    FreshName& operator=(const FreshName&) = delete;

    Outcome outcome() const { return outcome_; }
    bool made() const { return outcome_ == Outcome::Made; }
    // Where to read: the second name, or on a disk of this machine that makes none (FAT) the
    // file itself, which no cache stands in front of.
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    Outcome outcome_ = Outcome::Failed;
    std::string path_;
    std::string link_;  // the second name to remove, when one was made
    std::string file_;  // the file it is a second name of
    int error_ = 0;
};

// Whether `path` lies on a network share or a file system served by a program (FUSE, as sshfs
// is) rather than a disk of this machine.
bool on_network_share(const std::string& path);

// Which mounted file system holds the folder of `file` (0 where that cannot be told): a share
// that drops and leaves its empty mount point, or is mounted again, is another one.
std::uint64_t folder_mount(const std::string& file);

// Why a save refuses to write on a share whose answers it cannot check, and what to change.
std::string untrusted_share_problem(const std::string& path);

// For tests: every folder counts as a network share (true) or as what it is (false).
void count_every_folder_as_a_share(bool on);

}  // namespace common
