#include "tick_memory.h"

#include <string>
#include <vector>

#include "common/files/file_lock.h"
#include "common/files/files.h"
#include "last_tick.h"
#include "personal_settings.h"

namespace todo {

namespace {

using common::FileKind;

std::optional<common::Instant> minute_kept;
GivenAlarms given_kept;

std::string tick_memory_path_of_this_desktop() {
    return personal_folder() + "todo-last-tick-" + common::this_host() + ".txt";
}

std::vector<std::string> memory_lines() {
    std::vector<std::string> lines;
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, tick_memory_path_of_this_desktop(), "R") != 0)
        return lines;
    std::string line;
    while (common::read_value(file, FileKind::Text, line) == 0) lines.push_back(line);
    common::close_file(file, FileKind::Text);
    return lines;
}

// The moment and the alarms given, in one file. False when it could not be written.
bool write_memory(common::Instant instant) {
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, tick_memory_path_of_this_desktop(), "W") != 0)
        return false;
    for (const std::string& line : last_tick_lines(instant))
        common::write_value(file, FileKind::Text, line);
    for (const std::string& line : given_alarm_lines(given_kept))
        common::write_value(file, FileKind::Text, line);
    return common::close_file(file, FileKind::Text) == 0;
}

}  // namespace

std::optional<common::Instant> remembered_tick() {
    return last_tick_from(memory_lines());
}

void remember_tick(common::Instant instant, bool final) {
    const common::Instant minute = instant / 60;
    if (!final && minute_kept == minute) return;
    // Not kept: the next tick tries again.
    if (write_memory(instant)) minute_kept = minute;
}

GivenAlarms remembered_given_alarms() {
    given_kept = given_alarms_from(memory_lines());
    return given_kept;
}

void remember_given_alarms(const GivenAlarms& given) {
    given_kept = given;
    // The moment kept stays as it is (a start still tells what it missed); without one, now.
    write_memory(last_tick_from(memory_lines()).value_or(common::clock_instant()));
}

}  // namespace todo
