// The item price and picture lookups of the job components window, run when the item text
// changes, and what the office typed into the price fields since.
#include "item_pricing.h"

#include <string>

#include "common/files/text.h"
#include "common/window/window.h"
#include "components.h"
#include "invoice_calculation.h"
#include "reference_lists.h"
#include "state.h"

namespace jobs {

namespace {

// What was typed since the item was chosen: the lookup leaves those fields alone.
struct Typed {
    bool each = false;
    bool number = false;
};
Typed typed;
// The item whose picture shows: a picture is loaded on the tick, not on every key.
std::string last_pictured_item;

std::string field(int id) {
    return common::field_text(common::get_control_text(components_window, id));
}

void look_up_price(const std::string& item) {
    last_priced_item = item;
    // The category follows the item chosen; one chosen after that stays until the next item.
    if (!settings.vat_categories.categories.empty())
        common::set_control_text(components_window, ID_LINE_CATEGORY, FindItemCategory(item));
    std::optional<std::string> each = FindItemPrice(item);
    if (!each) return;
    if (!typed.number) common::set_control_text(components_window, ID_NUMBER, "1");
    if (!typed.each) common::set_control_text(components_window, ID_EACH, *each);
}

}  // namespace

void item_chosen() {
    typed = {};
    look_up_price(field(ID_ITEM));
}

void item_being_typed() {
    typed = {};
}

void item_left() {
    const std::string item = field(ID_ITEM);
    if (item != last_priced_item) look_up_price(item);
}

void price_field_typed(int id) {
    if (id == ID_EACH) typed.each = true;
    if (id == ID_NUMBER) typed.number = true;
}

void price_chosen_item() {
    const std::string item = field(ID_ITEM);
    // The files are read only when the item changes, not on every tick.
    if (item != last_priced_item) look_up_price(item);
    if (item != last_pictured_item) {
        last_pictured_item = item;
        FindItemPicture(item);
    }
    common::set_control_text(components_window, ID_LINE_AMOUNT,
                             line_amount_text(field(ID_EACH), field(ID_NUMBER)));
}

void forget_item_pricing() {
    last_priced_item.clear();
    last_pictured_item.clear();
    typed = {};
}

void keep_line_pricing() {
    last_priced_item = field(ID_ITEM);
    typed = {true, true};
}

}  // namespace jobs
