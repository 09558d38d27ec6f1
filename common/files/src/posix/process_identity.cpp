// Who this process is, as POSIX tells it.
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/files/file_lock.h"
#include "system_files.h"

namespace common {

std::string host_name() {
    char name[256] = {};
    // One byte is held back from gethostname, so the zeroed array keeps a terminator even when a
    // long name is cut short without one.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string user_name() {
    // The effective user's account name comes first; USER, then LOGNAME, only when there is none,
    // and "" when neither is set.
    if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    const char* variable = std::getenv("USER");
    if (variable == nullptr) variable = std::getenv("LOGNAME");
    return variable != nullptr ? variable : "";
}

unsigned long this_process() {
    return static_cast<unsigned long>(getpid());
}

bool system_process_running(unsigned long process) {
    // Signal 0 only asks whether the process exists; any answer but "no such process" (EPERM for
    // another user's, say) counts as running.
    return kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

}  // namespace common
