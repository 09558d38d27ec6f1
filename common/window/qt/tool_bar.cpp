// The tool bar: buttons from a strip of images, labels under them, tooltips, and each press
// reported as EV_CONTROL with its command id.
//
// The bars are drawn at the classic desktop size, not at the toolkit's roomier one: the
// layouts put the first control under a top tool bar at y 43 to 46, the message field of the
// job manager at x 270, and the to-do program asks for 90 x 15 buttons in a 340-pixel dialog.
#include "tool_bar.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "bar_pieces.h"
#include "encoding.h"
#include "images.h"
#include "keyboard.h"

namespace common {
namespace {

// Room round a button's picture and label when the tool bar sizes the button itself.
constexpr int kSidePadding = 3;
constexpr int kEndPadding = 2;
constexpr int kLabelGap = 1;
constexpr int kSeparatorExtent = 6;

// Picture and label one above the other, centred, in whatever height the button has: a
// button of the size the program asked for keeps it even when that leaves no padding.
class ClassicToolBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_ToolBarItemSpacing:
            case PM_ToolBarItemMargin:
            case PM_ToolBarFrameWidth:
            case PM_ToolBarHandleExtent:
                return 0;
            case PM_ToolBarSeparatorExtent:
                return kSeparatorExtent;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (element != CE_ToolButtonLabel || tool == nullptr || widget == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QRect r = widget->rect();
        bool enabled = tool->state & State_Enabled;
        QSize image = tool->iconSize;
        int label_height = tool->text.isEmpty() ? 0 : tool->fontMetrics.height();
        const ButtonFace face = button_face(r.height(), image.height(), label_height, kLabelGap);
        QPixmap picture = tool->icon.pixmap(image, enabled ? QIcon::Normal : QIcon::Disabled);
        painter->drawPixmap(r.left() + (r.width() - picture.width()) / 2, face.picture_top,
                            picture);
        if (label_height == 0) return;
        QRect label(r.left(), face.label_top, r.width(), label_height);
        drawItemText(painter, label, Qt::AlignHCenter | Qt::AlignTop, tool->palette, enabled,
                     tool->text, QPalette::ButtonText);
    }
};

QStyle* classic_style() {
    static QPointer<ClassicToolBarStyle> style;
    if (style.isNull()) {
        style = new ClassicToolBarStyle;
        style->setParent(qApp);  // lives as long as the widgets that use it
    }
    return style;
}

QImage strip_image(int image_strip, const std::string& strip_file) {
    return qt_image(strip_picture(image_strip, strip_file)).copy();
}

QSize image_size(const ToolBarPlan& plan) {
    return QSize(plan.image_width, plan.image_height);
}

// The buttons take the strip's pieces in order, each as wide and high as the image size says.
void cut_pictures(ToolBarState& state) {
    QSize size = image_size(state.plan);
    int next = 0;
    for (int command : state.plan.command_ids) {
        if (command == 0) continue;
        QRect piece(next * size.width(), 0, size.width(), size.height());
        ++next;
        QIcon icon;
        if (size.width() > 0 && piece.right() < state.strip.width()) {
            icon = QIcon(QPixmap::fromImage(state.strip.copy(piece)));
        }
        state.actions[command]->setIcon(icon);
    }
    state.bar->setIconSize(size);
}

QSize button_size(const ToolBarPlan& plan, const QToolButton& button) {
    const QSize asked(plan.button_width, plan.button_height);
    if (plan.button_size_asked) return asked;
    QFontMetrics metrics(button.font());
    bool labelled = !button.text().isEmpty();
    int width = std::max(plan.image_width, labelled ? metrics.horizontalAdvance(button.text()) : 0);
    int height = plan.image_height + (labelled ? kLabelGap + metrics.height() : 0);
    return QSize(width + 2 * kSidePadding, height + 2 * kEndPadding).expandedTo(asked);
}

void lay_out(ToolBarState& state) {
    QToolBar* bar = state.bar;
    for (auto& [command, action] : state.actions) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setFixedSize(button_size(state.plan, *button));
        }
    }
    bar->adjustSize();
    if (state.plan.vertical()) return;  // placed by the program, not by its parent
    QWidget* parent = bar->parentWidget();
    bar->setGeometry(0, 0, parent ? parent->width() : bar->width(), bar->sizeHint().height());
}

class QtToolBarSide : public ToolBarSide {
public:
    explicit QtToolBarSide(ToolBarState& state) : state_(state) {}
    void lay_out() override { common::lay_out(state_); }
    void cut_pictures() override { common::cut_pictures(state_); }
    void show_labels() override {
        for (auto& [command, action] : state_.actions) {
            action->setText(to_qt(state_.plan.labels[command]));
            // Without a tooltip of its own a button would show its label as one.
            if (!state_.plan.tooltips.count(command)) action->setToolTip(QString());
        }
    }
    void show_tooltip(int command_id) override {
        if (state_.plan.shows_tooltips())
            state_.actions[command_id]->setToolTip(to_qt(state_.plan.tooltips[command_id]));
    }

private:
    ToolBarState& state_;
};

}  // namespace

int tool_bar_command(Control& control, int code, long n1, long n2, const std::string& t1,
                     const std::string& t2) {
    if (!control.tool_bar) return 0;
    QtToolBarSide side(*control.tool_bar);
    return common::tool_bar_command(control.tool_bar->plan, side, code, n1, n2, t1, t2);
}

ToolBarPlan* tool_bar_plan(Window& window, int id) {
    Control* control = find_control(window, id);
    return control && control->tool_bar ? &control->tool_bar->plan : nullptr;
}

int create_tool_bar(Window& window, int image_strip, const std::string& strip_file, int id,
                    const std::vector<int>& command_ids, long style) {
    NativeWindow* native = native_of(window);
    if (native == nullptr || id <= 0 || native->controls.count(id) != 0) return 0;
    auto* bar = new QToolBar(native->widget);
    bar->setStyle(classic_style());
    bar->setOrientation(style & 0x80 ? Qt::Vertical : Qt::Horizontal);  // CCS_VERT
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    keep_system_colours(bar);
    bar->setAutoFillBackground(true);  // the button face, whatever colour the window is
    Control& control = native->controls[id];
    control.id = id;
    control.kind = KIND_TOOL_BAR;
    control.style = style;
    control.sequence = native->controls_made++;
    control.widget = bar;
    control.tool_bar = std::make_unique<ToolBarState>();
    ToolBarState& state = *control.tool_bar;
    state.bar = bar;
    state.plan.style = style;
    state.plan.command_ids = command_ids;
    state.strip = strip_image(image_strip, strip_file);
    std::uint64_t serial = native->serial;
    for (int command : command_ids) {
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString());
        action->setToolTip(QString());
        state.actions[command] = action;
        QObject::connect(action, &QAction::triggered, native->guard,
                         [w = &window, serial, command] {
                             if (still_open(w, serial))
                                 deliver_event(*w, EV_CONTROL, command, NOTIFY_CLICKED);
                         });
    }
    // Buttons and separators draw and measure themselves with the bar's classic style.
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setStyle(classic_style());
    }
    for (auto& [command, action] : state.actions)
        reach_by_keyboard(qobject_cast<QToolButton*>(bar->widgetForAction(action)));
    cut_pictures(state);
    bar->show();
    lay_out(state);
    native->restack();
    return 1;
}

}  // namespace common
