// What every backend keeps about an open window and its controls beside its own toolkit side:
// which opening of the window it is, its family of windows, the drawing state the programs set,
// the timers they asked for and the controls' colours and scroll positions. The backends'
// NativeWindow and Control are built on these, and the neutral part works on them alone.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/window/window.h"
#include "list_rows.h"
#include "table_texts.h"

namespace common {

struct ControlCore {
    int id = 0;
    int kind = 0;
    int sequence = 0;  // order of creation in its window: the first made is stacked on top
    long style = 0;
    // Set while the layer itself changes a control, so only what the user does reports events.
    bool programmatic = false;
    // Scroll bar: the position the program set (Win32 moves the thumb only on request) and the
    // position while the user drags it.
    int scroll_pos = 0;
    int thumb_pos = 0;
    long text_colour = -1;  // -1: the system's default
    long background_colour = -1;
};

struct WindowCore {
    WindowCore(Window& record, Window* parent);

    Window& record;
    Window* parent_window;  // the parent window or the dialog's owner, null for none
    std::uint64_t serial;
    std::vector<Window*> children;  // child windows and owned dialogs, closed with this one
    int controls_made = 0;
    bool building = false;  // a dialog's controls are being made: stack them once at the end

    // The drawing state the programs set.
    long flags = 0;
    int pen_x = 0, pen_y = 0;
    long text_colour = 0;
    long text_background = 0xFFFFFF;
    long background = -1;  // -1: the system window colour
    std::vector<PrintedText> printed;

    // Timers: one per id; the period is kept even when tests fire them by hand.
    std::map<int, int> timer_periods;
    int* modal_result = nullptr;  // a modal dialog: where its result goes
};

// Marks a control as being changed by the program for as long as it lives.
class Quiet {
public:
    explicit Quiet(ControlCore& control) : control_(control), was_(control.programmatic) {
        control_.programmatic = true;
    }
    ~Quiet() { control_.programmatic = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    ControlCore& control_;
    bool was_;
};

// ---- each backend ----
WindowCore* core_of(Window& window);                // null when not open
ControlCore* control_core(Window& window, int id);  // null when missing
// The rows of a list box or drop-down, null for any other control.
const ListRows* list_rows_of(Window& window, int id);
// Makes the window for open_window once its record is ready; 1 on success, 0 on failure.
int make_window(Window& window, int x, int y, int width, int height, long flags, Window* parent,
                const std::string& title);
// Runs a dialog modally from its template until it ends, its result in `result`.
void run_modal_dialog(Window& dialog, Window* owner, int& result);
// Shows a dialog modelessly from its template.
void show_modeless_dialog(Window& dialog, Window* owner);
// A timer of the toolkit's, ticking every period until halted.
void run_timer(Window& window, int milliseconds, int timer_id);
void halt_timer(Window& window, int timer_id);
// The control paints in the colours its core holds.
void show_control_colours(Window& window, int id);
// Makes a control in an open window (a dialog's come from its template).
void create_control(Window& window, const ControlDeclaration& declaration);
// Lets go of the toolkit's side of a window whose family the neutral part has closed.
void release_native(Window& window);

// ---- the neutral part ----
// Registers a window with the window it lives in or is owned by.
void attach_to_parent(Window& window, Window* parent);
// Closes the window's children and owned dialogs, leaves its parent's family and marks the
// record closed; the backend then lets go of its toolkit side.
void destroy_native(Window& window);
// A text as print_text draws it: a trailing line end is dropped.
std::string printed_form(std::string text);

}  // namespace common
