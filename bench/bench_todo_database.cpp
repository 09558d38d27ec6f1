// The to-do database with a long list: loading 10,000 entries into the six columns, saving them,
// and sorting them by priority (which saves as well). Each should stay well under 100 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../todo/state.h"  // the job manager has a state.h of its own on the path
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "database.h"
#include "entries.h"
#include "record.h"
#include "startup.h"
#include "todo_lists.h"

namespace {

constexpr int ENTRIES = bench_support::TODO_ENTRIES;

void BM_LoadEntries(benchmark::State& bench) {
    for (auto _ : bench) {
        bench.PauseTiming();
        todo::clear_entries();
        bench.ResumeTiming();
        common::FileVar database;
        common::open_file(database, common::FileKind::Binary, todo::state.settings.database_path,
                          "A");
        todo::load_entries(database);
        common::close_file(database, common::FileKind::Binary);
    }
    if (todo::row_count() != ENTRIES) bench.SkipWithError("the list did not load whole");
}

void BM_SaveDatabase(benchmark::State& bench) {
    for (auto _ : bench) todo::save_database();
}

void BM_SortByPriority(benchmark::State& bench) {
    for (auto _ : bench) {
        bench.PauseTiming();
        bench_support::reverse_priorities();
        bench.ResumeTiming();
        todo::sort_by_priority();
    }
}

// The list-box operations underneath: every row of the six columns read, and the six columns
// emptied and filled again.
void BM_ReadColumns(benchmark::State& bench) {
    for (auto _ : bench) benchmark::DoNotOptimize(todo::all_entries());
}

void BM_RefillColumns(benchmark::State& bench) {
    const std::vector<todo::Entry> entries = todo::all_entries();
    for (auto _ : bench) {
        todo::clear_entries();
        todo::append_entries(entries);
    }
}

BENCHMARK(BM_ReadColumns)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_RefillColumns)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_LoadEntries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_SortByPriority)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    common::init_layer(argc, argv);
    const std::string program_folder = bench_support::todo_folder("todo-bench");
    common::layer_hooks().program_folder = program_folder;
    common::layer_hooks().manual_timers = true;
    common::layer_hooks().message_box = [](common::Window*, const std::string&, const std::string&,
                                           long) { return 1; };
    std::filesystem::current_path(program_folder);
    bench_support::write_todo_database(program_folder + "todo.dat", ENTRIES,
                                       bench_support::countdown_entry);
    todo::start_cycle();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench_support::remove_folder(program_folder);
    return 0;
}
