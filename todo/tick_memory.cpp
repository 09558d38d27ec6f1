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

std::string tick_memory_path() {
    return personal_folder() + "todo-last-tick-" + common::this_host() + ".txt";
}

}  // namespace

std::optional<common::Instant> remembered_tick() {
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, tick_memory_path(), "R") != 0) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < 2 && common::read_value(file, FileKind::Text, line) == 0)
        lines.push_back(line);
    common::close_file(file, FileKind::Text);
    return last_tick_from(lines);
}

void remember_tick(common::Instant instant, bool final) {
    const common::Instant minute = instant / 60;
    if (!final && minute_kept == minute) return;
    common::FileVar file;
    if (common::open_file(file, FileKind::Text, tick_memory_path(), "W") != 0) return;
    for (const std::string& line : last_tick_lines(instant))
        common::write_value(file, FileKind::Text, line);
    // Not kept: the next tick tries again.
    if (common::close_file(file, FileKind::Text) == 0) minute_kept = minute;
}

}  // namespace todo
