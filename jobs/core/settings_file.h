// The settings file "data\KezDatabaseINI.ini": one "key:value" line per setting, any order,
// the last line with a key winning.
#pragma once

#include <string>
#include <vector>

#include "vat_categories.h"

namespace jobs {

// Values read from "data\KezDatabaseINI.ini" (zero or empty when the key is missing).
struct Settings {
    int spacer_height = 0;       // "space:": height of the spacer picture on the invoice
    float default_carriage = 0;  // "carrage:": initial content of the "Carrage" field
    std::string question_file;   // "messagefile:": where a help question is written
    std::string answer_file;     // "messageinput:": where a help answer is picked up
    int discount_threshold = 0;  // "discountat:": total above which a discount applies
    // "vat: 20, 5, 0": the VAT rates the office charges, the first being a new invoice's, in
    // hundredths of a per cent; the entries of that line that are no rates.
    std::vector<int> vat_rates;
    std::vector<std::string> refused_vat_rates;
    // "VAT category: energy-saving = 0 from 01-02-2024, 5 from 01-04-2027; standard outside a
    // home": the categories whose rates follow the date (see vat_categories.h). With any, a new
    // invoice charges VAT by line.
    VatCategories vat_categories;
    // "VAT number: GB 123 4567 89": the firm's VAT registration number, printed on invoices.
    std::string vat_number;
};

// The rates the office offers: the "vat:" setting's, or 17.5 % alone without one.
std::vector<int> offered_vat_rates(const Settings& settings);

// Applies the keys found in one line to the settings.
void apply_settings_line(Settings& settings, const std::string& line);
// The settings a whole file gives, starting from zero and empty values.
Settings read_settings(const std::vector<std::string>& lines);

}  // namespace jobs
