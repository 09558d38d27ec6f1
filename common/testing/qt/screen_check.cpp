// Measures captions with the font each control really draws in, and reads the status bar from
// the window's own rendering, so tests see what a person sees.
#include "screen_check.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <map>

#include "dialogs_internal.h"
#include "encoding.h"
#include "native_window.h"

namespace common::testing {
namespace {

// Packs the red, green and blue of a Qt pixel into one rgb() value and drops alpha; lightness
// below reads such a value back with red in the lowest byte and blue in the third.
long rgb_of(QRgb pixel) {
    return rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Trailing spaces are never seen: the programs pad texts with them to overwrite longer ones.
QString visible_text(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

// Each *_caption helper fills one of these in the control's own coordinates; check_caption turns
// fits, area and rows_cut into the overflow report, and maps extent into the window to test edges
// and overlaps.
struct Caption {
    QString text;
    QRect area;    // where the control may draw it, in the control's coordinates
    QRect extent;  // where it is drawn, in the control's coordinates
    bool fits = true;
    int rows_cut = 0;  // rows of its letters outside the control
};

// The label may draw inside its contents rect less its margin on every side, and the text is laid
// out there with the label's own alignment and wrapping. A multi-line label without word wrap is
// checked for width only.
Caption label_caption(QLabel* label) {
    Caption c;
    c.text = visible_text(label->text());
    int margin = label->margin();
    c.area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // Word wrap is added to the alignment flags so boundingRect breaks lines as the label does; a
    // wrapped text then overflows by height, not by width.
    int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    c.extent = QFontMetrics(label->font()).boundingRect(c.area, flags, c.text);
    c.fits = c.extent.width() <= c.area.width();
    if (label->wordWrap()) {
        c.fits = c.fits && c.extent.height() <= c.area.height();
    } else if (!c.text.contains(QLatin1Char('\n'))) {
        // One line: its letters, descenders included, must lie inside the label.
        QFontMetrics metrics(label->font());
        // tightBoundingRect puts the baseline at y 0, so ink above it has negative y; moving it
        // down by the drawn text's top plus the ascent puts it where the label paints its letters.
        QRect ink = metrics.tightBoundingRect(c.text).translated(c.extent.left(),
                                                                 c.extent.top() + metrics.ascent());
        // Rows above the label's top plus rows below its bottom. Example: ink from -2 to 20 in a
        // label 19 high gives 2 + (20 + 1 - 19) = 4 rows cut.
        c.rows_cut = std::max(0, -ink.top()) + std::max(0, ink.bottom() + 1 - label->height());
        c.fits = c.fits && c.rows_cut == 0;
    }
    return c;
}

// The style option is filled from the button's own state and full text, so subElementRect returns
// the contents rect the style uses when painting. Only the width is compared; the height is not
// checked.
Caption button_caption(QAbstractButton* button) {
    Caption c;
    c.text = visible_text(button->text());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    if (qobject_cast<QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        // Check boxes and radio buttons draw their text left-aligned in the contents rect beside
        // the indicator; push buttons centre it.
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault()) {
        // A default push button is given the DefaultButton feature so the style sizes its contents
        // as it does for that button.
        option.features |= QStyleOptionButton::DefaultButton;
    }
    c.area = button->style()->subElementRect(contents, &option, button);
    QFontMetrics metrics(button->font());
    int advance = metrics.horizontalAdvance(c.text);
    c.extent =
        QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(advance, metrics.height()), c.area);
    c.fits = advance <= c.area.width();
    // For a push button the whole button, not just its text, must lie inside the window and stay
    // uncovered.
    if (qobject_cast<QPushButton*>(button)) c.extent = button->rect();  // all of it must show
    return c;
}

// The extent is the label rect the style gives with both frame and label present. The title fits
// when its advance fits that rect and the rect lies inside the group box. Area is the whole box,
// so a report quotes the box's size.
Caption group_caption(QGroupBox* group) {
    Caption c;
    c.text = visible_text(group->title());
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    c.extent = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxLabel, group);
    c.area = group->rect();
    int advance = QFontMetrics(group->font()).horizontalAdvance(c.text);
    c.fits = advance <= c.extent.width() && c.area.contains(c.extent);
    return c;
}

// A tool button shows its picture above its label; both must fit inside the button.
Caption tool_caption(QToolButton* button, QSize image) {
    Caption c;
    c.text = visible_text(button->text());
    c.area = button->rect();
    QFontMetrics metrics(button->font());
    int advance = metrics.horizontalAdvance(c.text);
    // Picture and label are centred one above the other, so the wider of the two decides the
    // extent. Example: advance 40, picture 24 wide, button 50 wide gives shown 40 at x 5.
    int shown = std::max(advance, image.width());  // picture over label, both centred
    c.extent = QRect((c.area.width() - shown) / 2, 0, shown, c.area.height());
    // The label needs a pixel spare on each side, and the picture and one text line stacked must
    // fit the height.
    c.fits = advance <= c.area.width() - 2 &&
             image.height() + metrics.height() <= c.area.height() &&
             image.width() <= c.area.width();
    return c;
}

// Only the top-left corner is mapped; the size is kept as it is.
QRect in_window(QWidget* widget, const QRect& rect, QWidget* window) {
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

// The control a widget of the window belongs to, for readable reports.
int id_of(NativeWindow& native, const QWidget* widget) {
    // A widget that is no registered control yields 0, which check_caption reports as a child
    // window.
    for (auto& [id, control] : native.controls) {
        if (control.widget == widget) return id;
    }
    return 0;
}

// Controls are stacked as their widgets are ordered among the window's children, last on top.
std::vector<int> covering(NativeWindow& native, QWidget* top_level_child, const QRect& rect) {
    // Siblings after the given child in the window's children list are drawn later and so lie
    // above it. The rect must be in window coordinates, as siblings' geometry is. A child not
    // found gives at -1, and the loop then looks at no sibling.
    std::vector<int> ids;
    const QObjectList& siblings = native.widget->children();
    qsizetype at = siblings.indexOf(top_level_child);
    for (qsizetype i = at + 1; at >= 0 && i < siblings.size(); ++i) {
        // Non-widget children, hidden widgets and separate windows are skipped.
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && sibling->isVisible() && !sibling->isWindow() &&
            sibling->geometry().intersects(rect))
            ids.push_back(id_of(native, sibling));
    }
    return ids;
}

// Example: id 12 with text OK gives: id 12 "OK".
std::string describe(int id, const QString& text) {
    return "id " + std::to_string(id) + " \"" + from_qt(text) + "\"";
}

// An empty caption or a hidden widget yields nothing. The fit, edge and overlap checks are
// independent, so one control can add several lines. `stacked` is the window child whose place in
// the stacking decides what covers it: the control itself, or the tool bar for its buttons.
void check_caption(NativeWindow& native, int id, QWidget* widget, QWidget* stacked,
                   const Caption& c, std::vector<std::string>& problems) {
    if (c.text.isEmpty() || !widget->isVisible()) return;
    QFontMetrics metrics(widget->font());
    if (!c.fits) {
        // Over counts width only, so a wrapped label too tall for its area reports 0 px over.
        // Example: advance 130 in a 120 x 20 area reports 130 px in 120 x 20: 10 px over.
        int over = std::max(0, metrics.horizontalAdvance(c.text) - c.area.width());
        problems.push_back(describe(id, c.text) + ": caption does not fit its control (" +
                           std::to_string(metrics.horizontalAdvance(c.text)) + " px in " +
                           std::to_string(c.area.width()) + " x " +
                           std::to_string(c.area.height()) + ": " + std::to_string(over) +
                           " px over, " + std::to_string(c.rows_cut) + " rows cut)");
    }
    QRect extent = in_window(widget, c.extent, native.widget);
    // The edge is reported exclusive: an extent at x 300, 40 wide ends at right() 339, reported as
    // 340.
    if (!native.widget->rect().contains(extent)) {
        problems.push_back(describe(id, c.text) + ": reaches outside its window (" +
                           std::to_string(extent.right() + 1) + ", " +
                           std::to_string(extent.bottom() + 1) + " in " +
                           std::to_string(native.widget->width()) + " x " +
                           std::to_string(native.widget->height()) + ")");
    }
    for (int above : covering(native, stacked, extent)) {
        problems.push_back(describe(id, c.text) + ": covered by " +
                           (above ? "control " + std::to_string(above) : "a child window"));
    }
}

// Actions without a widget are skipped and hidden non-separators are reported. Tool buttons are
// checked like other captions, with the bar's icon size and stacking. Any other visible widget is
// checked as a separator, against the window's edges only.
void check_tool_bar(NativeWindow& native, int id, QToolBar* bar,
                    std::vector<std::string>& problems) {
    for (QAction* action : bar->actions()) {
        QWidget* widget = bar->widgetForAction(action);
        if (widget == nullptr) continue;
        if (!widget->isVisible()) {
            // A tool bar without room for a button hides it behind its extension arrow.
            if (!action->isSeparator())
                problems.push_back(describe(id, action->text()) + ": not shown in its tool bar");
            continue;
        }
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            check_caption(native, id, button, bar, tool_caption(button, bar->iconSize()), problems);
            continue;
        }
        // A separator's outermost pixels are blank margin round its line.
        QRect separator = in_window(widget, widget->rect().adjusted(1, 1, -1, -1), native.widget);
        if (!native.widget->rect().contains(separator))
            problems.push_back("id " + std::to_string(id) +
                               ": a separator lies outside its window");
    }
}

}  // namespace

