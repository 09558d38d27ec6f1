// VAT rates read from the settings and job files and written back in the office's forms.
#include "vat_rate.h"

#include <algorithm>

#include "common/files/text.h"
#include "money.h"

namespace jobs {

namespace {

constexpr int WHOLE = 100;  // hundredths in one per cent
// 10000 hundredths, that is 100 %.
constexpr int HIGHEST_RATE = 100 * WHOLE;

std::string trimmed(const std::string& text) {
    return common::trim_left(common::trim_right(text));
}

// "17.5" from 1750, "20" from 2000, "12.25" from 1225.
std::string rate_digits(int rate, bool two_places) {
    // 1750 gives "17" and hundredths 50; the second digit 0 is written only with two_places,
    // giving "17.5" or "17.50".
    std::string text = std::to_string(rate / WHOLE);
    int hundredths = rate % WHOLE;
    if (hundredths == 0) return text;
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    if (two_places || hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    return text;
}

}  // namespace

std::optional<int> read_vat_rate(const std::string& text) {
    std::string rate = trimmed(text);
    if (!rate.empty() && rate.back() == '%') rate = trimmed(rate.substr(0, rate.size() - 1));
    // A rate is a plain number: no pound sign, no thousands.
    if (rate.find_first_of("\xA3,") != std::string::npos) return std::nullopt;
    TypedNumber number = read_typed_number(rate);
    // Negative numbers and more than two decimal places are refused; the scaling below turns
    // "17.5" (175 at one place) into 1750.
    if (number.reading != Reading::Number || number.value.digits < 0 || number.value.places > 2)
        return std::nullopt;
    std::int64_t hundredths = number.value.digits;
    for (int place = number.value.places; place < 2; ++place) hundredths *= 10;
    // Checked on the 64-bit value before narrowing, so "100.01" and anything larger are refused.
    if (hundredths > HIGHEST_RATE) return std::nullopt;
    return static_cast<int>(hundredths);
}

std::string vat_rate_label(int rate) {
    return rate_digits(rate, false) + "%";
}

// The leading space matches the number-text form the job file keeps.
std::string vat_rate_number_text(int rate) {
    return " " + rate_digits(rate, true);
}

// Empty entries, as from "20,,5" or a trailing comma, are skipped; a repeated rate is kept once,
// at its first place. Looping while from <= size reads the entry after the last comma.
VatRateList read_vat_rates(const std::string& value) {
    VatRateList list;
    std::size_t from = 0;
    while (from <= value.size()) {
        std::size_t comma = value.find(',', from);
        if (comma == std::string::npos) comma = value.size();
        std::string entry = trimmed(value.substr(from, comma - from));
        from = comma + 1;
        if (entry.empty()) continue;
        std::optional<int> rate = read_vat_rate(entry);
        if (!rate)
            list.refused.push_back(entry);
        else if (std::find(list.rates.begin(), list.rates.end(), *rate) == list.rates.end())
            list.rates.push_back(*rate);
    }
    return list;
}

}  // namespace jobs
