// The receipt for a deposit: a payment received before the invoice is its own tax point, so its
// receipt shows, like an invoice, a number from the invoices' sequence, the day received, the
// firm's VAT number, the customer, and the net and VAT of each rate in it.
#pragma once

#include <string>
#include <vector>

#include "invoice_settlement.h"

namespace jobs {

struct ReceiptValues {
    std::string number;  // "0044"
    std::string vat_number;
    std::string customer_name, address, post_code;
    std::string job_name;
    DepositFigures deposit;
};

// The body lines between the office's head and foot pieces.
std::vector<std::string> deposit_receipt_lines(const ReceiptValues& values);

}  // namespace jobs
