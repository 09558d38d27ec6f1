// The moment this desktop's tick last ran, kept where this person's settings live (beside
// "todo.ini", in the configuration folder where settings are personal), one file per desktop,
// so that a start can tell the reminders that fell due while the program was not running.
#pragma once

#include <optional>

#include "common/files/clock.h"
#include "last_tick.h"

namespace todo {

// Nothing on a first start (no moment kept yet) or when the file cannot be read.
std::optional<common::Instant> remembered_tick();
// Keeps the moment of a tick. Written once a minute: an alarm's window opens only on a
// minute's boundary, so the first tick of each minute kept tells every window that was seen.
// `final` writes whatever the minute (the program ends).
void remember_tick(common::Instant instant, bool final = false);
// The alarms given here lately, kept in the same file (written at once): a Refresh or a new
// start within an alarm's minute finds it given.
GivenAlarms remembered_given_alarms();
void remember_given_alarms(const GivenAlarms& given);

}  // namespace todo
