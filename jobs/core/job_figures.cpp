// The invoice by rate. Every amount is whole pence: the shares of carriage and discount add up
// exactly to what is charged, VAT is rounded once per rate (to the nearest penny, a half penny
// up; away from zero on a credit), and every gross is exactly net plus VAT.
#include "job_figures.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace jobs {

namespace {

struct RateParts {
    std::vector<RateFigures> rates;
    Pence lines_total = 0;
};

RateParts lines_by_rate(const std::vector<RatedLine>& lines, int carriage_rate) {
    std::map<int, Pence> sums;
    RateParts parts;
    for (const RatedLine& line : lines) {
        sums[line.rate] = sum_of(sums[line.rate], line.amount);
        parts.lines_total = sum_of(parts.lines_total, line.amount);
    }
    if (sums.empty()) sums[carriage_rate] = 0;
    for (const auto& [rate, sum] : sums) {
        RateFigures figures;
        figures.rate = rate;
        figures.lines = sum;
        parts.rates.push_back(figures);
    }
    return parts;
}

void share_out(std::vector<RateFigures>& rates, Pence carriage, Pence discount) {
    std::vector<Pence> weights;
    for (const RateFigures& r : rates) weights.push_back(r.lines);
    const std::vector<Pence> carriages = shares_in_proportion(carriage, weights);
    const std::vector<Pence> discounts = shares_in_proportion(discount, weights);
    for (std::size_t i = 0; i < rates.size(); ++i) {
        RateFigures& r = rates[i];
        r.carriage = carriages[i];
        r.discount = discounts[i];
        r.net = sum_of(sum_of(r.lines, r.carriage), -r.discount);
        r.vat = share_of(r.net, r.rate);
        r.gross = sum_of(r.net, r.vat);
    }
}

}  // namespace

// amount x part / whole, rounded half away from zero.
Pence proportion(Pence amount, Pence part, Pence whole) {
    const __int128 product = static_cast<__int128>(amount) * part;
    const __int128 w = whole < 0 ? -static_cast<__int128>(whole) : whole;
    const __int128 p = whole < 0 ? -product : product;
    const __int128 half = w / 2;
    const __int128 q = p >= 0 ? (p + half) / w : -((-p + half) / w);
    return static_cast<Pence>(q);
}

// `amount` shared in proportion to the weights; the largest weight's share takes what is left,
// so the shares add up exactly. Without any weight (lines that cancel out) the last share, the
// highest rate's, takes it all.
std::vector<Pence> shares_in_proportion(Pence amount, const std::vector<Pence>& weights) {
    std::vector<Pence> shares(weights.size(), 0);
    if (weights.empty()) return shares;
    Pence whole = 0;
    std::size_t largest = weights.size() - 1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        whole = sum_of(whole, weights[i]);
        if (std::llabs(weights[i]) > std::llabs(weights[largest])) largest = i;
    }
    if (whole == 0) {
        shares.back() = amount;
        return shares;
    }
    Pence given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (i == largest) continue;
        shares[i] = proportion(amount, weights[i], whole);
        given = sum_of(given, shares[i]);
    }
    shares[largest] = sum_of(amount, -given);
    return shares;
}

InvoiceAmounts amounts_by_rate(const std::vector<RatedLine>& lines, Pence carriage,
                               int discount_per_cent, int discount_threshold, int carriage_rate,
                               std::vector<RateFigures>& by_rate) {
    RateParts parts = lines_by_rate(lines, carriage_rate);
    InvoiceAmounts a;
    a.items_total = parts.lines_total;
    a.carriage = carriage;
    const Pence before_discount = sum_of(a.items_total, carriage);
    // The threshold looks at the gross without a discount, as for an invoice at one rate.
    share_out(parts.rates, carriage, 0);
    for (const RateFigures& r : parts.rates)
        a.gross_before_discount = sum_of(a.gross_before_discount, r.gross);
    a.discount_allowed = a.gross_before_discount > Pence{discount_threshold} * 100;
    if (a.discount_allowed) a.discount = share_of(before_discount, discount_per_cent * 100);
    share_out(parts.rates, carriage, a.discount);
    for (const RateFigures& r : parts.rates) {
        a.net = sum_of(a.net, r.net);
        a.vat = sum_of(a.vat, r.vat);
    }
    a.gross = sum_of(a.net, a.vat);
    by_rate = parts.rates;
    return a;
}

std::string time_of_supply(const JobRecord& job, const std::string& issue_day) {
    return job.supplied ? *job.supplied : issue_day;
}

JobFigures job_figures(const JobRecord& job, const VatCategories& categories,
                       int discount_threshold, const std::string& issue_day) {
    JobFigures f;
    f.by_line = job.vat_by_line_home.has_value();
    const bool home = job.vat_by_line_home.value_or(true);
    const DayNumber day = day_number(time_of_supply(job, issue_day)).value_or(0);
    const int one_rate = job.vat_rate.value_or(OLD_VAT_RATE);
    const std::string usual = usual_vat_category(categories);
    const int usual_rate = vat_rate_on(categories, usual, day, home).value_or(one_rate);
    std::vector<RatedLine> lines;
    for (std::size_t i = 0; i < job.invoice_lines.size(); ++i) {
        const InvoiceCells& cells = job.invoice_lines[i];
        int rate = one_rate;
        if (f.by_line) {
            const std::string& category = cells[CELL_VAT_CATEGORY];
            std::optional<int> found =
                vat_rate_on(categories, category.empty() ? usual : category, day, home);
            rate = found.value_or(usual_rate);
            if (!found)
                f.problems.push_back("line " + std::to_string(i + 1) + " (" + cells[0] +
                                     "): the VAT category \"" + category + "\" has no rate on " +
                                     time_of_supply(job, issue_day) + ", so it is charged " +
                                     vat_rate_label(rate));
        }
        f.line_rates.push_back(rate);
        lines.push_back({read_stored_amount(cells[3]), rate});
    }
    TypedAmount carriage = read_typed_amount(job.carriage.value_or(" 0"));
    const Pence carriage_pence = carriage.reading == Reading::Number ? carriage.pence : 0;
    const int discount = discount_rate(job.discount.value_or("0%"));
    if (f.by_line) {
        f.amounts = amounts_by_rate(lines, carriage_pence, discount, discount_threshold, usual_rate,
                                    f.by_rate);
        return f;
    }
    // One rate for the whole invoice, worked out exactly as it always was.
    std::vector<Pence> amounts;
    for (const RatedLine& line : lines) amounts.push_back(line.amount);
    f.amounts = invoice_amounts(amounts, carriage_pence, discount, discount_threshold, one_rate);
    RateFigures only;
    only.rate = one_rate;
    only.lines = f.amounts.items_total;
    only.carriage = carriage_pence;
    only.discount = f.amounts.discount;
    only.net = f.amounts.net;
    only.vat = f.amounts.vat;
    only.gross = f.amounts.gross;
    f.by_rate.push_back(only);
    return f;
}

}  // namespace jobs
