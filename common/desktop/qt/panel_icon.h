// The Qt side of a window's panel icon and of the desktop's notifications, private to the layer
// and the test driver (which reads the tooltip, uses the menu and answers notifications as a
// person would).
#pragma once

#include <QString>
#include <QSystemTrayIcon>

#include "common/window/window.h"
#include "desktop_side.h"

class QWidget;

namespace common {

// The window's panel icon, null when it has none.
QSystemTrayIcon* panel_icon_of(Window& window);
// A notification shown by a panel icon, where the desktop has one that can show messages.
void show_in_panel(const QString& title, const QString& text);

}  // namespace common
