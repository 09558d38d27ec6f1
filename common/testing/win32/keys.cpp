// The driver at the keyboard: typing and pasting desktop text, pressing keys where the focus
// is, and finding where it is.
#include "common/files/text_encoding.h"
#include "common/testing/driver.h"
#include "input.h"
#include "keyboard.h"

namespace common::testing {
namespace {

HWND typing_field(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr || !within_reach(control->hwnd)) return nullptr;
    return typing_target(*control);
}

void put_on_clipboard(HWND owner, const std::u16string& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        auto* chars = static_cast<char16_t*>(GlobalLock(data));
        std::copy(text.begin(), text.end(), chars);
        chars[text.size()] = u'\0';
        GlobalUnlock(data);
        SetClipboardData(CF_UNICODETEXT, data);
    }
    CloseClipboard();
}

}  // namespace

void Driver::type_keys(Window& window, int id, const std::string& utf8) {
    HWND field = typing_field(window, id);
    if (field == nullptr) return;
    click_into_and_select_all(field);
    for (char16_t c : utf16_from_utf8(utf8)) {
        if (!IsWindow(field)) return;
        if (c == u'\n') {
            key_press(field, {VK_RETURN});
        } else if (c != u'\r') {
            type_character(field, static_cast<wchar_t>(c));
        }
    }
}

void Driver::paste(Window& window, int id, const std::string& utf8) {
    HWND field = typing_field(window, id);
    if (field == nullptr) return;
    put_on_clipboard(field, utf16_from_utf8(utf8));
    SetFocus(field);
    // The caret to the end of what the field holds, as a click after the last letter puts it.
    const int length = GetWindowTextLengthW(field);
    SendMessageW(field, EM_SETSEL, WPARAM(length), LPARAM(length));
    key_press(field, {'V', true});
}

int Driver::focused_control(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return 0;
    HWND focus = GetFocus();
    // An inactive window's keyboard is where it comes back when the window is active again.
    if (focus == nullptr || (focus != native->hwnd && !IsChild(native->hwnd, focus)))
        focus = native->remembered_focus;
    if (focus == nullptr) return 0;
    for (auto& [id, control] : native->controls) {
        if (control.hwnd == focus || IsChild(control.hwnd, focus)) return id;
    }
    return 0;
}

int Driver::focused_tool(Window& window, int tool_bar_id) {
    Control* control = find_control(window, tool_bar_id);
    return control && control->kind == KIND_TOOL_BAR ? focused_tool_command(*control) : 0;
}

}  // namespace common::testing
