// The counters behind the test-only failure injection of the file layer.
#include "common/files/file_faults.h"

#include <cerrno>
#include <utility>

namespace common {

namespace {

// Per step kind: the countdown to the failing step, the errno it sets, whether every later step
// fails too, and how many matching steps have been taken.
struct Fault {
    int countdown = 0;  // 0: not armed; otherwise steps until (and including) the failing one
    int error = 0;
    bool from_then_on = false;
    bool fired = false;
    int taken = 0;
    std::string only_file;
};

// True when `name` is empty or is the last whole component of `path`: "a/b.txt" names "b.txt",
// "ab.txt" does not.
bool names_file(const std::string& path, const std::string& name) {
    if (name.empty()) return true;
    if (path.size() < name.size() ||
        path.compare(path.size() - name.size(), name.size(), name) != 0)
        return false;
    if (path.size() == name.size()) return true;
    const char before = path[path.size() - name.size() - 1];
    return before == '/' || before == '\\';
}

struct Happening {
    int countdown = 0;  // 0: not armed
    std::function<void()> what;
    std::string only_file;
};

Fault faults[FILE_STEP_KINDS];
Happening happenings[FILE_STEP_KINDS];
bool any_armed = false;

void let_happen(FileStep step, const std::string& path) {
    Happening& happening = happenings[static_cast<int>(step)];
    if (happening.countdown == 0 || !names_file(path, happening.only_file)) return;
    if (--happening.countdown > 0) return;
    // Moved out and reset before running, so the action may arm a new happening or take file steps
    // without running itself again.
    const std::function<void()> what = std::move(happening.what);
    happening = Happening{};
    what();
}

}  // namespace

bool file_step_fails(FileStep step, const std::string& path) {
    // Nothing is counted until something has been armed.
    if (!any_armed) return false;
    let_happen(step, path);
    Fault& fault = faults[static_cast<int>(step)];
    if (!names_file(path, fault.only_file)) return false;
    // Counts every step naming the file, failing or not, for file_steps_taken.
    ++fault.taken;
    bool fails = false;
    if (fault.fired) {
        fails = fault.from_then_on;
    } else if (fault.countdown > 0 && --fault.countdown == 0) {
        fault.fired = true;
        fails = true;
    }
    if (fails) errno = fault.error;
    return fails;
}

void arm_file_fault(FileStep step, int nth, int error, bool from_then_on,
                    const std::string& only_file) {
    Fault& fault = faults[static_cast<int>(step)];
    // An nth of zero or less arms nothing to fail, but the steps are still counted.
    fault.countdown = nth > 0 ? nth : 0;
    fault.error = error;
    fault.from_then_on = from_then_on;
    fault.fired = false;
    fault.only_file = only_file;
    any_armed = true;  // stays on, so the steps keep being counted
}

void arm_file_happening(FileStep step, int nth, std::function<void()> happening,
                        const std::string& only_file) {
    happenings[static_cast<int>(step)] = {nth > 0 ? nth : 0, std::move(happening), only_file};
    any_armed = true;
}

void disarm_file_faults() {
    for (Fault& fault : faults) fault = Fault{};
    for (Happening& happening : happenings) happening = Happening{};
    any_armed = false;
}

int file_steps_taken(FileStep step) {
    return faults[static_cast<int>(step)].taken;
}

}  // namespace common
