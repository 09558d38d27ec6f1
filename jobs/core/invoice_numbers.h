// The office's invoice numbers. Every invoice and credit note issued takes the next number of
// one office-wide sequence, kept in "archive\InvoiceNumbers.txt" as the last number given:
//
//   Last invoice number: 42
//
// A number once given is never given again: an issued page is kept as "Invoice 0042.htm" (or
// "Credit note 0043.htm") in the archive folder, in a folder of its hundred ("0000-0099"), and
// a number whose kept copy is already there is passed over. The folders stay small, so that
// keeping a copy costs no more in the thousandth year than in the first.
#pragma once

#include <functional>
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
// The folder of its hundred within the archive folder, and the copy's name there:
// "0000-0099\Invoice 0042.htm".
std::string archived_page_folder(long number);
std::string archived_page_in_archive(long number, bool credit_note);

// Where the office keeps its numbers: the number file (its lock file beside it) and the archive
// folder of the kept copies, ending with a separator.
struct InvoiceNumberFiles {
    std::string numbers;
    std::string archive;
};
// Writes the page with the number given ("0042") as the kept copy at the path given; false when
// it could not.
using KeepPage = std::function<bool(const std::string& number, const std::string& path)>;
// How long an issue waits for another desktop's issue to finish.
inline constexpr int INVOICE_LOCK_WAIT_MS = 8000;

// Takes the next number under the number file's lock and has `keep` write the page with it to
// the kept copy's path. The number is given only when the copy was kept; a number whose copy
// is already there is passed over. Returns the number, or 0 with the cause in `why`.
long take_invoice_number(const InvoiceNumberFiles& files, bool credit_note, const KeepPage& keep,
                         std::string& why);
// The same for any document numbered in the invoices' sequence, kept under the name given for
// its number within the archive folder.
long take_document_number(const InvoiceNumberFiles& files,
                          const std::function<std::string(long)>& kept_name, const KeepPage& keep,
                          std::string& why);
// A deposit's receipt, numbered like an invoice: "0000-0099\Receipt 0044.htm".
std::string archived_receipt_in_archive(long number);

}  // namespace jobs
