// The colours each control paints in: its own where the program gave them, otherwise the
// system's, never its window's (the job manager's frame is black, and a message field that took
// its parent's background would show black on black).
#include "native_window.h"
#include "wide_text.h"

namespace common {
namespace {

// The control whose colours a painting child asks for: a drop-down answers for its own edit.
Control* painted_control(HWND hwnd) {
    if (Control* control = control_of_hwnd(hwnd)) return control;
    return control_of_hwnd(GetParent(hwnd));
}

bool paints_like_a_field(const Control& control, HWND painting) {
    switch (control.kind) {
        case KIND_EDIT:
        case KIND_RICH_EDIT:
            // A read-only or disabled field is drawn on the button face, as the system does.
            return IsWindowEnabled(painting) &&
                   !(GetWindowLongW(painting, GWL_STYLE) & ES_READONLY);
        case KIND_LIST_BOX:
        case KIND_COMBO_BOX:
        case KIND_LIST_VIEW:
        case KIND_TREE_VIEW:
            return true;
        default:
            return false;
    }
}

}  // namespace

COLORREF control_face(const Control& control, HWND painting) {
    if (control.background_colour >= 0) return to_colorref(control.background_colour);
    return GetSysColor(paints_like_a_field(control, painting) ? COLOR_WINDOW : COLOR_BTNFACE);
}

COLORREF control_ink(const Control& control, HWND painting) {
    if (control.text_colour >= 0) return to_colorref(control.text_colour);
    return GetSysColor(paints_like_a_field(control, painting) ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
}

COLORREF halfway(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

bool answer_control_colours(NativeWindow&, HDC dc, HWND hwnd, LRESULT& result) {
    Control* control = painted_control(hwnd);
    if (control == nullptr) return false;
    const COLORREF face = control_face(*control, hwnd);
    COLORREF ink = control_ink(*control, hwnd);
    // Disabled, a coloured text is drawn halfway to its face, so a locked box reads as locked.
    if (!IsWindowEnabled(hwnd) && control->text_colour >= 0) ink = halfway(ink, face);
    SetTextColor(dc, ink);
    SetBkColor(dc, face);
    SetBkMode(dc, OPAQUE);
    HBRUSH brush = control->background_brush;
    if (brush == nullptr)
        brush =
            GetSysColorBrush(paints_like_a_field(*control, hwnd) ? COLOR_WINDOW : COLOR_BTNFACE);
    result = reinterpret_cast<LRESULT>(brush);
    return true;
}

bool answer_dialog_colour(NativeWindow& native, HDC dc, LRESULT& result) {
    if (native.background < 0 || native.background_brush == nullptr) return false;
    SetBkColor(dc, native.background_colour());
    result = reinterpret_cast<LRESULT>(native.background_brush);
    return true;
}

bool erase_background(NativeWindow& native, HDC dc, LRESULT& result) {
    result = 1;
    // An ordinary window paints its background with its buffer (drawing.cpp).
    if (!native.record.is_dialog) return true;
    if (native.background < 0) return false;
    RECT client{};
    GetClientRect(native.hwnd, &client);
    FillRect(dc, &client, native.background_brush);
    return true;
}

}  // namespace common

namespace common {
namespace {

constexpr UINT_PTR kColouredButton = 0x4B455A34;

// A check box or radio button in the program's colours, drawn by the layer: the desktop draws
// a disabled caption embossed in its own greys, whatever colour the program gave it.
void paint_coloured_button(const Control& control, HDC dc) {
    RECT area{};
    GetClientRect(control.hwnd, &area);
    const COLORREF face = control_face(control, control.hwnd);
    const bool enabled = IsWindowEnabled(control.hwnd);
    COLORREF ink = control_ink(control, control.hwnd);
    if (!enabled) ink = halfway(ink, face);
    SetBkColor(dc, face);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    // The box in the caption's colour on the program's face, so that all of it reads as locked
    // when the control is.
    const int side = GetSystemMetrics(SM_CXMENUCHECK);
    RECT box{1, (area.bottom - side) / 2, side, (area.bottom - side) / 2 + side - 1};
    const LRESULT state = SendMessageW(control.hwnd, BM_GETSTATE, 0, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (control.kind == KIND_RADIO) {
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    } else {
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
    if (state & BST_CHECKED) {
        RECT mark = box;
        InflateRect(&mark, -3, -3);
        if (control.kind == KIND_RADIO) {
            HBRUSH dot = CreateSolidBrush(ink);
            SelectObject(dc, dot);
            Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
            SelectObject(dc, GetStockObject(NULL_BRUSH));
            DeleteObject(dot);
        } else {
            const POINT tick[] = {{mark.left, (mark.top + mark.bottom) / 2},
                                  {(mark.left + mark.right) / 2 - 1, mark.bottom - 1},
                                  {mark.right, mark.top - 1}};
            Polyline(dc, tick, 3);
        }
    }
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    const std::wstring caption = window_wide_text(control.hwnd);
    RECT text{side + 4, 0, area.right, area.bottom};
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.hwnd, WM_GETFONT, 0, 0)));
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (GetFocus() == control.hwnd) {
        RECT measured = text;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
                  DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        OffsetRect(&measured, 0,
                   (area.bottom - (measured.bottom - measured.top)) / 2 - measured.top);
        InflateRect(&measured, 1, 1);
        DrawFocusRect(dc, &measured);
    }
    SelectObject(dc, old);
}

LRESULT CALLBACK coloured_button(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                 DWORD_PTR data) {
    const Control& control = *reinterpret_cast<const Control*>(data);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd, &paint);
            paint_coloured_button(control, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, coloured_button, kColouredButton);
            break;
        default: {
            // The button draws its state changes itself, at once: drawn over again here.
            const LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
            if (message == WM_ENABLE || message == BM_SETCHECK || message == BM_SETSTATE ||
                message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_SETTEXT ||
                message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYUP)
                RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return result;
        }
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace

void paint_in_program_colours(Control& control) {
    if (control.kind != KIND_CHECK_BOX && control.kind != KIND_RADIO) return;
    SetWindowSubclass(control.hwnd, coloured_button, kColouredButton,
                      reinterpret_cast<DWORD_PTR>(&control));
}

}  // namespace common
