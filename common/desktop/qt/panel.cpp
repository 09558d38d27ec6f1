// Panel icons, and windows brought to the front or marked as wanting attention.
#include "common/desktop/panel.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>
#include <map>

#include "common/desktop/panel_hooks.h"
#include "encoding.h"
#include "images.h"
#include "native_window.h"
#include "panel_icon.h"

namespace common {

namespace {

// The icons shown, by window. Each icon is a child of its window's guard, so it goes the moment
// the window closes.
struct PanelIcon {
    // Tracks the icon through QPointer, so the pointer reads null once Qt deletes the icon, for
    // example with its window's guard.
    QPointer<QSystemTrayIcon> icon;
    // The window's serial when the icon was made; a record whose serial differs from the window's
    // current one belongs to an earlier opening of that window.
    std::uint64_t serial = 0;
};

// Keyed by the Window's address, so each window has at most one record; show_panel_icon replaces
// an existing one.
std::map<Window*, PanelIcon>& panel_icons() {
    static std::map<Window*, PanelIcon> icons;
    return icons;
}

// Picks the icon in order: the picture registered under `image`, then the window's own icon, then
// the style's information sign.
QIcon icon_for(Window& window, int image) {
    if (const Picture* picture = find_picture(image))
        return QIcon(QPixmap::fromImage(qt_image(*picture)));
    QIcon own = window.native->widget->windowIcon();
    if (!own.isNull()) return own;
    // The panel shows nothing for an empty icon: the desktop's information sign stands in.
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

// A minimised widget is restored with showNormal first; show, raise and activateWindow then make
// it visible, on top and active.
void bring_forward(QWidget* widget) {
    if (widget->isMinimized()) widget->showNormal();
    widget->show();
    widget->raise();
    widget->activateWindow();
}

// Each action keeps its command id in its data, which enable_panel_item matches against. The
// handler captures the window's serial, so a click after the window was closed, or closed and
// opened again, is dropped. Lines not marked taken_while_asking are dropped while a modal box
// holds the window back.
QMenu* build_menu(Window& window, QObject* guard, const std::vector<PanelMenuItem>& items) {
    auto* menu = new QMenu();
    const std::uint64_t serial = window.native->serial;
    for (const PanelMenuItem& item : items) {
        QAction* action = menu->addAction(to_qt(item.label));
        const int command = item.command_id;
        const bool any_time = item.taken_while_asking;
        action->setData(command);
        QObject::connect(action, &QAction::triggered, guard,
                         [w = &window, serial, command, any_time] {
                             if (!still_open(w, serial)) return;
                             if (!any_time && held_back_by_modal(*w)) return;
                             deliver_event(*w, EV_CONTROL, command, NOTIFY_CLICKED);
                         });
    }
    return menu;
}

// The connection lives on the window's guard, so it goes with the window, and the serial check
// drops clicks meant for an earlier opening.
void connect_click(Window& window, QSystemTrayIcon* icon) {
    const std::uint64_t serial = window.native->serial;
    QObject::connect(icon, &QSystemTrayIcon::activated, window.native->guard,
                     [w = &window, serial](QSystemTrayIcon::ActivationReason reason) {
                         // Only a plain click (Trigger) counts; context-menu requests and other
                         // activations are ignored.
                         if (reason != QSystemTrayIcon::Trigger || !still_open(w, serial)) return;
                         // A box waiting for an answer comes forward rather than the window
                         // it holds back, which must not be put away under it.
                         if (held_back_by_modal(*w)) {
                             bring_forward(QApplication::activeModalWidget());
                             return;
                         }
                         deliver_event(*w, EV_PANEL_CLICK, 0, 0);
                     });
}

}  // namespace

// The message goes to the first visible icon in the map's order and stays for 10 s; with no
// visible icon, nothing is shown.
void show_in_panel(const QString& title, const QString& text) {
    if (!QSystemTrayIcon::supportsMessages()) return;
    for (auto& [window, shown] : panel_icons()) {
        if (shown.icon != nullptr && shown.icon->isVisible()) {
            shown.icon->showMessage(title, text, QSystemTrayIcon::Information, 10000);
            return;
        }
    }
}

// Returns null when the window has no native side or the record is left from an earlier opening
// (serial mismatch).
QSystemTrayIcon* panel_icon_of(Window& window) {
    auto found = panel_icons().find(&window);
    if (found == panel_icons().end() || window.native == nullptr ||
        window.native->serial != found->second.serial) {
        return nullptr;
    }
    return found->second.icon;
}

bool desktop_has_panel() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool show_panel_icon(Window& window, int image, const std::string& tooltip,
                     const std::vector<PanelMenuItem>& menu) {
    NativeWindow* native = native_of(window);
    if (native == nullptr || !panel_available()) return false;
    // Removing first keeps one icon per window.
    remove_panel_icon(window);
    auto* icon = new QSystemTrayIcon(icon_for(window, image), native->guard);
    icon->setToolTip(to_qt(tooltip));
    QMenu* items = build_menu(window, native->guard, menu);
    icon->setContextMenu(items);
    // The menu has no parent, so it is deleted once its icon is destroyed.
    QObject::connect(icon, &QObject::destroyed, items, &QObject::deleteLater);
    connect_click(window, icon);
    panel_icons()[&window] = PanelIcon{icon, native->serial};
    // Its record goes with the icon, so closed windows leave nothing behind here.
    QObject::connect(icon, &QObject::destroyed, [w = &window, serial = native->serial] {
        auto found = panel_icons().find(w);
        if (found != panel_icons().end() && found->second.serial == serial) {
            panel_icons().erase(found);
        }
    });
    // A stand-in panel has no screen to show the icon on.
    if (!panel_hooks().panel_stand_in) icon->show();
    return true;
}

void set_panel_tooltip(Window& window, const std::string& tooltip) {
    QSystemTrayIcon* icon = panel_icon_of(window);
    if (icon == nullptr) return;
    const QString text = to_qt(tooltip);
    // The tooltip is set only when its text has changed.
    if (icon->toolTip() != text) icon->setToolTip(text);
}

void remove_panel_icon(Window& window) {
    auto found = panel_icons().find(&window);
    if (found == panel_icons().end()) return;
    QSystemTrayIcon* icon = found->second.icon;
    // The record is erased before the delete, so the destroyed handler finds nothing left to
    // erase.
    panel_icons().erase(found);
    // The QPointer is null when Qt already deleted the icon.
    if (icon == nullptr) return;
    icon->hide();
    delete icon;
}

bool is_in_front(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return false;
    QWidget* widget = native->widget;
    // All three must hold: a visible but inactive, or active but minimised, window is not in
    // front.
    return widget->isVisible() && !widget->isMinimized() && widget->isActiveWindow();
}

void bring_to_front(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    bring_forward(native->widget);
}

void hide_window(Window& window) {
    if (NativeWindow* native = native_of(window)) native->widget->hide();
}

void enable_panel_item(Window& window, int command_id, bool on) {
    QSystemTrayIcon* icon = panel_icon_of(window);
    if (icon == nullptr || icon->contextMenu() == nullptr) return;
    for (QAction* action : icon->contextMenu()->actions()) {
        // Every action carrying the id is changed, and only when its state differs.
        if (action->data().toInt() == command_id && action->isEnabled() != on)
            action->setEnabled(on);
    }
}

void flash_for_attention(Window& window) {
    // QApplication::alert flashes the window's task-bar entry; this function does not check
    // whether the window is already in front.
    if (NativeWindow* native = native_of(window)) QApplication::alert(native->widget);
}

}  // namespace common
