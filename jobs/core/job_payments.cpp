// The payment and supplier's invoice lines of a job file: fields parted by "; ", texts kept so
// that an older copy reading the file finds none of its marks in them.
#include "job_payments.h"

#include <cstdlib>
#include <string_view>

#include "common/files/text.h"
#include "job_findings.h"
#include "vat_rate.h"

namespace jobs {

namespace {

// The writers put a blank after each prefix, but the readers match only up to the colon and
// fields_of trims each field, so a line typed with other spacing still reads.
const std::string kPaid = "Paid: ";
const std::string kSupplierInvoice = "Supplier's invoice: ";
const std::string kSeparator = "; ";
const std::string kNet = "net ";
const std::string kVat = "VAT ";
const std::string kAt = " at ";
const std::string kReceipt = "receipt ";

std::string trimmed(const std::string& text) {
    return common::trim_left(common::trim_right(text));
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

// The fields after the prefix, parted by "; ": at most `count`, the last taking the rest.
std::vector<std::string> fields_of(const std::string& value, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // The loop stops one field short of count, so the last field keeps any later ';'. For example,
    // " 15-03-2027; 1500.00; card" with count 4 gives three fields, and text with no ';' gives
    // one.
    while (fields.size() + 1 < count) {
        std::size_t at = value.find(';', from);
        if (at == std::string::npos) break;
        fields.push_back(trimmed(value.substr(from, at - from)));
        from = at + 1;
    }
    // This is pushed in every case, so the result is never empty and f[0] may be read without a
    // size check.
    fields.push_back(trimmed(value.substr(from)));
    return fields;
}

// This uses the strict typed reading: text that is not a number, or that is past LARGEST_AMOUNT,
// gives nothing rather than a clamped value.
std::optional<Pence> amount_of(const std::string& text) {
    TypedAmount amount = read_typed_amount(text);
    if (amount.reading != Reading::Number) return std::nullopt;
    return amount.pence;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string escaped(char c) {
    static const char digits[] = "0123456789ABCDEF";
    // The byte is taken unsigned so that a byte above 127 still indexes the digit table; ';'
    // becomes "%3B".
    const unsigned char u = static_cast<unsigned char>(c);
    return std::string{'%', digits[u >> 4], digits[u & 15]};
}

}  // namespace

std::string kept_text(const std::string& text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Line breaks become blanks so a text cannot split the one-line record, and text_kept does
        // not bring them back. '%' is escaped too, so text_kept can undo every escape. For
        // "PAYMENT", escaping only its P is enough to break the mark.
        if (c == '\r' || c == '\n')
            kept += ' ';
        else if (c == '%' || c == ':' || c == ';')
            kept += escaped(c);
        else if (c == 'P' && std::string_view(text).substr(i).starts_with("PAYMENT"))
            kept += escaped(c);  // the one mark without a colon
        else
            kept += c;
    }
    return kept;
}

std::string text_kept(const std::string& kept) {
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands. Any %XX is decoded, in
        // either letter case, even one that kept_text would not write.
        if (kept[i] == '%' && i + 2 < kept.size() && hex_value(kept[i + 1]) >= 0 &&
            hex_value(kept[i + 2]) >= 0) {
            text += static_cast<char>(hex_value(kept[i + 1]) * 16 + hex_value(kept[i + 2]));
            i += 2;
        } else {
            text += kept[i];
        }
    }
    return text;
}

std::string money_text(Pence amount) {
    const bool negative = amount < 0;
    // The magnitude is negated in unsigned arithmetic, so even the smallest int64 does not
    // overflow. For example, -50 gives 50, which is written as "-0.50"; 5 is padded to "0.05".
    const unsigned long long whole = negative ? 0ull - static_cast<unsigned long long>(amount)
                                              : static_cast<unsigned long long>(amount);
    std::string pence = std::to_string(whole % 100);
    if (pence.size() < 2) pence = "0" + pence;
    return (negative ? "-" : "") + std::to_string(whole / 100) + "." + pence;
}

std::string payment_line(const PaymentReceived& payment) {
    std::string line = kPaid + kept_text(payment.date) + kSeparator + money_text(payment.amount) +
                       kSeparator + kept_text(payment.how);
    // The receipt field is written only when there is one, and the reader treats a missing fourth
    // field as no receipt.
    if (!payment.receipt.empty()) line += kSeparator + kReceipt + kept_text(payment.receipt);
    return line;
}

std::string supplier_invoice_line(const SupplierInvoice& invoice) {
    // The rate text is trimmed on the left so that one blank follows "at", and the reader takes
    // the rate after the last " at ".
    return kSupplierInvoice + kept_text(invoice.number) + kSeparator + kept_text(invoice.date) +
           kSeparator + kNet + money_text(invoice.net) + kSeparator + kVat +
           money_text(invoice.vat) + kAt + common::trim_left(vat_rate_number_text(invoice.rate));
}

bool is_payment_line(const std::string& line) {
    return starts_with(line, "Paid:");
}

bool is_supplier_invoice_line(const std::string& line) {
    return starts_with(line, "Supplier's invoice:");
}

std::optional<PaymentReceived> read_payment_line(const std::string& line, std::string& why) {
    // This expects a line that is_payment_line accepts, since substr throws std::out_of_range on a
    // line shorter than the prefix.
    const std::vector<std::string> f = fields_of(line.substr(std::string("Paid:").size()), 4);
    PaymentReceived payment;
    payment.date = f[0];
    if (!is_date_text(payment.date)) {
        why = "the payment \"" + trimmed(line) + "\" has no date";
        return std::nullopt;
    }
    // A line holding only a date gives one field, so f[1] is read only when it exists.
    std::optional<Pence> amount = f.size() > 1 ? amount_of(f[1]) : std::nullopt;
    if (!amount) {
        why = "the payment \"" + trimmed(line) + "\" has no amount";
        return std::nullopt;
    }
    payment.amount = *amount;
    payment.how = f.size() > 2 ? text_kept(f[2]) : "";
    if (f.size() > 3 && starts_with(f[3], kReceipt))
        payment.receipt = text_kept(f[3].substr(kReceipt.size()));
    return payment;
}

std::optional<SupplierInvoice> read_supplier_invoice_line(const std::string& line,
                                                          std::string& why) {
    const std::vector<std::string> f =
        fields_of(line.substr(std::string("Supplier's invoice:").size()), 4);
    const std::string whole = "the supplier's invoice \"" + trimmed(line) + "\"";
    if (f.size() < 4) {
        why = whole + " lacks its date, net or VAT";
        return std::nullopt;
    }
    SupplierInvoice invoice;
    invoice.number = text_kept(f[0]);
    invoice.date = f[1];
    if (!is_date_text(invoice.date)) {
        why = whole + " has no date";
        return std::nullopt;
    }
    std::optional<Pence> net =
        starts_with(f[2], kNet) ? amount_of(f[2].substr(kNet.size())) : std::nullopt;
    // The rate is the text after the last " at ": "VAT 200.00 at 20" gives the amount "200.00" and
    // the rate "20". Without " at ", neither the VAT amount nor the rate is read.
    const std::size_t at = f[3].rfind(kAt);
    std::optional<Pence> vat = starts_with(f[3], kVat) && at != std::string::npos
                                   ? amount_of(f[3].substr(kVat.size(), at - kVat.size()))
                                   : std::nullopt;
    std::optional<int> rate =
        at != std::string::npos ? read_vat_rate(f[3].substr(at + kAt.size())) : std::nullopt;
    if (!net || !vat || !rate) {
        // Only the first missing part is named, in the order net amount, VAT amount, rate.
        why = whole + " has no " + (!net ? "net amount" : !vat ? "VAT amount" : "VAT rate");
        return std::nullopt;
    }
    invoice.net = *net;
    invoice.vat = *vat;
    invoice.rate = *rate;
    return invoice;
}

std::string payment_refusal(const std::string& date, const std::string& amount) {
    if (!is_date_text(trimmed(date)))
        return "The date of the payment \"" + trimmed(date) + "\" is not a date (dd-mm-yyyy).";
    TypedAmount typed = read_typed_amount(amount);
    // Zero, negatives and anything past LARGEST_AMOUNT are refused. "0" and "-5" fail, while
    // "1,500.00" passes as 150000 pence. The date is checked first, so a bad date alone is
    // reported.
    if (typed.reading != Reading::Number || typed.pence <= 0 || typed.pence > LARGEST_AMOUNT)
        return "The amount paid \"" + trimmed(amount) + "\" is not an amount above nothing.";
    return "";
}

}  // namespace jobs
