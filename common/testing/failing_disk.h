// Failing the disk on purpose: a test makes the Nth step of writing a file fail the way a full
// disk or a refusing folder would. Plain C++, so the file formats are tested without windows;
// the test driver fails the disk the same way.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

namespace common::testing {

// The steps of writing a file that a test can make fail: creating the file (a temporary beside
// a rewritten one), writing bytes, flushing them out of the program, syncing them to the disk,
// the rename that puts a rewritten file in place, deleting a file, making a second name for a
// file that must be read as its server holds it, and the exclusive create of a lock file.
enum class FileStep { Create, Write, Flush, Sync, Rename, Delete, Link, Lock };

// One way a save goes wrong, as the disk reports it.
struct FileFailure {
    const char* name;
    FileStep step;
    int error;
};
// Every way a file rewritten whole ("W") can fail: its temporary refused, a full disk while
// writing, a failed flush or sync, a refused rename.
const std::vector<FileFailure>& rewrite_failures();
// Every way an append ("A") to an existing file can fail: a full disk, a failed flush.
const std::vector<FileFailure>& append_failures();

class FailingDisk {
public:
    FailingDisk() = default;
    ~FailingDisk();  // nothing fails any more
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // ---- failing the disk ----
    // The nth step of this kind from now fails with `error` (EACCES on Create is a folder that
    // takes no new files); with `from_then_on` every later one fails too; with `only_file`
    // ("todo.ini") only steps on files of that name count. Steps are counted from the first
    // call until the FailingDisk goes.
    void fail_file_step(FileStep step, int nth = 1, int error = ENOSPC, bool from_then_on = false,
                        const std::string& only_file = "");
    int file_steps_taken(FileStep step) const;
    void stop_failing_files();  // nothing fails any more; the counts start again
};

}  // namespace common::testing
