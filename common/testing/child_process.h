// A second process for tests that need one: another desktop's program racing for a lock, a
// process that has ended. The test program runs itself again, playing a part that a test file
// registered, the same way on every platform (CreateProcess on Windows, fork and exec
// elsewhere), so a test is written once for both.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace common::testing {

using ChildArguments = std::vector<std::string>;
// What a child does; its result is the child's exit code.
using ChildPlay = int (*)(const ChildArguments& arguments);

// Registers a part under a name, at namespace scope of a test file:
//   const ChildPart adding{"add under the lock", [](const ChildArguments& a) { ...; return 0; }};
struct ChildPart {
    ChildPart(const char* name, ChildPlay play);
};

// This test program started again, playing `part` with `arguments` (office texts, passed whole
// whatever spaces or letters they hold).
class ChildProcess {
public:
    explicit ChildProcess(const std::string& part, const ChildArguments& arguments = {});
    ~ChildProcess();  // a child still running is stopped
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return id_ != 0; }
    unsigned long id() const { return id_; }
    // Waits for the child to end: its exit code, or -1 when it never started or was stopped.
    int wait();

private:
    void stop();

    unsigned long id_ = 0;
    void* handle_ = nullptr;  // the process handle on Windows
    bool ended_ = false;
    int exit_code_ = -1;
};

// The first thing a test program's main does: a process started as a child plays its part and
// ends with the part's result, instead of running the tests.
std::optional<int> play_child_part(int argc, char** argv);

// The number of a process that certainly is not running: a child that has ended.
unsigned long ended_process();
// A child that stays until it is stopped (when the object goes), for a process that is running.
ChildProcess lingering_process();

}  // namespace common::testing
