// The invoice page's body and template pieces as texts. CreateHtml gathers the values from the
// job windows and moves these lines into the page file.
#include "invoice_page_builder.h"

#include <string>
#include <vector>

#include "common/files/text.h"
#include "money.h"

namespace jobs {

namespace {

// The page is single-byte Windows text; 163 is the pound sign there.
const std::string POUND = "\xA3";

// The old layout's head: a three-cell row with the customer's address on the left, the captions in
// the middle and their values on the right, so each caption must keep the same place as its value.
void add_customer_block(std::vector<std::string>& body, const InvoicePageValues& v) {
    body.push_back("<table width='100%'  border='0' cellspacing='5' cellpadding='5'>");
    body.push_back("<tr>");
    body.push_back("<td valign='top'>");
    // While the customer window is closed, the left cell stays empty but is still written, so the
    // captions and values keep their columns.
    if (v.customer_window_open) {
        body.push_back("<p class='style2'>" + html_escape(v.customer_field_name) + "<br>" +
                       html_escape(v.address) + "<br>" + html_escape(v.post_code) + "</p>");
    }
    body.push_back("</td>");
    body.push_back("<td align='right'>");
    body.push_back("<p class='style2'>Invoice No.<br>Name:<br>Date:<br>Ref:<br></p>");
    body.push_back("</td>");
    // The number printed here comes from the job's name through invoice_number, not from the
    // office's number sequence.
    body.push_back("<td width='30%' valign='top'><p class='style2'>" +
                   html_escape(invoice_number(v.job_name)) + "<br>");
    body.push_back(html_escape(v.customer_name) + "<br>");
    body.push_back(html_escape(v.date) + "<br>");
    body.push_back(html_escape(v.job_name) + ".job" + "</p></td>");
    body.push_back("<hr>");
    body.push_back("</tr>");
    body.push_back("</table>");
    body.push_back("<hr>");
}

// The item table sits in one cell of an outer table; the narrow cell beside it holds space.jpg at
// spacer_height pixels high.
void add_line_table(std::vector<std::string>& body, const InvoicePageValues& v) {
    body.push_back("<table width='100%'  border='0' cellspacing='2' cellpadding='2'>");
    body.push_back("<tr>");
    body.push_back(
        "<td valign='top'><table width='100%'  border='1' cellspacing='3' cellpadding='3'>");
    body.push_back("<tr>");
    body.push_back("<td width='50%'><em>Item description </em></td>");
    body.push_back("<td width='5%'><em>Qty.</em></td>");
    body.push_back("<td width='15%'><em>Unit price</em></td>");
    body.push_back("<td width='15%'><em>Amount</em></td>");
    body.push_back("</tr>");
    // Rows print in the order of v.lines. Every cell is escaped, so a line break typed in an item
    // becomes "<br>" and the row's cell stays one body line.
    for (const InvoicePageLine& line : v.lines) {
        body.push_back("<tr>");
        // The stray "</em>" is how the office's pages have always looked; browsers ignore it.
        body.push_back("<td width='50%'>" + html_escape(line.item) + "</em></td>");
        body.push_back("<td width='5%'>" + html_escape(line.number) + "</td>");
        body.push_back("<td width='15%'>" + html_escape(line.unit_price) + "</td>");
        body.push_back("<td width='15%'>" + html_escape(line.price_all) + "</td>");
        body.push_back("</tr>");
    }
    body.push_back("</table>");
    body.push_back("</td>");
    body.push_back("<td width='1%'><img src='space.jpg' width='2' height='" +
                   common::number_text(v.spacer_height) + "'></td>");
    body.push_back("</table>");
    // The field's own caption means the office wrote no notes.
    if (v.invoice_notes != "Invoice notes") {
        body.push_back("<p>" + html_escape(v.invoice_notes) + "</p>");
    }
    body.push_back("<hr>");
}

// Labels and figures stand side by side; without a discount both columns lose that row and
// gain a closing "<br>", so they stay the same height.
void add_totals(std::vector<std::string>& body, const InvoicePageValues& v) {
    // A discount other than exactly "10%" or "15%" prints no discount row. With the discount, both
    // columns hold six lines; without it, each holds five lines and then the extra "<br>" from
    // column_end.
    const bool discount = discount_applied(v.discount);
    const std::string column_end = discount ? "</p></td>" : "<br></p></td>";
    body.push_back("<td><table width='100%'  border='0' cellspacing='3' cellpadding='3'>");
    body.push_back("<tr>");
    body.push_back(
        "<td width='50%' align='left' valign='top'><span class='style13'>Goods will be "
        "dispatched upon reciept of payment. <br>");
    body.push_back("Please make cheques payable to Kez systems Ltd.</span></td>");
    body.push_back("<td width='20%' align='right'><p class='style2'>Itum Totals " + POUND + "<br>");
    body.push_back("Carriage Net " + POUND + "<br>");
    if (discount) body.push_back("Discount " + html_escape(v.discount) + " " + POUND + "<br>");
    body.push_back("Net Total " + POUND + "<br>");
    // The rate is named, so a reprint of an invoice charged at another rate explains itself.
    const std::string rate = v.vat_rate.empty() ? "" : html_escape(v.vat_rate) + " ";
    body.push_back("Total VAT " + rate + POUND + "<br>");
    body.push_back("Invoice Total " + POUND + "<br>");
    body.push_back(column_end);
    body.push_back("<td width='30%'><p class='style2'>" + html_escape(v.items_total) + "<br>");
    body.push_back(html_escape(v.carriage) + "<br>");
    if (discount) body.push_back(html_escape(v.discount_amount) + "<br>");
    body.push_back(html_escape(v.net) + "<br>");
    body.push_back(html_escape(v.vat) + "<br>");
    body.push_back(html_escape(v.total) + "<br>");
    body.push_back(column_end);
    body.push_back("</tr>");
    body.push_back("</table>");
    body.push_back("<hr>");
}

// A full VAT invoice: the supplier's details stand in the office's head piece; the customer, the
// number, the date of issue and the time of supply, each line with its rate, then for each rate
// its net and VAT, and the totals.
void add_vat_invoice_head(std::vector<std::string>& body, const InvoicePageValues& v) {
    // The credit-note line prints only when credit_for is set; the same field turns the number
    // caption below into "Credit note No.".
    body.push_back("<h2 class='style2'>" + html_escape(v.heading) + "</h2>");
    if (!v.credit_for.empty())
        body.push_back("<p class='style2'>Credit note for invoice " + html_escape(v.credit_for) +
                       "</p>");
    if (!v.vat_number.empty())
        body.push_back("<p class='style2'>VAT registration number: " + html_escape(v.vat_number) +
                       "</p>");
    body.push_back("<table width='100%'  border='0' cellspacing='5' cellpadding='5'>");
    body.push_back("<tr>");
    body.push_back("<td valign='top'>");
    if (v.has_customer) {
        body.push_back("<p class='style2'>" + html_escape(v.customer_field_name) + "<br>" +
                       html_escape(v.address) + "<br>" + html_escape(v.post_code) + "</p>");
    }
    body.push_back("</td>");
    // Both the caption and the value of the time of supply use this one flag, so the columns stay
    // aligned. A time of supply that is empty or equal to the date prints neither.
    const bool supplied = !v.supplied.empty() && v.supplied != v.date;
    body.push_back("<td align='right'>");
    body.push_back(std::string("<p class='style2'>") +
                   (v.credit_for.empty() ? "Invoice No." : "Credit note No.") +
                   "<br>Name:<br>Date:<br>" + (supplied ? "Time of supply:<br>" : "") +
                   "Ref:<br></p>");
    body.push_back("</td>");
    // The number is printed as given (for example "draft" before issue), unlike the old layout,
    // which takes it from the job name.
    body.push_back("<td width='30%' valign='top'><p class='style2'>" + html_escape(v.number) +
                   "<br>");
    body.push_back(html_escape(v.customer_name) + "<br>");
    body.push_back(html_escape(v.date) + "<br>");
    if (supplied) body.push_back(html_escape(v.supplied) + "<br>");
    body.push_back(html_escape(v.job_name) + ".job" + "</p></td>");
    body.push_back("</tr>");
    body.push_back("</table>");
    body.push_back("<hr>");
}

// Unlike the old table, each row prints its own VAT rate. The pound sign is in the headers, so the
// cells hold bare figures.
void add_rated_line_table(std::vector<std::string>& body, const InvoicePageValues& v) {
    body.push_back("<table width='100%'  border='1' cellspacing='3' cellpadding='3'>");
    body.push_back("<tr>");
    body.push_back("<td width='45%'><em>Item description</em></td>");
    body.push_back("<td width='5%'><em>Qty.</em></td>");
    body.push_back("<td width='15%'><em>Unit price " + POUND + "</em></td>");
    body.push_back("<td width='10%'><em>VAT rate</em></td>");
    body.push_back("<td width='15%'><em>Amount excl. VAT " + POUND + "</em></td>");
    body.push_back("</tr>");
    for (const InvoicePageLine& line : v.lines) {
        body.push_back("<tr>");
        body.push_back("<td width='45%'>" + html_escape(line.item) + "</td>");
        body.push_back("<td width='5%'>" + html_escape(line.number) + "</td>");
        body.push_back("<td width='15%'>" + html_escape(line.unit_price) + "</td>");
        body.push_back("<td width='10%'>" + html_escape(line.vat_rate) + "</td>");
        body.push_back("<td width='15%'>" + html_escape(line.price_all) + "</td>");
        body.push_back("</tr>");
    }
    body.push_back("</table>");
    if (v.invoice_notes != "Invoice notes") {
        body.push_back("<p>" + html_escape(v.invoice_notes) + "</p>");
    }
    body.push_back("<hr>");
}

// The label is inserted as it stands, so callers escape any typed part of it themselves. The value
// arrives already escaped.
void add_row(std::vector<std::string>& body, const std::string& label, const std::string& value) {
    body.push_back("<tr><td align='right'><p class='style2'>" + label +
                   "</p></td><td width='30%'><p class='style2'>" + value + "</p></td></tr>");
}

// Each figure is a row of its own, so no column has to be balanced as in add_totals. The deposits
// come after the net total, then each rate's net and VAT in the order of v.rates, then the totals,
// then the payments.
void add_totals_by_rate(std::vector<std::string>& body, const InvoicePageValues& v) {
    body.push_back("<table width='100%'  border='0' cellspacing='3' cellpadding='3'>");
    add_row(body, "Itum Totals " + POUND, html_escape(v.items_total));
    add_row(body, "Carriage Net " + POUND, html_escape(v.carriage));
    if (discount_applied(v.discount))
        add_row(body, "Discount " + html_escape(v.discount) + " " + POUND,
                html_escape(v.discount_amount));
    add_row(body, "Net Total " + POUND, html_escape(v.net));
    // Both payment lists are empty for an invoice without payments, and then no rows are added.
    for (const auto& [label, amount] : v.deposit_rows)
        add_row(body, html_escape(label) + " " + POUND, html_escape(amount));
    for (const InvoicePageRate& rate : v.rates) {
        add_row(body, "Net at " + html_escape(rate.rate) + " " + POUND, html_escape(rate.net));
        add_row(body, "VAT at " + html_escape(rate.rate) + " " + POUND, html_escape(rate.vat));
    }
    add_row(body, "Total VAT " + POUND, html_escape(v.vat));
    add_row(body, "Invoice Total " + POUND, html_escape(v.total));
    for (const auto& [label, amount] : v.paid_rows)
        add_row(body, html_escape(label) + " " + POUND, html_escape(amount));
    body.push_back("</table>");
    body.push_back(
        "<p><span class='style13'>Goods will be dispatched upon reciept of payment. <br>Please "
        "make cheques payable to Kez systems Ltd.</span></p>");
    body.push_back("<hr>");
}

}  // namespace

std::string html_escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "<br>";
            // Skipping the LF after a CR makes CR LF one break: "a\r\nb" gives "a<br>b", while
            // "a\n\rb" gives "a<br><br>b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&#39;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string invoice_number(const std::string& job_name) {
    // Gives "na" when common::find_text returns 0 for "inv". Otherwise it gives four characters of
    // the name from position 4, as common::mid_text counts them.
    if (common::find_text(job_name, "inv") == 0) return "na";
    return common::mid_text(job_name, 4, 4);
}

