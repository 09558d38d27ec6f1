// Saving and loading a job of a thousand invoice lines, through the real job windows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/driver.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "components.h"
#include "frame.h"
#include "job_file.h"
#include "state.h"

namespace {

// Both the rows inserted and the count checked after loading.
constexpr int kLines = 1000;
std::string program_folder;

// Parent folders are made first, since the temporary folder starts empty; binary keeps the \r\n
// line ends byte for byte.
void write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = program_folder + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Rows are inserted at their own index, so they stay in order; columns 1 to 4 take cells[0] to
// cells[3].
void fill_invoice_list() {
    for (long row = 0; row < kLines; ++row) {
        std::string item = "Solar panel 80W monocrystalline, line " + std::to_string(row);
        common::control_command(jobs::components_window, jobs::ID_LINE_LIST, common::LV_INSERT_ROW,
                                row, item);
        // Cells carry a leading space, as prices and amounts do in the other lists.
        const char* cells[] = {" 249.99", " 4", " 999.96", "south roof, second row"};
        for (long column = 1; column < 5; ++column)
            common::control_command(jobs::components_window, jobs::ID_LINE_LIST,
                                    common::LV_SET_CELL, row, column,
                                    std::string(cells[column - 1]));
    }
    jobs::state.invoice_line_count = kLines;
}

// Every iteration overwrites the same file.
void BM_SaveJob(benchmark::State& bench) {
    const std::string path = program_folder + "data/bench.job";
    for (auto _ : bench) jobs::SaveJob(path);
}
BENCHMARK(BM_SaveJob)->Unit(benchmark::kMillisecond);

// Saved once before timing, so the file exists and holds all 1,000 lines.
void BM_LoadJob(benchmark::State& bench) {
    const std::string path = program_folder + "data/bench.job";
    jobs::SaveJob(path);
    for (auto _ : bench) jobs::LoadJob(path);
    // Checked after the loop: a load that dropped lines would otherwise look fast.
    if (jobs::state.invoice_line_count != kLines) bench.SkipWithError("lines lost on loading");
}
BENCHMARK(BM_LoadJob)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    common::init_layer(argc, argv);
    char name[] = "/tmp/kez-bench-XXXXXX";
    if (!mkdtemp(name)) return 1;
    program_folder = std::string(name) + "/";
    write("data/KezDatabaseINI.ini", "space:20\r\ncarrage:0\r\ndiscountat:500\r\n");
    // The literal is split because a hex escape goes on taking hex digits; without the split the
    // 2, 4 and 9 would join the escape.
    write("data/KezPriceList.dat",
          "Solar panel 80W\t\xA3"
          "249.99\r\n");
    write("data/CostPriceList.dat",
          "Solar panel 80W\t\xA3"
          "150\r\n");
    // Set before start_up, which finds its files through this folder.
    common::layer_hooks().program_folder = program_folder;
    common::testing::Driver driver;  // answers whatever would wait for a person
    common::layer_hooks().manual_timers = true;
    jobs::start_up();
    fill_invoice_list();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    jobs::clean_up();
    // The error_code form of remove_all reports a failure here instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(program_folder, ignored);
    return 0;
}
