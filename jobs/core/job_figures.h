// The figures of a job as an invoice charges them: each line's VAT rate, and for each rate the
// net (its lines, with its share of carriage and discount) and the VAT, then the totals. One
// function of the job record and the office's VAT categories, so that the window, the page and
// the office's VAT records all come to the same pennies.
#pragma once

#include <string>
#include <vector>

#include "invoice_calculation.h"
#include "job_format.h"
#include "money.h"
#include "vat_categories.h"

namespace jobs {

// The part of an invoice charged at one rate.
struct RateFigures {
    int rate = 0;        // hundredths of a per cent
    Pence lines = 0;     // the amounts of the lines at this rate
    Pence carriage = 0;  // its share of the carriage
    Pence discount = 0;  // its share of the discount
    Pence net = 0;       // lines + carriage - discount
    Pence vat = 0;       // the VAT on the net, rounded once
    Pence gross = 0;     // net + VAT
};

// One line of an invoice: its amount and its rate.
struct RatedLine {
    Pence amount = 0;
    int rate = 0;
};

// amount x part / whole, rounded half away from zero.
Pence proportion(Pence amount, Pence part, Pence whole);

// `amount` shared in proportion to the weights; the largest weight's share takes what is left,
// so the shares add up exactly. Without any weight (lines that cancel out) the last share takes
// it all.
std::vector<Pence> shares_in_proportion(Pence amount, const std::vector<Pence>& weights);

// Carriage and discount are shared between the rates in proportion to their lines' amounts
// (the share of the rate with the largest lines takes the pennies left over, so the shares add
// up exactly); VAT is worked out once per rate. Carriage on an invoice without lines is charged
// at `carriage_rate`. `by_rate` is filled lowest rate first, as the page lists them; the totals
// are the sums of the rates.
InvoiceAmounts amounts_by_rate(const std::vector<RatedLine>& lines, Pence carriage,
                               int discount_per_cent, int discount_threshold, int carriage_rate,
                               std::vector<RateFigures>& by_rate);

// The figures of a job.
struct JobFigures {
    bool by_line = false;              // VAT by line (else one rate for the whole invoice)
    std::vector<int> line_rates;       // each invoice line's rate, in the record's order
    std::vector<RateFigures> by_rate;  // lowest rate first; one entry for a one-rate job
    InvoiceAmounts amounts;            // the totals
    // Lines whose category has no rate on the time of supply (named, with what was charged).
    std::vector<std::string> problems;
};

// The rate of each line follows the time of supply: the job's own date of supply, or else
// `issue_day` ("dd-MM-yyyy", the day the invoice is or would be issued).
JobFigures job_figures(const JobRecord& job, const VatCategories& categories,
                       int discount_threshold, const std::string& issue_day);

// The time of supply of a job: its date of supply, or else the issue day.
std::string time_of_supply(const JobRecord& job, const std::string& issue_day);

}  // namespace jobs
