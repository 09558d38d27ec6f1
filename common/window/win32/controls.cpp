// Creating controls by kind, and their texts, checks, colours and fonts.

#include "field_limits.h"
#include "keyboard.h"
#include "native_window.h"
#include "platform.h"
#include "stacking_order.h"
#include "wide_text.h"

namespace common {
namespace {

// Turns a program's control declarations into Win32 child windows, then reads and writes their
// texts, checks, enabling, colours and fonts. create_control gets the class and styles from
// control_class, loads the rich-edit library when a declaration needs it, creates the window and
// hands it to adopt_control. adopt_control records the control in the native window's controls
// map, gives it the shared control font unless the window is a dialog, and runs set_up_control for
// rows and key watching. Text and check setters run under a Quiet guard on the control, and
// report_control drops notifications from a control whose programmatic flag is set.
constexpr long kButtonTypeMask = 0xF;
// The low two combo style bits pick simple (1), drop-down (2) or drop-down list (3); only the last
// has no edit part.
constexpr long kComboTypeMask = 0x3;

DWORD visible_child(long style) {
    // Every control is a child, shown unless the program asks for it hidden.
    // Siblings do not draw over each other: the stacking decides what is seen (stacking.cpp).
    DWORD made = static_cast<DWORD>(style) | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    // Hiding clears WS_VISIBLE and also the layer's own STYLE_HIDDEN bit, so that flag never
    // reaches CreateWindowExW as a Win32 style bit.
    if (style & STYLE_HIDDEN) made &= ~static_cast<DWORD>(WS_VISIBLE | STYLE_HIDDEN);
    return made;
}

// Clears the bits under mask and puts type there, leaving every other bit. For example, a declared
// style with BS_DEFPUSHBUTTON (1) in the type bits, made a check box, ends with BS_AUTOCHECKBOX
// (3) and no trace of the 1.
DWORD with_type(DWORD style, long mask, long type) {
    return (style & ~static_cast<DWORD>(mask)) | static_cast<DWORD>(type);
}

// What a person reaches with Tab: every field and button, as on the office's other desktop.
bool takes_focus(int kind) {
    // These four kinds get no WS_TABSTOP in control_class; every other kind does.
    return kind != KIND_STATIC && kind != KIND_GROUP_BOX && kind != KIND_STATUS_BAR &&
           kind != KIND_SCROLL_BAR;
}

ControlClass edit_class(DWORD style) {
    // Fields scroll rather than stop at their width: what they hold is limited by the files.
    style |= WS_BORDER | (style & ES_MULTILINE ? ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL);
    return {L"Edit", style, WS_EX_CLIENTEDGE};
}

ControlClass button_class(int kind, DWORD style) {
    switch (kind) {
        case KIND_CHECK_BOX:
            return {L"Button", with_type(style, kButtonTypeMask, BS_AUTOCHECKBOX)};
        case KIND_RADIO:
            return {L"Button", with_type(style, kButtonTypeMask, BS_AUTORADIOBUTTON)};
        case KIND_GROUP_BOX:
            return {L"Button", with_type(style, kButtonTypeMask, BS_GROUPBOX)};
        case KIND_PLAIN_BUTTON:
            return {L"Button", style};
        default:
            // Drawn by the layer so that its colours apply, unless asked to be the system's.
            if (style & BS_OWNERDRAW_OFF) return {L"Button", style & ~DWORD(BS_OWNERDRAW_OFF)};
            return {L"Button", with_type(style, kButtonTypeMask, BS_OWNERDRAW)};
    }
}

}  // namespace

ControlClass control_class(const ControlDeclaration& d) {
    DWORD style = visible_child(d.style);
    if (takes_focus(d.kind)) style |= WS_TABSTOP;
    switch (d.kind) {
        case KIND_BUTTON:
        case KIND_PLAIN_BUTTON:
        case KIND_CHECK_BOX:
        case KIND_RADIO:
        case KIND_GROUP_BOX:
            return button_class(d.kind, style);
        case KIND_EDIT:
            return edit_class(style);
        case KIND_LIST_BOX:
            // The rows are the layer's own (list_rows.h): the list box draws them from there.
            style &= ~DWORD(LBS_HASSTRINGS | LBS_SORT | LBS_OWNERDRAWVARIABLE);
            return {L"ListBox",
                    style | WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NODATA,
                    WS_EX_CLIENTEDGE};
        case KIND_COMBO_BOX:
            style |= WS_BORDER | CBS_NOINTEGRALHEIGHT | CBS_HASSTRINGS | WS_VSCROLL;
            // Automatic horizontal scrolling applies only to combo types that have an edit part.
            if ((d.style & kComboTypeMask) != CBS_DROPDOWNLIST) style |= CBS_AUTOHSCROLL;
            // Sorting is removed, so rows stay in the order they are added.
            return {L"ComboBox", style & ~DWORD(CBS_SORT), WS_EX_CLIENTEDGE};
        case KIND_STATIC:
            return {L"Static", style};
        case KIND_SCROLL_BAR:
            // Bit 0 of the declared style picks the bar's direction: 1 gives SBS_VERT, 0 gives
            // SBS_HORZ, and with_type rewrites only that bit.
            return {L"ScrollBar", with_type(style, 1, d.style & 1 ? SBS_VERT : SBS_HORZ)};
        case KIND_RICH_EDIT:
            // A declared border also gives the sunken client edge, here and for the tree view.
            return {MSFTEDIT_CLASS, style, d.style & WS_BORDER ? DWORD(WS_EX_CLIENTEDGE) : 0};
        case KIND_LIST_VIEW:
            // A virtual list view: it asks for the texts it shows (list_view.cpp).
            return {WC_LISTVIEWW, style | LVS_OWNERDATA | LVS_SHOWSELALWAYS};
        case KIND_STATUS_BAR:
            // The size grip is taken away whatever the program asked.
            return {STATUSCLASSNAMEW, style & ~DWORD(SBARS_SIZEGRIP)};
        case KIND_TREE_VIEW:
            return {WC_TREEVIEWW, style, d.style & WS_BORDER ? DWORD(WS_EX_CLIENTEDGE) : 0};
        default:
            // An unknown kind gets an empty class whose name is null; create_control stops there.
            return {};
    }
}

void prepare_control_classes(const std::vector<ControlDeclaration>& declarations) {
    // The flag lives across calls; a failed load leaves it false, so the next rich edit tries
    // again.
    static bool rich_edit_loaded = false;
    for (const ControlDeclaration& d : declarations) {
        if (d.kind == KIND_RICH_EDIT && !rich_edit_loaded) {
            // The rich-edit library is loaded once, on first use.
            rich_edit_loaded = LoadLibraryW(L"Msftedit.dll") != nullptr;
        }
    }
}

void place_control(NativeWindow& native, Control& control, int x, int y, int width, int height) {
    control.place = {x, y, width, height};
    // The place is recorded even for a status bar, which relayout_bars moves instead.
    if (control.kind == KIND_STATUS_BAR) return;  // laid out along the bottom of its window
    MoveWindow(control.hwnd, native.scaled(x), native.scaled(y), native.scaled(width),
               native.scaled(height), TRUE);
}

void report_control(Window& window, int id, int notify_code) {
    Control* control = find_control(window, id);
    // Also silent for an unknown id.
    if (control == nullptr || control->programmatic) return;
    deliver_event(window, EV_CONTROL, id, notify_code);
}

HFONT window_control_font(NativeWindow& native) {
    // Made on first need at the window's DPI and kept in the native window, so every control of
    // the window shares one handle.
    if (native.control_font == nullptr)
        native.control_font = make_font("MS Sans Serif", 8, FW_NORMAL, 0, native.dpi);
    return native.control_font;
}

void adopt_control(Window& window, const ControlDeclaration& d, HWND hwnd) {
    NativeWindow& native = *window.native;
    // operator[] makes the entry; from create_control the id is always new there.
    Control& control = native.controls[d.id];
    control.id = d.id;
    control.kind = d.kind;
    control.style = d.style;
    // The per-window counter gives each control its place in creation order.
    control.sequence = native.controls_made++;
    control.hwnd = hwnd;
    control.place = {d.x, d.y, d.width, d.height};
    // A dialog's controls keep the dialog's own font, which rescale_control_font also falls back
    // to.
    if (!window.is_dialog) SendMessageW(hwnd, WM_SETFONT, WPARAM(window_control_font(native)), 0);
    // Only a layer-drawn button becomes the window's default button; one drawn by the system keeps
    // its own default look.
    if (d.kind == KIND_BUTTON && (d.style & BS_DEFPUSHBUTTON) && !(d.style & BS_OWNERDRAW_OFF))
        native.default_button = d.id;
    set_up_control(native, control);
    if (d.kind == KIND_STATUS_BAR) native.relayout_bars();
    // While the window is still being built, restacking is left undone here.
    if (!native.building) native.restack();
}

void set_up_control(NativeWindow&, Control& control) {
    switch (control.kind) {
        case KIND_LIST_BOX:
            control.rows = std::make_unique<ListRows>();
            fit_rows_to_font(control);
            watch_keys(control);
            break;
        case KIND_COMBO_BOX:
            control.rows = std::make_unique<ListRows>();
            watch_keys(control);
            break;
        case KIND_EDIT:
        case KIND_RICH_EDIT:
            watch_keys(control);
            break;
        case KIND_LIST_VIEW:
            set_up_list_view(control);
            break;
        default:
            break;
    }
}

Window* window_of_control(HWND control) {
    // Walks up through every parent, so a child of a control, such as a combo's edit, still finds
    // its window.
    for (HWND up = GetParent(control); up != nullptr; up = GetParent(up)) {
        if (NativeWindow* native = native_of_hwnd(up)) return &native->record;
    }
    return nullptr;
}

void create_control(Window& window, const ControlDeclaration& d) {
    NativeWindow* native = native_of(window);
    // No native window, an id of zero or less, or an id already in use means no control; the first
    // control with an id stays.
    if (native == nullptr || d.id <= 0 || native->controls.count(d.id) != 0) return;
    const ControlClass made = control_class(d);
    if (made.name == nullptr) return;
    prepare_control_classes({d});
    HWND hwnd = CreateWindowExW(
        made.ex_style, made.name, to_wide(d.caption).c_str(), made.style, native->scaled(d.x),
        native->scaled(d.y), native->scaled(d.width), native->scaled(d.height), native->hwnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(d.id)), GetModuleHandleW(nullptr), nullptr);
    // If creation fails, nothing is recorded.
    if (hwnd != nullptr) adopt_control(window, d, hwnd);
}

