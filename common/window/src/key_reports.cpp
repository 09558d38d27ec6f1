// Enter in an edit, Delete on a list box and the keyboard leaving a field, reported to the
// program when it asked for them.
#include "common/window/key_reports.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "native_window.h"

namespace common {
namespace {

// Reports something that happened on a widget as its control's notify code, while the window
// it was made for is still open.
class ControlReport : public QObject {
public:
    ControlReport(Window& window, int id, QWidget* widget, int notify_code)
        : QObject(widget),
          window_(&window),
          serial_(window.native->serial),
          id_(id),
          notify_code_(notify_code) {
        widget->installEventFilter(this);
    }

protected:
    void report() {
        if (still_open(window_, serial_)) report_control(*window_, id_, notify_code_);
    }

private:
    Window* window_;
    std::uint64_t serial_;
    int id_;
    int notify_code_;
};

// Hears a key on a widget.
class KeyReport : public ControlReport {
public:
    KeyReport(Window& window, int id, QWidget* widget, int key, int notify_code)
        : ControlReport(window, id, widget, notify_code), key_(key) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad is Enter too; with Shift, Ctrl or Alt it is another key.
        const bool same_key =
            key->key() == key_ || (key_ == Qt::Key_Return && key->key() == Qt::Key_Enter);
        if (!same_key || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // Taken here: the dialog must not also press its default button with it.
        report();
        return true;
    }

private:
    int key_;
};

// Hears the keyboard leave a field: a focus-out that is not its own drop-down list opening.
class LeaveReport : public ControlReport {
public:
    using ControlReport::ControlReport;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusOut) return false;
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        // Reported once the focus has moved, as the system reports it after the change.
        QMetaObject::invokeMethod(
            this, [this] { report(); }, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

void report_leaving(Window& window, int id) {
    Control* control = find_control(window, id);
    if (control == nullptr) return;
    if (control->kind == KIND_COMBO_BOX)
        new LeaveReport(window, id, control->widget, NOTIFY_COMBO_LEFT);
    else if (control->kind == KIND_EDIT)
        new LeaveReport(window, id, control->widget, NOTIFY_EDIT_LEFT);
}

void report_enter_key(Window& window, int edit_id) {
    Control* control = find_control(window, edit_id);
    auto* edit = control ? qobject_cast<QLineEdit*>(control->widget.data()) : nullptr;
    if (edit != nullptr) new KeyReport(window, edit_id, edit, Qt::Key_Return, NOTIFY_ENTER_KEY);
}

void report_delete_key(Window& window, int list_id) {
    Control* control = find_control(window, list_id);
    auto* list = control && control->kind == KIND_LIST_BOX
                     ? qobject_cast<QListView*>(control->widget.data())
                     : nullptr;
    if (list != nullptr) new KeyReport(window, list_id, list, Qt::Key_Delete, NOTIFY_DELETE_KEY);
}

}  // namespace common
