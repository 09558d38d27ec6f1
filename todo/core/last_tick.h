// The moment the to-do program last ticked on a desktop, kept between runs: a start then tells
// the reminders that fell due while the program was not running. A small text file of its own,
// so that neither the data base nor "todo.ini" changes its format: the instant on the first
// line (seconds, as the clock counts them), the same moment for people on the second.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/files/clock.h"

namespace todo {

std::vector<std::string> last_tick_lines(common::Instant instant);
// Nothing when the lines hold no instant (a file damaged or from elsewhere).
std::optional<common::Instant> last_tick_from(const std::vector<std::string>& lines);

}  // namespace todo
