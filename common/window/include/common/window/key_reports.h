// Keys a program may ask to hear of on a control, beyond what the dialog's own keyboard handling
// does with them, and the keyboard leaving a field.
#pragma once

namespace common {

class Window;

// Notify codes under EV_CONTROL.
inline constexpr int NOTIFY_ENTER_KEY = 0x0D00;   // Enter pressed in a single-line edit
inline constexpr int NOTIFY_DELETE_KEY = 0x2E00;  // Delete pressed on a list box
inline constexpr int NOTIFY_COMBO_LEFT = 4;       // the keyboard left a drop-down (CBN_KILLFOCUS)
inline constexpr int NOTIFY_EDIT_LEFT = 0x200;    // the keyboard left an edit (EN_KILLFOCUS)

// From now on, Enter in this single-line edit reaches the handler as EV_CONTROL with the edit's
// id and NOTIFY_ENTER_KEY (instead of pressing the dialog's default button).
void report_enter_key(Window& window, int edit_id);
// From now on, the Delete key pressed on this list box reaches the handler as EV_CONTROL with
// the list's id and NOTIFY_DELETE_KEY.
void report_delete_key(Window& window, int list_id);
// From now on, the keyboard leaving this edit or drop-down for another control or window reaches
// the handler as EV_CONTROL with its id and NOTIFY_EDIT_LEFT or NOTIFY_COMBO_LEFT. Opening the
// drop-down's own list is not leaving it.
void report_leaving(Window& window, int id);

}  // namespace common
