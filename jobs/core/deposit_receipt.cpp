// The deposit receipt's page body, in the style of the invoice page's totals.
#include "deposit_receipt.h"

#include "invoice_page_builder.h"
#include "vat_rate.h"

namespace jobs {

namespace {

const std::string POUND = "\xA3";

// Each row puts the label and the POUND string right-aligned in one cell and the amount, as
// amount_text gives it, in a 30%-wide cell beside it.
void add_row(std::vector<std::string>& body, const std::string& label, Pence amount) {
    body.push_back("<tr><td align='right'><p class='style2'>" + label + " " + POUND +
                   "</p></td><td width='30%'><p class='style2'>" + amount_text(amount) +
                   "</p></td></tr>");
}

}  // namespace

std::vector<std::string> deposit_receipt_lines(const ReceiptValues& v) {
    std::vector<std::string> body;
    body.push_back("<h2 class='style2'>RECEIPT FOR A DEPOSIT</h2>");
    // Texts from the job and customer go through html_escape, so a "<" or "&" in a name or address
    // prints as typed instead of being read as markup.
    body.push_back("<p class='style2'>Receipt number: " + html_escape(v.number) + "<br>");
    body.push_back("Received (time of supply): " + html_escape(v.deposit.payment.date) + "<br>");
    // The VAT number, address and post code lines are written only when they hold something, so an
    // empty field leaves no blank line on the receipt.
    if (!v.vat_number.empty()) body.push_back("VAT number: " + html_escape(v.vat_number) + "<br>");
    body.push_back("Deposit on job: " + html_escape(v.job_name) + "</p>");
    body.push_back("<p class='style2'>Received from: " + html_escape(v.customer_name) + "<br>");
    if (!v.address.empty()) body.push_back(html_escape(v.address) + "<br>");
    if (!v.post_code.empty()) body.push_back(html_escape(v.post_code) + "<br>");
    body.push_back("</p>");
    body.push_back("<table width='100%'  border='0' cellspacing='3' cellpadding='3'>");
    // Total VAT adds up each rate part's VAT as already rounded: parts of 2.50 and 1.25 give 3.75,
    // the same figures the rows above show.
    Pence vat = 0;
    for (const RatePart& part : v.deposit.parts) {
        add_row(body, "Net at " + vat_rate_label(part.rate), part.net);
        add_row(body, "VAT at " + vat_rate_label(part.rate), part.vat);
        vat = sum_of(vat, part.vat);
    }
    add_row(body, "Total VAT", vat);
    // "Received" is the payment's own amount; it is not rebuilt from the net and VAT rows.
    add_row(body, "Received", v.deposit.payment.amount);
    body.push_back("</table>");
    // The "Paid by" sentence appears only when the payment says how it was made.
    if (!v.deposit.payment.how.empty())
        body.push_back("<p class='style2'>Paid by " + html_escape(v.deposit.payment.how) +
                       ". It is taken off the invoice for the work.</p>");
    body.push_back("<hr>");
    return body;
}

}  // namespace jobs
