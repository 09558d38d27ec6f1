// The wall clock of a time zone on POSIX: the user's own, or one a test names by its IANA name
// ("Europe/London"), read from the zone database through the C library.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "common/files/clock.h"

namespace common {

ClockTime local_time_of(Instant instant) {
    const std::time_t seconds = static_cast<std::time_t>(instant);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return utc_time_of(instant);
    return ClockTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

namespace {

// A zone the C library knows: a rule written out ("GMT0BST", with its offset in digits) or a
// file of the zone database. An unknown name would silently give UTC.
bool known_zone(std::string name) {
    if (name.empty()) return false;
    if (name.front() == ':') name.erase(0, 1);
    if (name.find_first_of("0123456789") != std::string::npos && name.front() != '/') return true;
    const char* database = std::getenv("TZDIR");
    const std::filesystem::path file =
        name.front() == '/'
            ? std::filesystem::path(name)
            : std::filesystem::path(database ? database : "/usr/share/zoneinfo") / name;
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

bool set_time_zone(const std::optional<std::string>& zone) {
    static bool saved = false;
    static std::optional<std::string> original;
    if (!saved) {
        if (const char* value = std::getenv("TZ")) original = value;
        saved = true;
    }
    if (zone && !known_zone(*zone)) return false;
    const std::optional<std::string>& wanted = zone ? zone : original;
    if (wanted) {
        setenv("TZ", wanted->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    return true;
}

}  // namespace common