// Dispatch order matters: labels first, then every QAbstractButton, a lone tool button included,
// then group boxes and tool bars. Other widgets and controls without a widget are not checked. A
// window that is not open gives a single line.
std::vector<std::string> caption_problems(Window& window) {
    std::vector<std::string> problems;
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {"the window is not open"};
    for (auto& [id, control] : native->controls) {
        QWidget* widget = control.widget;
        if (widget == nullptr) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            check_caption(*native, id, widget, widget, label_caption(label), problems);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            check_caption(*native, id, widget, widget, button_caption(button), problems);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            check_caption(*native, id, widget, widget, group_caption(group), problems);
        } else if (auto* bar = qobject_cast<QToolBar*>(widget)) {
            check_tool_bar(*native, id, bar, problems);
        }
    }
    return problems;
}

// Id 0 is the window's own client area at the origin. Any other control is its widget's rect
// mapped into the window. A missing window or control gives an all-zero Rect.
Rect client_rect(Window& window, int id) {
    NativeWindow* native = native_of(window);
    if (native != nullptr && id == 0)
        return {0, 0, native->widget->width(), native->widget->height()};
    QWidget* widget = control_widget(window, id);
    if (native == nullptr || widget == nullptr) return {};
    QRect r = in_window(widget, widget->rect(), native->widget);
    return {r.x(), r.y(), r.width(), r.height()};
}

