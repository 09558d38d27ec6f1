// List boxes and combo boxes: rows, selection, and the rows a list box shows.
//
// A list box holds no texts of its own (LBS_NODATA): it knows how many rows there are and which
// is selected, and draws each row from the layer's model when it comes into sight, so ten
// thousand rows arrive in one step. A drop-down keeps its texts, as its edit needs them.
#include <algorithm>

#include "native_window.h"
#include "screen_fit.h"
#include "wide_text.h"

namespace common {
namespace {

Control* list_box(Control* control) {
    return control && control->kind == KIND_LIST_BOX && control->rows ? control : nullptr;
}

Control* combo_box(Control* control) {
    return control && control->kind == KIND_COMBO_BOX && control->rows ? control : nullptr;
}

// The rows of a list box or drop-down, or null for any other control.
ListRows* rows_of(Control* control) {
    return control ? control->rows.get() : nullptr;
}

int selected(HWND list) {
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

// The list box's count of rows made the model's again, the selection kept on its row: `moved`
// gives where the selected row went (-1: it went).
template <typename Moved>
void recount(Control& control, Moved moved) {
    const int was = selected(control.hwnd);
    const int top = static_cast<int>(SendMessageW(control.hwnd, LB_GETTOPINDEX, 0, 0));
    SendMessageW(control.hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(control.hwnd, LB_SETCOUNT, WPARAM(control.rows->count()), 0);
    const int now = was >= 0 ? moved(was) : -1;
    SendMessageW(control.hwnd, LB_SETCURSEL, WPARAM(now), 0);
    SendMessageW(control.hwnd, LB_SETTOPINDEX, WPARAM(std::max(0, top)), 0);
    SendMessageW(control.hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(control.hwnd, nullptr, TRUE);
}

void redraw_row(Control& control, int row) {
    RECT r{};
    if (row < 0 || SendMessageW(control.hwnd, LB_GETITEMRECT, WPARAM(row), LPARAM(&r)) == LB_ERR)
        return;
    InvalidateRect(control.hwnd, &r, TRUE);
}

// A list with a horizontal scroll bar scrolls as far as its widest row.
void measure_rows(Control& control, int first, int end) {
    if (!(GetWindowLongW(control.hwnd, GWL_STYLE) & WS_HSCROLL)) return;
    HDC dc = GetDC(control.hwnd);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.hwnd, WM_GETFONT, 0, 0)));
    for (int row = first; row < end; ++row) {
        const std::wstring text = to_wide(control.rows->text(row));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        control.widest_row = std::max<int>(control.widest_row, extent.cx + 4);
    }
    SelectObject(dc, old);
    ReleaseDC(control.hwnd, dc);
    SendMessageW(control.hwnd, LB_SETHORIZONTALEXTENT, WPARAM(control.widest_row), 0);
}

// A change of a drop-down's rows leaves its choice and edit text as the program left them.
class ComboRowsChange {
public:
    explicit ComboRowsChange(Control& control)
        : control_(control),
          shown_(window_wide_text(control.hwnd)),
          current_(static_cast<int>(SendMessageW(control.hwnd, CB_GETCURSEL, 0, 0))) {}
    void rows_added() { keep_text(); }
    // Every row moved: nothing is chosen, and the edit text stays unless a row was chosen.
    void rows_rearranged() {
        SendMessageW(control_.hwnd, CB_SETCURSEL, WPARAM(-1), 0);
        if (current_ >= 0) shown_.clear();
        keep_text();
    }
    void rows_removed(int first, int end) {
        if (current_ >= first && current_ < end) {
            // The chosen row went: nothing is chosen and the edit is empty.
            SendMessageW(control_.hwnd, CB_SETCURSEL, WPARAM(-1), 0);
            shown_.clear();
        }
        keep_text();
    }

private:
    void keep_text() {
        if (window_wide_text(control_.hwnd) != shown_)
            SetWindowTextW(control_.hwnd, shown_.c_str());
    }
    Control& control_;
    std::wstring shown_;
    int current_;
};

// A drop-down keeps its own copy of the texts for its edit part: it is given them all again.
void refill_combo_box(Control& control) {
    SendMessageW(control.hwnd, CB_RESETCONTENT, 0, 0);
    SendMessageW(control.hwnd, CB_INITSTORAGE, WPARAM(control.rows->count()), 0);
    for (const std::string& text : control.rows->texts())
        SendMessageW(control.hwnd, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(to_wide(text).c_str()));
}

}  // namespace

const ListRows* list_rows_of(Window& window, int id) {
    return rows_of(find_control(window, id));
}

void list_insert(Window& window, int id, int index, const std::string& text) {
    Control* control = find_control(window, id);
    ListRows* rows = rows_of(control);
    if (rows == nullptr) return;
    Quiet quiet(*control);
    // Win32 takes -1 (or past the end) as "at the end"; so do the rows.
    const int at = index < 0 || index > rows->count() ? rows->count() : index;
    rows->insert(at, text);
    if (combo_box(control)) {
        ComboRowsChange change(*control);
        SendMessageW(control->hwnd, CB_INSERTSTRING, WPARAM(at),
                     reinterpret_cast<LPARAM>(to_wide(text).c_str()));
        change.rows_added();
        return;
    }
    recount(*control, [at](int was) { return was >= at ? was + 1 : was; });
    measure_rows(*control, at, at + 1);
}

void list_add_all(Window& window, int id, const std::vector<std::string>& texts) {
    Control* control = find_control(window, id);
    ListRows* rows = rows_of(control);
    if (rows == nullptr || texts.empty()) return;
    Quiet quiet(*control);
    const int first = rows->count();
    rows->append(texts);
    if (combo_box(control)) {
        ComboRowsChange change(*control);
        SendMessageW(control->hwnd, CB_INITSTORAGE, WPARAM(texts.size()), 0);
        for (const std::string& text : texts)
            SendMessageW(control->hwnd, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(to_wide(text).c_str()));
        change.rows_added();
        return;
    }
    recount(*control, [](int was) { return was; });
    measure_rows(*control, first, rows->count());
}

void list_delete_rows(Window& window, int id, int first, int count) {
    Control* control = find_control(window, id);
    ListRows* rows = rows_of(control);
    if (rows == nullptr || first < 0 || count <= 0) return;
    const std::pair<int, int> range{first, std::min(rows->count(), first + count)};
    if (range.first >= range.second) return;
    Quiet quiet(*control);
    rows->remove(range.first, range.second - range.first);
    if (combo_box(control)) {
        ComboRowsChange change(*control);
        for (int row = range.second - 1; row >= range.first; --row)
            SendMessageW(control->hwnd, CB_DELETESTRING, WPARAM(row), 0);
        change.rows_removed(range.first, range.second);
        return;
    }
    const int removed = range.second - range.first;
    recount(*control, [range, removed](int was) {
        if (was < range.first) return was;
        return was >= range.second ? was - removed : -1;
    });
}

int list_get_selected(Window& window, int id) {
    Control* control = find_control(window, id);
    if (list_box(control)) return selected(control->hwnd);
    if (combo_box(control)) {
        const LRESULT row = SendMessageW(control->hwnd, CB_GETCURSEL, 0, 0);
        return row == CB_ERR ? -1 : static_cast<int>(row);
    }
    return -1;
}

void list_set_selected(Window& window, int id, int index) {
    Control* control = find_control(window, id);
    if (control == nullptr || control->rows == nullptr) return;
    Quiet quiet(*control);
    const bool row = index >= 0 && index < control->rows->count();
    // Selecting a row scrolls it into sight.
    if (list_box(control)) {
        SendMessageW(control->hwnd, LB_SETCURSEL, WPARAM(row ? index : -1), 0);
        control->selection_reported = row ? index : -1;
    }
    if (combo_box(control)) SendMessageW(control->hwnd, CB_SETCURSEL, WPARAM(row ? index : -1), 0);
}

void list_replace(Window& window, int id, int index, const std::string& text) {
    Control* control = find_control(window, id);
    ListRows* rows = rows_of(control);
    if (rows == nullptr || index < 0 || index >= rows->count() || rows->text(index) == text) return;
    rows->replace(index, text);
    Quiet quiet(*control);
    if (combo_box(control)) {
        ComboRowsChange change(*control);
        const int chosen = static_cast<int>(SendMessageW(control->hwnd, CB_GETCURSEL, 0, 0));
        SendMessageW(control->hwnd, CB_DELETESTRING, WPARAM(index), 0);
        SendMessageW(control->hwnd, CB_INSERTSTRING, WPARAM(index),
                     reinterpret_cast<LPARAM>(to_wide(text).c_str()));
        if (chosen == index) SendMessageW(control->hwnd, CB_SETCURSEL, WPARAM(index), 0);
        change.rows_added();
        return;
    }
    // The list box draws its rows from the model: the row is drawn again where it stands.
    redraw_row(*control, index);
    measure_rows(*control, index, index + 1);
}

void list_reorder(Window& window, int id, const std::vector<int>& order) {
    Control* control = find_control(window, id);
    ListRows* rows = rows_of(control);
    if (rows == nullptr) return;
    Quiet quiet(*control);
    if (combo_box(control)) {
        ComboRowsChange change(*control);
        if (!rows->reorder(order)) return;
        refill_combo_box(*control);
        change.rows_rearranged();
        return;
    }
    // Every row may have moved: nothing stays selected, as after emptying and filling the list.
    if (rows->reorder(order)) recount(*control, [](int) { return -1; });
}

void list_set_marked(Window& window, int id, int index) {
    Control* control = list_box(find_control(window, id));
    if (control == nullptr) return;
    const int was = control->rows->set_marked(index);
    redraw_row(*control, was);
    redraw_row(*control, control->rows->marked());
}

int list_get_marked(Window& window, int id) {
    Control* control = list_box(find_control(window, id));
    return control != nullptr ? control->rows->marked() : -1;
}

// A drop-down opening: its list as high as the program made it, but only the whole rows that fit
// the work area of its screen, below the field or above it, never over the window's caption and
// off the screen. The combo box's height is its list's; the system opens the list from it.
void fit_drop_down(NativeWindow& native, Control& control) {
    RECT field{};
    GetWindowRect(control.hwnd, &field);  // closed, the field alone
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(control.hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const int field_height = field.bottom - field.top;
    const int rows = static_cast<int>(SendMessageW(control.hwnd, CB_GETCOUNT, 0, 0));
    const int row_height = static_cast<int>(SendMessageW(control.hwnd, CB_GETITEMHEIGHT, 0, 0));
    const DroppedList list = dropped_list(native.scaled(control.place.height) - field_height, rows,
                                          row_height, 2 * GetSystemMetrics(SM_CYBORDER),
                                          work.bottom - field.bottom, field.top - work.top);
    SetWindowPos(control.hwnd, nullptr, 0, 0, field.right - field.left, field_height + list.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace common
