// The desktop's notifications on Windows: the panel icon's balloon. A balloon carries no
// buttons, so a notification's answers become lines of its window's icon menu, named with the
// notification's text; they stay there, answerable, until one of them has been given (a balloon
// that has gone by loses nothing) or the window closes.
#include <algorithm>

#include "common/desktop/panel_hooks.h"
#include "common/window/window.h"
#include "panel_icon.h"
#include "wide_text.h"

namespace common {
namespace {

// How much of a notification's text names its answers in the menu.
constexpr std::size_t TEXT_IN_MENU = 40;

// A menu line shows a text as it is: '&' would underline the next letter and a tab would push
// the rest to the right.
std::wstring menu_text(const std::wstring& text) {
    std::wstring shown;
    for (wchar_t c : text) {
        if (c == L'&')
            shown += L"&&";
        else if (c == L'\t' || c == L'\r' || c == L'\n')
            shown += L' ';
        else
            shown += c;
    }
    return shown;
}

std::wstring named_by(const std::string& text) {
    std::wstring name = to_wide(text);
    if (name.size() > TEXT_IN_MENU) name = name.substr(0, TEXT_IN_MENU - 3) + L"...";
    return name;
}

}  // namespace

void add_answer_lines(PanelIcon& icon, unsigned notification, const std::string& text,
                      const std::vector<PanelMenuItem>& answers) {
    const std::wstring name = named_by(text);
    for (const PanelMenuItem& answer : answers) {
        icon.lines.push_back({next_menu_item(), answer.command_id, notification,
                              menu_text(name + L": " + to_wide(answer.label)), true});
    }
    rebuild_menu(icon);
}

void remove_answer_lines(PanelIcon& icon, unsigned notification) {
    std::erase_if(icon.lines, [notification](const PanelLine& line) {
        return line.notification == notification;
    });
    rebuild_menu(icon);
}

void show_notification(const NotificationShown& notification) {
    const unsigned number = notification.number;
    Window* window = number != 0 ? window_of_notification(number) : nullptr;
    PanelIcon* icon = icon_for_notification(window);
    if (icon == nullptr) return;  // no panel: nothing is shown
    if (!notification.answers.empty() && icon->window == window)
        add_answer_lines(*icon, number, notification.text, notification.answers);
    show_balloon(*icon, notification.title, notification.text);
}

// A balloon goes by itself; what was withdrawn can no longer be answered from the menu.
void withdraw_shown_notification(unsigned number) {
    remove_answer_lines_everywhere(number);
}

}  // namespace common
