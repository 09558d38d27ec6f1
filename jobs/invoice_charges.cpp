// Carriage, discount and VAT rate in the job components window. The VAT rates come from the
// settings; a job charged at a rate the office no longer offers shows it too, so it reprints
// as it was charged.
#include "invoice_charges.h"

#include <algorithm>
#include <vector>

#include "common/files/text.h"
#include "common/window/window.h"
#include "components.h"
#include "invoice_calculation.h"
#include "reference_lists.h"
#include "state.h"

namespace jobs {

namespace {

// discount_left accepts only these exact texts; "10 %" or "12%" is refused.
const char* const OFFERED_DISCOUNTS[] = {"0%", "10%", "15%"};

std::string field(int id) {
    return common::field_text(common::get_control_text(components_window, id));
}

// The caption the date of supply field shows while it holds none.
const std::string SUPPLIED_CAPTION = "Supplied";

// When categories are named, the drop-down offers "by line" and a new job starts charging VAT by
// line.
bool categories_named() {
    return !settings.vat_categories.categories.empty();
}

// Rates are in hundredths of a per cent: with 2000 and 500 offered and a job charged at 1750, 1750
// is appended after them so the old rate can still be shown. Old rows are deleted first, so
// repeated calls do not pile up entries.
void show_vat_rate(int rate, bool by_line) {
    std::vector<int> rates = offered_vat_rates(settings);
    if (!by_line && std::find(rates.begin(), rates.end(), rate) == rates.end())
        rates.push_back(rate);
    std::vector<std::string> labels;
    if (by_line || categories_named()) labels.push_back(BY_LINE);
    for (int offered : rates) labels.push_back(vat_rate_label(offered));
    common::list_delete_rows(components_window, ID_VAT_RATE, 0,
                             common::list_count(components_window, ID_VAT_RATE));
    common::list_add_all(components_window, ID_VAT_RATE, labels);
    common::set_control_text(components_window, ID_VAT_RATE,
                             by_line ? BY_LINE : vat_rate_label(rate));
}

}  // namespace

JobCharges job_charges() {
    // A carriage that does not read as a number is kept as amount_text(0).
    TypedAmount carriage = read_typed_amount(field(ID_CARRIAGE));
    int rate = discount_rate(field(ID_DISCOUNT));
    // A discount that discount_rate reads as zero is kept as "0%"; any other discount is kept as
    // the text typed.
    return {amount_text(carriage.reading == Reading::Number ? carriage.pence : 0),
            rate == 0 ? "0%" : field(ID_DISCOUNT),
            vat_rate_shown(),
            vat_by_line_shown(),
            home_shown(),
            supplied_shown()};
}

void set_job_charges(const JobCharges& charges) {
    common::set_control_text(components_window, ID_CARRIAGE, charges.carriage);
    common::set_control_text(components_window, ID_DISCOUNT, charges.discount);
    show_vat_rate(charges.vat_rate, charges.by_line);
    common::set_check(components_window, ID_HOME, charges.home ? 1 : 0);
    common::set_control_text(components_window, ID_SUPPLIED,
                             charges.supplied.empty() ? SUPPLIED_CAPTION : charges.supplied);
}

JobCharges new_job_charges() {
    JobCharges charges;
    charges.carriage = default_carriage_text();
    charges.discount = "0%";
    // front() needs offered_vat_rates to return at least one rate.
    charges.vat_rate = offered_vat_rates(settings).front();
    charges.by_line = categories_named();
    return charges;
}

bool vat_by_line_shown() {
    return field(ID_VAT_RATE) == BY_LINE;
}

bool home_shown() {
    return common::get_check(components_window, ID_HOME) == 1;
}

std::string supplied_shown() {
    const std::string typed = common::trim_left(common::trim_right(field(ID_SUPPLIED)));
    return day_number(typed) ? typed : std::string();
}

void offer_vat_categories() {
    std::vector<std::string> names;
    for (const VatCategory& category : settings.vat_categories.categories)
        names.push_back(category.name);
    common::list_add_all(components_window, ID_LINE_CATEGORY, names);
    // The usual category is preselected, so a new line starts in it.
    common::set_control_text(components_window, ID_LINE_CATEGORY,
                             usual_vat_category(settings.vat_categories));
}

std::string default_carriage_text() {
    return common::number_text(settings.default_carriage);
}

void offer_discounts() {
    for (const char* offered : OFFERED_DISCOUNTS)
        common::list_add(components_window, ID_DISCOUNT, offered);
}

int vat_rate_shown() {
    // Any text read_vat_rate cannot read as a rate, "by line" among them, gives OLD_VAT_RATE.
    return read_vat_rate(field(ID_VAT_RATE)).value_or(OLD_VAT_RATE);
}

void discount_left() {
    const std::string typed = field(ID_DISCOUNT);
    for (const char* offered : OFFERED_DISCOUNTS)
        if (typed == offered) return;
    // Example: "12%" typed, the field is set to "0%" and the status bar names "12%".
    common::set_control_text(components_window, ID_DISCOUNT, "0%");
    show_status("discount \"" + typed + "\" is not one the list offers (0%, 10%, 15%), so none " +
                "is taken off ...");
}

}  // namespace jobs
