// What an invoice charges beside its lines: carriage, discount and the VAT rate, as the job
// components window shows them and the job file keeps them.
#pragma once

#include <string>

namespace jobs {

// The carriage as a number text (" 12.50", " 0" when the field holds no amount), the discount as
// "10%", "15%" or "0%", the VAT rate in hundredths of a per cent.
struct JobCharges {
    std::string carriage;
    std::string discount;
    int vat_rate = 0;
};
JobCharges job_charges();
void set_job_charges(const JobCharges& charges);
// What a new job starts with: the settings' carriage, no discount, the first rate offered.
JobCharges new_job_charges();
// The settings' carriage as a number text.
std::string default_carriage_text();

// Fills the discount drop-down with the discounts offered.
void offer_discounts();
// The VAT rate chosen in the window (17.5 % when it shows none).
int vat_rate_shown();
// The office left the discount field: a discount the list does not offer is refused.
void discount_left();

}  // namespace jobs
