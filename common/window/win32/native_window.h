// The platform side of a Window on Windows: its HWND, its controls, back buffer, drawing state,
// timers and keys. Private to the layer (and the test driver, which acts on the real controls).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/window/hooks.h"
#include "common/window/window.h"
#include "layer.h"
#include "list_rows.h"
#include "table_texts.h"
#include "tool_bar_plan.h"
#include "window_core.h"
#include "windows_api.h"

namespace common {

// The tool-bar side of a control made by create_tool_bar.
struct ToolBarState {
    ToolBarPlan plan;
    HBITMAP strip = nullptr;  // the image strip as loaded, 32 bits a pixel
    HIMAGELIST pictures = nullptr;
    std::wstring tooltip_shown;  // what the tooltip window points at
    // The button that had the keyboard when the keyboard went to another window (another
    // program, a message box), for when it comes back; -1 when none did.
    int button_left = -1;
    ~ToolBarState();
};

// A font as the program asked for it, so that it can be made again at another resolution.
struct FontAsked {
    std::string face;  // empty: the window's own font
    int points = 0;
    int weight = 0;
    long flags = 0;
};

// One control of a window, addressed by its id.
struct Control : ControlCore {
    HWND hwnd = nullptr;
    Rect place;                         // where the program put it, in its window's 96-dpi units
    std::unique_ptr<ListRows> rows;     // list box or combo box
    std::unique_ptr<TableTexts> table;  // list view
    HBRUSH background_brush = nullptr;
    HFONT font = nullptr;  // set by set_font; null: the window's own
    FontAsked font_asked;
    int widest_row = 0;  // list box: the widest row's width in pixels, for its scroll bar
    std::unique_ptr<ToolBarState> tool_bar;
    bool report_enter = false;    // Enter in a one-line edit is reported
    bool report_delete = false;   // Delete on a list box is reported
    bool report_leaving = false;  // the keyboard leaving an edit or drop-down is reported
    // List box: whether the last choice came from the keys, and the row last reported chosen.
    bool chosen_by_key = false;
    int selection_reported = -1;
    bool painted_by_layer = false;  // a check box in the program's colours
    ~Control();
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
};

class NativeWindow : public WindowCore {
public:
    NativeWindow(Window& record, Window* parent);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    HWND hwnd = nullptr;
    std::map<int, Control> controls;
    bool closing = false;  // being destroyed: its messages reach no handler

    // Drawing state. The back buffer is made on the first drawing and grows to hold what is
    // drawn (up to the screen's size).
    bool has_back_buffer = false;
    HDC buffer_dc = nullptr;
    HBITMAP buffer_bitmap = nullptr;
    HGDIOBJ buffer_old_bitmap = nullptr;
    int buffer_width = 0, buffer_height = 0;
    HBRUSH background_brush = nullptr;  // the background the program set, if any
    HFONT text_font = nullptr;          // print_text's font, owned; null: the dialog font
    FontAsked text_font_asked;
    HFONT control_font = nullptr;  // every control's default font at this window's dpi, owned
    HICON icon = nullptr;          // the caption's icon, owned
    HACCEL accelerators = nullptr;

    // A modal dialog, and the owner it holds back while it runs.
    bool modal = false;
    HWND held_back = nullptr;
    int default_button = 0;  // the button Enter presses, 0 for none
    // The control with the keyboard while another window was active.
    HWND remembered_focus = nullptr;

