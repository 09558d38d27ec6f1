// VAT categories as the settings write them, and the rate of a category on a day.
#include "vat_categories.h"

#include <algorithm>

#include "common/files/text.h"
#include "job_findings.h"
#include "vat_rate.h"

namespace jobs {

namespace {

std::string trimmed(const std::string& text) {
    return common::trim_left(common::trim_right(text));
}

// Cuts at every separator and trims each piece; the result always holds at least one piece, so ""
// gives one empty string and "a;;b" keeps an empty middle piece.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t end = text.find(at, from);
        // When no separator is left, npos as the length takes the rest of the text.
        parts.push_back(trimmed(text.substr(from, end == std::string::npos ? end : end - from)));
        if (end == std::string::npos) return parts;
        from = end + 1;
    }
}

bool same_name(const std::string& one, const std::string& other) {
    return common::lower_text(one) == common::lower_text(other);
}

// "5 from 01-04-2027" or "20".
std::optional<DatedRate> read_dated_rate(const std::string& entry, std::string& why) {
    // With no " from " part, from stays 0 and the rate holds from the beginning; "5 from
    // 01-04-2027" gives rate text "5" and day "01-04-2027", that is 500 from 20270401, and 6 skips
    // the length of " from ".
    DatedRate dated;
    std::string rate = entry;
    const std::size_t from = entry.find(" from ");
    if (from != std::string::npos) {
        rate = entry.substr(0, from);
        const std::string day = trimmed(entry.substr(from + 6));
        std::optional<DayNumber> start = day_number(day);
        if (!start) {
            why = "\"" + day + "\" is no date (dd-mm-yyyy)";
            return std::nullopt;
        }
        dated.from = *start;
    }
    std::optional<int> hundredths = read_vat_rate(rate);
    if (!hundredths) {
        why = "\"" + trimmed(rate) + "\" is no rate";
        return std::nullopt;
    }
    dated.rate = *hundredths;
    return dated;
}

}  // namespace

// The fixed positions are read only after is_date_text accepts the text: "01-04-2027" gives 2027 *
// 10000 + 4 * 100 + 1 = 20270401.
std::optional<DayNumber> day_number(const std::string& date_text) {
    if (!is_date_text(date_text)) return std::nullopt;
    return std::stoi(date_text.substr(6, 4)) * 10000 + std::stoi(date_text.substr(3, 2)) * 100 +
           std::stoi(date_text.substr(0, 2));
}

std::optional<VatCategory> read_vat_category(const std::string& value, std::string& why) {
    const std::size_t equals = value.find('=');
    VatCategory category;
    category.name = trimmed(value.substr(0, equals));
    if (equals == std::string::npos || category.name.empty()) {
        why = "a category is written \"name = rate\"";
        return std::nullopt;
    }
    // parts[0] is the comma list of dated rates; every later ";" part must name an outside-home
    // category, and when there are several the last one wins. split always returns at least one
    // part, so parts[0] exists.
    const std::vector<std::string> parts = split(value.substr(equals + 1), ';');
    for (const std::string& entry : split(parts[0], ',')) {
        std::optional<DatedRate> rate = read_dated_rate(entry, why);
        if (!rate) return std::nullopt;
        category.rates.push_back(*rate);
    }
    // The sort is stable, so two rates written for the same day keep their order and vat_rate_on
    // ends on the later-written one.
    std::stable_sort(category.rates.begin(), category.rates.end(),
                     [](const DatedRate& a, const DatedRate& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string suffix = " outside a home";
        const std::string& part = parts[i];
        // The suffix must have a name before it and match in case: "standard outside a home" gives
        // "standard".
        if (part.size() <= suffix.size() || !part.ends_with(suffix)) {
            why = "\"" + part + "\" is not \"<category> outside a home\"";
            return std::nullopt;
        }
        category.outside_home = trimmed(part.substr(0, part.size() - suffix.size()));
    }
    return category;
}

void add_vat_category(VatCategories& list, const std::string& value) {
    std::string why;
    std::optional<VatCategory> category = read_vat_category(value, why);
    if (!category) {
        list.refused.push_back(trimmed(value) + " (" + why + ")");
        return;
    }
    // A category of the same name, in any case, is overwritten where it stands, so the order of
    // first naming, and with it usual_vat_category, is kept.
    for (VatCategory& known : list.categories) {
        if (!same_name(known.name, category->name)) continue;
        known = *category;
        return;
    }
    list.categories.push_back(*category);
}

// The pointer points into list.categories and holds only until that vector grows.
const VatCategory* find_vat_category(const VatCategories& list, const std::string& name) {
    for (const VatCategory& category : list.categories)
        if (same_name(category.name, name)) return &category;
    return nullptr;
}

std::optional<int> vat_rate_on(const VatCategories& list, const std::string& name, DayNumber day,
                               bool home) {
    const VatCategory* category = find_vat_category(list, name);
    // Outside a home the other category applies; a chain of them is followed a few steps, so
    // a circle written by mistake ends.
    for (int step = 0; category && !home && !category->outside_home.empty() && step < 8; ++step)
        category = find_vat_category(list, category->outside_home);
    // A missing category, or an outside-home name that matches none, gives none here.
    if (category == nullptr) return std::nullopt;
    std::optional<int> rate;
    // Rates are sorted by date, so the last one started on or before the day wins: with 0 from
    // 20240201 and 500 from 20270401, day 20260101 gives 0, 20270401 gives 500 and 20240101 gives
    // none.
    for (const DatedRate& dated : category->rates)
        if (dated.from <= day) rate = dated.rate;
    return rate;
}

std::string usual_vat_category(const VatCategories& list) {
    return list.categories.empty() ? std::string() : list.categories.front().name;
}

}  // namespace jobs
