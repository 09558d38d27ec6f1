/*
 * Wraps the file layer's fault switches for tests. FailingDisk hands each arming, count query and
 * disarming to the common file functions, turning this FileStep into common::FileStep by its
 * number. Its destructor disarms, so no fault outlives the object. The two failure lists are built
 * once, on the first call, and returned by reference.
 */
#include "common/testing/failing_disk.h"

#include "common/files/file_faults.h"

namespace common::testing {

// The casts in FailingDisk rely on both enums numbering their steps alike; these two checks pin
// Link and Lock.
static_assert(static_cast<int>(FileStep::Link) == static_cast<int>(common::FileStep::Link));
static_assert(static_cast<int>(FileStep::Lock) == static_cast<int>(common::FileStep::Lock));

const std::vector<FileFailure>& rewrite_failures() {
    static const std::vector<FileFailure> failures = {
        {"temporary refused", FileStep::Create, ENOSPC},
        {"disk full on writing", FileStep::Write, ENOSPC},
        {"flush", FileStep::Flush, EIO},
        {"sync", FileStep::Sync, EIO},
        {"rename", FileStep::Rename, EXDEV}};
    return failures;
}

const std::vector<FileFailure>& append_failures() {
    static const std::vector<FileFailure> failures = {
        {"disk full on writing", FileStep::Write, ENOSPC}, {"flush", FileStep::Flush, EIO}};
    return failures;
}

void FailingDisk::fail_file_step(FileStep step, int nth, int error, bool from_then_on,
                                 const std::string& only_file) {
    arm_file_fault(static_cast<common::FileStep>(step), nth, error, from_then_on, only_file);
}

int FailingDisk::file_steps_taken(FileStep step) const {
    return common::file_steps_taken(static_cast<common::FileStep>(step));
}

void FailingDisk::stop_failing_files() {
    disarm_file_faults();
}

FailingDisk::~FailingDisk() {
    disarm_file_faults();
}

}  // namespace common::testing
