// A job's VAT documents: its deposits and issued invoice (or its supplier's invoice), each at
// its tax point; then the period's records in order and the return's totals.
#include "vat_records.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "vat_rate.h"

namespace jobs {

namespace {

// The day an invoice or credit note was issued and its number: an issued one's own; one from
// before invoices were numbered (charged at one rate) was issued the day it was first printed,
// under its job's name. A job charged by line that is not issued is a draft: none.
struct Issue {
    std::string day;
    std::string number;
};
// An empty day means no tax point yet; callers then skip the invoice or credit note records.
Issue issue_of(const JobRecord& job) {
    if (job.issued && job.issued_number) return {*job.issued, *job.issued_number};
    if (!job.vat_by_line_home && job.first_printed) return {*job.first_printed, job.job_name};
    return {};
}

std::string job_label(const JobRecord& job) {
    return job.job_name.empty() ? std::string("(a job without a name)") : job.job_name;
}

// Each rate part becomes its own record with the document's type, number, tax point, party and
// job, so one invoice at two rates gives two records.
void add_parts(std::vector<VatRecord>& records, const VatRecord& document,
               const std::vector<RatePart>& parts) {
    for (const RatePart& part : parts) {
        VatRecord r = document;
        r.rate = part.rate;
        r.net = part.net;
        r.vat = part.vat;
        r.gross = part.gross();
        records.push_back(r);
    }
}

// A credit note takes back, at the invoice's rates, what it credits, in the period it is issued.
void add_credit_note_records(std::vector<VatRecord>& records, const JobRecord& job,
                             const RecordsSettings& settings, const Issue& issued,
                             VatRecord document, std::vector<std::string>& notes) {
    if (issued.day.empty()) return;  // not yet issued
    // The settlement is taken over a copy without payments, leaving the job as passed in
    // unchanged.
    JobRecord credited = job;
    credited.payments.clear();
    const InvoiceSettlement s =
        settle_invoice(credited, settings.categories, settings.discount_threshold, issued.day);
    for (const std::string& problem : s.figures.problems)
        notes.push_back(job_label(job) + ": " + problem);
    document.type = DocumentType::CreditNote;
    document.number = issued.number;
    document.tax_point = issued.day;
    std::vector<RatePart> taken_back = s.balance;
    // Net and VAT turn negative so the credit note lowers the return's totals; add_parts then
    // takes gross from the negated figures.
    for (RatePart& part : taken_back) {
        part.net = -part.net;
        part.vat = -part.vat;
    }
    add_parts(records, document, taken_back);
}

// Deposits are recorded even when the invoice is not yet issued, each at its payment date and
// numbered by its receipt or else "<job> deposit <n>"; the balance follows only once issued, at
// the settlement's tax point rather than the issue day.
void add_sale_records(std::vector<VatRecord>& records, const JobRecord& job,
                      const RecordsSettings& settings, std::vector<std::string>& notes) {
    const Issue issued = issue_of(job);
    VatRecord document;
    document.party = job.has_customer ? job.customer_name : "";
    document.job = job.job_name;
    // A credit note takes the other path and makes no deposit records.
    if (job.credit_for) {
        add_credit_note_records(records, job, settings, issued, document, notes);
        return;
    }
    const InvoiceSettlement s =
        settle_invoice(job, settings.categories, settings.discount_threshold, issued.day);
    for (const DepositFigures& d : s.deposits) {
        document.type = DocumentType::Deposit;
        document.number = !d.payment.receipt.empty()
                              ? d.payment.receipt
                              : job.job_name + " deposit " + std::to_string(d.number);
        document.tax_point = d.payment.date;
        add_parts(records, document, d.parts);
    }
    if (issued.day.empty()) return;  // not yet invoiced
    // Problems are noted only for an issued invoice, so a draft raises none.
    for (const std::string& problem : s.figures.problems)
        notes.push_back(job_label(job) + ": " + problem);
    document.type = DocumentType::Invoice;
    document.number = issued.number;
    document.tax_point = s.tax_point;
    add_parts(records, document, s.balance);
}

void add_purchase_record(std::vector<VatRecord>& records, const JobRecord& job,
                         std::vector<std::string>& notes) {
    // No supplier's invoice, no record; a note is made only when the job has invoice lines, so an
    // empty payment job passes silently.
    if (!job.supplier_invoice) {
        if (!job.invoice_lines.empty())
            notes.push_back(job_label(job) +
                            ": a payment without the supplier's invoice (number, date, net, VAT "
                            "and rate); its VAT is not counted");
        return;
    }
    const SupplierInvoice& bought = *job.supplier_invoice;
    VatRecord r;
    r.type = DocumentType::Purchase;
    r.number = bought.number;
    r.tax_point = bought.date;
    r.party = job.has_customer ? job.customer_name : "";
    r.net = bought.net;
    r.rate = bought.rate;
    r.vat = bought.vat;
    r.gross = sum_of(bought.net, bought.vat);
    r.job = job.job_name;
    const Pence expected = share_of(bought.net, bought.rate);
    // A penny either way of the VAT the rate gives is let through as rounding; beyond that the
    // supplier's figure is still counted, with a note.
    if (std::llabs(expected - bought.vat) > 1)
        notes.push_back(job_label(job) + ": the supplier's VAT " + money_text(bought.vat) +
                        " is not " + vat_rate_label(bought.rate) + " of " + money_text(bought.net) +
                        " (" + money_text(expected) +
                        "); it is counted as the supplier charged it");
    records.push_back(r);
}

// Unreadable tax points count as day 0 and sort first; numbers compare as text, so "10" comes
// before "9"; one document's rate parts go by rate.
bool in_order(const VatRecord& a, const VatRecord& b) {
    const DayNumber da = day_number(a.tax_point).value_or(0);
    const DayNumber db = day_number(b.tax_point).value_or(0);
    if (da != db) return da < db;
    if (a.number != b.number) return a.number < b.number;
    return a.rate < b.rate;
}

}  // namespace

std::string document_type_name(DocumentType type) {
    switch (type) {
        case DocumentType::Invoice:
            return "Invoice";
        case DocumentType::Deposit:
            return "Deposit";
        case DocumentType::CreditNote:
            return "Credit note";
        case DocumentType::Purchase:
            return "Purchase";
    }
    return "";
}

// 20270415: month 4 gives first_month ((4 - 1) / 3) * 3 + 1 = 4, last month 6 and LAST_DAY[4 / 3]
// = 30, so 20270401 to 20270630.
VatPeriod quarter_of(DayNumber day) {
    const int year = day / 10000;
    const int first_month = ((day / 100 % 100 - 1) / 3) * 3 + 1;
    constexpr int LAST_DAY[] = {31, 30, 30, 31};  // of March, June, September, December
    const int last_month = first_month + 2;
    return {year * 10000 + first_month * 100 + 1,
            year * 10000 + last_month * 100 + LAST_DAY[first_month / 3]};
}

// A January start steps back into the year before through 1 December: 20270115 gives 20261001 to
// 20261231.
VatPeriod quarter_before(DayNumber day) {
    const VatPeriod current = quarter_of(day);
    const int year = current.from / 10000;
    const int month = current.from / 100 % 100;
    return month == 1 ? quarter_of((year - 1) * 10000 + 1201)
                      : quarter_of(year * 10000 + (month - 3) * 100 + 1);
}

// The reverse of day_number: 20270401 gives "01-04-2027".
std::string day_text(DayNumber day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day % 100, day / 100 % 100,
                  day / 10000 % 10000);
    return text;
}

