/*
 * Turns the moment of the last tick and the alarms already given into text lines, and reads them
 * back. The first line holds the instant as decimal digits, the second a readable local time, and
 * then comes one "given <start> <key>" line per alarm. The readers accept only plain digit texts
 * of at most 18 characters and pass over any other line.
 */
#include "last_tick.h"

#include <cstdio>

namespace todo {

std::vector<std::string> last_tick_lines(common::Instant instant) {
    const common::ClockTime local = common::local_time_of(instant);
    // 40 bytes hold the 19 characters of the dd-MM-yyyy hh:mm:ss form and its zero byte, and
    // snprintf cuts the text rather than overrunning if a field is wider.
    char readable[40];
    std::snprintf(readable, sizeof readable, "%02d-%02d-%04d %02d:%02d:%02d", local.day,
                  local.month, local.year, local.hour, local.minute, local.second);
    return {std::to_string(instant), readable};
}

std::optional<common::Instant> last_tick_from(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    const std::string& first = lines.front();
    // At most 18 digits stays below the largest 64-bit value, so stoll cannot throw or overflow,
    // and a sign or a blank is refused.
    if (first.empty() || first.size() > 18 ||
        first.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(first);
}

namespace {

constexpr const char* GIVEN_LEAD = "given ";

bool all_digits(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::vector<std::string> given_alarm_lines(const GivenAlarms& given) {
    std::vector<std::string> lines;
    for (const auto& [key, start] : given)
        lines.push_back(GIVEN_LEAD + std::to_string(start) + " " + key);
    return lines;
}

GivenAlarms given_alarms_from(const std::vector<std::string>& lines) {
    GivenAlarms given;
    const std::string lead = GIVEN_LEAD;
    for (const std::string& line : lines) {
        if (line.compare(0, lead.size(), lead) != 0) continue;
        // The key begins after the first space past the start, so a key may hold spaces itself:
        // "given 120 a b" gives key "a b" with start 120.
        const std::size_t space = line.find(' ', lead.size());
        if (space == std::string::npos) continue;
        const std::string start = line.substr(lead.size(), space - lead.size());
        if (!all_digits(start)) continue;
        // A key seen on two lines keeps the start of its later line.
        given[line.substr(space + 1)] = std::stoll(start);
    }
    return given;
}

}  // namespace todo
