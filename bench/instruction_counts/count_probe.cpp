// The work whose instructions the test suite counts (check.sh runs this under callgrind, which
// counts only inside `counted`): reminder ticks over a list of 10,000 entries in their steady
// state, and one sort by priority of that list after its priorities were turned around, so that
// every row moves, on a file this program saved last. The sort saves: its count takes in the
// merge, the encoding and the writing of 10 MB, though not the disk's own time. Counted
// instructions do not depend on what else the machine is doing, so the check fails on a change
// of the code alone.
#include <cstdio>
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
    int rows = 0;
    std::string first, last;
    todo::TickCounters ticked;
    {
        const bench_support::OfficeListRun run(argc, argv, "count-probe");
        counted(ticks);
        ticked = todo::tick_counters();
        // Saved once first, as every save after the program's first finds the file: marked by
        // this program's last save, so the sort's save compares a mark, not a whole list read
        // again (what a file last saved by an older program costs once).
        todo::save_database();
        bench_support::reverse_priorities();
        counted(sort);
        rows = todo::row_count();
        first = common::list_get(todo::main_dialog, todo::ID_PRIORITY_COLUMN, 0);
        last = common::list_get(todo::main_dialog, todo::ID_PRIORITY_COLUMN, rows - 1);
    }
    // Counts of work that was not done would pass for good news: the work is checked.
    if (rows != bench_support::TODO_ENTRIES) return fail("the list did not load whole");
    if (ticked.today == 0 || ticked.priority_one == 0) return fail("the ticks counted nothing");
    if (first != " 1" || last != common::number_text(rows)) return fail("the list was not sorted");
    std::printf("count_probe: %d ticks and one sort of %d entries done\n", COUNTED_TICKS, rows);
    return 0;
}
