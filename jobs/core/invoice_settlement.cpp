// Deposits and the invoice that follows them. The job's lines are grouped by the rates they
// have on every day that matters (each deposit's and the tax point), so that every group has
// one rate on each of those days; carriage and discount are shared between the groups as the
// invoice shares them between its rates. Each deposit is shared between the groups by what they
// come to on its day, and what is left of each group is charged on the tax point.
#include "invoice_settlement.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "invoice_calculation.h"

namespace jobs {

namespace {

// The rate of a line on a day.
struct LineRates {
    const JobRecord& job;
    const VatCategories& categories;

    int on(const InvoiceCells* cells, DayNumber day, int otherwise) const {
        if (!job.vat_by_line_home) return job.vat_rate.value_or(OLD_VAT_RATE);
        const std::string usual = usual_vat_category(categories);
        const std::string category =
            cells && !(*cells)[CELL_VAT_CATEGORY].empty() ? (*cells)[CELL_VAT_CATEGORY] : usual;
        const bool home = *job.vat_by_line_home;
        if (std::optional<int> rate = vat_rate_on(categories, category, day, home)) return *rate;
        return vat_rate_on(categories, usual, day, home).value_or(otherwise);
    }
};

// A group of lines with the same rate on each day that matters: rates[0] on the tax point,
// rates[k] on the day of deposit k.
struct Group {
    std::vector<int> rates;
    Pence net = 0;   // the group's lines with their share of carriage and discount
    Pence left = 0;  // what no deposit covered
};

std::vector<Group> groups_of(const JobRecord& job, const JobFigures& figures,
                             const LineRates& rates, const std::vector<DayNumber>& deposit_days) {
    std::map<std::vector<int>, int> index;
    std::vector<Group> groups;
    std::vector<RatedLine> keyed;  // each line's amount, keyed by its group's index
    auto add = [&](const InvoiceCells* cells, int rate_on_tax_point, Pence amount) {
        std::vector<int> signature{rate_on_tax_point};
        for (DayNumber day : deposit_days)
            signature.push_back(rates.on(cells, day, rate_on_tax_point));
        auto [at, added] = index.emplace(signature, static_cast<int>(groups.size()));
        if (added) groups.push_back(Group{signature});
        keyed.push_back({amount, at->second});
    };
    for (std::size_t i = 0; i < job.invoice_lines.size(); ++i)
        add(&job.invoice_lines[i], figures.line_rates[i],
            read_stored_amount(job.invoice_lines[i][3]));
    // Carriage without lines is charged at the rate the invoice gives it.
    if (groups.empty()) add(nullptr, figures.by_rate.empty() ? 0 : figures.by_rate[0].rate, 0);
    std::vector<RateFigures> by_group;
    const int discount =
        figures.amounts.discount_allowed ? discount_rate(job.discount.value_or("0%")) : 0;
    amounts_by_rate(keyed, figures.amounts.carriage, discount, INT_MIN, 0, by_group);
    for (const RateFigures& r : by_group) groups[r.rate].net = groups[r.rate].left = r.net;
    return groups;
}

// Parts summed by rate, lowest rate first, VAT once per rate on the net.
std::vector<RatePart> charged_by_rate(const std::map<int, Pence>& nets) {
    std::vector<RatePart> parts;
    for (const auto& [rate, net] : nets) parts.push_back({rate, net, share_of(net, rate)});
    return parts;
}

// Deposit k shared between the groups: what it covers of each is taken off what is left.
std::vector<RatePart> take_deposit(std::vector<Group>& groups, std::size_t k, Pence paid) {
    std::vector<Pence> worth;
    for (const Group& g : groups) worth.push_back(sum_of(g.net, share_of(g.net, g.rates[k + 1])));
    const std::vector<Pence> shares = shares_in_proportion(paid, worth);
    std::map<int, std::vector<std::size_t>> by_rate;
    for (std::size_t i = 0; i < groups.size(); ++i) by_rate[groups[i].rates[k + 1]].push_back(i);
    std::vector<RatePart> parts;
    for (const auto& [rate, members] : by_rate) {
        Pence gross = 0;
        std::vector<Pence> weights;
        for (std::size_t i : members) {
            gross = sum_of(gross, shares[i]);
            weights.push_back(shares[i]);
        }
        RatePart part{rate, 0, vat_included(gross, rate)};
        part.net = sum_of(gross, -part.vat);
        const std::vector<Pence> nets = shares_in_proportion(part.net, weights);
        for (std::size_t m = 0; m < members.size(); ++m)
            groups[members[m]].left = sum_of(groups[members[m]].left, -nets[m]);
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

Pence vat_included(Pence gross, int rate) {
    return proportion(gross, rate, Pence{10000} + rate);
}

InvoiceSettlement settle_invoice(const JobRecord& job, const VatCategories& categories,
                                 int discount_threshold, const std::string& issue_day) {
    InvoiceSettlement s;
    s.tax_point = time_of_supply(job, issue_day);
    s.figures = job_figures(job, categories, discount_threshold, s.tax_point);
    const std::optional<DayNumber> tax_day = day_number(s.tax_point);
    std::vector<PaymentReceived> deposits;
    for (const PaymentReceived& p : job.payments) {
        s.paid = sum_of(s.paid, p.amount);
        const std::optional<DayNumber> day = day_number(p.date);
        if (day && (!tax_day || *day < *tax_day)) deposits.push_back(p);
    }
    std::stable_sort(deposits.begin(), deposits.end(),
                     [](const PaymentReceived& a, const PaymentReceived& b) {
                         return *day_number(a.date) < *day_number(b.date);
                     });
    std::vector<DayNumber> days;
    for (const PaymentReceived& p : deposits) days.push_back(*day_number(p.date));
    std::vector<Group> groups = groups_of(job, s.figures, LineRates{job, categories}, days);
    for (std::size_t k = 0; k < deposits.size(); ++k) {
        DepositFigures d{deposits[k], static_cast<int>(k + 1),
                         take_deposit(groups, k, deposits[k].amount)};
        s.deposits_total = sum_of(s.deposits_total, deposits[k].amount);
        s.deposits.push_back(d);
    }
    if (deposits.empty()) {
        for (const RateFigures& r : s.figures.by_rate) s.balance.push_back({r.rate, r.net, r.vat});
    } else {
        std::map<int, Pence> left;
        for (const Group& g : groups) left[g.rates[0]] = sum_of(left[g.rates[0]], g.left);
        s.balance = charged_by_rate(left);
    }
    for (const RatePart& part : s.balance) s.balance_gross = sum_of(s.balance_gross, part.gross());
    s.job_total = sum_of(s.deposits_total, s.balance_gross);
    s.due = sum_of(s.job_total, -s.paid);
    return s;
}

}  // namespace jobs
