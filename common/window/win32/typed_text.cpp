// What the office types into a field: each key and each paste is checked before the field
// takes it (field_limits.h), so nothing the files cannot keep gets in, and the notice says why.
// The same watch reports Enter in an edit and Delete on a list box when the program asked.

#include "common/window/key_reports.h"
#include "field_limits.h"
#include "native_window.h"
#include "wide_text.h"

namespace common {
namespace {

constexpr UINT_PTR kWatchKeys = 0x4B455A32;

bool modifier_held() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000) ||
           (GetKeyState(VK_SHIFT) & 0x8000);
}

bool is_field(const Control& control) {
    return control.kind == KIND_EDIT || control.kind == KIND_RICH_EDIT ||
           control.kind == KIND_COMBO_BOX;
}

bool multi_line(HWND edit) {
    return GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE;
}

// What may still be inserted in place of the selection: the field's text holds its line
// breaks as CR LF, as the files do.
int room_in(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return field_limit() - GetWindowTextLengthW(edit) + static_cast<int>(end - start);
}

// "\r\n", "\r" and the paragraph separator as "\n", the form field_limits reads.
std::u16string plain(std::u16string text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        out.push_back(c == u'\r' || c == 0x2029 ? u'\n' : c);
    }
    return out;
}

std::wstring with_crlf(const std::u16string& text) {
    std::wstring out;
    for (char16_t c : text) {
        if (c == u'\n') out.push_back(L'\r');
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

std::u16string clipboard_text(HWND owner) {
    std::u16string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

struct Watch {
    Control* control;
    bool refused_high_surrogate = false;  // the second half of a refused letter goes quietly
};

// A typed character: true when the field may take it.
bool takes_character(Watch& watch, HWND edit, wchar_t typed) {
    if (typed >= 0xDC00 && typed <= 0xDFFF && watch.refused_high_surrogate) {
        watch.refused_high_surrogate = false;
        return false;
    }
    const bool line_break = typed == L'\r' && multi_line(edit);
    if (!line_break && (typed < 0x20 || typed == 0x7F)) return true;  // editing keys
    const std::u16string inserted(1, line_break ? u'\n' : static_cast<char16_t>(typed));
    const std::u16string fitting = what_fits(inserted, room_in(edit));
    const bool taken = !fitting.empty();
    watch.refused_high_surrogate = !taken && typed >= 0xD800 && typed <= 0xDBFF;
    if (taken && fitting != inserted) {
        // The plain letter for the typed one, put in its place.
        const std::wstring wide = with_crlf(fitting);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
        return false;
    }
    return taken;
}

void paste_what_fits(HWND edit) {
    std::u16string text = plain(clipboard_text(edit));
    // A one-line field takes the first line of what is pasted.
    if (!multi_line(edit)) text = text.substr(0, text.find(u'\n'));
    const std::u16string taken = what_fits(text, room_in(edit));
    if (taken.empty()) return;
    const std::wstring wide = with_crlf(taken);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void report(Control& control, int notify_code) {
    if (Window* window = window_of_control(control.hwnd))
        report_control(*window, control.id, notify_code);
}

LRESULT CALLBACK watch_keys_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR data) {
    Watch& watch = *reinterpret_cast<Watch*>(data);
    Control& control = *watch.control;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            control.chosen_by_key = false;
            break;
        case WM_GETDLGCODE:
            if (control.report_enter && wparam == VK_RETURN)
                return DefSubclassProc(hwnd, message, wparam, lparam) | DLGC_WANTALLKEYS;
            break;
        case WM_KEYDOWN:
            control.chosen_by_key = true;
            if (wparam == VK_RETURN && control.report_enter && !modifier_held()) {
                // Taken here: the dialog must not also press its default button with it.
                report(control, NOTIFY_ENTER_KEY);
                return 0;
            }
            if (wparam == VK_DELETE && control.report_delete && !modifier_held()) {
                report(control, NOTIFY_DELETE_KEY);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == L'\r' && control.report_enter) return 0;
            if (is_field(control) && !takes_character(watch, hwnd, static_cast<wchar_t>(wparam)))
                return 0;
            break;
        case WM_PASTE:
            if (is_field(control)) {
                paste_what_fits(hwnd);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, watch_keys_procedure, kWatchKeys);
            delete &watch;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

// The window that takes a control's keys: a drop-down's own edit.
HWND typed_into(const Control& control) {
    if (control.kind != KIND_COMBO_BOX) return control.hwnd;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(control.hwnd, &info) && info.hwndItem != nullptr) return info.hwndItem;
    return nullptr;
}

}  // namespace

void watch_keys(Control& control) {
    HWND hwnd = typed_into(control);
    if (hwnd == nullptr) return;
    if (control.kind == KIND_EDIT && !multi_line(hwnd))
        SendMessageW(hwnd, EM_SETLIMITTEXT, field_limit(), 0);
    if (control.kind == KIND_COMBO_BOX) SendMessageW(control.hwnd, CB_LIMITTEXT, field_limit(), 0);
    SetWindowSubclass(hwnd, watch_keys_procedure, kWatchKeys,
                      reinterpret_cast<DWORD_PTR>(new Watch{&control}));
}

void report_enter_key(Window& window, int edit_id) {
    Control* control = find_control(window, edit_id);
    if (control != nullptr && control->kind == KIND_EDIT && !multi_line(control->hwnd))
        control->report_enter = true;
}

void report_leaving(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control != nullptr && (control->kind == KIND_EDIT || control->kind == KIND_COMBO_BOX))
        control->report_leaving = true;
}

void report_delete_key(Window& window, int list_id) {
    Control* control = find_control(window, list_id);
    if (control != nullptr && control->kind == KIND_LIST_BOX) control->report_delete = true;
}

}  // namespace common
