// The stacking order (stacking_order.h) given to the controls as their Z order. Every control
// clips its siblings, so the order alone decides what is seen where they overlap.
#include "native_window.h"
#include "stacking_order.h"
#include "wide_text.h"

namespace common {
namespace {

constexpr long kStaticTypeMask = 0xF;

// Where a label's text is drawn, in its window's 96-dpi units (trailing spaces are not seen).
Rect text_extent(const NativeWindow& native, const Control& control) {
    if (control.kind != KIND_STATIC) return {};
    std::wstring text = window_wide_text(control.hwnd);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    if (text.empty()) return {};
    RECT box{};
    GetClientRect(control.hwnd, &box);
    const long type = control.style & kStaticTypeMask;
    UINT format = DT_CALCRECT | DT_NOPREFIX | (type <= SS_RIGHT ? DT_WORDBREAK : DT_SINGLELINE);
    HDC dc = GetDC(control.hwnd);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.hwnd, WM_GETFONT, 0, 0)));
    RECT measured = box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format);
    SelectObject(dc, old);
    ReleaseDC(control.hwnd, dc);
    const int width = measured.right - measured.left;
    if (type == SS_CENTER) OffsetRect(&measured, (box.right - width) / 2, 0);
    if (type == SS_RIGHT) OffsetRect(&measured, box.right - width, 0);
    MapWindowPoints(control.hwnd, native.hwnd, reinterpret_cast<POINT*>(&measured), 2);
    return {native.unscaled(measured.left), native.unscaled(measured.top),
            native.unscaled(measured.right - measured.left),
            native.unscaled(measured.bottom - measured.top)};
}

Rect box_of(const NativeWindow& native, HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, native.hwnd, reinterpret_cast<POINT*>(&r), 2);
    return {native.unscaled(r.left), native.unscaled(r.top), native.unscaled(r.right - r.left),
            native.unscaled(r.bottom - r.top)};
}

}  // namespace

void NativeWindow::restack() {
    std::vector<StackedControl> stacked;
    for (auto& [id, control] : controls) {
        if (control.hwnd == nullptr) continue;
        stacked.push_back(
            {id, control.kind, control.style, control.sequence, box_of(*this, control.hwnd)});
    }
    const std::vector<int> bottom_to_top =
        stacking_order(stacked, [this](int id) { return text_extent(*this, controls.at(id)); });
    // From the top down, each after the one above it; frames and bars that lie under
    // everything go under the child windows too.
    HWND above = HWND_TOP;
    for (auto it = bottom_to_top.rbegin(); it != bottom_to_top.rend(); ++it) {
        const Control& control = controls.at(*it);
        if (stacked_underneath(control.kind, control.style)) continue;
        SetWindowPos(control.hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control.hwnd;
    }
    for (auto it = bottom_to_top.rbegin(); it != bottom_to_top.rend(); ++it) {
        const Control& control = controls.at(*it);
        if (!stacked_underneath(control.kind, control.style)) continue;
        SetWindowPos(control.hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

}  // namespace common
