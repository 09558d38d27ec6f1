// A quarter's VAT records over an office folder of 5,000 jobs on the local disk: invoices at
// one rate from before, invoices by line with deposits, payments with their supplier's
// invoices, spread over two years. Every job file is read, as the records command does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "job_format.h"
#include "record_file.h"
#include "settings_file.h"
#include "vat_records.h"
#include "vat_records_folder.h"

namespace {

constexpr int kJobs = 5000;
// Holds the data folder without a trailing slash, so file names are added after "/".
std::string folder;

// The settings are read from lines in the form the settings file uses; only the VAT categories and
// the discount threshold reach the records.
jobs::RecordsSettings office() {
    jobs::Settings s = jobs::read_settings({
        "VAT category: standard = 20 from 04-01-2011",
        "VAT category: energy-saving = 0 from 01-02-2024, 5 from 01-04-2027; standard outside "
        "a home",
        "discountat:500",
    });
    return {s.vat_categories, s.discount_threshold};
}

// Builds a yyyymmdd number: n % 2 picks 2026 or 2027, n / 2 % 12 + 1 the month, n % 28 + 1 the
// day, so every date is valid. For n = 5: 20260000 + 10000 + 300 + 6 = 20270306.
std::string day_of(int n) {
    return jobs::day_text(20260000 + (n % 2) * 10000 + (n / 2 % 12 + 1) * 100 + n % 28 + 1);
}

jobs::InvoiceCells line(const std::string& item, const std::string& amount,
                        const std::string& category) {
    // The third cell is "1" and the fourth repeats the amount, so each line's total equals its
    // price.
    jobs::InvoiceCells cells;
    cells[0] = item;
    cells[1] = amount;
    cells[2] = "1";
    cells[3] = amount;
    cells[jobs::CELL_VAT_CATEGORY] = category;
    return cells;
}

// Split by n % 5: 4 gives a payment with a supplier's invoice, 0 an invoice at one rate, 1 to 3 an
// invoice by line; of 5,000 jobs, 1,000, 1,000 and 3,000.
jobs::JobRecord job_number(int n) {
    jobs::JobRecord job;
    job.job_name = "job" + std::to_string(n);
    job.date = day_of(n);
    job.time = "10:00:00";
    job.has_customer = true;
    job.customer_name = "Customer " + std::to_string(n % 700);
    job.carriage = " 20";
    job.discount = "0%";
    job.invoice_notes = "Two arrays, south and west roof";
    job.has_installation = true;
    job.survey[0] = "home";
    if (n % 5 == 4) {
        job.payment = true;
        job.invoice = false;
        job.invoice_lines = {line("Panels bought in", " 1200", "")};
        // The supplier's invoice is dated the same day as the job itself.
        job.supplier_invoice =
            jobs::SupplierInvoice{"SUP-" + std::to_string(n), day_of(n), 120000, 24000, 2000};
        return job;
    }
    // Eight energy-saving panel lines and one standard charger line, so a job by line carries both
    // categories.
    for (int i = 0; i < 8; ++i)
        job.invoice_lines.push_back(
            line("Solar panel 400W mono, row " + std::to_string(i), " 189.99", "energy-saving"));
    job.invoice_lines.push_back(line("EV charger 7kW", " 800", "standard"));
    if (n % 5 == 0) {
        job.vat_rate = 2000;  // one rate, as before
    } else {
        job.vat_by_line_home = true;
        job.supplied = day_of(n + 2);
        job.payments = {{day_of(n), 150000, "bank transfer", ""}};
    }
    job.first_printed = day_of(n + 2);
    // Only jobs by line are marked issued and given a number.
    if (job.vat_by_line_home) {
        job.issued = day_of(n + 2);
        job.issued_number = std::to_string(n);
    }
    return job;
}

void BM_QuarterOf5000Jobs(benchmark::State& bench) {
    const jobs::RecordsSettings settings = office();
    // Only 2027 dates from April to June fall in it: odd n with n / 2 % 12 from 3 to 5.
    const jobs::VatPeriod quarter{20270401, 20270630};
    std::size_t documents = 0;
    for (auto _ : bench) {
        // Every iteration reads all the job files again.
        jobs::FolderRecords r = jobs::read_folder_records(folder, quarter, settings);
        documents = r.records.sales.size() + r.records.purchases.size();
        // Jobs that were not read would make the time look better than it is.
        if (r.records.jobs_read != kJobs) bench.SkipWithError("jobs not read");
    }
    // Taken from the last iteration; every iteration reads the same folder.
    bench.counters["documents"] = static_cast<double>(documents);
}
BENCHMARK(BM_QuarterOf5000Jobs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    char name[] = "/tmp/kez-bench-XXXXXX";
    if (!mkdtemp(name)) return 1;
    folder = std::string(name) + "/data";
    std::filesystem::create_directories(folder);
    // All jobs are written before any benchmark starts, so the reading alone is timed.
    for (int n = 0; n < kJobs; ++n) {
        jobs::JobRecord job = job_number(n);
        jobs::write_record_file(folder + "/" + job.job_name + ".job", jobs::job_file_lines(job));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
    return 0;
}