bool discount_applied(const std::string& discount) {
    // The comparison is exact, so "10 %" or " 10%" take no discount.
    return discount == "10%" || discount == "15%";
}

std::string unit_price_text(const std::string& cell) {
    TypedNumber price = read_typed_number(cell);
    // A cell that does not read as a number comes back unchanged.
    if (price.reading != Reading::Number) return cell;
    // Two places or fewer go through line_amount and amount_text, so the price reads like the
    // other figures.
    if (price.value.places <= 2) return amount_text(line_amount(price.value, {1, 0}));
    // Finer than a penny: every decimal is shown, as the line was charged with them.
    std::string digits =
        std::to_string(price.value.digits < 0 ? -price.value.digits : price.value.digits);
    const std::size_t places = static_cast<std::size_t>(price.value.places);
    // Pads with zeros so a digit stands before the point. With digits 125 and 3 places, "125"
    // becomes "0125", then "0.125", printed " 0.125". With -5 and 3 places, "5" becomes "0005",
    // then "0.005", printed " -0.005".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
    return std::string(price.value.digits < 0 ? " -" : " ") + digits;
}

std::vector<std::string> invoice_body_lines(const InvoicePageValues& values) {
    std::vector<std::string> body;
    // This only sets capacity: each line adds six body lines in the old layout and seven in the
    // by-line one, and going past the reserve just reallocates.
    body.reserve(53 + 6 * values.lines.size());
    // by_line chooses the full VAT invoice. That layout looks at has_customer and number, never at
    // customer_window_open or the job-name number.
    if (values.by_line) {
        add_vat_invoice_head(body, values);
        add_rated_line_table(body, values);
        add_totals_by_rate(body, values);
        return body;
    }
    add_customer_block(body, values);
    add_line_table(body, values);
    add_totals(body, values);
    return body;
}

// For example, "a\r\nb\rc\nd" gives "a", "b" and "c\nd". A piece ending in a line end gives no
// trailing empty line: "a\r\n" is just "a".
std::vector<std::string> template_piece_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Read line after line until the end, as a text reader would: even an empty piece yields
    // the one (empty) line read before the end was seen.
    do {
        const std::size_t cr = bytes.find('\r', pos);
        const std::size_t end = cr == std::string::npos ? bytes.size() : cr;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size()) {
            ++pos;  // the CR
            // Taking the LF together with its CR makes CR LF one line end rather than an end
            // followed by an empty line.
            if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        }
    } while (pos < bytes.size());
    return lines;
}

}  // namespace jobs
