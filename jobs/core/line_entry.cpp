// Reading an invoice line's fields. Nothing here guesses: "1,5" might be one and a half or
// fifteen, "2 boxes of 10" two or twenty, so neither is read at all.
#include "line_entry.h"

namespace jobs {

namespace {

// This is appended to every range refusal, both by refusal_of and by out_of_range_refusal.
const std::string PAST_THE_RANGE = " past 99,999,999.99";

std::string quoted(const NamedField& field) {
    return "\"" + field.text + "\" in \"" + field.name + "\"";
}

// Only TooLarge gets the range wording; NotANumber gives, for example, "abc" in "Each" is not a
// number.
std::string refusal_of(Reading reading, const NamedField& field) {
    if (reading == Reading::TooLarge) return quoted(field) + " takes the invoice" + PAST_THE_RANGE;
    return quoted(field) + " is not a number";
}

}  // namespace

LineReading read_line_fields(const std::vector<NamedField>& fields) {
    LineReading line;
    // One field is the amount, read as money, so read_typed_amount checks its range. With two or
    // more fields, those past the second are ignored, and an empty vector makes fields.at throw.
    if (fields.size() == 1) {
        TypedAmount amount = read_typed_amount(fields[0].text);
        if (amount.reading != Reading::Number) return {0, refusal_of(amount.reading, fields[0])};
        line.amount = amount.pence;
        return line;
    }
    TypedNumber price = read_typed_number(fields.at(0).text);
    if (price.reading != Reading::Number) return {0, refusal_of(price.reading, fields[0])};
    TypedNumber quantity = read_typed_number(fields.at(1).text);
    if (quantity.reading != Reading::Number) return {0, refusal_of(quantity.reading, fields[1])};
    line.amount = line_amount(price.value, quantity.value);
    // The product is checked only after rounding, and the amount is kept even when refused. For
    // example, 0.333 times 3 is 999 at three places, which rounds to 100 pence.
    if (!within_invoice_range(line.amount)) line.refusal = out_of_range_refusal(fields);
    return line;
}

std::string out_of_range_refusal(const std::vector<NamedField>& fields) {
    std::string named;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) named += " and ";
        named += "\"" + fields[i].name + "\" " + fields[i].text;
    }
    return "The line of " + named + " takes the invoice" + PAST_THE_RANGE;
}

}  // namespace jobs
