// The CSV export of the VAT records.
#include "vat_records_csv.h"

#include "common/files/text_encoding.h"
#include "job_payments.h"
#include "vat_rate.h"

namespace jobs {

namespace {

// Written once at the very start of the file, ahead of the header row, never in front of a data
// row.
const std::string kByteOrderMark = "\xEF\xBB\xBF";
const std::string kLineEnd = "\r\n";

// A text field: an office text (Windows-1252) in UTF-8, kept from being read as a formula.
std::string text_field(const std::string& text) {
    // The apostrophe goes in before the UTF-8 conversion and the quoting, so that a field needing
    // quotes has the apostrophe inside them: "-5, net" becomes "'-5, net" in double quotes.
    std::string safe = text;
    if (!safe.empty() && (safe[0] == '=' || safe[0] == '+' || safe[0] == '-' || safe[0] == '@'))
        safe = "'" + safe;
    return csv_field(common::utf8_of(safe));
}

std::string rate_field(int rate) {
    // The last character of the label is dropped, so "17.5%" is written as 17.5 and "20%" as 20.
    std::string label = vat_rate_label(rate);  // "20%", "17.5%"
    return label.substr(0, label.size() - 1);
}

std::string row(const VatRecord& r) {
    // Fields follow the header's order; the tax point is turned year first and each row ends in CR
    // LF.
    return text_field(document_type_name(r.type)) + "," + text_field(r.number) + "," +
           iso_date(r.tax_point) + "," + text_field(r.party) + "," + money_text(r.net) + "," +
           rate_field(r.rate) + "," + money_text(r.vat) + "," + money_text(r.gross) + kLineEnd;
}

}  // namespace

std::string csv_field(const std::string& text) {
    // A field holding none of comma, double quote, CR or LF comes back unchanged; say "hi" becomes
    // "say ""hi""" with outer quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string iso_date(const std::string& date_text) {
    // Only the length is checked, not the dashes: "15-03-2027" becomes "2027-03-15" by slicing,
    // and an empty or odd-length date passes through as it stands.
    if (date_text.size() != 10) return date_text;
    return date_text.substr(6, 4) + "-" + date_text.substr(3, 2) + "-" + date_text.substr(0, 2);
}

std::string vat_records_csv(const VatRecords& records) {
    std::string text =
        kByteOrderMark + "Type,Number,Tax point,Customer or supplier,Net,Rate,VAT,Gross" + kLineEnd;
    // Every sales row comes before any purchase row, each list in the order the records already
    // hold.
    for (const VatRecord& r : records.sales) text += row(r);
    for (const VatRecord& r : records.purchases) text += row(r);
    return text;
}

}  // namespace jobs
