// The stacking order (stacking_order.h) given to the widgets: raised one after the other from
// the bottom up; the frames and bars that lie under everything go under the child windows too.
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "native_window.h"
#include "stacking_order.h"

namespace common {
namespace {

// Where a label's text is drawn, in its window's coordinates (trailing spaces are not seen).
Rect text_extent(const Control& control) {
    auto* label = qobject_cast<QLabel*>(control.widget.data());
    if (label == nullptr) return {};
    QString text = label->text();
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    if (text.isEmpty()) return {};
    int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    QRect inside = QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, text);
    inside.translate(label->pos());
    return {inside.x(), inside.y(), inside.width(), inside.height()};
}

}  // namespace

void NativeWindow::restack() {
    std::vector<StackedControl> stacked;
    for (auto& [id, control] : controls) {
        if (control.widget.isNull()) continue;
        QRect box = control.widget->geometry();
        stacked.push_back({id,
                           control.kind,
                           control.style,
                           control.sequence,
                           {box.x(), box.y(), box.width(), box.height()}});
    }
    std::vector<int> bottom_to_top =
        stacking_order(stacked, [this](int id) { return text_extent(controls.at(id)); });
    for (auto it = bottom_to_top.rbegin(); it != bottom_to_top.rend(); ++it) {
        const Control& control = controls.at(*it);
        if (stacked_underneath(control.kind, control.style)) control.widget->lower();
    }
    for (int id : bottom_to_top) {
        const Control& control = controls.at(id);
        if (!stacked_underneath(control.kind, control.style)) control.widget->raise();
    }
}

}  // namespace common
