// The test driver at the panel on Windows: the icon's tooltip and menu read from what the shell
// would show, a click and a menu choice sent as the shell and the menu send them.
#include "common/testing/driver.h"
#include "common/testing/screen_check.h"
#include "input.h"
#include "panel_icon.h"
#include "wide_text.h"

namespace common::testing {
namespace {

// A menu line's text as a person reads it: "&&" shows as one '&'.
std::string shown_label(HMENU menu, int position) {
    const int length = GetMenuStringW(menu, UINT(position), nullptr, 0, MF_BYPOSITION);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetMenuStringW(menu, UINT(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(std::size_t(length));
    std::wstring read;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        read += text[i];
    }
    return from_wide(read);
}

bool is_line(HMENU menu, int position) {
    return (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_SEPARATOR) == 0;
}

// The position of the line with the label, -1 when there is none.
int position_of(HMENU menu, const std::string& label) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (is_line(menu, position) && shown_label(menu, position) == label) return position;
    }
    return -1;
}

HMENU menu_of(Window& window) {
    PanelIcon* icon = panel_icon_of(window);
    return icon == nullptr ? nullptr : icon->menu;
}

// The picture is taken from a timer of the menu's own loop, once the menu is drawn.
Shot menu_picture;

void CALLBACK take_menu_picture(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    menu_picture = screen_area(whole_screen());
    EndMenu();
}

}  // namespace

Shot screen_with_panel_menu(Window& window, int x, int y) {
    PanelIcon* icon = panel_icon_of(window);
    if (icon == nullptr || !icon->on_screen) return {};
    menu_picture = {};
    SetCursorPos(x, y);
    SetTimer(nullptr, 0, 500, take_menu_picture);
    SendMessageW(panel_messages_window(), WM_PANEL_ICON, icon->id, WM_RBUTTONUP);
    return std::move(menu_picture);
}

bool Driver::has_panel_icon(Window& window) {
    return panel_icon_of(window) != nullptr;
}

std::string Driver::panel_tooltip(Window& window) {
    PanelIcon* icon = panel_icon_of(window);
    return icon == nullptr ? std::string() : from_wide(icon->tooltip);
}

std::vector<std::string> Driver::panel_menu(Window& window) {
    std::vector<std::string> labels;
    HMENU menu = menu_of(window);
    const int count = menu == nullptr ? 0 : GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (is_line(menu, position)) labels.push_back(shown_label(menu, position));
    }
    return labels;
}

bool Driver::panel_item_enabled(Window& window, const std::string& label) {
    HMENU menu = menu_of(window);
    const int position = menu == nullptr ? -1 : position_of(menu, label);
    return position >= 0 && (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_GRAYED) == 0;
}

void Driver::click_panel_icon(Window& window) {
    if (PanelIcon* icon = panel_icon_of(window)) {
        SendMessageW(panel_messages_window(), WM_PANEL_ICON, icon->id, WM_LBUTTONUP);
        settle();
    }
}

// A greyed line cannot be chosen; one that can reaches the menu's owner as the menu sends it.
void Driver::choose_panel_item(Window& window, const std::string& label) {
    if (!panel_item_enabled(window, label)) return;
    HMENU menu = menu_of(window);
    const UINT item = GetMenuItemID(menu, position_of(menu, label));
    SendMessageW(panel_messages_window(), WM_COMMAND, MAKEWPARAM(item, 0), 0);
    settle();
}

}  // namespace common::testing
