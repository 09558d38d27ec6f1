// Keyboard reach. A tool-bar button takes the focus by Tab like any other control and is
// pressed by Space (the toolkit's own) or Enter (here). Bound keys are shortcuts of the window
// and deliver EV_CONTROL with the command id and notify code 0, exactly as a tool-bar press.
#include "keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "layer.h"
#include "native_window.h"
#include "virtual_keys.h"

namespace common {
namespace {

constexpr char TOOL_BAR_BUTTON[] = "kezToolBarButton";

bool is_tool_bar_button(const QWidget* widget) {
    return widget != nullptr && widget->property(TOOL_BAR_BUTTON).toBool();
}

class EnterPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

// While a window is activated for the first time the toolkit gives the focus to the first
// control that takes it. The tool-bar buttons stand aside for that moment only.
class FirstFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* top = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::WindowActivate || top == nullptr || top->focusWidget())
            return false;
        std::vector<QPointer<QWidget>> stood_aside;
        for (QWidget* w = top->nextInFocusChain(); w != nullptr && w != top;
             w = w->nextInFocusChain()) {
            if (!is_tool_bar_button(w) || w->focusPolicy() == Qt::NoFocus) continue;
            w->setFocusPolicy(Qt::NoFocus);
            stood_aside.emplace_back(w);
        }
        QTimer::singleShot(0, top, [stood_aside] {
            for (const QPointer<QWidget>& w : stood_aside)
                if (w) w->setFocusPolicy(Qt::TabFocus);
        });
        return false;
    }
};

// One filter of each kind serves every widget; it lives as long as the application.
template <typename Filter>
QObject* shared_filter() {
    static QPointer<Filter> filter;
    if (filter.isNull()) {
        filter = new Filter;
        filter->setParent(qApp);
    }
    return filter;
}

constexpr char KEY_BINDING[] = "kezKeyBinding";

void make_shortcut(Window& window, const KeyBinding& binding) {
    NativeWindow* native = native_of(window);
    const std::optional<KeyPress> press = read_key_press(binding.keys);
    if (native == nullptr || !press) return;
    auto* shortcut = new QShortcut(QKeySequence(qt_key_of(*press)), native->widget);
    shortcut->setProperty(KEY_BINDING, true);
    shortcut->setContext(Qt::WindowShortcut);
    std::uint64_t serial = native->serial;
    QObject::connect(shortcut, &QShortcut::activated, native->guard,
                     [w = &window, serial, command = binding.command_id] {
                         if (still_open(w, serial))
                             deliver_event(*w, EV_CONTROL, command, NOTIFY_CLICKED);
                     });
}

}  // namespace

void reach_by_keyboard(QToolButton* button) {
    if (button == nullptr) return;
    button->setProperty(TOOL_BAR_BUTTON, true);
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(shared_filter<EnterPresses>());
}

void press_by_enter(QAbstractButton* button) {
    if (button != nullptr) button->installEventFilter(shared_filter<EnterPresses>());
}

void start_keyboard_off_tool_bars(QWidget* top_level) {
    if (top_level != nullptr) top_level->installEventFilter(shared_filter<FirstFocus>());
}

void apply_key_bindings(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    for (QShortcut* made : native->widget->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (made->property(KEY_BINDING).toBool()) delete made;
    for (const KeyBinding& binding : window.key_bindings) make_shortcut(window, binding);
}

}  // namespace common
