// What an edit field takes from the office, whatever draws it: no more than its file keeps
// (254 characters, a line break being the two bytes CR LF) and no character the office's
// Windows-1252 files cannot hold. A field that refuses something says why through the notice
// the program registered (set_refused_input_notice).
#pragma once

#include <string>
#include <string_view>

namespace common {

// Says why a field refused what was typed; nothing happens when no notice is registered.
void tell_refused_input(const std::string& why);
extern const char* const TOO_LONG_NOTICE;
extern const char* const UNKNOWN_LETTER_NOTICE;

// The characters of a field, 254: what one value of a file keeps.
int field_limit();
// The bytes a text with "\n" line breaks takes in a file, where each break is CR LF.
int file_length(std::u16string_view text);
// A letter Windows-1252 lacks typed as its plain letter ("Łukasz" as "Lukasz"), as the
// message-input file takes it; every other character stays as it is.
std::u16string with_plain_letters(std::u16string_view text);
// The part of an insertion ("\n" line breaks), its letters made plain, that fits into `room`
// file bytes: all of it, the part up to the limit (with a word on the notice), or nothing when it
// holds a character the files cannot keep (with a word on the notice).
std::u16string what_fits(std::u16string_view inserted, int room);

}  // namespace common