// A payment job is a purchase; every other job is a sale, an invoice or a credit note.
std::vector<VatRecord> job_vat_records(const JobRecord& job, const RecordsSettings& settings,
                                       std::vector<std::string>& notes) {
    std::vector<VatRecord> records;
    if (job.payment)
        add_purchase_record(records, job, notes);
    else
        add_sale_records(records, job, settings, notes);
    return records;
}

void add_job(VatRecords& records, const JobRecord& job, const RecordsSettings& settings) {
    // Counted for every job added, whether or not any record falls in the period.
    ++records.jobs_read;
    std::vector<std::string> notes;
    for (const VatRecord& r : job_vat_records(job, settings, notes)) {
        // Records whose tax point falls outside the period are dropped, an unreadable one tested
        // as day 0; the job's notes and findings are kept whatever the period.
        if (!records.period.holds(day_number(r.tax_point).value_or(0))) continue;
        (r.type == DocumentType::Purchase ? records.purchases : records.sales).push_back(r);
    }
    for (const std::string& finding : job.findings)
        notes.push_back(job_label(job) + ": " + finding);
    records.notes.insert(records.notes.end(), notes.begin(), notes.end());
}

void add_unreadable(VatRecords& records, const std::string& name, const std::string& why) {
    records.unreadable.push_back(name + ": " + why);
}

// Call once every job is added; the totals are reset first, so calling again recounts rather than
// adds.
void finish_records(VatRecords& records) {
    std::sort(records.sales.begin(), records.sales.end(), in_order);
    std::sort(records.purchases.begin(), records.purchases.end(), in_order);
    std::sort(records.unreadable.begin(), records.unreadable.end());
    ReturnTotals& t = records.totals;
    t = ReturnTotals{};
    // Credit note records carry negative figures, so they lower output VAT and net sales.
    for (const VatRecord& r : records.sales) {
        t.output_vat = sum_of(t.output_vat, r.vat);
        t.net_sales = sum_of(t.net_sales, r.net);
    }
    for (const VatRecord& r : records.purchases) {
        t.input_vat = sum_of(t.input_vat, r.vat);
        t.net_purchases = sum_of(t.net_purchases, r.net);
    }
}

}  // namespace jobs