    unsigned dpi = 96;
    int scaled(int units) const { return MulDiv(units, static_cast<int>(dpi), 96); }
    int unscaled(int pixels) const { return MulDiv(pixels, 96, static_cast<int>(dpi)); }
    COLORREF background_colour() const;
    void relayout_bars();  // status bars along the bottom, a top tool bar across the top
    void restack();        // controls stacked as the desktop stacks them (stacking_order.h)
};

// ---- shared helpers inside the layer --------------------------------------------------------
inline COLORREF to_colorref(long colour) {
    return static_cast<COLORREF>(colour & 0xFFFFFF);  // the same layout as rgb()
}
NativeWindow* native_of(Window& window);        // null when not open
Control* find_control(Window& window, int id);  // null when missing
HWND control_hwnd(Window& window, int id);      // null when missing
NativeWindow* native_of_hwnd(HWND hwnd);        // the layer's window behind a handle, or null
Control* control_of_hwnd(HWND hwnd);            // the control behind a handle, or null
// Takes a control the dialog manager made from the template into the layer's care.
void adopt_control(Window& window, const ControlDeclaration& declaration, HWND hwnd);
void place_control(NativeWindow& native, Control& control, int x, int y, int width, int height);
// Delivers EV_CONTROL for a user's action on the control (nothing while the program acts).
void report_control(Window& window, int id, int notify_code);
// Answers a window message the layer handles for every window and dialog; false lets the
// system's own processing run.
bool handle_message(NativeWindow& native, UINT message, WPARAM wparam, LPARAM lparam,
                    LRESULT& result);
// The window class name of every window the layer opens.
extern const wchar_t* const WINDOW_CLASS;
void remember_native(HWND hwnd, NativeWindow* native);
// Lets go of the records of windows closed since the run loop last turned.
void forget_retired_windows();

// ---- between the backend's files --------------------------------------------------------
LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK dialog_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// dialogs.cpp: the controls the dialog manager made from the template, taken into the layer's
// care once the dialog exists.
void adopt_dialog_controls(NativeWindow& native);
// controls.cpp: the window class and styles a control of a kind is made with.
struct ControlClass {
    const wchar_t* name = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
};
ControlClass control_class(const ControlDeclaration& declaration);
// The fonts of a window's controls made again for the window's resolution.
void rescale_control_font(NativeWindow& native, Control& control);
// The font a window's controls start in; owned by the window.
HFONT window_control_font(NativeWindow& native);
// Loads what a kind of control needs before the first of it is made (the rich-edit library).
void prepare_control_classes(const std::vector<ControlDeclaration>& declarations);
// What a control of its kind needs once it exists: its rows, its typing rules, its columns.
void set_up_control(NativeWindow& native, Control& control);
// lists.cpp: a list box's rows as high as its font.
void fit_rows_to_font(Control& control);
// A drop-down about to open: its list sized to the rows that fit the work area.
void fit_drop_down(NativeWindow& native, Control& control);
// typed_text.cpp: a field takes only what the files keep, and reports Enter and Delete when
// the program asked for them.
void watch_keys(Control& control);
// list_view.cpp: a list view's model and its first, unheaded column.
void set_up_list_view(Control& control);
// The window a control belongs to.
Window* window_of_control(HWND control);
// dialogs.cpp: runs the test driver's answer once a modal dialog's loop is up.
bool run_dialog_shown_hook(NativeWindow& native, UINT message);
// colours.cpp: the colours a control paints in, and a window's background.
bool answer_control_colours(NativeWindow& native, HDC dc, HWND control, LRESULT& result);
bool answer_dialog_colour(NativeWindow& native, HDC dc, LRESULT& result);
bool erase_background(NativeWindow& native, HDC dc, LRESULT& result);
COLORREF control_face(const Control& control, HWND painting);
COLORREF control_ink(const Control& control, HWND painting);
COLORREF halfway(COLORREF a, COLORREF b);
// A check box or radio button given colours is drawn by the layer from then on.
void paint_in_program_colours(Control& control);
// owner_drawn.cpp: push buttons the layer draws, and the rows of list boxes.
bool draw_item(NativeWindow& native, const DRAWITEMSTRUCT& item);
bool measure_item(NativeWindow& native, MEASUREITEMSTRUCT& item);
// drawing.cpp: a window paints what its back buffer holds.
bool paint_window(NativeWindow& native);
// windows.cpp: the window moved to a screen of another resolution.
bool rescale_window(NativeWindow& native, unsigned dpi, const RECT& suggested);
// tool_bar.cpp: a tool bar's tooltips.
bool answer_tooltip(NativeWindow& native, const NMHDR& header);
// A tool bar along the top spans its window, as high as its buttons.
void fit_tool_bar(NativeWindow& native, Control& control);
// A tool bar's buttons are drawn by the layer.
bool answer_tool_bar_drawing(Control& control, const NMHDR& header, LRESULT& result);
// list_view.cpp: a list view with owner data asks for the texts it shows.
bool answer_list_view(Control& control, const NMHDR& header, LRESULT& result);
// run_loop.cpp: hands out what is pending, as wait_events does; a modal dialog's loop turns it
// until the dialog ends.
bool pump_messages(bool wait);  // false once the program is asked to quit
// One message as the run loop hands it out: bound keys, the dialogs' keyboard, then the window.
void dispatch_message(MSG& msg);

}  // namespace common
