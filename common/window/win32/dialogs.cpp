// Dialogs: recorded as templates, built afresh from an in-memory DLGTEMPLATEEX each time they
// are shown, in dialog units of the 8-point dialog font, so that they scale with the screen.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "keyboard.h"
#include "native_window.h"
#include "platform.h"
#include "wide_text.h"

namespace common {
namespace {

// Sent to a modal dialog once its loop runs, for the test driver's answer.
constexpr UINT kDialogShown = WM_APP + 0x4B;

// Writes a DLGTEMPLATEEX and its items: words, double words and UTF-16 texts, each item on a
// double-word boundary.
class TemplateWriter {
public:
    void word(std::uint16_t value) { bytes_.push_back(value); }
    void dword(std::uint32_t value) {
        word(static_cast<std::uint16_t>(value & 0xFFFF));
        word(static_cast<std::uint16_t>(value >> 16));
    }
    void text(const std::wstring& value) {
        for (wchar_t c : value) word(static_cast<std::uint16_t>(c));
        word(0);
    }
    void align() {
        if (bytes_.size() % 2 != 0) word(0);
    }
    std::size_t position() const { return bytes_.size(); }
    void set_word(std::size_t at, std::uint16_t value) { bytes_[at] = value; }
    const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    std::vector<std::uint16_t> bytes_;  // kept in words: the whole is word-aligned
};

// The dialog manager puts a dialog's client area where its template says; the program means
// the dialog's frame to lie there, as its other windows do.
POINT client_origin(const DialogTemplate& plan) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(plan.style), FALSE, WS_EX_CONTROLPARENT);
    return {plan.x - frame.left, plan.y - frame.top};
}

void write_header(TemplateWriter& out, const DialogTemplate& plan, std::size_t& count_at) {
    const POINT origin = client_origin(plan);
    const Rect units =
        to_dialog_units({origin.x, origin.y, plan.width, plan.height}, dialog_font_units());
    out.word(1);       // dlgVer
    out.word(0xFFFF);  // signature: the extended template
    out.dword(0);      // helpID
    out.dword(WS_EX_CONTROLPARENT);
    // Shown by the layer once the program has filled it, as the contract's order wants.
    out.dword(static_cast<std::uint32_t>(plan.style & ~WS_VISIBLE) | DS_SETFONT);
    count_at = out.position();
    out.word(0);  // cDlgItems, counted as they are written
    out.word(static_cast<std::uint16_t>(units.left));
    out.word(static_cast<std::uint16_t>(units.top));
    out.word(static_cast<std::uint16_t>(units.width));
    out.word(static_cast<std::uint16_t>(units.height));
    out.word(0);  // no menu
    out.word(0);  // the dialog class
    out.text(to_wide(plan.title));
    out.word(8);  // points
    out.word(FW_NORMAL);
    out.word(0);  // italic 0, character set 0 (ANSI), one byte each
    out.text(dialog_face());
}

void write_item(TemplateWriter& out, const ControlDeclaration& control) {
    const ControlClass made = control_class(control);
    const Rect units =
        to_dialog_units({control.x, control.y, control.width, control.height}, dialog_font_units());
    out.align();
    out.dword(0);  // helpID
    out.dword(made.ex_style);
    out.dword(made.style);
    out.word(static_cast<std::uint16_t>(units.left));
    out.word(static_cast<std::uint16_t>(units.top));
    out.word(static_cast<std::uint16_t>(units.width));
    out.word(static_cast<std::uint16_t>(units.height));
    out.dword(static_cast<std::uint32_t>(control.id));
    out.text(made.name);
    out.text(to_wide(control.caption));
    out.word(0);  // no creation data
}

// How wide a dialog's frame must be for its caption to be read whole: the text in the desktop's
// caption font, beside the icon and the frame's buttons. 0 for a dialog without a caption.
int width_for_caption(HWND hwnd) {
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return 0;
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return 0;
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd, title.data(), length + 1);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return 0;
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(hwnd);
    HGDIOBJ before = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, title.c_str(), length, &size);
    SelectObject(dc, before);
    ReleaseDC(hwnd, dc);
    DeleteObject(font);
    return size.cx + GetSystemMetrics(SM_CXSMICON) + 4 * GetSystemMetrics(SM_CXSIZE) +
           4 * GetSystemMetrics(SM_CXFRAME);
}

