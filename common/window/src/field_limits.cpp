#include "field_limits.h"

#include <functional>

#include "common/files/text.h"
#include "common/window/window.h"
#include "utf16_text.h"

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
    for (char16_t c : text) length += c == u'\n';
    return length;
}

std::u16string what_fits(std::u16string_view inserted, int room) {
    if (!fits_windows_1252(inserted)) {
        tell_refused_input(UNKNOWN_LETTER_NOTICE);
        return {};
    }
    std::u16string taken;
    for (char16_t c : inserted) {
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
