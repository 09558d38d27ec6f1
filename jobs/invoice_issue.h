// Issuing an invoice: the next number of the office-wide sequence taken under the office's lock,
// the page kept as its own file in the archive folder and never written again, and an issued
// invoice's lines, charges and rates kept from silent change (a credit note is offered instead).
#pragma once

#include <string>

#include "invoice_numbers.h"

namespace jobs {

// The office's invoice number file, its lock, and the folder of the kept copies.
std::string invoice_numbers_file();
std::string archive_folder();
// The kept copy of an issued invoice or credit note.
std::string archived_page_path(const std::string& number, bool credit_note);

// Takes the next number under the office's lock and has `keep` write the page with that number
// to the kept copy's path (which it must create, never replace). The number is given only when
// the copy was kept; a number whose copy is already there is passed over. Returns the number,
// or 0 with the cause in `why`.
long issue_next_number(bool credit_note, const KeepPage& keep, std::string& why);

// Whether the job on screen is an issued invoice or credit note, or a credit note at all.
bool job_is_issued();
bool job_is_credit_note();
// Enables the controls of the lines' charges and rates for a job not issued, disables them
// for one issued.
void show_issued_state();
// A change to an issued job's lines was asked for: refused, and a credit note offered.
void refuse_issued_change();
// The invoice on screen becomes a new credit note for it: the same lines, charges and place, at
// the invoice's time of supply, so at its rates; the office takes out what is not credited.
void make_credit_note();

}  // namespace jobs
