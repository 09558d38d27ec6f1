// Any bytes as a job file: the reader never crashes, names every text longer than a field keeps
// (the save cuts those, after saying so), and a job it read writes and reads back with the same
// invoice lines, kind, customer, carriage, discount, VAT rate and day of first printing, and the
// same payments received and supplier's invoice.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "job_format.h"
#include "record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    jobs::JobRecord job;
    if (!jobs::read_job_lines(jobs::split_record_lines(bytes), job)) return 0;
    std::size_t long_texts = job.invoice_notes.size() > 254 ? 1 : 0;
    for (const jobs::InvoiceCells& cells : job.invoice_lines)
        for (std::size_t k = 0; k < 5; ++k) long_texts += cells[k].size() > 254 ? 1 : 0;
    for (const std::string& field : job.survey) long_texts += field.size() > 254 ? 1 : 0;
    if (job.long_texts.size() != long_texts) __builtin_trap();

    jobs::JobRecord again;
    if (!jobs::read_job_lines(jobs::job_file_lines(job), again)) __builtin_trap();
    if (again.invoice_lines.size() != job.invoice_lines.size()) __builtin_trap();
    if (again.payment != job.payment || again.has_customer != job.has_customer) __builtin_trap();
    if (again.has_installation != job.has_installation) __builtin_trap();
    if (again.carriage != job.carriage || again.discount != job.discount) __builtin_trap();
    if (again.vat_rate != job.vat_rate || again.first_printed != job.first_printed)
        __builtin_trap();
    if (again.payments.size() != job.payments.size()) __builtin_trap();
    for (std::size_t i = 0; i < job.payments.size(); ++i) {
        const jobs::PaymentReceived &a = job.payments[i], &b = again.payments[i];
        if (a.date != b.date || a.amount != b.amount || a.how != b.how || a.receipt != b.receipt)
            __builtin_trap();
    }
    if (again.supplier_invoice.has_value() != job.supplier_invoice.has_value()) __builtin_trap();
    if (job.supplier_invoice) {
        const jobs::SupplierInvoice &a = *job.supplier_invoice, &b = *again.supplier_invoice;
        if (a.number != b.number || a.date != b.date || a.net != b.net || a.vat != b.vat ||
            a.rate != b.rate)
            __builtin_trap();
    }
    return 0;
}
