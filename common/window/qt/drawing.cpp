// Drawing text and rectangles into a window's back buffer, which the window paints from.
#include <QFontMetrics>
#include <QPainter>

#include "encoding.h"
#include "images.h"
#include "native_window.h"

namespace common {
namespace {

// The back buffer, or null for windows drawn without one.
NativeWindow* drawable(Window& window) {
    NativeWindow* native = native_of(window);
    // Windows drawn without a back buffer get null, so every drawing call on them does nothing.
    return native && native->has_back_buffer ? native : nullptr;
}

}  // namespace

void print_text(Window& window, const std::string& text) {
    NativeWindow* native = drawable(window);
    if (native == nullptr) return;
    std::string shown = printed_form(text);
    QString qt = to_qt(shown);
    QFontMetrics metrics(native->text_font);
    // Text goes down opaque, on its own background, the way the desktop prints it.
    QRect box(native->pen_x, native->pen_y, metrics.horizontalAdvance(qt), metrics.height());
    QPainter painter(&native->canvas(box));
    painter.setFont(native->text_font);
    painter.fillRect(box, to_colour(native->text_background));
    painter.setPen(to_colour(native->text_colour));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qt);
    // The pen position is not moved here; the printed form, not the raw text, is recorded with the
    // point it was drawn at.
    native->printed.push_back({native->pen_x, native->pen_y, shown});
    // Only the changed area is repainted.
    native->widget->update(box);
}

void draw_rect(Window& window, int x, int y, int width, int height, long outline, long fill) {
    NativeWindow* native = drawable(window);
    // A zero or negative width or height draws nothing.
    if (native == nullptr || width <= 0 || height <= 0) return;
    QPainter painter(&native->canvas(QRect(x, y, width, height)));
    // A fill or outline of -1 means none for the fill and the text colour for the outline.
    if (fill != -1) painter.fillRect(x, y, width, height, to_colour(fill));
    painter.setPen(to_colour(outline == -1 ? native->text_colour : outline));
    painter.setBrush(Qt::NoBrush);
    // The outline covers exactly the given size: width 10 at x 0 draws columns 0 to 9, inside the
    // filled area.
    painter.drawRect(x, y, width - 1, height - 1);
    native->widget->update(x, y, width, height);
}

void show_image(Window& window, int image, int type, int x, int y, int width, int height,
                int flags) {
    (void)type;
    (void)flags;
    NativeWindow* native = drawable(window);
    const Picture* picture = find_picture(image);
    if (native == nullptr || picture == nullptr) return;
    // A width or height of 0 or less takes the picture's own, so width 0 with a 32 by 16 picture
    // draws 32 wide.
    QRect target(x, y, width > 0 ? width : picture->width, height > 0 ? height : picture->height);
    QPainter painter(&native->canvas(target));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, qt_image(*picture));
    native->widget->update(target);
}

}  // namespace common
