// The job manager's settings file and the office's reference lists: price lists, item
// pictures, process steps and installation types.
#pragma once

#include <optional>
#include <string>

#include "core/settings_file.h"  // the other program has a settings_file.h of its own

namespace jobs {

extern Settings settings;

// The price list in use: "KezPriceList.dat" or "CostPriceList.dat".
extern std::string price_list_name;

void LoadINI();
void LoadProducts();
void ClearProducts();
// Fill the installation window's drop-downs.
void LoadJobTypes();
void LoadProcessList();

// Lines the last LoadProducts put into the item drop-down (ClearProducts takes them out).
extern int product_count;
// The item text whose price and picture were looked up last (CalculateValues looks again
// only when the item text differs).
extern std::string last_priced_item;

// The item price lookup: the list price ("NO PRICE" when the matching line has none) from the
// last line of the price list in use that holds the item text; none when no line holds it or
// the list cannot be read (which is said).
std::optional<std::string> FindItemPrice(const std::string& item);
// The VAT category of the item, from the same line of the price list in use as its price: the
// line's own category, or the usual one (the first the settings name) when it names none or
// no line holds the item (an item typed by hand).
std::string FindItemCategory(const std::string& item);
// The item picture lookup: the picture of the last key word found in the item text becomes
// the current picture.
void FindItemPicture(const std::string& item);

// "data\" + name below the program folder.
std::string data_file(const std::string& name);

}  // namespace jobs
