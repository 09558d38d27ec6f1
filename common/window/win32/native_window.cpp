// The records behind a Window on Windows: finding them from a handle, and letting them go.
#include "native_window.h"

namespace common {
namespace {

const wchar_t* const kNativeProperty = L"KezNativeWindow";

// Windows closed while a handler of theirs may still be on the stack: their records go when
// the run loop next turns, where no handler is running.
std::vector<NativeWindow*>& retired() {
    static std::vector<NativeWindow*> records;
    return records;
}

}  // namespace

ToolBarState::~ToolBarState() {
    if (pictures != nullptr) ImageList_Destroy(pictures);
    if (strip != nullptr) DeleteObject(strip);
}

Control::~Control() {
    if (background_brush != nullptr) DeleteObject(background_brush);
    if (font != nullptr) DeleteObject(font);
}

NativeWindow::NativeWindow(Window& record_, Window* parent_) : WindowCore(record_, parent_) {}

NativeWindow::~NativeWindow() {
    if (buffer_dc != nullptr) {
        SelectObject(buffer_dc, buffer_old_bitmap);
        DeleteDC(buffer_dc);
    }
    if (buffer_bitmap != nullptr) DeleteObject(buffer_bitmap);
    if (background_brush != nullptr) DeleteObject(background_brush);
    if (text_font != nullptr) DeleteObject(text_font);
    if (control_font != nullptr) DeleteObject(control_font);
    if (icon != nullptr) DestroyIcon(icon);
    if (accelerators != nullptr) DestroyAcceleratorTable(accelerators);
}

COLORREF NativeWindow::background_colour() const {
    if (background >= 0) return to_colorref(background);
    // Windows start in the system window colour, dialogs in the button face.
    return GetSysColor(record.is_dialog ? COLOR_BTNFACE : COLOR_WINDOW);
}

void NativeWindow::relayout_bars() {
    for (auto& [id, control] : controls) {
        if (control.kind == KIND_STATUS_BAR) SendMessageW(control.hwnd, WM_SIZE, 0, 0);
        if (control.kind == KIND_TOOL_BAR && control.tool_bar) fit_tool_bar(*this, control);
    }
}

void remember_native(HWND hwnd, NativeWindow* native) {
    SetPropW(hwnd, kNativeProperty, native);
}

NativeWindow* native_of_hwnd(HWND hwnd) {
    return hwnd != nullptr ? static_cast<NativeWindow*>(GetPropW(hwnd, kNativeProperty)) : nullptr;
}

Control* control_of_hwnd(HWND hwnd) {
    NativeWindow* native = native_of_hwnd(GetParent(hwnd));
    if (native == nullptr) return nullptr;
    auto found = native->controls.find(GetDlgCtrlID(hwnd));
    return found != native->controls.end() && found->second.hwnd == hwnd ? &found->second : nullptr;
}

NativeWindow* native_of(Window& window) {
    return window.native;
}

Control* find_control(Window& window, int id) {
    if (window.native == nullptr) return nullptr;
    auto found = window.native->controls.find(id);
    if (found == window.native->controls.end() || found->second.hwnd == nullptr) return nullptr;
    return &found->second;
}

HWND control_hwnd(Window& window, int id) {
    Control* control = find_control(window, id);
    return control ? control->hwnd : nullptr;
}

WindowCore* core_of(Window& window) {
    return window.native;
}

ControlCore* control_core(Window& window, int id) {
    return find_control(window, id);
}

bool held_back_by_modal(Window& window) {
    // A modal dialog disables its owner; a box without one disables all the program's windows.
    if (window.native == nullptr) return false;
    HWND top = GetAncestor(window.native->hwnd, GA_ROOT);
    return top != nullptr && !IsWindowEnabled(top);
}

void forget_retired_windows() {
    std::vector<NativeWindow*> records;
    records.swap(retired());
    for (NativeWindow* native : records) delete native;
}

void release_native(Window& window) {
    NativeWindow* native = window.native;
    window.native = nullptr;
    native->closing = true;
    for (auto& [id, period] : native->timer_periods) KillTimer(native->hwnd, UINT_PTR(id));
    native->timer_periods.clear();
    RemovePropW(native->hwnd, kNativeProperty);
    DestroyWindow(native->hwnd);
    retired().push_back(native);
}

}  // namespace common
