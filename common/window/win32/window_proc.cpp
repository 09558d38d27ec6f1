// Every message of the layer's windows and dialogs passes here: the ones a program hears of
// become its events, the rest go on to the system.
#include "keyboard.h"
#include "native_window.h"
#include "platform.h"

namespace common {
namespace {

// Win32 mouse message numbers the handlers see, as the window's own events.
constexpr UINT kFirstMouseMessage = WM_MOUSEMOVE;  // 512
constexpr UINT kLastMouseMessage = WM_RBUTTONUP;   // 517

// A push button the layer draws hears the second of two quick clicks as a double click, and
// reports only that: it is a click of its own, as a person made it.
int click_of_push_button(const Control& control, int code) {
    const bool push = control.kind == KIND_BUTTON || control.kind == KIND_PLAIN_BUTTON;
    return push && code == BN_DOUBLECLICKED ? BN_CLICKED : code;
}

// The notify codes the layer hands on, the same on every backend: what a person did, never
// the focus coming and going or the list dropping down.
bool reported_code(const Control& control, int code) {
    switch (control.kind) {
        case KIND_BUTTON:
        case KIND_PLAIN_BUTTON:
        case KIND_CHECK_BOX:
        case KIND_RADIO:
            return code == BN_CLICKED;
        case KIND_EDIT:
        case KIND_RICH_EDIT:
            return code == EN_CHANGE || (code == EN_KILLFOCUS && control.report_leaving);
        case KIND_LIST_BOX:
            return code == LBN_SELCHANGE || code == LBN_DBLCLK;
        case KIND_COMBO_BOX:
            return code == CBN_SELCHANGE || code == CBN_EDITCHANGE ||
                   (code == CBN_KILLFOCUS && control.report_leaving);
        default:
            return false;
    }
}

// A list box's choice: any click, even on the row already chosen, but a key only when it moved
// the selection.
bool list_box_choice(Control& control) {
    const int row = static_cast<int>(SendMessageW(control.hwnd, LB_GETCURSEL, 0, 0));
    const bool moved = row != control.selection_reported;
    control.selection_reported = row;
    return moved || !control.chosen_by_key;
}

bool deliver_result(Window& window, const Event& e, LRESULT& result) {
    const int answer = deliver(window, e);
    result = answer;
    return answer != 0;
}

bool on_command(NativeWindow& native, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    const int id = LOWORD(wparam);
    int code = HIWORD(wparam);
    Window& window = native.record;
    if (lparam == 0) {
        // An accelerator is a bound key: it reaches the handler as the tool-bar press does.
        if (code == 1) return deliver_result(window, {EV_CONTROL, id, NOTIFY_CLICKED}, result);
        // Enter with no default button asks for IDOK: nothing to press.
        if (id == IDOK || id == 0) return true;
        Event e{EV_MENU, id};
        e.menu_id = id;
        return deliver_result(window, e, result);
    }
    // A tool-bar button speaks for itself, with its command id.
    Control* sender = control_of_hwnd(reinterpret_cast<HWND>(lparam));
    if (sender != nullptr && sender->kind == KIND_TOOL_BAR && code == BN_CLICKED)
        return deliver_result(window, {EV_CONTROL, id, NOTIFY_CLICKED}, result);
    Control* control = find_control(window, id);
    if (control == nullptr || control->hwnd != reinterpret_cast<HWND>(lparam)) return false;
    code = click_of_push_button(*control, code);
    if (control->kind == KIND_COMBO_BOX && code == CBN_DROPDOWN) fit_drop_down(native, *control);
    if (control->programmatic || !reported_code(*control, code)) return false;
    if (control->kind == KIND_LIST_BOX && code == LBN_SELCHANGE && !list_box_choice(*control))
        return false;
    return deliver_result(window, {EV_CONTROL, id, code}, result);
}

bool on_notify(NativeWindow& native, const NMHDR& header, LRESULT& result) {
    const int id = static_cast<int>(header.idFrom);
    Control* control = find_control(native.record, id);
    if (control == nullptr || control->hwnd != header.hwndFrom) {
        // A tool bar's tooltip window speaks for its tool bar.
        return answer_tooltip(native, header);
    }
    if (control->kind == KIND_TOOL_BAR) return answer_tool_bar_drawing(*control, header, result);
    if (control->kind == KIND_LIST_VIEW) {
        if (answer_list_view(*control, header, result)) return true;
        if (control->programmatic) return false;
        if (header.code == NM_CLICK)
            return deliver_result(native.record, {EV_CONTROL, id, NOTIFY_LV_CLICK}, result);
        if (header.code == NM_DBLCLK)
            return deliver_result(native.record, {EV_CONTROL, id, NOTIFY_LV_DOUBLE_CLICK}, result);
    }
    return false;
}

bool on_scroll(NativeWindow& native, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    Control* control = control_of_hwnd(reinterpret_cast<HWND>(lparam));
    if (control == nullptr || control->kind != KIND_SCROLL_BAR || control->programmatic)
        return false;
    const int code = LOWORD(wparam);
    // The thumb's place while it is dragged, and where it was let go.
    int thumb = control->thumb_pos;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
        thumb = control->thumb_pos = HIWORD(wparam);
    Event e{message == WM_VSCROLL ? EV_VSCROLL : EV_HSCROLL, control->id, 0, code, thumb};
    return deliver_result(native.record, e, result);
}

bool on_mouse(NativeWindow& native, UINT message, LPARAM lparam, LRESULT& result) {
    Event e{static_cast<int>(message)};
    e.mouse_x = native.unscaled(static_cast<short>(LOWORD(lparam)));
    e.mouse_y = native.unscaled(static_cast<short>(HIWORD(lparam)));
    e.second_param = (e.mouse_x & 0xFFFF) | (static_cast<long>(e.mouse_y & 0xFFFF) << 16);
    return deliver_result(native.record, e, result);
}

bool on_close(NativeWindow& native) {
    // The window stays open unless the handler closes it; a modal dialog ends with 2 as well.
    Window& record = native.record;
    const std::uint64_t serial = native.serial;
    const bool modal = native.modal;
    deliver_event(record, EV_CLOSE, 0, 0);
    if (modal && still_open(&record, serial)) close_dialog(record, 2);
    return true;
}

bool on_size(NativeWindow& native, LPARAM lparam) {
    native.relayout_bars();
    // A dialog given its layout's size while it is built is not resized by anyone: the program
    // hears of it no more than of the size the dialog manager made it in.
    if (native.building) return false;
    const long width = native.unscaled(LOWORD(lparam));
    const long height = native.unscaled(HIWORD(lparam));
    deliver_event(native.record, EV_SIZE, 0, 0, 0, (width & 0xFFFF) | (height << 16));
    return false;
}

// An ordinary top-level window keeps the control that had the keyboard while another window was
// active, and starts at its first control, as a dialog does.
bool on_activate(NativeWindow& native, WPARAM wparam) {
    if (native.record.is_dialog || (GetWindowLongW(native.hwnd, GWL_STYLE) & WS_CHILD))
        return false;
    HWND focus = GetFocus();
    if (LOWORD(wparam) == WA_INACTIVE) {
        if (focus != nullptr && IsChild(native.hwnd, focus)) native.remembered_focus = focus;
        return false;
    }
    if (focus != nullptr && IsChild(native.hwnd, focus)) return true;
    if (native.remembered_focus != nullptr && IsChild(native.hwnd, native.remembered_focus) &&
        IsWindowEnabled(native.remembered_focus)) {
        SetFocus(native.remembered_focus);
    } else {
        focus_first_control(native.hwnd);
    }
    if (GetFocus() == nullptr) SetFocus(native.hwnd);
    return true;
}

// A dialog's push button that has the keyboard takes Enter, as the desktop's own buttons do.
int button_for_enter(NativeWindow& native) {
    HWND focus = GetFocus();
    const Control* focused =
        focus != nullptr && IsChild(native.hwnd, focus) ? control_of_hwnd(focus) : nullptr;
    if (native.record.is_dialog && focused != nullptr &&
        (focused->kind == KIND_BUTTON || focused->kind == KIND_PLAIN_BUTTON))
        return focused->id;
    return native.default_button;
}

bool on_timer(NativeWindow& native, WPARAM wparam) {
    const int id = static_cast<int>(wparam);
    if (!native.timer_periods.count(id) || layer_hooks().manual_timers) return true;
    deliver_event(native.record, EV_TIMER, id, 0, id);
    return true;
}

}  // namespace

bool handle_message(NativeWindow& native, UINT message, WPARAM wparam, LPARAM lparam,
                    LRESULT& result) {
    switch (message) {
        case WM_CLOSE:
            return on_close(native);
        case WM_COMMAND:
            return on_command(native, wparam, lparam, result);
        case WM_NOTIFY:
            return on_notify(native, *reinterpret_cast<const NMHDR*>(lparam), result);
        case WM_HSCROLL:
        case WM_VSCROLL:
            return on_scroll(native, message, wparam, lparam, result);
        case WM_SIZE:
            return on_size(native, lparam);
        case WM_TIMER:
            return on_timer(native, wparam);
        case WM_ACTIVATE:
            return on_activate(native, wparam);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSCROLLBAR:
            return answer_control_colours(native, reinterpret_cast<HDC>(wparam),
                                          reinterpret_cast<HWND>(lparam), result);
        case WM_CTLCOLORDLG:
            return answer_dialog_colour(native, reinterpret_cast<HDC>(wparam), result);
        case WM_DRAWITEM:
            return draw_item(native, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        case WM_MEASUREITEM:
            return measure_item(native, *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
        case WM_ERASEBKGND:
            return erase_background(native, reinterpret_cast<HDC>(wparam), result);
        case WM_PAINT:
            return paint_window(native);
        case WM_DPICHANGED:
            return rescale_window(native, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        case DM_GETDEFID:
            // Enter presses the button that has the keyboard, or else the default button, and
            // without one nothing at all.
            result = MAKELONG(button_for_enter(native), DC_HASDEFID);
            return true;
        default:
            if (message >= kFirstMouseMessage && message <= kLastMouseMessage)
                return on_mouse(native, message, lparam, result);
            return run_dialog_shown_hook(native, message);
    }
}

LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* native = static_cast<NativeWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
        native->hwnd = hwnd;
        remember_native(hwnd, native);
    }
    NativeWindow* native = native_of_hwnd(hwnd);
    LRESULT result = 0;
    if (native != nullptr && handle_message(*native, message, wparam, lparam, result))
        return result;
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

INT_PTR CALLBACK dialog_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto* native = reinterpret_cast<NativeWindow*>(lparam);
        native->hwnd = hwnd;
        remember_native(hwnd, native);
        adopt_dialog_controls(*native);
        return FALSE;  // the layer sets the focus itself
    }
    NativeWindow* native = native_of_hwnd(hwnd);
    LRESULT result = 0;
    if (native == nullptr || !handle_message(*native, message, wparam, lparam, result))
        return FALSE;
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORDLG:
            return static_cast<INT_PTR>(result);
        default:
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
    }
}

}  // namespace common
