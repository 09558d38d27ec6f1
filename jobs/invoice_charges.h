// What an invoice charges beside its lines: carriage, discount and the VAT rate, as the job
// components window shows them and the job file keeps them.
#pragma once

#include <string>

namespace jobs {

// The carriage as a number text (" 12.50", " 0" when the field holds no amount), the discount as
// "10%", "15%" or "0%", the VAT rate in hundredths of a per cent.
// A job charged VAT by line has no one rate: its drop-down reads "by line", and the job says
// whether the work is installed in a home and, when known, its date of supply.
struct JobCharges {
    std::string carriage;
    std::string discount;
    int vat_rate = 0;
    bool by_line = false;
    bool home = true;
    std::string supplied;  // "dd-MM-yyyy", or empty
};
JobCharges job_charges();
void set_job_charges(const JobCharges& charges);
// What a new job starts with: the settings' carriage, no discount, VAT by line in a home when
// the settings name VAT categories, otherwise the first rate offered.
JobCharges new_job_charges();
// The settings' carriage as a number text.
std::string default_carriage_text();

// Fills the discount drop-down with the discounts offered.
void offer_discounts();
// The VAT rate chosen in the window (17.5 % when it shows none, or "by line").
int vat_rate_shown();
// Whether the job shown charges VAT by line, whether its work is in a home, and its date of
// supply ("dd-MM-yyyy", empty when the field holds none).
bool vat_by_line_shown();
bool home_shown();
std::string supplied_shown();
// The entry of the VAT rate drop-down that stands for VAT by line.
inline constexpr const char* BY_LINE = "by line";

// Fills the line's category drop-down with the settings' categories.
void offer_vat_categories();
// The office left the discount field: a discount the list does not offer is refused.
void discount_left();

}  // namespace jobs
