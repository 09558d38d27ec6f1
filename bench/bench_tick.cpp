// One reminder tick over a to-do list of 10,000 entries: both passes, the status column, the
// condition evaluation and the message line, in the steady state where no status and no line
// of the message file changes. Run headless: the program folder is a fresh temporary folder.
// (Both program libraries are linked here, so the to-do headers are named by their folder.)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../todo/reminders.h"
#include "../todo/startup.h"
#include "../todo/state.h"
#include "common/testing/driver.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "todo_lists.h"

namespace {

void BM_ReminderTick(benchmark::State& state) {
    for (auto _ : state) todo::evaluate_reminders();
    state.counters["entries"] = common::list_count(todo::main_dialog, todo::ID_TEXT_COLUMN);
}
BENCHMARK(BM_ReminderTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    const bench_support::OfficeListRun run(argc, argv, "bench-tick");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
