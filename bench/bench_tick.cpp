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

namespace fs = std::filesystem;

void BM_ReminderTick(benchmark::State& state) {
    for (auto _ : state) todo::evaluate_reminders();
    state.counters["entries"] = common::list_count(todo::main_dialog, todo::ID_TEXT_COLUMN);
}
BENCHMARK(BM_ReminderTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    common::init_layer(argc, argv);
    const std::string folder = bench_support::todo_folder("bench-tick");
    common::testing::Driver driver;  // manual timers, message boxes answered
    common::layer_hooks().program_folder = folder;
    fs::current_path(folder);
    driver.set_clock(2026, 3, 10, 14, 30, 0);  // a Tuesday afternoon
    bench_support::write_todo_database(folder + "todo.dat", bench_support::TODO_ENTRIES,
                                       bench_support::office_entry);
    todo::start_cycle();
    todo::state.settings.message_input_path = folder + "question.txt";  // probed every tick
    // Settle: the first ticks classify every entry and write the message file once.
    for (int i = 0; i < 3; ++i) todo::evaluate_reminders();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    todo::end_cycle();
    fs::remove_all(folder);
    return 0;
}
