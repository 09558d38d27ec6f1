// The colours each control paints in: its own where the program gave them, otherwise the
// system's, never its window's (the job manager's frame is black, and a message field that took
// its parent's background would show black on black).
#include "native_window.h"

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
