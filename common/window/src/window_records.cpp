// What opening and closing windows, declaring dialogs and adding controls mean whatever draws
// them: the family of windows, the dialog templates, and the drawing state and timers the
// programs set, which a backend reads when it draws and ticks.
#include <algorithm>

#include "common/window/hooks.h"
#include "layer.h"
#include "window_core.h"

namespace common {
namespace {

constexpr long kDialogBaseStyle = 0x900000C0;  // popup, visible, dialog font, modal frame
// Serials start at 1, so 0 can mean "not open" in window_serial and still_open. Each WindowCore
// takes the next one, so a record opened again gets a larger serial than before.
std::uint64_t next_serial = 1;

}  // namespace

WindowCore::WindowCore(Window& record_, Window* parent_)
    : record(record_), parent_window(parent_), serial(next_serial++) {}

std::uint64_t window_serial(Window& window) {
    WindowCore* core = core_of(window);
    return core ? core->serial : 0;
}

// Holds only when the record is open now and is the same opening the serial was taken from. A
// record closed and opened again fails, and so does a serial of 0 taken while it was closed.
bool still_open(Window* window, std::uint64_t serial) {
    return window != nullptr && window_serial(*window) == serial && serial != 0;
}

// A parent that is not open is passed over, so the window then joins no family and is not closed
// with any.
void attach_to_parent(Window& window, Window* parent) {
    if (parent != nullptr && core_of(*parent) != nullptr)
        core_of(*parent)->children.push_back(&window);
}

void destroy_native(Window& window) {
    WindowCore* core = core_of(window);
    if (core == nullptr) return;
    // Child windows and owned dialogs go first: they live inside this one or over it.
    std::vector<Window*> children = core->children;
    // The loop runs over a copy because each child's close erases that child from core->children
    // while the loop is running.
    for (Window* child : children) {
        WindowCore* child_core = core_of(*child);
        // The loop closes only children whose core still names this window. A child already closed
        // has no core and is skipped.
        if (child_core != nullptr && child_core->parent_window == &window) {
            if (child->is_dialog) {
                close_dialog(*child, 0);
            } else {
                close_window(*child);
            }
        }
    }
    // The window leaves its parent's list so that closing the parent later never reaches a closed
    // record.
    if (core->parent_window != nullptr && core_of(*core->parent_window) != nullptr) {
        auto& siblings = core_of(*core->parent_window)->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &window), siblings.end());
    }
    // This comes last: each child's close above erases itself from this window's core, which must
    // still exist then.
    release_native(window);
}

// An open record returns 1 and keeps its old handler. A closed parent gives 0. A record once
// declared as a dialog becomes a plain window here.
int open_window(Window& window, int x, int y, int width, int height, long flags, Window* parent,
                const std::string& title, Handler handler) {
    ensure_layer();
    if (window.is_open()) return 1;
    if (parent != nullptr && !parent->is_open()) return 0;
    window.handler = std::move(handler);
    window.is_dialog = false;
    return make_window(window, x, y, width, height, flags, parent, title);
}

// A record that is not a dialog, or one already showing, gives 0. The owner falls back to the
// template's parent and is dropped when that is closed.
int show_dialog_modal(Window& dialog, Window* owner) {
    if (!dialog.is_dialog || dialog.is_open()) return 0;
    if (owner == nullptr) owner = dialog.dialog_template.parent;
    if (owner != nullptr && !owner->is_open()) owner = nullptr;
    dialog.modeless = false;
    // The result stays 2 unless the backend writes one.
    int result = 2;  // what the close box gives, and a dialog that could not be made
    run_modal_dialog(dialog, owner, result);
    return result;
}

void show_dialog(Window& dialog, Window* owner) {
    if (!dialog.is_dialog || dialog.is_open()) return;
    if (owner == nullptr) owner = dialog.dialog_template.parent;
    if (owner != nullptr && !owner->is_open()) owner = nullptr;
    dialog.modeless = true;
    show_modeless_dialog(dialog, owner);
}

