// Pricing the item chosen in the job components window. Choosing an item fills "Each" and
// "Number" from the price list at once, so the office's next keys go into filled fields; a price
// or quantity typed after that is the office's own and stays until another item is chosen.
#pragma once

namespace jobs {

// The user picked an item from the list: it is priced at once.
void item_chosen();
// The user is typing an item's name: it is priced once the keyboard leaves the field (or by the
// tick, or by Add, whichever comes first), not at every key.
void item_being_typed();
void item_left();
// "Each" or "Number" was typed into by the user.
void price_field_typed(int id);
// The tick and Add: prices an item the program put into the field (a fresh job, a line copied
// back), shows its picture, and works out "all" from "Each" and "Number".
void price_chosen_item();
// A line copied back into the fields keeps the price and quantity it was added with.
void keep_line_pricing();
// Start-up: no item priced or pictured yet.
void forget_item_pricing();

}  // namespace jobs
