// List views in report mode over the layer's own model (table_texts.h): a virtual list view
// (LVS_OWNERDATA) knows how many rows there are and which are selected, and asks for the texts
// of the rows it shows. control_command's codes reach them here, and tool bars' codes go on to
// tool_bar.cpp.
#include <algorithm>
#include <set>

#include "list_view_commands.h"
#include "native_window.h"
#include "tool_bar_plan.h"
#include "wide_text.h"

namespace common {

// Receives tool-bar codes from control_command, the first two arguments given both as numbers and
// as texts.
int tool_bar_command(Control& control, int code, long n1, long n2, const std::string& t1,
                     const std::string& t2);

namespace {

// Pixel width of the unheaded column a new view starts with.
constexpr int kUnheadedColumnWidth = 100;

// Each search starts after the last row found, and -1 ends it: with rows 2 and 5 selected, -1
// gives 2, 2 gives 5, 5 gives -1.
std::set<int> selected_rows(HWND view) {
    std::set<int> rows;
    for (int row = -1;;) {
        row = static_cast<int>(SendMessageW(view, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED));
        if (row < 0) return rows;
        rows.insert(row);
    }
}

// Row -1 sets the state on every row, which recount uses to clear the selection.
void set_row_state(HWND view, int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(view, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
}

// Measured in the view's font, which is put back before the DC is released.
int text_width(HWND view, const std::wstring& text) {
    HDC dc = GetDC(view);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(view, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(view, dc);
    return extent.cx;
}

// A list view as the virtual Win32 list view shows it.
class Win32ListView : public ListViewSide {
public:
    // Needs control.table set; control_command checks it before making one.
    explicit Win32ListView(Control& control) : control_(control), table_(*control.table) {}
    const TableTexts& table() const override { return table_; }

    int insert_row(int row, const std::string& first_cell) override {
        // The row asked for goes through place_of_row; the place that gives is used and returned.
        row = table_.place_of_row(row);
        table_.insert_row_at(row, first_cell);
        // Selected rows at or past it move down one: inserting at 3 with {1, 4} selected leaves
        // {1, 5}.
        recount([row](int was) { return was >= row ? was + 1 : was; });
        return row;
    }
    bool remove_row(int row) override {
        // A row the model lacks changes nothing and gives false.
        if (!table_.has_row(row)) return false;
        table_.erase_row(row);
        // Removing 2 with {1, 2, 4} selected leaves {1, 3}: the removed row's selection is
        // dropped.
        recount([row](int was) { return was == row ? -1 : was > row ? was - 1 : was; });
        return true;
    }
    bool set_cell(int row, int column, const std::string& text) override {
        if (!table_.set_cell(row, column, text)) return false;
        // Only that row is drawn again; the view asks for its texts anew.
        SendMessageW(control_.hwnd, LVM_REDRAWITEMS, WPARAM(row), LPARAM(row));
        return true;
    }
    int insert_column(int at, const std::string& heading) override {
        const std::wstring wide = to_wide(heading);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.pszText = const_cast<wchar_t*>(wide.c_str());
        // As wide as its heading and "XX": the programs pad headings to widen columns.
        column.cx = text_width(control_.hwnd, wide + L"XX");
        // When the model answers true, column 0 (at first the unheaded one) takes this heading and
        // width instead of a new column, and 0 is returned.
        if (table_.insert_column_at(at, heading)) {
            SendMessageW(control_.hwnd, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
            at = 0;
        } else {
            SendMessageW(control_.hwnd, LVM_INSERTCOLUMNW, WPARAM(at),
                         reinterpret_cast<LPARAM>(&column));
        }
        InvalidateRect(control_.hwnd, nullptr, TRUE);
        return at;
    }
    bool is_selected(int row) override {
        return SendMessageW(control_.hwnd, LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED) &
               LVIS_SELECTED;
    }

private:
    // The view's count made the model's again, each selected row kept selected where it went.
    template <typename Moved>
    void recount(Moved moved) {
        // The selection is read before the count changes, because the old row numbers are what
        // `moved` maps.
        std::set<int> was = selected_rows(control_.hwnd);
        set_row_state(control_.hwnd, -1, 0, LVIS_SELECTED);
        // The new count keeps the scroll place and skips a full repaint, which the InvalidateRect
        // below then does once.
        SendMessageW(control_.hwnd, LVM_SETITEMCOUNT, WPARAM(table_.count()),
                     LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
        for (int row : was) {
            const int now = moved(row);
            if (now >= 0) set_row_state(control_.hwnd, now, LVIS_SELECTED, LVIS_SELECTED);
        }
        InvalidateRect(control_.hwnd, nullptr, TRUE);
    }

    Control& control_;
    TableTexts& table_;
};

}  // namespace

void set_up_list_view(Control& control) {
    control.table = std::make_unique<TableTexts>();
    SendMessageW(control.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
    // Until the program inserts its first column the view has one without a heading.
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = kUnheadedColumnWidth;
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(control.hwnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

bool answer_list_view(Control& control, const NMHDR& header, LRESULT& result) {
    // Only display requests for a view with a model are answered; anything else returns false for
    // the caller to handle.
    if (header.code != LVN_GETDISPINFOW || !control.table) return false;
    // The view wants its text written into its own buffer, so the const notification is written
    // through.
    auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
    if ((info.item.mask & LVIF_TEXT) && info.item.pszText != nullptr && info.item.cchTextMax > 0) {
        const std::wstring text = to_wide(control.table->cell(info.item.iItem, info.item.iSubItem));
        // Room leaves one place for the terminator: with cchTextMax 5, "abcdefg" is cut to "abcd".
        const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
        const std::size_t length = std::min(room, text.size());
        std::copy_n(text.c_str(), length, info.item.pszText);
        info.item.pszText[length] = L'\0';
    }
    result = 0;
    return true;
}

int control_command(Window& window, int id, int code, const CommandArg& a1, const CommandArg& a2,
                    const CommandArg& a3, const CommandArg& a4) {
    (void)a4;
    Control* control = find_control(window, id);
    // An unknown id, or a control that is neither a list view with a model nor a tool bar, gives
    // 0.
    if (control == nullptr) return 0;
    if (control->kind == KIND_LIST_VIEW && control->table) {
        Quiet quiet(*control);
        Win32ListView side(*control);
        return list_view_command(side, code, a1, a2, a3);
    }
    if (control->kind == KIND_TOOL_BAR) {
        return tool_bar_command(*control, code, number_of(a1), number_of(a2), text_of(a1),
                                text_of(a2));
    }
    return 0;
}

}  // namespace common
