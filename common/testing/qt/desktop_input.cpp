// The driver's mouse and keyboard handed to the window system, so that what a modal dialog holds
// back is held back in a test as on the office's desktop.
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "driver.h"
#include "encoding.h"
#include "input_events.h"
#include "native_window.h"
#include "virtual_keys.h"

namespace common::testing {

namespace {

// A character's key, as the keyboard sends it with the character.
int key_of(QChar c) {
    if (c.isLetter() && c.unicode() < 128) return c.toUpper().unicode();
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return c.unicode();
    return Qt::Key_unknown;
}

}  // namespace

void Driver::desktop_click(Window& window, int id) {
    QWidget* widget = control_widget(window, id);
    if (!within_reach(widget)) return;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        widget = combo->lineEdit();
    desktop_mouse_click(widget, widget->rect().center());
}

void Driver::desktop_type(Window& window, int id, const std::string& text) {
    QWidget* widget = control_widget(window, id);
    if (!within_reach(widget)) return;
    desktop_click(window, id);
    QKeySequence select_all(QKeySequence::SelectAll);
    desktop_key_click(widget, select_all[0].key(), select_all[0].keyboardModifiers());
    for (QChar c : to_qt(text)) desktop_key_click(widget, key_of(c), Qt::NoModifier, QString(c));
}

void Driver::desktop_keys(Window& window, const std::string& keys) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    const std::optional<KeyPress> press = read_key_press(keys);
    if (!press) return;
    const QKeyCombination key = qt_key_of(*press);
    // A character key carries its character, as a keyboard's does.
    QString text;
    if (key.keyboardModifiers() == Qt::NoModifier && key.key() >= 0x20 && key.key() < 0x7F)
        text = QChar(key.key()).toLower();
    desktop_key_click(native->widget, key.key(), key.keyboardModifiers(), text);
}

}  // namespace common::testing
