// Issuing an invoice against saving its job, on an office folder of 5,000 jobs and as many
// kept invoices: issuing takes the number under the office's lock, keeps the page in the
// archive folder, writes the page to print and saves the job. Both through the real windows.
//
//   build/bench/bench_issue_invoice
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/driver.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "components.h"
#include "frame.h"
#include "invoice_page.h"
#include "job_file.h"
#include "state.h"

namespace {

constexpr int kJobs = 5000;
constexpr int kLines = 12;
std::string program_folder;
common::testing::Driver* driver = nullptr;

void write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = program_folder + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Five thousand jobs of the office's size, and a kept invoice for each.
void fill_office_folder() {
    char name[64];
    for (int i = 1; i <= kJobs; ++i) {
        std::snprintf(name, sizeof name, "data/inv%05d.job", i);
        write(name,
              "Job Number:x\r\nCustomer: NA:\r\nStart of invoice data:\r\n"
              " itum: Solar panel 400W mono each: 189.99 units: 10 alltotal: 1899.90 vat:  "
              "fulltotal: 0% notes: energy-saving\r\nEndOID:\r\nVAT by line: home\r\n"
              "Invoice notes: \r\nProcess data:\r\nEndOPD:\r\n");
        std::snprintf(name, sizeof name, "archive/%04d-%04d/Invoice %04d.htm", i / 100 * 100,
                      i / 100 * 100 + 99, i);
        write(name, std::string(3000, 'x'));
    }
    write("archive/InvoiceNumbers.txt", "Last invoice number: " + std::to_string(kJobs) + "\r\n");
}

void fill_invoice_list() {
    for (long row = 0; row < kLines; ++row) {
        common::control_command(jobs::components_window, jobs::ID_LINE_LIST,
                                common::LV_INSERT_ROW, row,
                                std::string("Solar panel 400W mono, row ") + std::to_string(row));
        const char* cells[] = {" 189.99", " 10", " 1899.90", "south roof", "", "energy-saving"};
        for (long column = 1; column < 7; ++column)
            common::control_command(jobs::components_window, jobs::ID_LINE_LIST,
                                    common::LV_SET_CELL, row, column,
                                    std::string(cells[column - 1]));
    }
    jobs::state.invoice_line_count = kLines;
}

const std::string& job_path() {
    static const std::string path = program_folder + "data/inv09999.job";
    return path;
}

void BM_SaveJob(benchmark::State& bench) {
    for (auto _ : bench) jobs::SaveJob(job_path());
}
BENCHMARK(BM_SaveJob)->Unit(benchmark::kMillisecond);

void BM_IssueInvoice(benchmark::State& bench) {
    for (auto _ : bench) {
        bench.PauseTiming();
        jobs::state.issued_number.clear();  // the same job issued again: a new number each time
        jobs::state.issued.clear();
        driver->answer_message_box(common::IDYES);
        bench.ResumeTiming();
        jobs::CreateHtml();
    }
    if (jobs::state.issued_number.empty()) bench.SkipWithError("no invoice was issued");
}
BENCHMARK(BM_IssueInvoice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    common::init_layer(argc, argv);
    char name[] = "/tmp/kez-bench-XXXXXX";
    if (!mkdtemp(name)) return 1;
    program_folder = std::string(name) + "/";
    write("data/KezDatabaseINI.ini",
          "space:20\r\ncarrage:0\r\ndiscountat:500\r\n"
          "VAT category: standard = 20 from 04-01-2011\r\n"
          "VAT category: energy-saving = 0 from 01-04-2022, 5 from 01-04-2027; standard outside "
          "a home\r\nVAT number: GB 123 4567 89\r\n");
    write("data/KezPriceList.dat",
          "Solar panel 400W mono\tVAT: energy-saving\t\xA3"
          "189.99\r\n");
    write("data/CostPriceList.dat", "Solar panel 400W mono\t\xA3" "150\r\n");
    write("printdata/htmltop.txt", "<html><body>\r\n");
    write("printdata/htmlbottom.txt", "</body></html>\r\n");
    fill_office_folder();
    common::layer_hooks().program_folder = program_folder;
    common::testing::Driver answers;  // answers whatever would wait for a person
    driver = &answers;
    common::layer_hooks().manual_timers = true;
    jobs::start_up();
    fill_invoice_list();
    // The job is saved once, as an invoice is issued from a saved job.
    answers.answer_file_requester(job_path());
    jobs::SaveJobAsCommand();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    jobs::clean_up();
    std::filesystem::remove_all(name);
    return 0;
}
