// The HTML invoice page as texts, without windows or files: the body lines made of the values
// the job windows show, and the office's template pieces split into lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace jobs {

// One row of the invoice list as the page prints it.
struct InvoicePageLine {
    std::string item;        // cell 0
    std::string number;      // cell 2
    std::string price_all;   // cell 3
    std::string unit_price;  // cell 1, as charged (see unit_price_text)
    std::string vat_rate;    // "0%", "20%": printed for an invoice charged VAT by line
};

// The part of an invoice charged at one rate, as printed: " 6250.70", " 0".
struct InvoicePageRate {
    std::string rate, net, vat;
};

// Everything the page body is made of, as the job windows show it at the moment of printing.
struct InvoicePageValues {
    bool customer_window_open = false;
    std::string customer_field_name;  // the customer window's name field (only while it is open)
    std::string address;
    std::string post_code;
    std::string customer_name;  // the job manager's customer name, printed under "Name:"
    std::string job_name;
    std::string date;                    // "dd-MM-yyyy": the day the invoice was first printed
    std::vector<InvoicePageLine> lines;  // top row first
    // The figures as charged: carriage as the amount used, the discount's rate ("10%") and the
    // pounds it takes off (" -108.75"), and the VAT rate ("20%") beside the VAT.
    std::string items_total, carriage, discount, discount_amount, net, vat, total, vat_rate;
    std::string invoice_notes;
    int spacer_height = 0;

    // An invoice charged VAT by line is a full VAT invoice, printed in a layout of its own;
    // every other invoice prints exactly as it always did, from the values above.
    bool by_line = false;
    std::string heading;     // "VAT INVOICE", "CREDIT NOTE", or a draft's word
    std::string number;      // the invoice's number ("draft" before it is issued)
    std::string credit_for;  // a credit note's invoice: "0042 of 10-12-2026"
    bool has_customer = false;
    std::string supplied;    // the time of supply, printed when it is not the date
    std::string vat_number;  // the firm's VAT number, printed when the office pieces do not
    std::vector<InvoicePageRate> rates;  // lowest rate first
    // Payments on the invoice: each deposit taken off the net total (label, amount), and after
    // the invoice total what was paid and what is due. Empty for an invoice without payments.
    std::vector<std::pair<std::string, std::string>> deposit_rows;
    std::vector<std::pair<std::string, std::string>> paid_rows;
};

// The text with & < > " ' written as HTML character references, so that whatever the office
// typed prints as typed and never as markup, and each line break inside it (CR LF, CR or LF)
// written as "<br>": a browser shows a two-line address on two lines, and the body line that
// holds the value stays one line of the page file.
std::string html_escape(const std::string& text);
// "inv" anywhere in the job name: the four characters from its fourth on; otherwise "na".
std::string invoice_number(const std::string& job_name);
// Only the drop-down's own entries "10%" and "15%" take a discount row.
bool discount_applied(const std::string& discount);
// A unit price as charged, in the number-text form of the figures (" 75", " 249.99", " 0.125"
// for a price in fractions of a penny); a cell that holds no price prints as it stands.
std::string unit_price_text(const std::string& cell);
// The body lines between the office's head and foot pieces, each without its line end.
std::vector<std::string> invoice_body_lines(const InvoicePageValues& values);
// A template piece split into the lines it is copied as: CR LF or a lone CR ends a line, a lone
// LF belongs to its line, lines are kept whole; an empty piece is one empty line.
std::vector<std::string> template_piece_lines(const std::string& bytes);

}  // namespace jobs
