// The driver's primitive inputs on Qt: presses, releases, keys and characters through the
// toolkit's test events, on the widget a person would reach.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>

#include "driver_input.h"
#include "input_events.h"
#include "native_window.h"
#include "virtual_keys.h"

namespace common::testing::input {
namespace {

QPoint qt_point(Point at) {
    return QPoint(at.x, at.y);
}

Point point_of(QPoint at) {
    return {at.x(), at.y()};
}

QAbstractItemView* rows_of(Window& window, int id) {
    auto* view = qobject_cast<QAbstractItemView*>(control_widget(window, id));
    return qobject_cast<QComboBox*>(control_widget(window, id)) ? nullptr : view;
}

// For a combo box the field is its line edit, null when the combo is not editable. Only line,
// plain-text and rich-text edits count as fields; anything else gives null.
QWidget* field_of(Window& window, int id) {
    QWidget* widget = control_widget(window, id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget))
        return widget;
    return nullptr;
}

// ASCII letters map to their upper-case key code, since Qt names letter keys in upper case: 'a'
// gives Qt::Key_A. Other printable ASCII uses its own code, and anything else Key_unknown, while
// the event's text still carries the character.
Qt::Key key_of(QChar c) {
    if (c.isLetter() && c.unicode() < 128) return Qt::Key(c.toUpper().unicode());
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return Qt::Key(c.unicode());
    return Qt::Key_unknown;
}

QWidget* top_level(Window& window) {
    NativeWindow* native = native_of(window);
    return native ? native->widget->window() : nullptr;
}

// Asks the window system first and lets the event loop carry its answer; if the window is still
// not active, setActiveWindow sets Qt's active window directly.
void make_active(QWidget* top) {
    if (QApplication::activeWindow() == top) return;
    top->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
}

}  // namespace

// The control's kind when it exists and its widget is visible and enabled, otherwise 0.
int reachable_kind(Window& window, int id) {
    Control* control = find_control(window, id);
    return control != nullptr && within_reach(control_widget(window, id)) ? control->kind : 0;
}

// Check boxes and radio buttons are clicked on the click area the style gives them, which need not
// be the widget's centre; other buttons are clicked at their centre. A control that is no button
// gives nullopt.
std::optional<Point> button_point(Window& window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(control_widget(window, id));
    if (button == nullptr) return std::nullopt;
    QStyle::SubElement area = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button)) area = QStyle::SE_CheckBoxClickRect;
    if (qobject_cast<QRadioButton*>(button)) area = QStyle::SE_RadioButtonClickRect;
    if (area == QStyle::SE_PushButtonContents) return point_of(button->rect().center());
    QStyleOptionButton option;
    option.initFrom(button);
    // The style sizes the click area by the text, so the option carries it.
    option.text = button->text();
    return point_of(button->style()->subElementRect(area, &option, button).center());
}

// Rows out of range give nullopt; the row is scrolled into view first, so its point lies inside
// the viewport.
std::optional<Point> row_point(Window& window, int id, int row) {
    QAbstractItemView* view = rows_of(window, id);
    if (view == nullptr || row < 0 || row >= view->model()->rowCount()) return std::nullopt;
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    return point_of(view->visualRect(index).center());
}

void press_button(Window& window, int id, Point at) {
    if (QWidget* button = control_widget(window, id)) mouse_click(button, qt_point(at));
}

void click_rows(Window& window, int id, Point at) {
    // The click goes to the viewport, the widget whose coordinates visualRect gives the row points
    // in.
    if (QAbstractItemView* view = rows_of(window, id)) mouse_click(view->viewport(), qt_point(at));
}

void double_click_rows(Window& window, int id, Point at) {
    if (QAbstractItemView* view = rows_of(window, id))
        mouse_double_click(view->viewport(), qt_point(at));
}

void drag_over_rows(Window& window, int id, Point from, Point to) {
    if (QAbstractItemView* view = rows_of(window, id))
        mouse_drag(view->viewport(), qt_point(from), qt_point(to));
}

// Clicks into the field and selects all it holds, so the characters that follow replace it. Gives
// false when the id is no field or the click deleted it.
bool click_into_field(Window& window, int id) {
    QWidget* field = field_of(window, id);
    if (field == nullptr) return false;
    QPointer<QWidget> alive(field);
    // A multi-line field takes its clicks on the area inside its frame.
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    QWidget* clicked = area ? area->viewport() : field;
    mouse_click(clicked, clicked->rect().center());
    if (!alive) return false;
    QTest::keySequence(field, QKeySequence::SelectAll);
    return true;
}

// The key event carries the character as its text, which is what the field inserts; the key code
// comes from key_of.
void type_character(Window& window, int id, char16_t character) {
    const QChar c(character);
    if (QWidget* field = field_of(window, id))
        QTest::sendKeyEvent(QTest::Click, field, key_of(c), QString(c), Qt::NoModifier);
}

void focus(Window& window, int id) {
    // TabFocusReason, as when focus is moved by the keyboard.
    if (QWidget* widget = control_widget(window, id)) widget->setFocus(Qt::TabFocusReason);
}

// A drop-down takes its keys itself and hands what it does not use to its own field.
void key_on_control(Window& window, int id, const KeyPress& key) {
    QWidget* widget = control_widget(window, id);
    if (widget == nullptr) return;
    const QKeyCombination combination = qt_key_of(key);
    key_click(widget, combination.key(), combination.keyboardModifiers());
}

// The key goes to the window's focus widget, or to the window itself when nothing inside has
// focus. The window is made active first, because key events follow the active window.
void key_on_focus(Window& window, const KeyPress& key) {
    QWidget* top = top_level(window);
    if (top == nullptr) return;
    make_active(top);
    QWidget* target = top->focusWidget() ? top->focusWidget() : top;
    const QKeyCombination combination = qt_key_of(key);
    key_click(target, combination.key(), combination.keyboardModifiers());
}

void settle() {
    // Delivers the events already posted and does not wait for new ones.
    QCoreApplication::sendPostedEvents();
}

}  // namespace common::testing::input