// The dialog manager sized the dialog's client area in whole dialog units, up to a pixel or two
// off the layout's; the layout's size is kept, and the dialog moved by what the rounding moved
// its client area, so that it lies where the program put it.
void keep_planned_size(NativeWindow& native, const DialogTemplate& plan) {
    const POINT origin = client_origin(plan);
    const Rect units =
        to_dialog_units({origin.x, origin.y, plan.width, plan.height}, dialog_font_units());
    RECT rounded{units.left, units.top, units.left + units.width, units.top + units.height};
    MapDialogRect(native.hwnd, &rounded);
    RECT frame{}, client{};
    GetWindowRect(native.hwnd, &frame);
    if (GetWindowLongW(native.hwnd, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(native.hwnd), reinterpret_cast<POINT*>(&frame), 2);
    GetClientRect(native.hwnd, &client);
    // A caption too long for the planned width widens the dialog: it is read whole.
    const int width =
        std::max(int(frame.right - frame.left - client.right) + native.scaled(plan.width),
                 width_for_caption(native.hwnd));
    const int height = frame.bottom - frame.top - client.bottom + native.scaled(plan.height);
    SetWindowPos(native.hwnd, nullptr, frame.left + native.scaled(origin.x) - rounded.left,
                 frame.top + native.scaled(origin.y) - rounded.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls a showing builds: the first of each id, and only kinds a template can hold.
std::vector<ControlDeclaration> controls_to_build(const DialogTemplate& plan) {
    std::vector<ControlDeclaration> built;
    for (const ControlDeclaration& control : plan.controls) {
        if (control.id <= 0 || control_class(control).name == nullptr) continue;
        bool taken = false;
        for (const ControlDeclaration& before : built) taken |= before.id == control.id;
        if (!taken) built.push_back(control);
    }
    return built;
}

// The declarations of the showing under way, for adopting what the dialog manager made.
std::vector<ControlDeclaration> being_built;

// Builds the dialog from its template, hidden; the handle is set once it exists.
NativeWindow* build_dialog(Window& dialog, Window* owner) {
    ensure_layer();
    if (owner != nullptr && !owner->is_open()) owner = nullptr;
    const DialogTemplate& plan = dialog.dialog_template;
    // The template may grow while the dialog is shown; what it held now is what is built.
    std::vector<ControlDeclaration> declarations = controls_to_build(plan);
    TemplateWriter out;
    std::size_t count_at = 0;
    write_header(out, plan, count_at);
    for (const ControlDeclaration& control : declarations) write_item(out, control);
    out.set_word(count_at, static_cast<std::uint16_t>(declarations.size()));
    prepare_control_classes(declarations);
    auto* native = new NativeWindow(dialog, owner);
    native->dpi = owner ? owner->native->dpi : system_dpi();
    being_built = std::move(declarations);
    HWND owner_hwnd = owner ? owner->native->hwnd : nullptr;
    HWND hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), out.data(), owner_hwnd,
                                           dialog_procedure, reinterpret_cast<LPARAM>(native));
    being_built.clear();
    if (hwnd == nullptr) {
        delete native;
        return nullptr;
    }
    native->dpi = dpi_of(hwnd);
    dialog.native = native;
    attach_to_parent(dialog, owner);
    apply_key_bindings(dialog);
    return native;
}

// The keyboard starts at the dialog's first control that takes it.
void focus_first_control(NativeWindow& native) {
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == native.hwnd || IsChild(native.hwnd, focus))) return;
    if (HWND first = GetNextDlgTabItem(native.hwnd, nullptr, FALSE)) SetFocus(first);
}

void show_built(NativeWindow& native) {
    ShowWindow(native.hwnd, SW_SHOW);
    focus_first_control(native);
    UpdateWindow(native.hwnd);
}

}  // namespace

void adopt_dialog_controls(NativeWindow& native) {
    // The window is the dialog's from here on, though the program's record learns of it only
    // once the dialog manager returns it.
    Window& dialog = native.record;
    NativeWindow* before = dialog.native;
    dialog.native = &native;
    native.building = true;
    keep_planned_size(native, dialog.dialog_template);
    for (const ControlDeclaration& control : being_built) {
        HWND hwnd = GetDlgItem(native.hwnd, control.id);
        if (hwnd == nullptr) continue;
        adopt_control(dialog, control, hwnd);
        // The dialog manager rounded each edge to whole dialog units; the layouts are in pixels
        // and each control keeps its own, as it does in the program's other windows.
        place_control(native, native.controls[control.id], control.x, control.y, control.width,
                      control.height);
    }
    native.building = false;
    native.restack();
    dialog.native = before;
}

bool run_dialog_shown_hook(NativeWindow& native, UINT message) {
    if (message != kDialogShown) return false;
    Window& dialog = native.record;
    const std::uint64_t serial = native.serial;
    if (layer_hooks().modal_dialog_shown && still_open(&dialog, serial))
        layer_hooks().modal_dialog_shown(dialog);
    return true;
}

void run_modal_dialog(Window& dialog, Window* owner, int& result) {
    NativeWindow* native = build_dialog(dialog, owner);
    if (native == nullptr) return;
    native->modal = true;
    native->modal_result = &result;
    const std::uint64_t serial = native->serial;
    // Only a dialog with an owner holds its owner back; one without lets the program's other
    // windows and their timers go on, as a dialog of its own.
    if (native->parent_window != nullptr) {
        native->held_back = GetAncestor(native->parent_window->native->hwnd, GA_ROOT);
        EnableWindow(native->held_back, FALSE);
    }
    deliver_event(dialog, EV_DIALOG_INIT, 0, 0);
    if (!still_open(&dialog, serial)) return;
    show_built(*native);
    if (layer_hooks().modal_dialog_shown) PostMessageW(native->hwnd, kDialogShown, 0, 0);
    while (still_open(&dialog, serial)) {
        if (!pump_messages(true)) {
            // The program is quitting: the dialog goes with it.
            close_dialog(dialog, result);
            PostQuitMessage(0);
        }
    }
}

void show_modeless_dialog(Window& dialog, Window* owner) {
    NativeWindow* native = build_dialog(dialog, owner);
    if (native == nullptr) return;
    const std::uint64_t serial = native->serial;
    deliver_event(dialog, EV_DIALOG_INIT, 0, 0);
    if (still_open(&dialog, serial)) show_built(*native);
}

void close_dialog(Window& dialog, int result) {
    NativeWindow* native = native_of(dialog);
    if (native == nullptr) return;
    if (native->modal_result != nullptr) *native->modal_result = result;
    native->modal_result = nullptr;
    // The owner takes input again before the dialog goes, so that it becomes the active window.
    if (native->held_back != nullptr) EnableWindow(native->held_back, TRUE);
    native->held_back = nullptr;
    destroy_native(dialog);
}

}  // namespace common
