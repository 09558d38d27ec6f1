// The invoice number file and the names of the kept copies.
#include "invoice_numbers.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/files/file_lock.h"
#include "common/files/file_names.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "record_file.h"

namespace jobs {

namespace {

// The number file's marker; invoice_number_lines writes it, a blank and then the number.
const std::string LAST_NUMBER = "Last invoice number:";
// Numbers passed over because their kept copy is already there, at most, before giving up.
constexpr int MOST_PASSED_OVER = 1000;

// Any missing parent folders are made too. The error code keeps a failure from throwing, and
// success is judged by the folder being there afterwards, so a folder that already exists counts
// as made.
bool make_folder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(common::platform_path(folder), error);
    return std::filesystem::is_directory(common::platform_path(folder), error);
}

// A number counts as used when any of its kept copies exists (invoice page, credit note page or
// deposit receipt), because all three share one sequence.
bool number_kept(const std::string& archive, long number) {
    return common::file_exists(archive + archived_page_in_archive(number, false)) ||
           common::file_exists(archive + archived_page_in_archive(number, true)) ||
           common::file_exists(archive + archived_receipt_in_archive(number));
}

}  // namespace

// Starts at 0, so a file with no marker line gives 0 and the first number is 1. A marker line
// whose rest is not 1 to 9 digits fails the whole read; with several marker lines, the last one
// wins. Nine digits always fit in a long.
std::optional<long> read_last_invoice_number(const std::vector<std::string>& lines) {
    std::optional<long> last = 0;
    for (const std::string& line : lines) {
        if (!line.starts_with(LAST_NUMBER)) continue;
        const std::string digits =
            common::trim_left(common::trim_right(line.substr(LAST_NUMBER.size())));
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        last = std::stol(digits);
    }
    return last;
}

std::vector<std::string> invoice_number_lines(long last) {
    return {LAST_NUMBER + " " + std::to_string(last)};
}

std::string invoice_number_text(long number) {
    char text[24];
    // Pads to at least four digits: 44 gives "0044", and 12345 stays "12345".
    std::snprintf(text, sizeof text, "%04ld", number);
    return text;
}

std::string archived_page_name(long number, bool credit_note) {
    return (credit_note ? "Credit note " : "Invoice ") + invoice_number_text(number) + ".htm";
}

std::string archived_page_folder(long number) {
    // A hundred numbers share a folder: 1234 gives 1200 and the folder "1200-1299\", while 44
    // gives "0000-0099\".
    const long hundred = number / 100 * 100;
    return invoice_number_text(hundred) + "-" + invoice_number_text(hundred + 99) + "\\";
}

std::string archived_page_in_archive(long number, bool credit_note) {
    return archived_page_folder(number) + archived_page_name(number, credit_note);
}

std::string archived_receipt_in_archive(long number) {
    return archived_page_folder(number) + "Receipt " + invoice_number_text(number) + ".htm";
}

long take_invoice_number(const InvoiceNumberFiles& files, bool credit_note, const KeepPage& keep,
                         std::string& why) {
    return take_document_number(
        files, [credit_note](long number) { return archived_page_in_archive(number, credit_note); },
        keep, why);
}

long take_document_number(const InvoiceNumberFiles& files,
                          const std::function<std::string(long)>& kept_name, const KeepPage& keep,
                          std::string& why) {
    // Every failure sets `why` and returns 0. A number that is given is always at least 1, so 0
    // always means failure.
    if (!make_folder(files.archive)) {
        why = "the archive folder " + common::native_path(files.archive) + " cannot be made";
        return 0;
    }
    // The lock is held from reading the number file until it has been written, so two desktops
    // cannot take the same number; it is let go when `lock` goes out of scope.
    const common::HeldLock lock(files.numbers + ".lock", INVOICE_LOCK_WAIT_MS);
    if (!lock.taken()) {
        why = "another desktop is issuing an invoice, or the office folder cannot be reached";
        return 0;
    }
    std::vector<std::string> lines;
    read_record_file(files.numbers, lines);
    const std::optional<long> last = read_last_invoice_number(lines);
    // An unreadable number file stops the issue instead of starting the count again at 1.
    if (!last) {
        why = common::native_path(files.numbers) + " holds no number that can be read";
        return 0;
    }
    long number = *last + 1;
    // Numbers whose copy is already kept are passed over. If the file says 43 but "0044" is kept,
    // 45 is taken. There are at most MOST_PASSED_OVER tries.
    for (int passed = 0; passed < MOST_PASSED_OVER; ++passed, ++number) {
        if (number_kept(files.archive, number)) continue;
        if (!make_folder(files.archive + archived_page_folder(number))) {
            why = "the archive folder " +
                  common::native_path(files.archive + archived_page_folder(number)) +
                  " cannot be made";
            return 0;
        }
        const std::string path = files.archive + kept_name(number);
        if (!keep(invoice_number_text(number), path)) {
            why = "the copy to keep, " + common::native_path(path) + ", cannot be written";
            return 0;
        }
        // The copy is kept: were the number file not written now, the copy alone would keep
        // the number from being given again.
        write_record_file(files.numbers, invoice_number_lines(number));
        return number;
    }
    // All MOST_PASSED_OVER numbers after the last one were already kept.
    why = "no number after " + invoice_number_text(*last) + " is free in the archive folder";
    return 0;
}

}  // namespace jobs
