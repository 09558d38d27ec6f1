/*
 * Keeps the field limit, the notice the program registers for refused input, and the conversions
 * the edit fields use: counting file bytes, making letters plain and trimming an insertion to the
 * room left. what_fits ties them together and tells the notice whenever it drops anything.
 */
#include "field_limits.h"

#include <functional>
#include <optional>

#include "common/files/text.h"
#include "common/files/text_encoding.h"
#include "common/window/window.h"

namespace common {

const char* const TOO_LONG_NOTICE =
    "a field holds at most 254 characters: the rest was not taken ...";
const char* const UNKNOWN_LETTER_NOTICE =
    "that character cannot be kept in the office's files (Windows-1252), so it was not taken ...";

namespace {

std::function<void(const std::string&)>& notice() {
    static std::function<void(const std::string&)> registered;
    return registered;
}

}  // namespace

void tell_refused_input(const std::string& why) {
    if (notice()) notice()(why);
}

void set_refused_input_notice(std::function<void(const std::string&)> told) {
    notice() = std::move(told);
}

int field_limit() {
    return static_cast<int>(MAX_TEXT);
}

int file_length(std::u16string_view text) {
    int length = static_cast<int>(text.size());
    // Each \n adds one for its CR LF: "a\nb" counts 4.
    for (char16_t c : text) length += c == u'\n';
    return length;
}

std::u16string with_plain_letters(std::u16string_view text) {
    std::u16string plain(text);
    for (char16_t& c : plain) {
        // A character Windows-1252 holds stays; one it lacks is replaced only when plain_letter
        // gives a letter, otherwise it stays for what_fits to refuse.
        if (fits_windows_1252(std::u16string_view(&c, 1))) continue;
        if (const std::optional<char> letter = plain_letter(c)) c = static_cast<char16_t>(*letter);
    }
    return plain;
}

std::u16string what_fits(std::u16string_view typed, int room) {
    const std::u16string inserted = with_plain_letters(typed);
    if (!fits_windows_1252(inserted)) {
        tell_refused_input(UNKNOWN_LETTER_NOTICE);
        return {};
    }
    std::u16string taken;
    for (char16_t c : inserted) {
        // Stops at the first character that does not fit, so a line break needing 2 bytes with 1
        // left is dropped along with everything after it.
        int bytes = c == u'\n' ? 2 : 1;
        if (room < bytes) {
            tell_refused_input(TOO_LONG_NOTICE);
            break;
        }
        taken.push_back(c);
        room -= bytes;
    }
    return taken;
}

}  // namespace common
