// The Windows side of a window's panel icon (the notification area's icon, its menu and its
// balloons), private to the layer and the test driver, which reads the menu and the tooltip and
// clicks and chooses as a person would, through the same messages the shell sends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/desktop/panel.h"
#include "desktop_side.h"
#include "windows_api.h"

// After the API headers: it needs their types.
#include <shellapi.h>

namespace common {

// The message the shell sends the panel's hidden window for a click on an icon: the icon's id
// in wparam, the mouse message (WM_LBUTTONUP, WM_RBUTTONUP, NIN_BALLOONUSERCLICK) in lparam.
inline constexpr UINT WM_PANEL_ICON = WM_APP + 0x4B5;

// One line of an icon's menu: one of the window's own commands, or an answer of a notification
// shown for the window, which stays in the menu until it is given.
struct PanelLine {
    UINT item = 0;  // the menu item's id, unique among every icon's lines
    int command_id = 0;
    unsigned notification = 0;  // nonzero: the answer of this notification
    std::wstring label;
    bool enabled = true;
    bool taken_while_asking = false;  // given even while a modal box holds the window back
};

struct PanelIcon {
    Window* window = nullptr;
    std::uint64_t serial = 0;
    HWND owner = nullptr;  // the window the icon stands for
    UINT id = 0;           // the icon's number with the shell
    HICON image = nullptr;
    bool own_image = false;  // made for the icon, destroyed with it
    std::wstring tooltip;
    std::vector<PanelLine> lines;
    HMENU menu = nullptr;    // made again from the lines whenever they change
    bool on_screen = false;  // the shell shows it (never on the test driver's stand-in panel)
    // Title and text of each balloon the shell took for the icon, for the test driver to read.
    std::vector<std::pair<std::wstring, std::wstring>> balloons_taken;
};

// The window's panel icon, null when it has none.
PanelIcon* panel_icon_of(Window& window);
// The icon of the window, or else the first icon shown; null when there is none.
PanelIcon* icon_for_notification(Window* window);
// The icon's balloon: the notification area's own notification.
void show_balloon(PanelIcon& icon, const std::string& title, const std::string& text);
// The hidden window that hears the shell's clicks and the menu's choices for every icon.
HWND panel_messages_window();

// notifications.cpp: a notification's answers become lines of its window's icon menu.
void add_answer_lines(PanelIcon& icon, unsigned notification, const std::string& text,
                      const std::vector<PanelMenuItem>& answers);
// The lines of a notification that was answered go; its other answers with them.
void remove_answer_lines(PanelIcon& icon, unsigned notification);
// Every icon's lines of a notification go (it was withdrawn).
void remove_answer_lines_everywhere(unsigned notification);
// The menu made again from the icon's lines.
void rebuild_menu(PanelIcon& icon);
// A new id for a menu line.
UINT next_menu_item();

}  // namespace common
