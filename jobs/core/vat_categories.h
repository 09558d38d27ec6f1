// VAT categories: what the office sells falls into a category (standard, reduced, zero,
// energy-saving materials ...), and each category's rate changes on dates the law sets. The
// settings name the categories, one line each, with the date every rate starts:
//
//   VAT category: standard = 20 from 04-01-2011
//   VAT category: energy-saving = 0 from 01-02-2024, 5 from 01-04-2027; standard outside a home
//
// A line's rate is its category's rate on the job's time of supply. A category may name
// another whose rates apply when the work is not installed in a home (energy-saving materials
// are zero-rated only in homes). The first category named is the one a line typed by hand takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace jobs {

// A day as a number that orders as the calendar does: 2027 04 01 is 20270401.
using DayNumber = int;
// "dd-MM-yyyy" as a day number; none when the text is no such date.
std::optional<DayNumber> day_number(const std::string& date_text);

struct DatedRate {
    DayNumber from = 0;  // 0: from the beginning
    int rate = 0;        // hundredths of a per cent
};

struct VatCategory {
    std::string name;
    std::vector<DatedRate> rates;  // in the order of their dates
    std::string outside_home;      // the category that applies outside a home; empty: this one
};

struct VatCategories {
    std::vector<VatCategory> categories;  // in the order the settings name them
    std::vector<std::string> refused;     // settings values that make no category, as written
};

// The value after "VAT category:"; none, with the reason in `why`, when it makes no category.
std::optional<VatCategory> read_vat_category(const std::string& value, std::string& why);
// Adds a category (one of the same name is replaced), or notes the refused value.
void add_vat_category(VatCategories& list, const std::string& value);

// The category of that name (case as written does not matter); none when there is none.
const VatCategory* find_vat_category(const VatCategories& list, const std::string& name);
// The rate of a category on a day, in a home or not; none for an unknown category or a day
// before its first rate.
std::optional<int> vat_rate_on(const VatCategories& list, const std::string& name, DayNumber day,
                               bool home);
// The category a line typed by hand takes: the first named ("" when there are none).
std::string usual_vat_category(const VatCategories& list);

}  // namespace jobs