void set_control_text(Window& window, int id, const std::string& text) {
    Control* control = find_control(window, id);
    if (control == nullptr) return;
    Quiet quiet(*control);
    const std::wstring wide = to_wide(text);
    switch (control->kind) {
        case KIND_LIST_BOX:
        case KIND_LIST_VIEW:
        case KIND_TREE_VIEW:
        case KIND_SCROLL_BAR:
            // These kinds have no single text to set; the call does nothing.
            return;
        case KIND_STATUS_BAR:
            SendMessageW(control->hwnd, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            return;
        case KIND_COMBO_BOX:
            if ((control->style & kComboTypeMask) == CBS_DROPDOWNLIST) {
                // Searches the whole list case-insensitively for an exact match; no match gives
                // CB_ERR (-1), and selecting -1 clears the selection, so unknown text leaves the
                // box empty.
                const LRESULT row = SendMessageW(control->hwnd, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                 reinterpret_cast<LPARAM>(wide.c_str()));
                SendMessageW(control->hwnd, CB_SETCURSEL, WPARAM(row), 0);
                return;
            }
            SetWindowTextW(control->hwnd, wide.c_str());
            return;
        case KIND_EDIT:
            SetWindowTextW(control->hwnd, wide.c_str());
            // The start of it in sight, however the field was scrolled before: selecting
            // moves the caret there, and only scrolling to the caret brings it into view.
            SendMessageW(control->hwnd, EM_SETSEL, 0, 0);
            SendMessageW(control->hwnd, EM_SCROLLCARET, 0, 0);
            return;
        default:
            SetWindowTextW(control->hwnd, wide.c_str());
            // The whole control is marked for repainting, background included, so the new caption
            // is drawn at once.
            InvalidateRect(control->hwnd, nullptr, TRUE);
    }
}

std::string get_control_text(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr) return {};
    switch (control->kind) {
        case KIND_LIST_BOX: {
            // A list box's text is its selected row from the layer's rows; with nothing selected
            // it is empty.
            const int row = list_get_selected(window, id);
            return row >= 0 ? control->rows->text(row) : std::string();
        }
        case KIND_LIST_VIEW:
        case KIND_TREE_VIEW:
        case KIND_SCROLL_BAR:
            return {};
        case KIND_STATUS_BAR: {
            // The low word holds the length; the high word holds the drawing type. One more place
            // is made for the terminator, then cut.
            const auto length = LOWORD(SendMessageW(control->hwnd, SB_GETTEXTLENGTHW, 0, 0));
            std::wstring text(length + 1u, L'\0');
            SendMessageW(control->hwnd, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
            text.resize(length);
            return from_wide(text);
        }
        default:
            return window_text(control->hwnd);
    }
}

void enable_control(Window& window, int id, bool on) {
    HWND hwnd = control_hwnd(window, id);
    if (hwnd == nullptr) return;
    // A disabled control's focus goes nowhere, never to the next field with its text selected:
    // the office's next key press would replace a carriage or a price.
    HWND focus = GetFocus();
    // Focus inside the control, such as a combo's edit, counts too, and is cleared before the
    // control is disabled.
    if (!on && focus != nullptr && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
    EnableWindow(hwnd, on ? TRUE : FALSE);
}

bool is_enabled(Window& window, int id) {
    HWND hwnd = control_hwnd(window, id);
    return hwnd != nullptr && IsWindowEnabled(hwnd);
}

void set_focus(Window& window, int id) {
    if (HWND hwnd = control_hwnd(window, id)) SetFocus(hwnd);
}

void set_check(Window& window, int id, int state) {
    Control* control = find_control(window, id);
    if (control == nullptr || (control->kind != KIND_CHECK_BOX && control->kind != KIND_RADIO))
        return;
    Quiet quiet(*control);
    // 2 means indeterminate: a check box is first made three-state, since a two-state box cannot
    // show that state. A radio button asked for 2 still gets BST_INDETERMINATE.
    if (state == 2 && control->kind == KIND_CHECK_BOX)
        SendMessageW(control->hwnd, BM_SETSTYLE, BS_AUTO3STATE, TRUE);
    SendMessageW(control->hwnd, BM_SETCHECK,
                 state == 2 ? BST_INDETERMINATE
                 : state    ? BST_CHECKED
                            : BST_UNCHECKED,
                 0);
}

int get_check(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr) return -1;
    switch (control->kind) {
        case KIND_CHECK_BOX:
        case KIND_RADIO: {
            const LRESULT state = SendMessageW(control->hwnd, BM_GETCHECK, 0, 0);
            // 1 checked, 2 indeterminate, 0 otherwise; push buttons always 0; other kinds and
            // unknown ids -1.
            return state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
        }
        case KIND_BUTTON:
        case KIND_PLAIN_BUTTON:
            return 0;
        default:
            return -1;
    }
}

void show_control_colours(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr) return;
    // The previous brush is deleted before a new one is made; a negative colour leaves no brush,
    // and answer_control_colours then uses the system's.
    if (control->background_brush != nullptr) DeleteObject(control->background_brush);
    control->background_brush = control->background_colour >= 0
                                    ? CreateSolidBrush(to_colorref(control->background_colour))
                                    : nullptr;
    // A themed button draws its caption in the theme's colour whatever it is told: a frame
    // given colours of its own is drawn without the theme, a check box by the layer.
    if (control->kind == KIND_GROUP_BOX) SetWindowTheme(control->hwnd, L"", L"");
    // The subclass is set only once per control: painted_by_layer stays true after the first call.
    if (!control->painted_by_layer) paint_in_program_colours(*control);
    control->painted_by_layer = true;
    InvalidateRect(control->hwnd, nullptr, TRUE);
}

