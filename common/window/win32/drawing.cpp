// Drawing text, rectangles and pictures into a window's back buffer, which the window paints
// from. The buffer is made on the first drawing and grows to hold what is drawn (up to the
// screen's size), so windows that draw nothing cost no screen-sized bitmap each.
#include <algorithm>

#include "images.h"
#include "native_window.h"
#include "platform.h"
#include "wide_text.h"

namespace common {
namespace {

// The back buffer, or null for windows drawn without one.
NativeWindow* drawable(Window& window) {
    NativeWindow* native = native_of(window);
    return native && native->has_back_buffer ? native : nullptr;
}

// The buffer, large enough for the window and for what is about to be drawn.
HDC canvas(NativeWindow& native, const RECT& drawn) {
    // Sizes the buffer from the larger of the client area and the drawn rectangle, but never past
    // the virtual screen unless the client area itself is larger. For example, with a 400 by 300
    // client and a drawn right edge of 5000 on a 1920-pixel-wide virtual screen, the width is
    // 1920.
    RECT client{};
    GetClientRect(native.hwnd, &client);
    int width = std::max<int>(client.right, drawn.right);
    int height = std::max<int>(client.bottom, drawn.bottom);
    width = std::min(width, std::max<int>(client.right, GetSystemMetrics(SM_CXVIRTUALSCREEN)));
    height = std::min(height, std::max<int>(client.bottom, GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    // An existing buffer that already covers both is reused, so most drawing makes no new bitmap.
    if (native.buffer_dc != nullptr && native.buffer_width >= width &&
        native.buffer_height >= height)
        return native.buffer_dc;
    // The buffer never shrinks, so the old contents always fit when they are copied into the new
    // one.
    width = std::max(width, native.buffer_width);
    height = std::max(height, native.buffer_height);
    void* bits = nullptr;
    HBITMAP grown = make_dib(width, height, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, grown);
    // The new bitmap starts as background, so any area never drawn on paints as background.
    RECT all{0, 0, width, height};
    HBRUSH background = CreateSolidBrush(native.background_colour());
    FillRect(dc, &all, background);
    DeleteObject(background);
    // The old contents go to the new buffer's top-left; the old DC gets its original bitmap back
    // before the DC and the grown-out bitmap are deleted.
    if (native.buffer_dc != nullptr) {
        BitBlt(dc, 0, 0, native.buffer_width, native.buffer_height, native.buffer_dc, 0, 0,
               SRCCOPY);
        SelectObject(native.buffer_dc, native.buffer_old_bitmap);
        DeleteDC(native.buffer_dc);
        DeleteObject(native.buffer_bitmap);
    }
    native.buffer_dc = dc;
    native.buffer_bitmap = grown;
    native.buffer_old_bitmap = old;
    native.buffer_width = width;
    native.buffer_height = height;
    return dc;
}

HFONT print_font(NativeWindow& native) {
    // The dialog font is cached per DPI in its own table, so the font returned here is never
    // deleted by the drawing code.
    return native.text_font != nullptr ? native.text_font : dialog_font(native.dpi);
}

RECT scaled_rect(const NativeWindow& native, int x, int y, int width, int height) {
    // The edges are scaled rather than the width, so rectangles that meet in layout units still
    // meet in pixels after rounding.
    return {native.scaled(x), native.scaled(y), native.scaled(x + width),
            native.scaled(y + height)};
}

void frame(HDC dc, const RECT& box, COLORREF colour, int thickness) {
    HBRUSH brush = CreateSolidBrush(colour);
    // The four strips lie inside the box, each thickness pixels deep, and the corners are filled
    // twice.
    const RECT edges[] = {{box.left, box.top, box.right, box.top + thickness},
                          {box.left, box.bottom - thickness, box.right, box.bottom},
                          {box.left, box.top, box.left + thickness, box.bottom},
                          {box.right - thickness, box.top, box.right, box.bottom}};
    for (const RECT& edge : edges) FillRect(dc, &edge, brush);
    DeleteObject(brush);
}

}  // namespace

bool paint_window(NativeWindow& native) {
    // Dialogs are not painted from a back buffer; false tells the caller nothing was painted.
    if (native.record.is_dialog) return false;
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(native.hwnd, &paint);
    RECT client{};
    GetClientRect(native.hwnd, &client);
    // What the buffer does not cover has never been drawn on: it shows the background.
    if (native.buffer_width < client.right || native.buffer_height < client.bottom ||
        !native.has_back_buffer) {
        HBRUSH background = CreateSolidBrush(native.background_colour());
        FillRect(dc, &paint.rcPaint, background);
        DeleteObject(background);
    }
    if (native.has_back_buffer && native.buffer_dc != nullptr) {
        // The whole buffer is copied, but BeginPaint has already clipped the DC to the area
        // needing paint.
        BitBlt(dc, 0, 0, native.buffer_width, native.buffer_height, native.buffer_dc, 0, 0,
               SRCCOPY);
    }
    EndPaint(native.hwnd, &paint);
    return true;
}

void print_text(Window& window, const std::string& text) {
    NativeWindow* native = drawable(window);
    if (native == nullptr) return;
    const std::string shown = printed_form(text);
    const std::wstring wide = to_wide(shown);
    // The text is measured first, in the same font on the window's DC, because canvas needs the
    // final rectangle to grow the buffer before drawing.
    HDC measure = GetDC(native->hwnd);
    HGDIOBJ old = SelectObject(measure, print_font(*native));
    SIZE extent{};
    GetTextExtentPoint32W(measure, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure, &metrics);
    SelectObject(measure, old);
    ReleaseDC(native->hwnd, measure);
    // The pen is held in layout units and scaled to pixels here; printing does not move it.
    const int x = native->scaled(native->pen_x), y = native->scaled(native->pen_y);
    // Text goes down opaque, on its own background, the way the desktop prints it.
    const RECT box{x, y, x + extent.cx, y + metrics.tmHeight};
    HDC dc = canvas(*native, box);
    old = SelectObject(dc, print_font(*native));
    SetTextColor(dc, to_colorref(native->text_colour));
    SetBkColor(dc, to_colorref(native->text_background));
    ExtTextOutW(dc, x, y, ETO_OPAQUE, &box, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    SelectObject(dc, old);
    // The record keeps the unscaled pen position and the printed form of the text.
    native->printed.push_back({native->pen_x, native->pen_y, shown});
    InvalidateRect(native->hwnd, &box, FALSE);
}

void draw_rect(Window& window, int x, int y, int width, int height, long outline, long fill) {
    NativeWindow* native = drawable(window);
    // Empty or negative sizes draw nothing.
    if (native == nullptr || width <= 0 || height <= 0) return;
    const RECT box = scaled_rect(*native, x, y, width, height);
    HDC dc = canvas(*native, box);
    // A fill of -1 leaves the inside untouched, and an outline of -1 takes the text colour.
    if (fill != -1) {
        HBRUSH brush = CreateSolidBrush(to_colorref(fill));
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }
    // The outline is always at least one pixel, even where scaling rounds 1 down to 0.
    frame(dc, box, to_colorref(outline == -1 ? native->text_colour : outline),
          std::max(1, native->scaled(1)));
    InvalidateRect(native->hwnd, &box, FALSE);
}

// The unnamed arguments are ignored.
void show_image(Window& window, int image, int, int x, int y, int width, int height, int) {
    NativeWindow* native = drawable(window);
    const Picture* picture = find_picture(image);
    if (native == nullptr || picture == nullptr) return;
    // A width or height of 0 or less takes the picture's own size as layout units, which are then
    // scaled like any other size.
    const RECT target = scaled_rect(*native, x, y, width > 0 ? width : picture->width,
                                    height > 0 ? height : picture->height);
    draw_picture(canvas(*native, target), *picture, target);
    InvalidateRect(native->hwnd, &target, FALSE);
}

}  // namespace common
