// The job file (".job") as texts: the lines a job record is written as and read back from,
// without windows or files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "job_payments.h"

namespace jobs {

// Seven cells of an invoice line: the list's columns 0 to 4 and two the list does not have.
inline constexpr int INVOICE_LINE_CELLS = 7;
// The cells a job charged VAT by line keeps each line's rate and VAT category in.
inline constexpr int CELL_VAT_RATE = 5;
inline constexpr int CELL_VAT_CATEGORY = 6;
using InvoiceCells = std::array<std::string, INVOICE_LINE_CELLS>;
// Survey fields 100 to 111 of the installation window.
inline constexpr int SURVEY_FIELD_COUNT = 12;
using SurveyFields = std::array<std::string, SURVEY_FIELD_COUNT>;

// Everything a job file holds, the way the job windows show it.
struct JobRecord {
    std::string job_name;
    std::string date;  // "dd-MM-yyyy" of saving (written only)
    std::string time;  // "hh:mm:ss" of saving (written only)
    bool payment = false;
    bool invoice = true;
    bool has_customer = false;
    std::string customer_name;
    bool installation_locked = false;         // the "Instalation" box (written only)
    std::vector<InvoiceCells> invoice_lines;  // top row first
    // Carriage (a number text) and discount ("10%", "15%" or "0%") of the invoice; a file
    // written before they were kept has neither.
    std::optional<std::string> carriage;
    std::optional<std::string> discount;
    // The VAT rate the invoice is charged at (hundredths of a per cent) and the day it was first
    // printed ("dd-MM-yyyy"); a file written before they were kept has neither, and was charged
    // 17.5 %.
    std::optional<int> vat_rate;
    std::optional<std::string> first_printed;
    // A job charged VAT by line has no one rate: each line carries its VAT category (cell 6)
    // and the rate it had when last worked out (cell 5), and the job says whether the work is
    // installed in a home. Unset for a job charged one rate, as every file from before was.
    std::optional<bool> vat_by_line_home;
    // The time of supply ("dd-MM-yyyy", the day the work was completed); unset: the day the
    // invoice is issued.
    std::optional<std::string> supplied;
    // An issued invoice or credit note: its number ("0042") and the day it was issued; a credit
    // note also names the invoice it credits ("0042 of 10-12-2026"). An issued job's lines,
    // charges and rates are not changed: its kept copy is what was sent.
    std::optional<std::string> issued_number;
    std::optional<std::string> issued;
    std::optional<std::string> credit_for;
    std::string invoice_notes;
    bool has_invoice_notes = false;  // the file had its notes line (read only)
    bool has_installation = false;   // the survey block was written / found
    SurveyFields survey;
    std::vector<std::string> done_steps;  // "Jobs done", first row first
    // Read only. What a damaged or hand-edited file held that could not be taken as it stood,
    // each said in the office's words with what was made of it; empty for a sound file.
    std::vector<std::string> findings;
    // Read only. The texts longer than the 254 characters a field keeps, named ("the item of
    // invoice line 2 (400 characters)"): the file holds them whole, a save cuts them.
    std::vector<std::string> long_texts;
    // The payments received on an invoice job, in the order they were entered (a deposit is one
    // received before the invoice's tax point), and the supplier's invoice a payment job pays.
    std::vector<PaymentReceived> payments;
    std::optional<SupplierInvoice> supplier_invoice;
};

std::vector<std::string> job_file_lines(const JobRecord& job);
// False when the lines are not a job file at all (nothing to load); otherwise the record, with
// what a damaged file lacks left at its defaults.
bool read_job_lines(const std::vector<std::string>& lines, JobRecord& job);

// " itum: " c0 " each: " c1 ... " notes: " c6, each cell without surrounding blanks.
std::string encode_invoice_line(const InvoiceCells& cells);
InvoiceCells decode_invoice_line(const std::string& line);
// Whether a line carries an invoice line's first four labels (item, price, quantity, amount) in
// their order: a cut or foreign line does not.
bool is_invoice_line(const std::string& line);

// The job's name from its file's path: the file's base name.
std::string job_name_from_path(const std::string& path);

}  // namespace jobs