void set_font(Window& window, const std::string& face, int points, int weight, long flags, int id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    FontAsked asked{face, points, weight, flags};
    // Id 0 means the window's text font, not a control's; the old one is deleted as it is
    // replaced.
    if (id == 0) {
        if (native->text_font != nullptr) DeleteObject(native->text_font);
        native->text_font = make_font(face, points, weight, flags, native->dpi);
        native->text_font_asked = asked;
        return;
    }
    Control* control = find_control(window, id);
    if (control == nullptr) return;
    control->font_asked = asked;
    rescale_control_font(*native, *control);
}

void rescale_control_font(NativeWindow& native, Control& control) {
    // An empty face means the control has no font of its own: it shows the shared control font, or
    // in a dialog, the dialog's font.
    HFONT font = control.font_asked.face.empty()
                     ? nullptr
                     : make_font(control.font_asked.face, control.font_asked.points,
                                 control.font_asked.weight, control.font_asked.flags, native.dpi);
    HFONT shown = font != nullptr ? font : window_control_font(native);
    if (native.record.is_dialog && font == nullptr)
        shown = reinterpret_cast<HFONT>(SendMessageW(native.hwnd, WM_GETFONT, 0, 0));
    SendMessageW(control.hwnd, WM_SETFONT, WPARAM(shown), TRUE);
    // Deleted only after the control has been given its replacement; control.font stays null for a
    // shared font, so a shared font is never deleted here.
    if (control.font != nullptr) DeleteObject(control.font);  // the old one, no longer drawn
    control.font = font;
}

}  // namespace common
