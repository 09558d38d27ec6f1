// The driver's actions, composed once from the backend's primitive inputs: a person's click,
// check, typing, choice of a row, double click, drag and keys mean the same on every backend.
#include <optional>
#include <string>
#include <vector>

#include "common/files/text_encoding.h"
#include "driver.h"
#include "driver_input.h"

namespace common::testing {
namespace {

constexpr int BACKSPACE = 0x08;

}  // namespace

void Driver::click(Window& window, int id) {
    switch (input::reachable_kind(window, id)) {
        case KIND_BUTTON:
        case KIND_PLAIN_BUTTON:
        case KIND_CHECK_BOX:
        case KIND_RADIO:
            if (const std::optional<input::Point> at = input::button_point(window, id))
                input::press_button(window, id, *at);
            break;
        default:
            break;
    }
}

void Driver::check(Window& window, int id, bool checked) {
    const int now = get_check(window, id);
    if (now >= 0 && (now == 1) != checked) click(window, id);
}

void Driver::type(Window& window, int id, const std::string& text) {
    if (input::reachable_kind(window, id) == 0 || !input::click_into_field(window, id)) return;
    // What the field holds is selected, and typed over.
    if (text.empty()) input::key_on_control(window, id, {BACKSPACE});
    for (char16_t c : to_utf16(text)) {
        if (c == u'\r') continue;
        if (c == u'\n') {
            input::key_on_control(window, id, {VK_RETURN});
        } else {
            input::type_character(window, id, c);
        }
    }
    input::settle();
}

void Driver::select_row(Window& window, int id, int row) {
    const int kind = input::reachable_kind(window, id);
    if (kind == KIND_COMBO_BOX) {
        // With the arrow keys, one row at a time, as a person steps through a closed drop-down.
        if (row < 0 || row >= list_count(window, id)) return;
        input::focus(window, id);
        for (;;) {
            const int now = list_get_selected(window, id);
            if (now == row) return;
            input::key_on_control(window, id, {now < row ? VK_DOWN : VK_UP});
            if (list_get_selected(window, id) == now) return;  // a row it cannot reach
        }
    }
    if (kind != KIND_LIST_BOX && kind != KIND_LIST_VIEW) return;
    if (const std::optional<input::Point> at = input::row_point(window, id, row))
        input::click_rows(window, id, *at);
}

void Driver::double_click_row(Window& window, int id, int row) {
    const int kind = input::reachable_kind(window, id);
    if (kind != KIND_LIST_BOX && kind != KIND_LIST_VIEW) return;
    if (const std::optional<input::Point> at = input::row_point(window, id, row))
        input::double_click_rows(window, id, *at);
}

void Driver::drag_rows(Window& window, int id, int from_row, int to_row) {
    if (input::reachable_kind(window, id) != KIND_LIST_BOX) return;
    std::optional<input::Point> from = input::row_point(window, id, from_row);
    const std::optional<input::Point> to = input::row_point(window, id, to_row);
    if (!from || !to) return;
    from =
        input::row_point(window, id, from_row);  // the first may have scrolled out for the second
    input::drag_over_rows(window, id, *from, *to);
}

void Driver::press_key(Window& window, int id, int virtual_key) {
    if (input::reachable_kind(window, id) == 0) return;
    input::focus(window, id);
    input::key_on_control(window, id, {virtual_key});
}

void Driver::press_keys(Window& window, const std::string& keys) {
    if (const std::optional<KeyPress> key = read_key_press(keys)) input::key_on_focus(window, *key);
}

std::vector<KeyPress> keys_of(const std::string& keys) {
    std::vector<KeyPress> pressed;
    std::size_t from = 0;
    while (from <= keys.size()) {
        std::size_t comma = keys.find(',', from);
        if (comma == std::string::npos) comma = keys.size();
        if (const std::optional<KeyPress> key = read_key_press(keys.substr(from, comma - from)))
            pressed.push_back(*key);
        from = comma + 1;
    }
    return pressed;
}

}  // namespace common::testing
