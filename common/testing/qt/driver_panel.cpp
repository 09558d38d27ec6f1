// The test driver at the panel on Linux: the icon's tooltip and menu read from the tray icon Qt
// holds, its click and menu lines triggered as Qt's own signals would.
#include <QAction>
#include <QMenu>

#include "common/desktop/panel.h"
#include "driver.h"
#include "encoding.h"
#include "panel_icon.h"

namespace common::testing {

// Every panel query finds the window's tray icon through panel_icon_of; without one, the answer is
// false, an empty text or an empty list.
bool Driver::has_panel_icon(Window& window) {
    return panel_icon_of(window) != nullptr;
}

std::string Driver::panel_tooltip(Window& window) {
    QSystemTrayIcon* icon = panel_icon_of(window);
    return icon == nullptr ? std::string() : from_qt(icon->toolTip());
}

// Labels in the order of the icon's context menu; no icon or no menu gives an empty list.
std::vector<std::string> Driver::panel_menu(Window& window) {
    std::vector<std::string> labels;
    QSystemTrayIcon* icon = panel_icon_of(window);
    if (icon == nullptr || icon->contextMenu() == nullptr) return labels;
    for (QAction* action : icon->contextMenu()->actions())
        labels.push_back(from_qt(action->text()));
    return labels;
}

// The first action whose text matches decides; an unknown label reads as disabled.
bool Driver::panel_item_enabled(Window& window, const std::string& label) {
    QSystemTrayIcon* icon = panel_icon_of(window);
    if (icon == nullptr || icon->contextMenu() == nullptr) return false;
    for (QAction* action : icon->contextMenu()->actions()) {
        if (from_qt(action->text()) == label) return action->isEnabled();
    }
    return false;
}

void Driver::click_panel_icon(Window& window) {
    if (QSystemTrayIcon* icon = panel_icon_of(window)) {
        // activated with Trigger is the signal Qt sends for a plain click on the icon, so the
        // program's handler runs as for a real click.
        emit icon->activated(QSystemTrayIcon::Trigger);
    }
}

void Driver::choose_panel_item(Window& window, const std::string& label) {
    QSystemTrayIcon* icon = panel_icon_of(window);
    if (icon == nullptr || icon->contextMenu() == nullptr) return;
    for (QAction* action : icon->contextMenu()->actions()) {
        // A disabled line is passed over, as a person could not choose it; with repeated labels,
        // the first enabled match is triggered.
        if (from_qt(action->text()) == label && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
}

}  // namespace common::testing
