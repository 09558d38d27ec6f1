#include "last_tick.h"

#include <cstdio>

namespace todo {

std::vector<std::string> last_tick_lines(common::Instant instant) {
    const common::ClockTime local = common::local_time_of(instant);
    char readable[40];
    std::snprintf(readable, sizeof readable, "%02d-%02d-%04d %02d:%02d:%02d", local.day,
                  local.month, local.year, local.hour, local.minute, local.second);
    return {std::to_string(instant), readable};
}

std::optional<common::Instant> last_tick_from(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    const std::string& first = lines.front();
    if (first.empty() || first.size() > 18 ||
        first.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(first);
}

}  // namespace todo
