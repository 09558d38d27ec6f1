// The test driver: acts through the real widgets and takes over the layer's hooks.
#include "driver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include "common/window/hooks.h"
#include "dialogs_internal.h"
#include "driver_input.h"
#include "encoding.h"
#include "input_events.h"
#include "native_window.h"
#include "virtual_keys.h"

namespace common::testing {
namespace {

// Maps the four line and page codes to the scroll-bar part a person would click. Every other code,
// thumb and top/bottom included, gets SC_None, so scroll goes on to slider_action.
QStyle::SubControl bar_part(int code) {
    switch (code) {
        case SB_LINEUP:
            return QStyle::SC_ScrollBarSubLine;
        case SB_LINEDOWN:
            return QStyle::SC_ScrollBarAddLine;
        case SB_PAGEUP:
            return QStyle::SC_ScrollBarSubPage;
        case SB_PAGEDOWN:
            return QStyle::SC_ScrollBarAddPage;
        default:
            return QStyle::SC_None;
    }
}

// The middle of an arrow or of the trough on one side of the thumb, as the style draws them.
QPoint part_point(QScrollBar* bar, QStyle::SubControl part) {
    // The option is filled from the bar's range, position and steps because the style lays out the
    // arrows and trough from them; the trough on each side moves with the thumb.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// Only top and bottom become slider actions, as they have nothing to click; any other code is
// SliderNoAction and scroll does nothing with it.
QAbstractSlider::SliderAction slider_action(int code) {
    switch (code) {
        case SB_TOP:
            return QAbstractSlider::SliderToMinimum;
        case SB_BOTTOM:
            return QAbstractSlider::SliderToMaximum;
        default:
            return QAbstractSlider::SliderNoAction;
    }
}

}  // namespace

// Builds the real message box and queues a callback for its modal loop. The callback runs
// meanwhile, then presses each key on the box's focus widget, or on the box itself. It stops once
// the box is gone or hidden, and if the keys leave it open, done(0) closes it. The result is what
// run_message_box returns.
int Driver::answer_box_for_real(Window* owner, const std::string& text, const std::string& caption,
                                long flags, const std::string& keys,
                                const std::function<void()>& meanwhile) {
    std::unique_ptr<QMessageBox> box = build_message_box(owner, text, caption, flags);
    // The QPointer turns null if the box is deleted, so neither the queued callback nor the key
    // loop touches a freed box.
    QPointer<QMessageBox> shown = box.get();
    // A zero-delay single shot runs once the box's event loop is turning; with the box as its
    // context, it is dropped if the box goes first.
    QTimer::singleShot(0, box.get(), [shown, keys, meanwhile] {
        if (meanwhile) meanwhile();
        if (shown == nullptr) return;
        for (const KeyPress& key : keys_of(keys)) {
            if (shown == nullptr || !shown->isVisible()) break;
            QWidget* target = shown->focusWidget() ? shown->focusWidget() : shown.data();
            const QKeyCombination combination = qt_key_of(key);
            key_click(target, combination.key(), combination.keyboardModifiers());
        }
        if (shown != nullptr && shown->isVisible()) shown->done(0);
    });
    return run_message_box(*box, owner, flags);
}

// Does nothing unless the id is a tool bar that holds the command; the command's button is clicked
// at its centre only while it is visible and enabled.
void Driver::choose_tool(Window& window, int tool_bar_id, int command_id) {
    Control* control = find_control(window, tool_bar_id);
    if (control == nullptr || !control->tool_bar) return;
    auto found = control->tool_bar->actions.find(command_id);
    if (found == control->tool_bar->actions.end()) return;
    QWidget* button = control->tool_bar->bar->widgetForAction(found->second);
    if (within_reach(button)) mouse_click(button, button->rect().center());
}

void Driver::scroll(Window& window, int id, int scroll_code, int thumb_position) {
    auto* bar = qobject_cast<QScrollBar*>(control_widget(window, id));
    if (!within_reach(bar)) return;
    if (scroll_code == SB_THUMBTRACK || scroll_code == SB_THUMBPOSITION) {
        // A drag: press, move the thumb, and for the final position let go. The thumb is moved
        // by value, not by pixels: on a short bar a pixel spans several values, and tests name
        // the exact value a handler must see.
        bar->setSliderDown(true);
        bar->setSliderPosition(thumb_position);
        if (scroll_code == SB_THUMBPOSITION) bar->setSliderDown(false);
        return;
    }
    // Arrows and the trough are clicked; top and bottom have no place to click on a bar.
    QStyle::SubControl part = bar_part(scroll_code);
    if (part != QStyle::SC_None) {
        mouse_click(bar, part_point(bar, part));
        return;
    }
    // A code with neither a part nor an action is ignored.
    QAbstractSlider::SliderAction action = slider_action(scroll_code);
    if (action != QAbstractSlider::SliderNoAction) bar->triggerAction(action);
}

// Only item views are turned, and the turns go to their viewport, where an item view takes its
// wheel events.
void Driver::wheel(Window& window, int id, int notches) {
    auto* view = qobject_cast<QAbstractItemView*>(control_widget(window, id));
    if (!within_reach(view)) return;
    QWidget* area = view->viewport();
    wheel_turn(area, area->rect().center(), notches);
}

// The first and last rows showing in a list, or {-1, -1} for a control that is no list or an empty
// one.
std::pair<int, int> Driver::visible_rows(Window& window, int id) {
    auto* list = qobject_cast<QListView*>(control_widget(window, id));
    if (list == nullptr || list->model()->rowCount() == 0) return {-1, -1};
    QWidget* area = list->viewport();
    // The middle of the top and bottom pixel rows: a row shown in part counts.
    const QModelIndex first = list->indexAt(QPoint(area->width() / 2, 0));
    QModelIndex last = list->indexAt(QPoint(area->width() / 2, area->height() - 1));
    // When the rows end above the bottom pixel row, nothing lies there, so the model's last row
    // counts as the last shown: 3 rows in a tall viewport give {0, 2}.
    if (!last.isValid()) last = list->model()->index(list->model()->rowCount() - 1, 0);
    return {first.isValid() ? first.row() : -1, last.row()};
}

void Driver::close_box(Window& window) {
    // close() sends the widget a close event, as the window's close box would.
    if (NativeWindow* native = native_of(window)) native->widget->close();
}

// Only a known timer fires: one with a nonzero period from timer_period, or one listed in the
// native window's timer_periods. Its event is then delivered at once, without waiting for the
// period to pass.
void Driver::fire_timer(Window& window, int timer_id) {
    if (timer_period(window, timer_id) == 0 &&
        !(window.native && window.native->timer_periods.count(timer_id))) {
        return;
    }
    deliver_event(window, EV_TIMER, timer_id, 0, timer_id);
}

// Runs the pending events and then the posted deferred deletes, so objects queued with deleteLater
// are gone when this returns.
void Driver::process_events() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace common::testing
