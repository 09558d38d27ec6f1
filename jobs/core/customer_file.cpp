// The customer file: one marker line per field, in a fixed order. Multi-line fields (the
// telephone numbers onwards) carry their further lines as lines of their own right after the
// marker line, so a customer's address and notes come back exactly as they were typed.
#include "customer_file.h"

#include <cctype>
#include <string_view>

#include "common/files/text.h"
#include "record_file.h"

namespace jobs {

namespace {

const std::array<std::string, CUSTOMER_FIELD_COUNT> kMarkers = {
    "date:",  "ref:",     "name:",     "landline:", "mobile:", "email:",
    "other:", "address:", "postcode:", "map:",      "notes:"};

// Date, reference and name are single-line edits; the rest take several lines.
constexpr int kFirstMultiLineField = 3;

// The field whose marker begins the line, if that field has not been read yet. A line that
// repeats an earlier field's marker belongs to the field being read (an address line may well
// begin with "name:").
int marker_field(const std::string& line, const std::array<bool, CUSTOMER_FIELD_COUNT>& seen) {
    for (int i = 0; i < CUSTOMER_FIELD_COUNT; ++i)
        if (!seen[i] && std::string_view(line).starts_with(kMarkers[i])) return i;
    return -1;
}

}  // namespace

const std::string& customer_marker(int index) {
    return kMarkers.at(index);
}

std::vector<std::string> customer_file_lines(const CustomerFields& fields) {
    std::vector<std::string> lines;
    for (int i = 0; i < CUSTOMER_FIELD_COUNT; ++i) {
        std::vector<std::string> field = text_lines(fields[i]);
        lines.push_back(kMarkers[i] + field[0]);
        if (i < kFirstMultiLineField) continue;
        for (std::size_t k = 1; k < field.size(); ++k) lines.push_back(field[k]);
    }
    return lines;
}

CustomerFieldsRead read_customer_lines(const std::vector<std::string>& lines) {
    std::array<std::vector<std::string>, CUSTOMER_FIELD_COUNT> field_lines;
    std::array<bool, CUSTOMER_FIELD_COUNT> seen{};
    int current = -1;
    for (const std::string& line : lines) {
        int field = marker_field(line, seen);
        if (field >= 0) {
            seen[field] = true;
            current = field;
            field_lines[field].push_back(line.substr(kMarkers[field].size()));
        } else if (current >= kFirstMultiLineField) {
            field_lines[current].push_back(line);
        }
    }
    CustomerFieldsRead read;
    for (int i = 0; i < CUSTOMER_FIELD_COUNT; ++i) {
        if (!seen[i]) continue;
        // Files written before multi-line fields were kept whole end a note with an empty line.
        std::vector<std::string>& field = field_lines[i];
        while (field.size() > 1 && field.back().empty()) field.pop_back();
        read[i] = common::field_text(join_lines(field));
    }
    return read;
}

bool usable_file_name(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 32 ||
            std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return name != "." && name != "..";
}

namespace {

bool hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::string escaped(unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string{'%', digits[c >> 4], digits[c & 15]};
}

// "CON", "PRN", "AUX", "NUL", "COM1" to "COM9", "LPT1" to "LPT9", in any case, before the first
// dot: Windows opens the device, not a file, whatever follows.
bool device_name(const std::string& name) {
    std::string lead = name.substr(0, name.find('.'));
    while (!lead.empty() && lead.back() == ' ') lead.pop_back();
    for (char& c : lead) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lead == "CON" || lead == "PRN" || lead == "AUX" || lead == "NUL") return true;
    return lead.size() == 4 && (lead.rfind("COM", 0) == 0 || lead.rfind("LPT", 0) == 0) &&
           lead[3] >= '1' && lead[3] <= '9';
}

}  // namespace

std::string customer_file_name(const std::string& name) {
    std::string file;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        const bool refused =
            c < 32 || std::string_view("\\/:*?\"<>|").find(name[at]) != std::string_view::npos;
        const bool reads_as_escape =
            c == '%' && at + 2 < name.size() && hex_digit(name[at + 1]) && hex_digit(name[at + 2]);
        const bool device = at == 0 && device_name(name);
        file += refused || reads_as_escape || device ? escaped(c) : std::string(1, name[at]);
    }
    return file + ".kez";
}

}  // namespace jobs