// A dialog always ends through close_dialog with result 0.
void close_window(Window& window) {
    if (!window.is_open()) return;
    if (window.is_dialog) {
        close_dialog(window, 0);
        return;
    }
    destroy_native(window);
}

// The control list is cleared, so controls must be added after declaring, and declaring again
// drops them. The base style bits are always ORed into the given style.
void declare_dialog(Window& dialog, int x, int y, int width, int height, long style, Window* parent,
                    const std::string& title, Handler handler) {
    dialog.is_dialog = true;
    dialog.handler = std::move(handler);
    DialogTemplate& plan = dialog.dialog_template;
    plan.title = title;
    plan.style = style | kDialogBaseStyle;
    plan.x = x;
    plan.y = y;
    plan.width = width;
    plan.height = height;
    plan.parent = parent;
    plan.controls.clear();
}

void add_control(Window& window, int kind, const std::string& caption, int x, int y, int width,
                 int height, long style, int id) {
    ControlDeclaration declaration{kind, caption, x, y, width, height, style, id};
    if (window.is_dialog) {
        // A dialog is built from its template: the control comes with the next showing.
        window.dialog_template.controls.push_back(declaration);
        return;
    }
    create_control(window, declaration);
}

bool has_control(Window& window, int id) {
    return control_core(window, id) != nullptr;
}

// A missing control is ignored. A colour of -1 asks for the system default.
void set_control_color(Window& window, int id, long text_colour, long background_colour) {
    ControlCore* control = control_core(window, id);
    if (control == nullptr) return;
    control->text_colour = text_colour;
    control->background_colour = background_colour;
    show_control_colours(window, id);
}

void list_add(Window& window, int id, const std::string& text) {
    list_insert(window, id, -1, text);
}

void list_delete(Window& window, int id, int index) {
    list_delete_rows(window, id, index, 1);
}

std::string list_get(Window& window, int id, int index) {
    const ListRows* rows = list_rows_of(window, id);
    return rows ? rows->text(index) : std::string();
}

std::span<const std::string> list_rows(Window& window, int id) {
    const ListRows* rows = list_rows_of(window, id);
    return rows ? rows->texts() : std::span<const std::string>();
}

// The count is -1 when there is no list, which keeps it apart from an empty list (0).
int list_count(Window& window, int id) {
    const ListRows* rows = list_rows_of(window, id);
    return rows ? rows->count() : -1;
}

// Every trailing CR and LF is dropped, not just one: "ab\r\n\n" gives "ab".
std::string printed_form(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A window that is not open is ignored, here and in the two colour setters below.
void move_pen(Window& window, int x, int y) {
    if (WindowCore* core = core_of(window)) {
        core->pen_x = x;
        core->pen_y = y;
    }
}

void set_text_color(Window& window, long colour) {
    if (WindowCore* core = core_of(window)) core->text_colour = colour;
}

void set_text_background(Window& window, long colour) {
    if (WindowCore* core = core_of(window)) core->text_background = colour;
}

// The texts come back as a copy, which is empty for a window that is not open.
std::vector<PrintedText> printed_texts(Window& window) {
    WindowCore* core = core_of(window);
    return core ? core->printed : std::vector<PrintedText>();
}

void start_timer(Window& window, int milliseconds, int timer_id) {
    WindowCore* core = core_of(window);
    if (core == nullptr) return;
    // Starting an id that is already running replaces its period. Under manual_timers the period
    // is kept, but no toolkit timer runs.
    core->timer_periods[timer_id] = milliseconds;
    if (layer_hooks().manual_timers) return;  // a test fires it
    run_timer(window, milliseconds, timer_id);
}

void stop_timer(Window& window, int timer_id) {
    WindowCore* core = core_of(window);
    if (core == nullptr) return;
    core->timer_periods.erase(timer_id);
    // halt_timer is called even for an id that was never started.
    halt_timer(window, timer_id);
}

// The result is 0 both for an unknown timer and for a closed window.
int timer_period(Window& window, int timer_id) {
    WindowCore* core = core_of(window);
    if (core == nullptr) return 0;
    auto found = core->timer_periods.find(timer_id);
    return found == core->timer_periods.end() ? 0 : found->second;
}

}  // namespace common
