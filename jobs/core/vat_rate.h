// VAT rates. The office charges the rate of the day (20 % standard, 5 % reduced, 0 % on
// zero-rated installations), and every invoice keeps the rate it was charged at, so a reprint
// years later shows the same VAT. A rate is held in hundredths of a per cent, which keeps every
// rate the UK has had (17.5 %, 15 %) exact.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace jobs {

// What every job was charged before its file kept a rate, and what an office without a "vat:"
// setting charges: 17.5 %.
inline constexpr int OLD_VAT_RATE = 1750;

// A rate as the office writes it in the settings or a job file: "20", "17.5", " 17.50", "20%".
// Nothing when it is no rate: not a number, negative, above 100 % or finer than 0.01 %.
std::optional<int> read_vat_rate(const std::string& text);

// The rate as the window and the page show it: "20%", "17.5%", "0%".
std::string vat_rate_label(int rate);
// The rate as a job file keeps it, in the number-text form of the other figures: " 20", " 17.50".
std::string vat_rate_number_text(int rate);

// The value of the settings' "vat:" line, "20, 5, 0": the rates in the order given (the first
// is the one a new invoice takes), each once, and the entries that are no rates.
struct VatRateList {
    std::vector<int> rates;
    std::vector<std::string> refused;
};
VatRateList read_vat_rates(const std::string& value);

}  // namespace jobs
