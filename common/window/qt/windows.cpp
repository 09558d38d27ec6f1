// Opening, closing, placing and colouring windows.
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "encoding.h"
#include "images.h"
#include "keyboard.h"
#include "native_window.h"

namespace common {
namespace {

// Used only for windows without a parent: WF_TOOL_WINDOW picks a tool window, otherwise an
// ordinary one.
Qt::WindowFlags top_level_flags(long flags) {
    Qt::WindowFlags qt = flags & WF_TOOL_WINDOW ? Qt::Tool : Qt::Window;
    if (flags & WF_NO_CAPTION) {
        qt |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off the platform's default decorations, so only the hints
        // given here appear: title, system menu and close button, with minimise and maximise only
        // when their flags ask.
        qt |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
              Qt::WindowCloseButtonHint;
        if (flags & WF_MINIMIZE_BOX) qt |= Qt::WindowMinimizeButtonHint;
        if (flags & WF_MAXIMIZE_BOX) qt |= Qt::WindowMaximizeButtonHint;
    }
    if (flags & WF_TOPMOST) qt |= Qt::WindowStaysOnTopHint;
    return qt;
}

// The available area of the screen the widget is on, else of the primary screen; 800 by 600 at the
// origin is used only when no screen is known.
QRect work_area(const QWidget* near) {
    QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Pulls a rectangle back inside the work area; the left and top edges win.
QPoint inside(QRect box, const QRect& area) {
    // right() is inclusive, hence the +1: in an area 0..1919 a box 400 wide at left 1700 moves to
    // 1520; a box wider than the area ends at area.left().
    int x = std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width()));
    int y = std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height()));
    return {std::max(x, area.left()), std::max(y, area.top())};
}

void fix_size_unless_sizable(NativeWindow& native, int width, int height) {
    // Only a top-level window without WF_SIZABLE is locked to its size; child windows and sizable
    // ones are merely resized and can still change later.
    if (native.parent_window == nullptr && !(native.flags & WF_SIZABLE)) {
        native.widget->setFixedSize(width, height);
    } else {
        native.widget->resize(width, height);
    }
}

}  // namespace

// Builds the NativeWindow and its host widget, hands them to the Window, places and shows it; the
// result is always 1.
int make_window(Window& window, int x, int y, int width, int height, long flags, Window* parent,
                const std::string& title) {
    auto* native = new NativeWindow(window, parent);
    native->flags = flags;
    QWidget* parent_widget = parent ? parent->native->widget : nullptr;
    auto* host = new HostWidget(native, parent_widget);
    native->widget = host;
    // A child is a widget inside its parent's widget, so window flags and the keyboard setup apply
    // only to top-level windows.
    if (parent == nullptr) {
        host->setWindowFlags(top_level_flags(flags));
        start_keyboard_off_tool_bars(host);
    }
    host->setWindowTitle(to_qt(title));
    host->setAutoFillBackground(false);
    host->move(x, y);
    fix_size_unless_sizable(*native, width, height);
    // The host's starting font becomes the window's text font.
    native->text_font = host->font();
    native->has_back_buffer = !(flags & WF_NO_BACK_BUFFER);
    window.native = native;
    attach_to_parent(window, parent);
    apply_key_bindings(window);
    // A child window opened later must not cover its parent's status bar.
    if (parent != nullptr) parent->native->restack();
    // Maximised and minimised start states apply only to top-level windows; a child is always
    // shown plainly.
    if (parent == nullptr && (flags & WF_MAXIMIZED)) {
        host->showMaximized();
    } else if (parent == nullptr && (flags & WF_MINIMIZED)) {
        host->showMinimized();
    } else {
        host->show();
    }
    return 1;
}

// A child is centred in its parent's widget; a top-level window over its owner's frame when the
// owner is shown and not minimised, else over the work area, then pulled back inside the work
// area.
void centre_window(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    QWidget* widget = native->widget;
    if (!widget->isWindow()) {
        QWidget* parent = widget->parentWidget();
        // Integer halves: a 101-wide child in a 300-wide parent goes to x 99.
        widget->move((parent->width() - widget->width()) / 2,
                     (parent->height() - widget->height()) / 2);
        return;
    }
    QRect frame = widget->frameGeometry();
    QRect area = work_area(widget);
    QRect over = area;
    if (native->parent_window != nullptr && native->parent_window->native != nullptr) {
        QWidget* owner = native->parent_window->native->widget->window();
        // A hidden or minimised owner gives no useful place, so the work area stays the target.
        if (owner->isVisible() && !owner->isMinimized()) over = owner->frameGeometry();
    }
    frame.moveCenter(over.center());
    widget->move(inside(frame, area));
}

void set_window_title(Window& window, const std::string& title) {
    if (NativeWindow* native = native_of(window)) native->widget->setWindowTitle(to_qt(title));
}

std::string get_window_title(Window& window) {
    NativeWindow* native = native_of(window);
    return native ? from_qt(native->widget->windowTitle()) : std::string();
}

// Nothing happens when the window is closed or no picture has that image number.
void set_window_icon(Window& window, int image) {
    NativeWindow* native = native_of(window);
    const Picture* picture = find_picture(image);
    if (native == nullptr || picture == nullptr) return;
    native->widget->setWindowIcon(QIcon(QPixmap::fromImage(qt_image(*picture))));
}

void set_window_color(Window& window, long colour) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    native->background = colour;
    QPalette palette = native->widget->palette();
    palette.setColor(QPalette::Window, to_colour(colour));
    native->widget->setPalette(palette);
    if (native->has_back_buffer) {
        // A window not drawn on yet has no buffer: it paints in its background colour.
        if (!native->back_buffer.isNull()) native->back_buffer.fill(to_colour(colour));
        // printed is cleared whenever the window keeps a back buffer, whether or not the buffer
        // exists yet.
        native->printed.clear();
    }
    // Schedules a repaint so the new colour shows.
    native->widget->update();
}

// control_id 0 means the window itself; nothing found gives an empty Rect.
Rect get_rect(Window& window, int control_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    QWidget* widget = control_id == 0 ? native->widget : control_widget(window, control_id);
    if (widget == nullptr) return {};
    if (widget->isWindow()) {
        QRect frame = widget->frameGeometry();
        return {frame.x(), frame.y(), frame.width(), frame.height()};
    }
    // Child widgets report their own area moved to screen coordinates; top-level windows above
    // report their frame, so every result is in screen pixels.
    QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), widget->width(), widget->height()};
}

// A nonzero id goes to place_control; an unknown id does nothing.
void set_rect(Window& window, int x, int y, int width, int height, int control_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    if (control_id != 0) {
        if (Control* control = find_control(window, control_id)) {
            place_control(*control, x, y, width, height);
        }
        return;
    }
    QWidget* widget = native->widget;
    // Restored first, so the new position and size apply to the normal window rather than being
    // lost to the maximised or minimised state.
    if (widget->isWindow() && (widget->isMaximized() || widget->isMinimized())) {
        widget->showNormal();
    }
    widget->move(x, y);
    fix_size_unless_sizable(*native, width, height);
}

// A control counts as visible when it would show once its window does (isVisibleTo), whether or
// not the window itself is shown.
bool is_visible(Window& window, int control_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return false;
    if (control_id == 0) return native->widget->isVisible();
    QWidget* widget = control_widget(window, control_id);
    return widget != nullptr && widget->isVisibleTo(native->widget);
}

}  // namespace common
