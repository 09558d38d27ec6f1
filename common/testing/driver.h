// The test driver: a test acts as the office user through the real widgets, fires timers now
// instead of waiting, sets the clock, answers message boxes, dialogs and file requesters in
// advance, and reads back what was shown, started and played.
//
// Create one `Driver` per test (a fixture member); it takes over the layer's hooks and gives
// them back when it goes out of scope.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/files/clock.h"
#include "common/testing/failing_disk.h"
#include "common/window/window.h"

namespace common::testing {

// Keys a test presses, by their Win32 virtual-key codes.
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_PRIOR = 0x21;  // Page Up
inline constexpr int VK_NEXT = 0x22;   // Page Down
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;

struct ShownMessage {
    std::string text;
    std::string caption;
    long flags = 0;
    bool had_owner = false;
};

struct ShownRequester {
    std::string title;
    int open = 0;
    std::string filter;
    std::string default_extension;
    std::string initial_folder;
};

struct StartedProgram {
    std::string file;
    std::string parameters;
};

struct SoundCall {
    std::string path;
    bool play = false;  // false: stopped
};

struct ShownNotification {
    std::string title;
    std::string text;
    std::vector<std::string> answers;   // the labels the user may choose, in order
    bool stays_until_answered = false;  // urgent, never taken away by the desktop
    bool withdrawn = false;             // the program took it away again
};

// The driver fails the disk as a FailingDisk does (fail_file_step, stop_failing_files).
class Driver : public FailingDisk {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // ---- acting as a person does: mouse presses and releases, key presses ----
    // Each acts only on a control that is shown and enabled, as a person can only reach those.
    void click(Window& window, int id);                          // push button, check box, radio
    void check(Window& window, int id, bool checked);            // clicks only when it must change
    void type(Window& window, int id, const std::string& text);  // clicks in, types over it
    void select_row(Window& window, int id, int row);            // list box, combo box, list view
    void double_click_row(Window& window, int id, int row);      // list box or list view
    void drag_rows(Window& window, int id, int from_row, int to_row);   // pressed, moved, let go
    void press_key(Window& window, int id, int virtual_key);            // the control has the focus
    void choose_tool(Window& window, int tool_bar_id, int command_id);  // tool-bar button
    // Typing and pasting what the desktop's keyboard and clipboard hold, given as UTF-8 (so a
    // test can offer letters the office's files cannot hold). type_keys types over the field
    // as type does; paste puts the text on the clipboard and pastes it at the field's end.
    void type_keys(Window& window, int id, const std::string& utf8);
    void paste(Window& window, int id, const std::string& utf8);
    // Keys ("Tab", "Space", "Return", "Ctrl+S", "Shift+Tab", "F1") pressed on whatever holds
    // the keyboard focus of the window's top-level window, which is made the active one first,
    // as it is for a person at the keyboard.
    void press_keys(Window& window, const std::string& keys);
    // Where the keyboard focus of the window's top-level window is: the id of the control of
    // `window` that holds it (a tool bar's id for one of its buttons), 0 when it is elsewhere.
    int focused_control(Window& window);
    // The command of the tool-bar button that holds the focus, 0 when none does.
    int focused_tool(Window& window, int tool_bar_id);
    void scroll(Window& window, int id, int scroll_code, int thumb_position = 0);
    // The mouse wheel turned over a list, `notches` steps down (negative: up).
    void wheel(Window& window, int id, int notches);
    void close_box(Window& window);  // the user asks to close

    // ---- input handed to the desktop, as a person's mouse and keyboard give it ----
    // The presses and keys go to the window system for the control's top-level window, which
    // passes them on only where a person could act: a window held back by a modal dialog or
    // message box takes none of them. (The calls above act on the control itself.)
    void desktop_click(Window& window, int id);
    void desktop_type(Window& window, int id, const std::string& text);  // click in, type over
    // Keys ("Ctrl+P", "Return", "3") to whatever holds the focus of the window's top-level window.
    void desktop_keys(Window& window, const std::string& keys);
    void fire_timer(Window& window, int timer_id);  // EV_TIMER now
    void process_events();                          // runs pending events once

    // ---- what a list shows ----
    // The first and last rows a list box shows on screen, wholly or in part ({-1, -1} for none).
    std::pair<int, int> visible_rows(Window& window, int id);

