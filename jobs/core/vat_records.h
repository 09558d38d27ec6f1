// The office's VAT records for a period: every sale and purchase document whose tax point falls
// in it, one record for each rate a document charges, and the totals a VAT return asks for.
//
// Sales are the issued invoices (what they charge after any deposits), the deposits received
// ahead of an invoice, and credit notes (as negatives); purchases are the supplier's invoices
// the payment jobs record. An invoice from before invoices were numbered counts by the day it
// was first printed, at the rate it was charged, under its job's name. Nothing here changes a
// job: the records are worked out from the jobs as they were read.
#pragma once

#include <string>
#include <vector>

#include "invoice_settlement.h"
#include "job_format.h"
#include "vat_categories.h"

namespace jobs {

enum class DocumentType { Invoice, Deposit, CreditNote, Purchase };
// "Invoice", "Deposit", "Credit note", "Purchase".
std::string document_type_name(DocumentType type);

// One document at one rate.
struct VatRecord {
    DocumentType type = DocumentType::Invoice;
    std::string number;
    std::string tax_point;  // "dd-MM-yyyy"
    std::string party;      // the customer, or the supplier
    Pence net = 0;
    int rate = 0;  // hundredths of a per cent
    Pence vat = 0;
    Pence gross = 0;
    std::string job;  // the job it comes from
};

// The period, both days included.
struct VatPeriod {
    DayNumber from = 0;
    DayNumber to = 0;
    bool holds(DayNumber day) const { return day >= from && day <= to; }
};
// The calendar quarter a day falls in, and the last quarter that has ended by that day.
VatPeriod quarter_of(DayNumber day);
VatPeriod quarter_before(DayNumber day);
// "dd-MM-yyyy" of a day number.
std::string day_text(DayNumber day);

// The boxes of a VAT return the records give: output VAT (box 1, with box 3 equal to it: no
// acquisitions from the EU), input VAT (box 4), the VAT to pay (box 5, below nothing: to
// reclaim), sales and purchases without VAT (boxes 6 and 7).
struct ReturnTotals {
    Pence output_vat = 0;
    Pence input_vat = 0;
    Pence net_vat() const { return sum_of(output_vat, -input_vat); }
    Pence net_sales = 0;
    Pence net_purchases = 0;
};

struct VatRecords {
    VatPeriod period;
    std::vector<VatRecord> sales;      // by tax point, then number
    std::vector<VatRecord> purchases;  // by tax point, then number
    ReturnTotals totals;
    std::vector<std::string> unreadable;  // job files that could not be read, by name
    std::vector<std::string> notes;       // what the office should look at, each naming its job
    int jobs_read = 0;
};

// What the records need of the office's settings.
struct RecordsSettings {
    VatCategories categories;
    int discount_threshold = 0;
};

// The documents of one job, whatever their dates; what could not be counted, or counted only
// with a doubt, is added to `notes` naming the job.
std::vector<VatRecord> job_vat_records(const JobRecord& job, const RecordsSettings& settings,
                                       std::vector<std::string>& notes);

// Adds the job's records that fall in the period, and its notes.
void add_job(VatRecords& records, const JobRecord& job, const RecordsSettings& settings);
// Names a job file that could not be read.
void add_unreadable(VatRecords& records, const std::string& name, const std::string& why);
// Puts the records in order and works out the totals.
void finish_records(VatRecords& records);

}  // namespace jobs
