// The wall clock of a time zone on Windows: the user's own, or one a test names by its IANA name
// ("Europe/London"). Windows keeps zone rules of its own under its own names, so the names the
// office and its tests use are looked up in a table of Windows's names for the same zones
// (libstdc++ of this compiler has no time-zone database, and wine offers no ICU to map names).
#include <windows.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/files/clock.h"

namespace common {

namespace {

// IANA names and the Windows zones that keep the same rules.
constexpr std::pair<const char*, const wchar_t*> WINDOWS_ZONES[] = {
    {"Europe/London", L"GMT Standard Time"},
    {"Europe/Dublin", L"GMT Standard Time"},
    {"GB", L"GMT Standard Time"},
    {"Europe/Paris", L"Romance Standard Time"},
    {"Europe/Madrid", L"Romance Standard Time"},
    {"Europe/Berlin", L"W. Europe Standard Time"},
    {"Europe/Amsterdam", L"W. Europe Standard Time"},
    {"America/New_York", L"Eastern Standard Time"},
    {"Australia/Sydney", L"AUS Eastern Standard Time"},
    {"Asia/Tokyo", L"Tokyo Standard Time"},
    {"UTC", L"UTC"},
    {"Etc/UTC", L"UTC"},
    {"GMT", L"UTC"},
    {"Etc/GMT", L"UTC"},
};

struct Zone {
    std::optional<DYNAMIC_TIME_ZONE_INFORMATION> named;  // none: the zone Windows is set to
    std::map<int, TIME_ZONE_INFORMATION> rules_by_year;  // as far as they were asked for
};

std::mutex zone_guard;

Zone& zone_in_force() {
    static Zone zone;
    return zone;
}

std::optional<DYNAMIC_TIME_ZONE_INFORMATION> windows_zone(const std::wstring& key) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    for (DWORD i = 0; EnumDynamicTimeZoneInformation(i, &zone) == ERROR_SUCCESS; ++i)
        if (key == zone.TimeZoneKeyName) return zone;
    return std::nullopt;
}

// The rules of a year, which may differ from year to year (a country moves its changes).
std::optional<TIME_ZONE_INFORMATION> rules_of(int year) {
    std::lock_guard<std::mutex> guard(zone_guard);
    Zone& zone = zone_in_force();
    if (auto known = zone.rules_by_year.find(year); known != zone.rules_by_year.end())
        return known->second;
    TIME_ZONE_INFORMATION rules{};
    DYNAMIC_TIME_ZONE_INFORMATION* named = zone.named ? &*zone.named : nullptr;
    if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), named, &rules))
        return std::nullopt;
    zone.rules_by_year[year] = rules;
    return rules;
}

}  // namespace

ClockTime local_time_of(Instant instant) {
    const ClockTime utc = utc_time_of(instant);
    if (utc.year < 1601 || utc.year > 30827) return utc;  // beyond what Windows counts
    const std::optional<TIME_ZONE_INFORMATION> rules = rules_of(utc.year);
    const SYSTEMTIME universal{static_cast<WORD>(utc.year),
                               static_cast<WORD>(utc.month),
                               0,
                               static_cast<WORD>(utc.day),
                               static_cast<WORD>(utc.hour),
                               static_cast<WORD>(utc.minute),
                               static_cast<WORD>(utc.second),
                               0};
    SYSTEMTIME local{};
    if (!rules || !SystemTimeToTzSpecificLocalTime(&*rules, &universal, &local)) return utc;
    return ClockTime{local.wYear, local.wMonth,  local.wDay,
                     local.wHour, local.wMinute, local.wSecond};
}

bool set_time_zone(const std::optional<std::string>& name) {
    std::optional<DYNAMIC_TIME_ZONE_INFORMATION> named;
    if (name) {
        std::wstring key(name->begin(), name->end());  // a Windows name is taken as it is
        for (const auto& [iana, windows] : WINDOWS_ZONES)
            if (*name == iana) key = windows;
        named = windows_zone(key);
        if (!named) return false;
    }
    std::lock_guard<std::mutex> guard(zone_guard);
    zone_in_force() = Zone{named, {}};
    return true;
}

}  // namespace common
