// What a job file held that could not be taken as it stood, and what was made of it.
#include "job_findings.h"

#include <array>

#include "common/files/text.h"
#include "common/files/text_encoding.h"
#include "money.h"

namespace jobs {

namespace {

// Line numbers named in one finding; the rest are counted.
constexpr std::size_t NAMED_LINES = 5;

// The names the long-text findings give cells 0 to 4 of an invoice line, in cell order; cells 5
// and 6 are not measured.
const std::array<const char*, 5> CELL_NAMES = {"item", "price", "quantity", "amount", "notes"};
// The names the long-text findings give survey fields 0 to 11, so field i of job.survey is named
// SURVEY_NAMES[i].
const std::array<const char*, SURVEY_FIELD_COUNT> SURVEY_NAMES = {
    "Instalation type",     "Number of panels",  "Array Voltage", "Roof facing",
    "Roof Angle",           "Roof from floor M", "Roof Type",     "Under roof access",
    "Electriction details", "Location quality",  "survey Notes",  "Jobs todo"};

// Bytes Windows-1252 gives no letter: control characters other than the tab, and the five
// places the code page leaves empty.
bool no_letter(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F ||
           c == 0x90 || c == 0x9D;
}

std::string line_list(const std::vector<std::size_t>& numbers) {
    std::string text = numbers.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < numbers.size() && i < NAMED_LINES; ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    if (numbers.size() > NAMED_LINES)
        text += " and " + std::to_string(numbers.size() - NAMED_LINES) + " more";
    return text;
}

std::string long_text(const std::string& what, const std::string& text) {
    return what + " (" + std::to_string(text.size()) + " characters)";
}

// Whether `count` characters from `from` are all ASCII digits. The caller must make sure the text
// is long enough, as is_date_text does by checking its size first.
bool is_digits(const std::string& text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

// Works on a copy of the lines and numbers them from 1 in the findings. It appends at most one
// finding of each kind, however many lines that finding names.
std::vector<std::string> office_text_lines(const std::vector<std::string>& lines,
                                           std::vector<std::string>& findings) {
    std::vector<std::string> text = lines;
    std::vector<std::size_t> utf8, foreign;
    // The UTF-8 step runs before the byte check, so bytes the conversion yields are checked too,
    // and one line can be named in both findings.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (auto office = common::windows_1252_from_utf8(text[i])) {
            text[i] = *office;
            utf8.push_back(i + 1);
        }
        bool replaced = false;
        for (char& c : text[i])
            if (no_letter(static_cast<unsigned char>(c))) {
                c = '?';
                replaced = true;
            }
        // A line counts once, however many of its bytes were replaced.
        if (replaced) foreign.push_back(i + 1);
    }
    if (!utf8.empty())
        findings.push_back(line_list(utf8) +
                           " of the file are UTF-8 text, not the office's Windows-1252; their "
                           "letters are read as UTF-8");
    if (!foreign.empty())
        findings.push_back(line_list(foreign) +
                           " of the file hold bytes that are no Windows-1252 letters; they show "
                           "as \"?\"");
    return text;
}

// Cells 1, 2 and 3 are price, quantity and amount. A line whose price or quantity is not a number
// is left as it is. A difference of a penny either way is kept: with 1000 charged, a kept 999 or
// 1001 stays, and 998 is replaced.
void check_line_amounts(JobRecord& job) {
    for (InvoiceCells& cells : job.invoice_lines) {
        TypedNumber price = read_typed_number(cells[1]);
        TypedNumber quantity = read_typed_number(cells[2]);
        if (price.reading != Reading::Number || quantity.reading != Reading::Number) continue;
        const Pence charged = line_amount(price.value, quantity.value);
        const Pence kept = read_stored_amount(cells[3]);
        if (kept - charged <= 1 && charged - kept <= 1) continue;
        // An empty amount cell is named as having no amount, so the finding quotes no empty text.
        const std::string kept_text = cells[3].empty() ? "has no amount" : "says " + cells[3];
        job.findings.push_back("the invoice line \"" + cells[0] + "\" " + kept_text + " for " +
                               cells[2] + " at " + cells[1] + ", which make" +
                               amount_text(charged) + "; it is charged" + amount_text(charged));
        // The cell is rewritten in amount_text's form, so the next save writes the charged amount.
        cells[3] = amount_text(charged);
    }
}

// Adds one entry for each invoice cell, for the notes and for each survey field longer than
// common::MAX_TEXT; invoice rows are numbered from 1.
void note_long_texts(JobRecord& job) {
    for (std::size_t row = 0; row < job.invoice_lines.size(); ++row)
        for (std::size_t cell = 0; cell < CELL_NAMES.size(); ++cell)
            if (job.invoice_lines[row][cell].size() > common::MAX_TEXT)
                job.long_texts.push_back(long_text(std::string("the ") + CELL_NAMES[cell] +
                                                       " of invoice line " +
                                                       std::to_string(row + 1),
                                                   job.invoice_lines[row][cell]));
    if (job.invoice_notes.size() > common::MAX_TEXT)
        job.long_texts.push_back(long_text("the invoice notes", job.invoice_notes));
    for (int i = 0; i < SURVEY_FIELD_COUNT; ++i)
        if (job.survey[i].size() > common::MAX_TEXT)
            job.long_texts.push_back(
                long_text(std::string("\"") + SURVEY_NAMES[i] + "\"", job.survey[i]));
}

// Only the exact ten-character form is taken: "1-2-2024" or "01/02/2024" fail before any number is
// read.
bool is_date_text(const std::string& text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
    if (!is_digits(text, 0, 2) || !is_digits(text, 3, 2) || !is_digits(text, 6, 4)) return false;
    const int day = std::stoi(text.substr(0, 2));
    const int month = std::stoi(text.substr(3, 2));
    const int year = std::stoi(text.substr(6, 4));
    // February is allowed 29 days here, and the leap-year rule below narrows it.
    constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > DAYS[month - 1]) return false;
    // Under the Gregorian rule 2024 and 2000 are leap years and 1900 and 2023 are not, so
    // "29-02-2023" is refused and "29-02-2024" is taken.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day < 29 || leap;
}

}  // namespace jobs
