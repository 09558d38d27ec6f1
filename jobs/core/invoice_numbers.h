// The office's invoice numbers. Every invoice and credit note issued takes the next number of
// one office-wide sequence, kept in "data\InvoiceNumbers.txt" as the last number given:
//
//   Last invoice number: 42
//
// A number once given is never given again: an issued page is kept as "Invoice 0042.htm" (or
// "Credit note 0043.htm") in the office's archive folder, and a number whose kept copy is
// already there is passed over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace jobs {

// The last number given; 0 for a file without one (no invoice issued yet). None when the file
// names a number that cannot be read (it is not to be guessed over).
std::optional<long> read_last_invoice_number(const std::vector<std::string>& lines);
std::vector<std::string> invoice_number_lines(long last);

// A number as invoices print it, four digits at least: "0042".
std::string invoice_number_text(long number);
// The kept copy's file name: "Invoice 0042.htm", "Credit note 0043.htm".
std::string archived_page_name(long number, bool credit_note);

}  // namespace jobs
