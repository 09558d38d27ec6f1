// What the layer draws itself: push buttons in the program's colours, and the rows of list
// boxes, which come from the layer's own model (list_rows.h) rather than from the list box.
#include <algorithm>

#include "native_window.h"
#include "wide_text.h"

namespace common {

namespace {

// ExtTextOutW with ETO_OPAQUE and no text fills the rectangle in the background colour, which
// stays set on the DC afterwards.
void fill(HDC dc, const RECT& area, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void draw_button(NativeWindow& native, const Control& control, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const COLORREF face = control_face(control, item.hwndItem);
    COLORREF ink = control_ink(control, item.hwndItem);
    // A disabled button with a program-set text colour fades its ink halfway towards the face;
    // without one it uses the system's grey text.
    if (!enabled) ink = control.text_colour >= 0 ? halfway(ink, face) : GetSysColor(COLOR_GRAYTEXT);
    if (control.id == native.default_button) {
        // The default button has a dark frame round its face, as the desktop draws it.
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The face and edge are drawn one pixel inside the frame, so the frame stays visible.
        InflateRect(&r, -1, -1);
    }
    fill(dc, r, face);
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT text = r;
    // A pressed caption moves one pixel right and down, so it looks pushed in.
    if (pressed) OffsetRect(&text, 1, 1);
    const std::wstring caption = window_wide_text(item.hwndItem);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) {
        // The focus rectangle sits three pixels inside the edge, or four from the outside on the
        // default button.
        InflateRect(&r, -3, -3);
        DrawFocusRect(dc, &r);
    }
}

void draw_row(const Control& control, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    // The row is checked against zero because itemID arrives as -1 when the list box has no rows
    // and only the focus is drawn.
    const int row = static_cast<int>(item.itemID);
    // The row the program marks is drawn in the selection's colours too.
    const bool chosen =
        row >= 0 && ((item.itemState & ODS_SELECTED) || row == control.rows->marked());
    fill(dc, r, chosen ? GetSysColor(COLOR_HIGHLIGHT) : control_face(control, item.hwndItem));
    // The text is drawn only for rows the model holds, so a list box out of step with its model
    // paints just a background.
    if (row >= 0 && row < control.rows->count()) {
        const std::wstring text = to_wide(control.rows->text(row));
        SetTextColor(
            dc, chosen ? GetSysColor(COLOR_HIGHLIGHTTEXT) : control_ink(control, item.hwndItem));
        SetBkMode(dc, TRANSPARENT);
        RECT inside = r;
        inside.left += 2;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

int line_height(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return metrics.tmHeight;
}

}  // namespace

bool draw_item(NativeWindow& native, const DRAWITEMSTRUCT& item) {
    Control* control = find_control(native.record, static_cast<int>(item.CtlID));
    // An id whose control now has another handle is left to the system. Once matched, the message
    // counts as answered even for a type drawn here by neither branch.
    if (control == nullptr || control->hwnd != item.hwndItem) return false;
    if (item.CtlType == ODT_BUTTON) draw_button(native, *control, item);
    if (item.CtlType == ODT_LISTBOX && control->rows) draw_row(*control, item);
    return true;
}

bool measure_item(NativeWindow& native, MEASUREITEMSTRUCT& item) {
    Control* control = find_control(native.record, static_cast<int>(item.CtlID));
    if (control == nullptr || item.CtlType != ODT_LISTBOX) return false;
    // Each row is as high as its font plus two pixels; for example, a 13-pixel font gives 15-pixel
    // rows, the same height fit_rows_to_font sets.
    item.itemHeight = static_cast<UINT>(line_height(control->hwnd) + 2);
    return true;
}

void fit_rows_to_font(Control& control) {
    SendMessageW(control.hwnd, LB_SETITEMHEIGHT, 0, line_height(control.hwnd) + 2);
}

}  // namespace common
