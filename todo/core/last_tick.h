// The moment the to-do program last ticked on a desktop, kept between runs: a start then tells
// the reminders that fell due while the program was not running. A small text file of its own,
// so that neither the data base nor "todo.ini" changes its format: the instant on the first
// line (seconds, as the clock counts them), the same moment for people on the second.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/files/clock.h"

namespace todo {

std::vector<std::string> last_tick_lines(common::Instant instant);
// Nothing when the lines hold no instant (a file damaged or from elsewhere).
std::optional<common::Instant> last_tick_from(const std::vector<std::string>& lines);

// The alarms given on this desktop (by the key the reminder evaluation knows an alarm by, with
// the instant its minute began), kept after the two lines of the moment, one a line: a Refresh
// or a new start in an alarm's minute does not ring it again. Lines that are no such alarm are
// passed over.
using GivenAlarms = std::map<std::string, common::Instant>;
std::vector<std::string> given_alarm_lines(const GivenAlarms& given);
GivenAlarms given_alarms_from(const std::vector<std::string>& lines);

}  // namespace todo
