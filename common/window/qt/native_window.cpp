// The widget side of a window: painting the back buffer, and the close box, resizing and the
// mouse turned into the events the handler reads.
#include "native_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "fonts.h"

namespace common {
namespace {

constexpr long kVerticalToolBar = 0x80;  // CCS_VERT: placed by the program, not by its parent

// Win32 mouse message numbers the handlers see.
constexpr int WM_MOUSEMOVE = 512;
constexpr int WM_LBUTTONDOWN = 513;
constexpr int WM_LBUTTONUP = 514;
constexpr int WM_LBUTTONDBLCLK = 515;
constexpr int WM_RBUTTONDOWN = 516;
constexpr int WM_RBUTTONUP = 517;

// Packs the position into second_param the way Win32 packs a mouse lParam: x in the low 16 bits, y
// in the high 16. For x=10, y=3 this gives 0x0003000A; a negative x such as -1 becomes 0xFFFF in
// the low half. A null native, as a host has after release_native, delivers nothing.
void deliver_mouse(NativeWindow* native, int message, QMouseEvent* event) {
    if (native == nullptr) return;
    Event e;
    e.event_class = message;
    e.mouse_x = static_cast<int>(event->position().x());
    e.mouse_y = static_cast<int>(event->position().y());
    e.second_param = (e.mouse_x & 0xFFFF) | (static_cast<long>(e.mouse_y & 0xFFFF) << 16);
    deliver(native->record, e);
}

// Any button other than the right one, the middle included, gets the left-button number.
int button_message(QMouseEvent* event, int left, int right) {
    return event->button() == Qt::RightButton ? right : left;
}

}  // namespace

// Reads a Win32 COLORREF, laid out 0x00BBGGRR with red in the low byte: 0x0000FF gives pure red,
// 0xFF0000 pure blue.
QColor to_colour(long colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

NativeWindow::NativeWindow(Window& record_, Window* parent_) : WindowCore(record_, parent_) {
    use_dialog_font_everywhere();
}

NativeWindow::~NativeWindow() {
    delete guard;
}

QColor NativeWindow::background_colour() const {
    // A negative background means none was set, so the palette decides.
    if (background >= 0) return to_colour(background);
    // Windows start in the system window colour, dialogs in the button face.
    QPalette::ColorRole role = record.is_dialog ? QPalette::Window : QPalette::Base;
    return widget ? widget->palette().color(role) : QColor(Qt::white);
}

// The buffer only ever grows. It must cover both the widget and the drawn rectangle, but no more
// than the screen's whole virtual area (never less than the widget). Example: a 400x300 widget
// with a drawing reaching x=499 needs 500x300; an existing 450x350 buffer is replaced by one of
// 500x350, filled with the background, with the old picture copied in at the top left.
QImage& NativeWindow::canvas(const QRect& drawn) {
    QSize needed = widget->size().expandedTo(QSize(drawn.right() + 1, drawn.bottom() + 1));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        needed = needed.boundedTo(screen->virtualGeometry().size().expandedTo(widget->size()));
    }
    if (!back_buffer.isNull() && back_buffer.width() >= needed.width() &&
        back_buffer.height() >= needed.height()) {
        return back_buffer;
    }
    QImage grown(needed.expandedTo(back_buffer.size()), QImage::Format_RGB32);
    grown.fill(background_colour());
    if (!back_buffer.isNull()) QPainter(&grown).drawImage(0, 0, back_buffer);
    back_buffer = std::move(grown);
    return back_buffer;
}

void NativeWindow::paint(QWidget& on) {
    QPainter painter(&on);
    // What the buffer does not cover has never been drawn on: it shows the background.
    if (back_buffer.width() < on.width() || back_buffer.height() < on.height()) {
        painter.fillRect(on.rect(), background_colour());
    }
    if (has_back_buffer && !back_buffer.isNull()) painter.drawImage(0, 0, back_buffer);
    // Only bordered child windows get the black frame; top-level windows and dialogs have the
    // desktop's frame.
    if ((flags & WF_BORDER) && parent_window != nullptr && !record.is_dialog) {
        painter.setPen(QColor(Qt::black));
        painter.drawRect(0, 0, on.width() - 1, on.height() - 1);
    }
}

// Runs on every resize so the bars follow the window's new size.
void NativeWindow::relayout_bars() {
    if (widget == nullptr) return;
    for (auto& [id, control] : controls) {
        if (control.widget.isNull()) continue;
        if (control.kind == KIND_TOOL_BAR && !(control.style & kVerticalToolBar)) {
            // A tool bar along the top keeps the window's width.
            control.widget->resize(widget->width(), control.widget->height());
            continue;
        }
        if (control.kind != KIND_STATUS_BAR) continue;
        // A status bar is at least 20 pixels high, spans the full width along the bottom edge and
        // is raised above sibling widgets it would overlap.
        int height = std::max(control.widget->sizeHint().height(), 20);
        control.widget->setGeometry(0, widget->height() - height, widget->width(), height);
        control.widget->raise();
    }
}

template <typename Base>
Host<Base>::Host(NativeWindow* native_, QWidget* parent) : Base(parent), native(native_) {
    this->setMouseTracking(true);
}

template <typename Base>
void Host<Base>::paintEvent(QPaintEvent*) {
    if (native != nullptr) native->paint(*this);
}

template <typename Base>
void Host<Base>::closeEvent(QCloseEvent* event) {
    // The window stays open unless the handler closes it; a modal dialog ends with 2 as well.
    event->ignore();
    if (native == nullptr) return;
    Window& record = native->record;
    // The serial and modal state are read before the handler runs, because the handler may close
    // the window and release its native side. still_open then tells whether the same window is
    // still there.
    std::uint64_t serial = native->serial;
    bool modal = native->modal_loop != nullptr || native->modal_result != nullptr;
    deliver_event(record, EV_CLOSE, 0, 0);
    if (modal && still_open(&record, serial)) close_dialog(record, 2);
}

template <typename Base>
void Host<Base>::resizeEvent(QResizeEvent* event) {
    Base::resizeEvent(event);
    if (native == nullptr) return;
    native->relayout_bars();
    // The new size is packed like a Win32 WM_SIZE lParam: width in the low 16 bits, height in the
    // high 16.
    long size = (this->width() & 0xFFFF) | (static_cast<long>(this->height() & 0xFFFF) << 16);
    deliver_event(native->record, EV_SIZE, 0, 0, 0, size);
}

template <typename Base>
void Host<Base>::mousePressEvent(QMouseEvent* event) {
    Base::mousePressEvent(event);
    deliver_mouse(native, button_message(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN), event);
}

template <typename Base>
void Host<Base>::mouseReleaseEvent(QMouseEvent* event) {
    Base::mouseReleaseEvent(event);
    deliver_mouse(native, button_message(event, WM_LBUTTONUP, WM_RBUTTONUP), event);
}

template <typename Base>
void Host<Base>::mouseDoubleClickEvent(QMouseEvent* event) {
    Base::mouseDoubleClickEvent(event);
    deliver_mouse(native, WM_LBUTTONDBLCLK, event);
}

template <typename Base>
void Host<Base>::mouseMoveEvent(QMouseEvent* event) {
    Base::mouseMoveEvent(event);
    deliver_mouse(native, WM_MOUSEMOVE, event);
}

// A modeless dialog has no modal_loop and keeps Escape from closing it.
void HostDialog::reject() {
    // Escape answers a modal dialog as its close box does; a modeless one (the to-do
    // program's main dialog) is not closed by a stray key.
    if (native == nullptr || native->modal_loop == nullptr) return;
    // A synthetic close event sends Escape down the same path as the close box, so the handler
    // sees EV_CLOSE first.
    QCloseEvent close;
    closeEvent(&close);
}

// Explicit instantiations, since the template's members are defined only in this file.
template class Host<QWidget>;
template class Host<QDialog>;

NativeWindow* native_of(Window& window) {
    return window.native;
}

Control* find_control(Window& window, int id) {
    if (window.native == nullptr) return nullptr;
    auto found = window.native->controls.find(id);
    // A control whose widget Qt has already destroyed counts as absent, so callers never touch a
    // dead widget.
    if (found == window.native->controls.end() || found->second.widget.isNull()) return nullptr;
    return &found->second;
}

QWidget* control_widget(Window& window, int id) {
    Control* control = find_control(window, id);
    return control ? control->widget.data() : nullptr;
}

WindowCore* core_of(Window& window) {
    return window.native;
}

ControlCore* control_core(Window& window, int id) {
    return find_control(window, id);
}

// An application-modal widget holds back every window. Any other modal widget holds back only a
// window whose top-level widget is among the modal widget's parents.
bool held_back_by_modal(Window& window) {
    if (window.native == nullptr) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return false;
    if (modal->windowModality() == Qt::ApplicationModal) return true;
    for (QWidget* owner = modal->parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
        if (owner->window() == window.native->widget->window()) return true;
    }
    return false;
}

void release_native(Window& window) {
    NativeWindow* native = window.native;
    // window.native is cleared first, so find_control and native_of see the window as gone even
    // while its widgets still exist.
    window.native = nullptr;
    // Clearing each host's pointer makes any event still queued for the widget do nothing.
    if (auto* host = dynamic_cast<HostWidget*>(native->widget)) host->native = nullptr;
    if (auto* host = dynamic_cast<HostDialog*>(native->widget)) host->native = nullptr;
    if (native->widget != nullptr) {
        // A handler may be running inside a signal of one of these widgets: delete them later.
        native->widget->hide();
        native->widget->deleteLater();
    }
    for (auto& [id, timer] : native->timers) {
        if (timer) timer->stop();
    }
    native->timers.clear();
    // Deleting the guard disconnects every lambda that used it as its context. Nulling it keeps
    // the destructor's own delete harmless.
    delete native->guard;
    native->guard = nullptr;
    native->deleteLater();
}

}  // namespace common
