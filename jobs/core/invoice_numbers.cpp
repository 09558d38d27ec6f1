// The invoice number file and the names of the kept copies.
#include "invoice_numbers.h"

#include <cstdio>

#include "common/files/text.h"

namespace jobs {

namespace {

const std::string LAST_NUMBER = "Last invoice number:";

}  // namespace

std::optional<long> read_last_invoice_number(const std::vector<std::string>& lines) {
    std::optional<long> last = 0;
    for (const std::string& line : lines) {
        if (!line.starts_with(LAST_NUMBER)) continue;
        const std::string digits =
            common::trim_left(common::trim_right(line.substr(LAST_NUMBER.size())));
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        last = std::stol(digits);
    }
    return last;
}

std::vector<std::string> invoice_number_lines(long last) {
    return {LAST_NUMBER + " " + std::to_string(last)};
}

std::string invoice_number_text(long number) {
    char text[24];
    std::snprintf(text, sizeof text, "%04ld", number);
    return text;
}

std::string archived_page_name(long number, bool credit_note) {
    return (credit_note ? "Credit note " : "Invoice ") + invoice_number_text(number) + ".htm";
}

}  // namespace jobs
