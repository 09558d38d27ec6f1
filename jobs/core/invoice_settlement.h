// An invoice with the payments made on it. A payment received before the invoice's tax point
// (a deposit) is a tax point of its own: the VAT in it is worked out at the rates of the day it
// was received, and the invoice then charges what is left of the supply at the rates of its own
// tax point, with the deposit taken off. A payment received on or after the tax point settles
// the invoice and changes no VAT.
//
// A deposit covers the job's lines in proportion to what they come to, VAT included, on the day
// it is received: a job of zero-rated panels and a standard-rated charger paid £1,500.00 ahead
// has the charger's share of the deposit at 20 % and the rest at 0 %. VAT is worked out once per
// rate of each document (the VAT in a payment that includes it is its rate / (100 + rate),
// rounded to the nearest penny), and every gross is exactly its net plus its VAT.
#pragma once

#include <string>
#include <vector>

#include "job_figures.h"
#include "job_format.h"
#include "money.h"
#include "vat_categories.h"

namespace jobs {

// The part of a document at one rate.
struct RatePart {
    int rate = 0;  // hundredths of a per cent
    Pence net = 0;
    Pence vat = 0;
    Pence gross() const { return sum_of(net, vat); }
};

// A deposit as a document of its own.
struct DepositFigures {
    PaymentReceived payment;
    int number = 0;               // 1 for the job's first deposit, and so on
    std::vector<RatePart> parts;  // by rate on the day it was received, lowest rate first
};

struct InvoiceSettlement {
    std::string tax_point;  // "dd-MM-yyyy"; empty when the invoice is not issued and not supplied
    JobFigures figures;     // the whole supply, as if nothing had been paid ahead
    std::vector<DepositFigures> deposits;  // by the day they were received
    // What the invoice itself charges: the supply less what the deposits covered, by rate on
    // the tax point, lowest rate first. Without deposits, the supply's own rates.
    std::vector<RatePart> balance;
    Pence deposits_total = 0;  // what the deposits came to
    Pence balance_gross = 0;   // what the invoice charges, VAT included
    Pence job_total = 0;       // deposits and invoice together
    Pence paid = 0;            // every payment received
    Pence due = 0;             // job total less what was paid (below nothing: paid too much)
};

// `issue_day` is the day the invoice was (or would be) issued, "dd-MM-yyyy"; empty while it is
// neither issued nor printed: every payment so far is then a deposit when the job has no date of
// supply either.
InvoiceSettlement settle_invoice(const JobRecord& job, const VatCategories& categories,
                                 int discount_threshold, const std::string& issue_day);

// The VAT in an amount that includes it at `rate` (hundredths of a per cent), to the penny.
Pence vat_included(Pence gross, int rate);

}  // namespace jobs
