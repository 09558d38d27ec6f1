/*
 * Reads key texts such as "Ctrl+Shift+S" into a KeyPress and writes a KeyPress back as one name.
 * Reading lowers the text, drops spaces, splits at plus signs, takes every piece but the last as a
 * modifier and the last as the key. Writing puts modifiers in the order Ctrl, Shift, Alt and gives
 * each code one spelling, so "ctrl + enter" and "Ctrl+Return" both come back as "Ctrl+Return".
 */
#include "key_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace common {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Names of the keys that are not a letter, a digit or F1 to F24, with their Win32 codes.
const std::map<std::string, int>& named_keys() {
    static const std::map<std::string, int> keys = {
        {"backspace", 0x08}, {"tab", 0x09},    {"return", 0x0D}, {"enter", 0x0D},  {"shift", 0x10},
        {"ctrl", 0x11},      {"alt", 0x12},    {"esc", 0x1B},    {"escape", 0x1B}, {"space", 0x20},
        {"pgup", 0x21},      {"pgdown", 0x22}, {"end", 0x23},    {"home", 0x24},   {"left", 0x25},
        {"up", 0x26},        {"right", 0x27},  {"down", 0x28},   {"ins", 0x2D},    {"insert", 0x2D},
        {"del", 0x2E},       {"delete", 0x2E}};
    return keys;
}

// The code of one key's name, 0 when it names none.
int key_code(const std::string& name) {
    // A single letter or digit is its own code, upper-cased: "s" gives 'S'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    // f1 to f24 count up from 0x70, so "f5" gives 0x74; "f0" and "f25" give 0, and "f100" is too
    // long and falls through to the table, which lacks it.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return std::isdigit(c); })) {
        const int number = std::stoi(name.substr(1));
        return number >= 1 && number <= 24 ? 0x70 + number - 1 : 0;
    }
    auto found = named_keys().find(name);
    return found == named_keys().end() ? 0 : found->second;
}

// The name a code is written with: the first of its names in the table, written as the
// programs write them ("Return", "PgDown").
std::string name_of_code(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::string(1, static_cast<char>(code));
    if (code >= 0x70 && code <= 0x87) return "F" + std::to_string(code - 0x70 + 1);
    static const std::map<int, std::string> written = {
        {0x08, "Backspace"}, {0x09, "Tab"},  {0x0D, "Return"}, {0x10, "Shift"}, {0x11, "Ctrl"},
        {0x12, "Alt"},       {0x1B, "Esc"},  {0x20, "Space"},  {0x21, "PgUp"},  {0x22, "PgDown"},
        {0x23, "End"},       {0x24, "Home"}, {0x25, "Left"},   {0x26, "Up"},    {0x27, "Right"},
        {0x28, "Down"},      {0x2D, "Ins"},  {0x2E, "Del"}};
    const auto found = written.find(code);
    return found == written.end() ? std::string() : found->second;
}

std::vector<std::string> pieces_of(const std::string& keys) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : keys) {
        if (c == ' ') continue;
        // A plus with an empty piece before it joins the next piece: "ctrl++" splits into "ctrl"
        // and "+", which then names no key.
        if (c == '+' && !piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
            continue;
        }
        piece.push_back(c);
    }
    // The last piece is kept even when empty, so "ctrl+" and "" end in an empty key name and are
    // refused.
    pieces.push_back(piece);
    return pieces;
}

}  // namespace

std::optional<KeyPress> read_key_press(const std::string& keys) {
    std::vector<std::string> pieces = pieces_of(lower(keys));
    KeyPress press;
    // Every piece but the last must be a modifier; any other word there, as in "a+b", refuses the
    // whole text.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i] == "ctrl") {
            press.ctrl = true;
        } else if (pieces[i] == "shift") {
            press.shift = true;
        } else if (pieces[i] == "alt") {
            press.alt = true;
        } else {
            return std::nullopt;
        }
    }
    // A modifier name in last place is a key of its own: "shift" alone reads as code 0x10 with
    // nothing held.
    press.virtual_key = key_code(pieces.back());
    if (press.virtual_key == 0) return std::nullopt;
    return press;
}

std::string key_name(const KeyPress& press) {
    std::string name;
    if (press.ctrl) name += "Ctrl+";
    if (press.shift) name += "Shift+";
    if (press.alt) name += "Alt+";
    return name + name_of_code(press.virtual_key);
}

}  // namespace common
