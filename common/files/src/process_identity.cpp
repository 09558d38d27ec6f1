// Who this process is, for the lock files and temporaries that several desktops sharing one
// office folder leave beside the office's files: the machine, the user, the process.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "common/files/file_lock.h"
#include "system_files.h"

namespace common {

namespace {

// Only letters, digits, "-" and "_": a host name goes into file names, between dots that
// separate it from the process and the counter, on every file system a share may have.
std::string as_file_name_part(const std::string& name) {
    std::string part;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        part += plain ? c : '-';
    }
    return part.empty() ? std::string("host") : part;
}

std::string one_line(std::string text) {
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
        text.end());
    return text;
}

}  // namespace

std::string this_host() {
    static const std::string host = as_file_name_part(host_name());
    return host;
}

std::string this_user() {
    static const std::string user = one_line(user_name());
    return user.empty() ? std::string("someone") : user;
}

// Process 0 names nobody (a lock file that does not say), and a number past the platform's
// range no process of this machine: neither is ours to judge, so both count as running.
bool process_running(unsigned long process) {
    if (process == 0 || process > static_cast<unsigned long>(INT32_MAX)) return true;
    return system_process_running(process);
}

long long seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

LockHolder this_holder() {
    const long long now = seconds_now();
    return LockHolder{this_user(), this_host(), this_process(), now, now};
}

}  // namespace common