Rect printed_text_rect(Window& window, int x, int y, const std::string& text) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    QFontMetrics metrics(native->text_font);
    // Width of the text with trailing spaces dropped, height of one line of the window's text
    // font. Example: "Total  " is measured as "Total".
    return {x, y, metrics.horizontalAdvance(visible_text(to_qt(text))), metrics.height()};
}

// Buttons come in the bar's action order. Actions without a tool button, such as separators, are
// left out; hidden buttons are kept, with their rect.
std::vector<Rect> tool_button_rects(Window& window, int tool_bar_id) {
    NativeWindow* native = native_of(window);
    auto* bar = qobject_cast<QToolBar*>(control_widget(window, tool_bar_id));
    if (native == nullptr || bar == nullptr) return {};
    std::vector<Rect> rects;
    for (QAction* action : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (button == nullptr) continue;
        QRect r = in_window(button, button->rect(), native->widget);
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return rects;
}

bool stacked_above(Window& window, int upper, int lower) {
    NativeWindow* native = native_of(window);
    QWidget* up = control_widget(window, upper);
    QWidget* down = control_widget(window, lower);
    if (native == nullptr || up == nullptr || down == nullptr) return false;
    const QObjectList& order = native->widget->children();
    // A later index among the window's children means drawn on top. A control that is not a direct
    // child gets index -1 and counts as lowest.
    return order.indexOf(up) > order.indexOf(down);
}

}  // namespace common::testing

namespace common::testing {

namespace {

// Rows go top first, each pixel converted by rgb_of. The size is multiplied in size_t so a large
// picture cannot overflow int.
Shot shot_of(const QImage& image) {
    Shot picture{image.width(), image.height(), {}};
    picture.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(rgb_of(image.pixel(x, y)));
    return picture;
}

}  // namespace

Shot shot(Window& window, int id) {
    NativeWindow* native = native_of(window);
    QWidget* widget = id == 0 ? (native ? native->widget : nullptr) : control_widget(window, id);
    if (widget == nullptr) return {};
    // grab renders the widget with its children as it would paint, not read from the screen. A
    // missing window or control gives an empty Shot.
    return shot_of(widget->grab().toImage());
}

Shot screen_area(const Rect& area) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    // Window id 0 makes Qt grab from the whole screen, so frames and other windows appear. Without
    // a primary screen the Shot is empty.
    return shot_of(screen->grabWindow(0, area.left, area.top, area.width, area.height).toImage());
}

