// Money that moves on a job besides what its invoice charges: the payments a customer made on an
// invoice job (a deposit among them), and the supplier's invoice a payment job (money out) was
// for. A job file keeps them in lines between the invoice block and the notes:
//
//   Paid: 15-03-2027; 1500.00; bank transfer
//   Paid: 15-03-2027; 1500.00; bank transfer; receipt 0044
//   Supplier's invoice: SV-2231; 02-05-2027; net 1000.00; VAT 200.00 at 20
//
// Older copies of the program pass over these lines: the texts the office types into them (how
// a payment was made, the supplier's invoice number) are written so that they never hold one of
// the marks an older copy looks for anywhere in a line ("PAYMENT", "Customer:", "NA:", "data
// code:", "Invoice notes:", "invoice data:"), nor a whole line it ends a block at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "money.h"

namespace jobs {

// A payment received on an invoice job.
struct PaymentReceived {
    std::string date;     // "dd-MM-yyyy"
    Pence amount = 0;     // what was received, VAT included
    std::string how;      // how it was paid: "bank transfer", "card", "cheque 000123" ...
    std::string receipt;  // the number of the deposit's receipt ("0044"); empty until printed
};

// The supplier's invoice that a payment job pays: what the firm may reclaim VAT on.
struct SupplierInvoice {
    std::string number;  // the supplier's own number
    std::string date;    // "dd-MM-yyyy": the tax point of the purchase
    Pence net = 0;
    Pence vat = 0;
    int rate = 0;  // hundredths of a per cent
};

// The job file's lines, and how they are read back. A line that starts with one of the prefixes
// but cannot be read gives no payment: `why` says what was wrong, in the office's words.
std::string payment_line(const PaymentReceived& payment);
std::string supplier_invoice_line(const SupplierInvoice& invoice);
bool is_payment_line(const std::string& line);
bool is_supplier_invoice_line(const std::string& line);
std::optional<PaymentReceived> read_payment_line(const std::string& line, std::string& why);
std::optional<SupplierInvoice> read_supplier_invoice_line(const std::string& line,
                                                          std::string& why);

// A text typed by the office as a job file keeps it (marks an older copy reads are broken up by
// "%" escapes, and so is "%" itself), and back.
std::string kept_text(const std::string& text);
std::string text_kept(const std::string& kept);

// An amount as the job's money lines and the office's exports write it: two decimals always,
// no blank, a minus sign on a credit: "1500.00", "-0.50".
std::string money_text(Pence amount);

// The checks a payment typed into the window passes before it is added: a real date, an
// amount above nothing. The refusal in the office's words; empty when it may be added.
std::string payment_refusal(const std::string& date, const std::string& amount);

}  // namespace jobs
