// The toolkit side of a Window: its Qt widget, its controls, back buffer, drawing state and
// timers. Private to the layer (and the test driver, which acts on the real widgets).
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/window/hooks.h"
#include "common/window/window.h"
#include "layer.h"
#include "tool_bar_plan.h"
#include "window_core.h"

class QAction;
class QEventLoop;
class QTimer;
class QToolBar;

namespace common {

class ListRows;
class NativeWindow;
class TableRows;

// The tool-bar side of a control made by create_tool_bar.
struct ToolBarState {
    ToolBarPlan plan;
    QToolBar* bar = nullptr;
    std::map<int, QAction*> actions;  // by command id
    QImage strip;                     // the image strip as loaded
};

// One control of a window, addressed by its id.
struct Control : ControlCore {
    QPointer<QWidget> widget;
    int list_view_columns = 0;   // list view: columns inserted so far
    ListRows* rows = nullptr;    // list box or combo box: its rows (owned by its widget's model)
    TableRows* table = nullptr;  // list view: its rows and columns (owned by its widget)
    std::unique_ptr<ToolBarState> tool_bar;
};

// The widget a window or dialog lives in: it hands paint, close, resize and mouse to the layer.
template <typename Base>
class Host : public Base {
public:
    explicit Host(NativeWindow* native, QWidget* parent);
    NativeWindow* native;  // cleared when the window closes; the widget goes later

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class HostDialog : public Host<QDialog> {
public:
    using Host<QDialog>::Host;
    void reject() override;  // Escape
};
using HostWidget = Host<QWidget>;

class NativeWindow : public QObject, public WindowCore {
public:
    NativeWindow(Window& record, Window* parent);
    ~NativeWindow() override;

    // The context of every signal connection of this window: deleted the moment the window
    // closes, so no signal of a widget awaiting deletion reaches a handler.
    QObject* guard = new QObject();
    QWidget* widget = nullptr;  // Host<QWidget> or HostDialog
    std::map<int, Control> controls;

    // Drawing state. The back buffer is made on the first drawing and grows to hold what is
    // drawn (up to the screen's size), so windows that draw nothing, or little, cost no
    // screen-sized picture each.
    bool has_back_buffer = false;
    QImage back_buffer;
    QImage& canvas(const QRect& drawn);
    QFont text_font;

    // Timers: one per id.
    std::map<int, QTimer*> timers;

    // A modal dialog's loop.
    QEventLoop* modal_loop = nullptr;

    void paint(QWidget& on);
    void relayout_bars();  // status bars along the bottom
    void restack();        // controls stacked as the desktop stacks them (see stacking.cpp)
    QColor background_colour() const;
};

// ---- shared helpers inside the layer --------------------------------------------------------
QColor to_colour(long colour);
NativeWindow* native_of(Window& window);          // null when not open
Control* find_control(Window& window, int id);    // null when missing
QWidget* control_widget(Window& window, int id);  // null when missing
// Moves and sizes a control within its window, as set_rect does.
void place_control(Control& control, int x, int y, int width, int height);
// Wires a control's user signals to EV_CONTROL events (controls.cpp, lists.cpp, ...).
void report_control(Window& window, int id, int notify_code);
// A control starts in the system's colours, never in its window's.
void keep_system_colours(QWidget* widget);
void connect_list_signals(Window& window, Control& control);
void connect_scroll_signals(Window& window, Control& control);

}  // namespace common