long pixel(Window& window, int x, int y) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return -1;
    // Each call inside the window renders the whole window again. Points outside it are read from
    // the back buffer if that covers them; otherwise, or when the window is not open, the result
    // is -1.
    if (native->widget->rect().contains(x, y)) return shot(window).at(x, y);
    if (!native->back_buffer.rect().contains(x, y)) return -1;
    return rgb_of(native->back_buffer.pixel(x, y));
}

int lightness(long colour) {
    // Byte 0 is red, byte 1 green, byte 2 blue, weighted by qGray; white gives 255 and black 0.
    return qGray(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                 static_cast<int>((colour >> 16) & 0xFF));
}

int control_at(Window& window, int x, int y) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return 0;
    // childAt returns the deepest widget at the point, and the first control whose widget is it or
    // one of its ancestors is returned. A point on no child gives 0.
    QWidget* shown = native->widget->childAt(x, y);
    for (auto& [id, control] : native->controls) {
        if (control.widget == shown || (shown && control.widget->isAncestorOf(shown))) return id;
    }
    return 0;
}

FontLook font_look(Window& window, int id) {
    QWidget* widget = control_widget(window, id);
    if (widget == nullptr) return {};
    const QFont font = widget->font();
    // The face comes from QFontInfo, the font actually matched; size, weight and style are read
    // from the font as requested.
    const QFontInfo shown(font);
    return {from_qt(shown.family()), font.pixelSize(), font.weight(),
            font.italic(),           font.underline(), font.strikeOut()};
}

int text_width(Window& window, int id, const std::string& text) {
    QWidget* widget = control_widget(window, id);
    // Measured in the control's font with trailing spaces kept; 0 when the control is missing.
    return widget ? QFontMetrics(widget->font()).horizontalAdvance(to_qt(text)) : 0;
}

int caption_text_width(Window& window) {
    if (native_of(window) == nullptr) return 0;
    // 0 when the window is not open; otherwise the window title's width.
    return common::caption_text_width(to_qt(get_window_title(window)));
}

std::pair<int, int> back_buffer_size(Window& window) {
    NativeWindow* native = native_of(window);
    // {0, 0} both when the window is not open and when it has no back buffer yet.
    if (native == nullptr || native->back_buffer.isNull()) return {0, 0};
    return {native->back_buffer.width(), native->back_buffer.height()};
}

bool has_window_icon(Window& window) {
    NativeWindow* native = native_of(window);
    return native != nullptr && !native->widget->windowIcon().isNull();
}

int column_width(Window& window, int list_view_id, int column) {
    auto* view = qobject_cast<QTreeView*>(control_widget(window, list_view_id));
    // The header's section size in pixels; 0 when the control is not a tree view.
    return view ? view->header()->sectionSize(column) : 0;
}

std::string column_heading(Window& window, int list_view_id, int column) {
    auto* view = qobject_cast<QTreeView*>(control_widget(window, list_view_id));
    // The heading is read from the model's horizontal header data; "" when the control is not a
    // tree view.
    return view ? from_qt(view->model()->headerData(column, Qt::Horizontal).toString()) : "";
}

}  // namespace common::testing

namespace common::testing {

std::u16string shown_text(Window& window, int id) {
    QWidget* widget = control_widget(window, id);
    QString text;
    // Each type is tried in turn, and a widget of none of them gives an empty text. The full text
    // is returned, trailing spaces included.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    return std::u16string(utf16_of(text));
}

bool has_selected_text(Window& window, int id) {
    auto* edit = qobject_cast<QLineEdit*>(control_widget(window, id));
    return edit != nullptr && edit->hasSelectedText();
}

Rect place_of(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    // geometry is relative to the parent for a child window and to the screen for a top-level one.
    const QRect r = native->widget->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

int screen_dpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The primary screen's logical DPI rounded to whole dots; 96 when there is no screen.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

Rect work_area() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // availableGeometry leaves out the desktop's panels. Without a screen, an 800 x 600 area at
    // the origin is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    return {area.x(), area.y(), area.width(), area.height()};
}

Rect whole_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    return {area.x(), area.y(), area.width(), area.height()};
}

ThreeDColours three_d_colours() {
    // A default-constructed QPalette gives the application's palette. Its Dark, Button and Light
    // roles become shadow, face and light, in that order.
    const QPalette palette;
    auto colour = [&](QPalette::ColorRole role) { return rgb_of(palette.color(role).rgb()); };
    return {colour(QPalette::Dark), colour(QPalette::Button), colour(QPalette::Light)};
}

}  // namespace common::testing