    // ---- the clock ----
    // The wall clock of the time zone in force (see set_time_zone).
    void set_clock(int year, int month, int day, int hour, int minute, int second = 0);
    void set_clock_instant(Instant instant);
    // The clock is read in this time zone ("Europe/London", "Asia/Tokyo") until the driver goes.
    void set_time_zone(const std::string& zone);

    // ---- answers given in advance (first in, first used) ----
    void answer_message_box(int button_code);
    // The next message box is shown for real. Once it is up, `meanwhile` runs (the user doing
    // something else while the question waits: a notification's answer, the panel menu), then
    // the keys are pressed on the box ("Escape", "Return", "Shift+Tab, Return"). It is recorded
    // as any box is.
    void answer_message_box_by_keys(const std::string& keys, std::function<void()> meanwhile = {});
    void answer_file_requester(const std::string& path);  // UTF-8; "" = cancelled
    // The action runs on the next modal dialog once it is up (e.g. click its Yes button).
    void answer_dialog(std::function<void(Window&)> action);

    // ---- what was shown, started, played ----
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<ShownRequester>& requesters() const { return requesters_; }
    const std::vector<StartedProgram>& started_programs() const { return started_; }
    const std::vector<SoundCall>& sounds() const { return sounds_; }
    // Whether the machine can play a sound (it can unless told): without, every sound is still
    // recorded but none is heard.
    void set_sound_device(bool present) { sound_device_ = present; }
    // Modal dialogs that came up with no answer waiting (each was ended with result 2).
    const std::vector<std::string>& unanswered_dialogs() const { return unanswered_; }
    void clear_records();

    // ---- the desktop's panel and notifications ----
    // The driver stands in for a panel (icons are made with their tooltips and menus but shown
    // on no screen) unless told the desktop has none; notifications are recorded, not shown.
    void set_panel_present(bool present);
    bool has_panel_icon(Window& window);
    std::string panel_tooltip(Window& window);            // "" without an icon
    std::vector<std::string> panel_menu(Window& window);  // the labels, top to bottom
    bool panel_item_enabled(Window& window, const std::string& label);
    void click_panel_icon(Window& window);  // a left click on the icon
    void choose_panel_item(Window& window, const std::string& label);
    const std::vector<ShownNotification>& notifications() const { return notifications_; }
    // Chooses an answer of a notification shown so far (by its place in notifications()).
    void answer_notification(std::size_t index, const std::string& answer);
    // How often a window asked for the user's attention while not in front.
    int attention_asked(Window& window) const;
    // The desktop's own panel and notifications from here on, for pictures of them.
    void give_desktop_back();

#if defined(_WIN32)
    // ---- the Windows desktop itself ----
    // From here on the desktop answers: its own notification area and balloons, and programs
    // really started, as they are outside the tests.
    void use_the_desktop();
    // Title and text of each balloon the notification area took for the window's icon.
    std::vector<std::pair<std::string, std::string>> panel_balloons(Window& window);
    // The session ends as at log-off: the window's top-level window is asked from another
    // thread, as the system asks it, and then told whether the session really ends. Returns
    // whether the window let it end.
    bool end_session(Window& window, bool really_ends);
#endif

private:
    // The backend's: shows the box for real, and once it is up lets the user act elsewhere and
    // then presses the keys on it. A box the keys leave open is ended unanswered, so a test
    // never hangs.
    static int answer_box_for_real(Window* owner, const std::string& text,
                                   const std::string& caption, long flags, const std::string& keys,
                                   const std::function<void()>& meanwhile);
    void take_hooks();       // the layer's hooks answered by this driver
    void give_hooks_back();  // the real thing happens again
    void stand_in_for_desktop();
    std::vector<ShownNotification> notifications_;
    std::vector<std::pair<unsigned, std::vector<int>>> notification_answers_;  // number, commands
    std::vector<const Window*> attention_;
    bool zone_set_ = false;
    std::deque<int> message_answers_;
    std::deque<std::pair<std::string, std::function<void()>>> keyed_box_answers_;
    std::deque<std::string> requester_answers_;
    std::deque<std::function<void(Window&)>> dialog_answers_;
    std::vector<ShownMessage> messages_;
    std::vector<ShownRequester> requesters_;
    std::vector<StartedProgram> started_;
    std::vector<SoundCall> sounds_;
    bool sound_device_ = true;
    std::vector<std::string> unanswered_;
};

}  // namespace common::testing
