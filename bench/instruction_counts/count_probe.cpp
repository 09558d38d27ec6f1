// The work whose instructions the test suite counts (check.sh runs this under callgrind and
// counts only inside `counted`): reminder ticks over a list of 10,000 entries in
// their steady state, and one sort by priority of that list after its priorities were turned
// around, so that every row moves. The sort saves: its count takes in the merge, the encoding and
// the writing of 10 MB, though not the disk's own time. Counted instructions do not depend on
// what else the machine is doing, so the check can fail on a change of the code alone.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../../todo/database.h"
#include "../../todo/reminders.h"
#include "../../todo/startup.h"
#include "../../todo/state.h"
#include "../todo_lists.h"
#include "common/testing/driver.h"
#include "common/window/hooks.h"
#include "common/window/window.h"

namespace {

constexpr int COUNTED_TICKS = 3;

int fail(const char* why) {
    std::fprintf(stderr, "count_probe: %s\n", why);
    return 1;
}

}  // namespace

// Counted: callgrind counts inside this function only (its plain C name is what check.sh gives
// it) and writes out the count each time it is left.
extern "C" __attribute__((noinline)) void counted(void (*work)()) {
    work();
}

namespace {

void ticks() {
    for (int i = 0; i < COUNTED_TICKS; ++i) todo::evaluate_reminders();
}

void sort() {
    todo::sort_by_priority();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    common::init_layer(argc, argv);
    const std::string folder = bench_support::todo_folder("count-probe");
    common::testing::Driver driver;  // manual timers, message boxes answered
    common::layer_hooks().program_folder = folder;
    std::filesystem::current_path(folder);
    driver.set_clock(2026, 3, 10, 14, 30, 0);  // a Tuesday afternoon
    bench_support::write_todo_database(folder + "todo.dat", bench_support::TODO_ENTRIES,
                                       bench_support::office_entry);
    todo::start_cycle();
    todo::state.settings.message_input_path = folder + "question.txt";  // probed every tick
    // Settled: the first ticks classify every entry and write the message file once.
    for (int i = 0; i < 3; ++i) todo::evaluate_reminders();
    driver.process_events();

    counted(ticks);
    const todo::TickCounters ticked = todo::tick_counters();
    bench_support::reverse_priorities();
    counted(sort);

    // Counts of work that was not done would pass for good news: the work is checked.
    const int rows = todo::row_count();
    const std::string first = common::list_get(todo::main_dialog, todo::ID_PRIORITY_COLUMN, 0);
    const std::string last =
        common::list_get(todo::main_dialog, todo::ID_PRIORITY_COLUMN, rows - 1);
    todo::end_cycle();
    std::filesystem::remove_all(folder);
    if (rows != bench_support::TODO_ENTRIES) return fail("the list did not load whole");
    if (ticked.today == 0 || ticked.priority_one == 0) return fail("the ticks counted nothing");
    if (first != " 1" || last != common::number_text(rows)) return fail("the list was not sorted");
    std::printf("count_probe: %d ticks and one sort of %d entries done\n", COUNTED_TICKS, rows);
    return 0;
}
