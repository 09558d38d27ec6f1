// Measures captions with the font each control really draws in, and reads the status bar from
// the window's own rendering, so tests see what a person sees.
#include "common/testing/screen_check.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "images.h"
#include "native_window.h"
#include "platform.h"
#include "wide_text.h"

namespace common::testing {
namespace {

// Selects the static control's type field of its style. Left, centred and right statics (the
// values up to SS_RIGHT) word-wrap, so caption_of measures them wrapped; every other type is
// measured as one line.
constexpr long kStaticTypeMask = 0xF;

// Takes the text by value and trims only the end; leading spaces still count. A text of nothing
// but spaces comes back empty, and check_caption then passes over it.
std::wstring visible_text(std::wstring text) {
    // Trailing spaces are never seen: the programs pad texts with them.
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

// check_caption compares the two rectangles: extent's width against area's width, and extent's
// rows against the control's client height.
struct Caption {
    std::wstring text;
    RECT area{};    // where the control may draw it, in the control's client pixels
    RECT extent{};  // where it is drawn
};

// Sizes the text in the font the control draws with, through DrawTextW with DT_CALCRECT, which
// computes the rectangle without drawing. The width bounds the lines only with DT_WORDBREAK; with
// DT_SINGLELINE the rectangle grows to the whole line, so callers pass 0. DT_NOPREFIX measures
// each '&' as a drawn character.
SIZE measure(HWND hwnd, const std::wstring& text, UINT format, int width) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              format | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // The height is whole lines: a text that wraps onto two lines of a 16-pixel line height gives
    // cy 32.
    return {r.right - r.left, r.bottom - r.top};
}

// Where a single-line text's letters lie inside its line (of the size measure gives), read
// from the letters drawn in the control's font: a line's height holds room above and below
// the letters that a control may cut without cutting them.
RECT ink_of(HWND hwnd, const std::wstring& text, SIZE line) {
    // The line is drawn 4 pixels in from each side, so an overhanging letter still lands inside
    // the bitmap.
    const int margin = 4;  // for letters that reach past their advance
    const int width = line.cx + 2 * margin, height = line.cy;
    void* bits = nullptr;
    HBITMAP bitmap = make_dib(width, height, &bits);
    HDC screen = GetDC(hwnd);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT all{0, 0, width, height};
    // A white ground with black transparent text makes every pixel that is not pure white part of
    // a letter, the grey edges of smoothed letters included.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT line_box{margin, 0, margin + line.cx, line.cy};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line_box,
              DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    // Lets GDI finish any batched drawing into the bitmap before its bits are read directly.
    GdiFlush();
    // Starts inverted (left at the width, right at 0), so the first inked pixel sets all four
    // sides. If no pixel is inked, right stays at or below left and an empty rectangle is
    // returned.
    RECT ink{width, height, 0, 0};
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // If make_dib gave no bits, the scan is skipped and the empty rectangle follows.
    for (int y = 0; pixels != nullptr && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the low 24 bits are compared, so the unused top byte of a 32-bit pixel has no
            // effect.
            if ((pixels[y * width + x] & 0xFFFFFF) == 0xFFFFFF) continue;
            ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                   std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
        }
    }
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteDC(dc);
    ReleaseDC(hwnd, screen);
    DeleteObject(bitmap);
    if (ink.right <= ink.left) return {0, 0, 0, 0};
    // Removes the margin so x is counted from the line's start; a letter reaching left of it gives
    // a negative left. For example, ink in bitmap columns 5 to 40 becomes 1 to 36.
    OffsetRect(&ink, -margin, 0);
    return ink;
}

RECT client_of(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

Caption caption_of(const Control& control) {
    Caption c;
    c.text = visible_text(window_wide_text(control.hwnd));
    c.area = client_of(control.hwnd);
    // The width of a check mark plus 4 pixels: the room before a check box's or radio button's
    // text starts.
    const int box = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    switch (control.kind) {
        case KIND_STATIC: {
            const bool wraps = (control.style & kStaticTypeMask) <= SS_RIGHT;
            SIZE size =
                measure(control.hwnd, c.text, wraps ? DT_WORDBREAK : DT_SINGLELINE, c.area.right);
            c.extent = {0, 0, size.cx, size.cy};
            // One line: its letters, not the room above and below them, must lie inside.
            const SIZE line = measure(control.hwnd, c.text, DT_SINGLELINE, 0);
            // Equal heights mean the text stayed on one line. Only then are top and bottom
            // narrowed to the letters' ink. For example, with a line height of 16 and ink rows 3
            // to 13, the extent becomes rows 3 to 13, and a 14-pixel-high static no longer counts
            // as cutting it. Text over several lines keeps its full line heights.
            if (line.cy == size.cy) {
                const RECT ink = ink_of(control.hwnd, c.text, line);
                c.extent.top = ink.top;
                c.extent.bottom = ink.bottom;
            }
            return c;
        }
        case KIND_CHECK_BOX:
        case KIND_RADIO:
            c.area.left += box;
            break;
        case KIND_GROUP_BOX:
            // A group box's caption is kept 8 pixels in from each side of its frame.
            c.area.left += 8;
            c.area.right -= 8;
            break;
        // Only KIND_BUTTON and KIND_PLAIN_BUTTON arrive here from caption_problems. The area loses
        // the frame's edge thickness on every side.
        default: {
            // A push button's letters, centred, must lie inside its frame.
            InflateRect(&c.area, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
            const SIZE line = measure(control.hwnd, c.text, DT_SINGLELINE, 0);
            const RECT ink = ink_of(control.hwnd, c.text, line);
            const int left = (c.area.left + c.area.right - line.cx) / 2;
            const int top = (c.area.top + c.area.bottom - line.cy) / 2;
            c.extent = {left + ink.left, top + ink.top, left + ink.right, top + ink.bottom};
            return c;
        }
    }
    SIZE size = measure(control.hwnd, c.text, DT_SINGLELINE, 0);
    // A group box's caption sits on the frame's top row; check box and radio captions are centred
    // vertically. Here the extent is the full line box, not the ink.
    const int top = control.kind == KIND_GROUP_BOX ? 0 : (c.area.top + c.area.bottom - size.cy) / 2;
    c.extent = {c.area.left, top, c.area.left + size.cx, top + size.cy};
    return c;
}

std::string describe(int id, const std::wstring& text) {
    return "id " + std::to_string(id) + " \"" + from_wide(text) + "\"";
}

// Treats the RECT as two POINTs, mapping both corners from the control's client coordinates to the
// window's.
RECT in_window(HWND control, RECT r, HWND window) {
    MapWindowPoints(control, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The controls stacked above one, intersecting a rectangle of the window.
std::vector<int> covering(NativeWindow& native, HWND control, const RECT& extent) {
    std::vector<int> ids;
    for (HWND above = GetWindow(control, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsWindowVisible(above)) continue;
        RECT box{}, overlap{};
        GetWindowRect(above, &box);
        MapWindowPoints(nullptr, native.hwnd, reinterpret_cast<POINT*>(&box), 2);
        if (!IntersectRect(&overlap, &box, &extent)) continue;
        const Control* covering_control = control_of_hwnd(above);
        ids.push_back(covering_control ? covering_control->id : 0);
    }
    return ids;
}

void check_caption(NativeWindow& native, const Control& control, const Caption& c,
                   std::vector<std::string>& problems) {
    if (c.text.empty() || !IsWindowVisible(control.hwnd)) return;
    const int width = c.extent.right - c.extent.left;
    const int room = c.area.right - c.area.left;
    // Rows are judged against the control's client height, not against area: a button's area is
    // inset by its frame, but only leaving the client counts here.
    const bool rows_cut = c.extent.top < 0 || c.extent.bottom > client_of(control.hwnd).bottom;
    // For example, a caption 90 pixels wide in an area 80 by 20 is reported as "90 px in 80 x 20".
    if (width > room || rows_cut) {
        problems.push_back(describe(control.id, c.text) + ": caption does not fit its control (" +
                           std::to_string(width) + " px in " + std::to_string(room) + " x " +
                           std::to_string(c.area.bottom - c.area.top) + ")");
    }
    const RECT extent = in_window(control.hwnd, c.extent, native.hwnd);
    const RECT window = client_of(native.hwnd);
    if (extent.left < 0 || extent.top < 0 || extent.right > window.right ||
        extent.bottom > window.bottom) {
        problems.push_back(describe(control.id, c.text) + ": reaches outside its window (" +
                           std::to_string(extent.right) + ", " + std::to_string(extent.bottom) +
                           " in " + std::to_string(window.right) + " x " +
                           std::to_string(window.bottom) + ")");
    }
    // Adds one problem for each sibling above that overlaps the caption, so three overlapping
    // siblings give three lines.
    for (int above : covering(native, control.hwnd, extent)) {
        problems.push_back(describe(control.id, c.text) + ": covered by " +
                           (above ? "control " + std::to_string(above) : "a child window"));
    }
}

void check_tool_bar(NativeWindow& native, const Control& control,
                    std::vector<std::string>& problems) {
    // Checks each button's item rectangle against the bar's client area, right and bottom edges
    // only. A label is looked up in the window's record only for real buttons, so separators are
    // described by the bar's id alone.
    const int count = static_cast<int>(SendMessageW(control.hwnd, TB_BUTTONCOUNT, 0, 0));
    const RECT bar = client_of(control.hwnd);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageW(control.hwnd, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&button));
        RECT r{};
        SendMessageW(control.hwnd, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        const std::string label = button.fsStyle & BTNS_SEP
                                      ? ""
                                      : tool_bar_label(native.record, control.id, button.idCommand);
        if (r.right > bar.right || r.bottom > bar.bottom) {
            problems.push_back(
                button.fsStyle & BTNS_SEP
                    ? "id " + std::to_string(control.id) + ": a separator lies outside its window"
                    : describe(control.id, to_wide(label)) + ": not shown in its tool bar");
        }
    }
}

}  // namespace

std::vector<std::string> caption_problems(Window& window) {
    std::vector<std::string> problems;
    NativeWindow* native = native_of(window);
    // Reports a closed window as a single problem, so a test that expects an empty list fails
    // rather than passing.
    if (native == nullptr) return {"the window is not open"};
    // Only these caption-bearing kinds and tool bars are checked; every other kind is passed over.
    for (auto& [id, control] : native->controls) {
        switch (control.kind) {
            case KIND_STATIC:
            case KIND_BUTTON:
            case KIND_PLAIN_BUTTON:
            case KIND_CHECK_BOX:
            case KIND_RADIO:
            case KIND_GROUP_BOX:
                check_caption(*native, control, caption_of(control), problems);
                break;
            case KIND_TOOL_BAR:
                check_tool_bar(*native, control, problems);
                break;
            default:
                break;
        }
    }
    return problems;
}

// With id 0, gives the window's client area in its own coordinates, whose origin is always 0,0.
// With a control's id, gives the control's outer rectangle, border included, relative to the
// window's client area. Both results are converted back to unscaled units.
Rect client_rect(Window& window, int id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    HWND hwnd = id == 0 ? native->hwnd : control_hwnd(window, id);
    if (hwnd == nullptr) return {};
    // For a control this value is replaced just below by the outer rectangle.
    RECT r = in_window(hwnd, client_of(hwnd), native->hwnd);
    if (id != 0) {
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, native->hwnd, reinterpret_cast<POINT*>(&r), 2);
    }
    return {native->unscaled(r.left), native->unscaled(r.top), native->unscaled(r.right - r.left),
            native->unscaled(r.bottom - r.top)};
}

// Measures the text in the window's text font, or in the dialog font at the window's dpi when it
// has none. The width is that of the text with trailing spaces removed, and the height is the
// font's full tmHeight. x and y come back unchanged, so callers pass them in the unscaled units of
// the result.
Rect printed_text_rect(Window& window, int x, int y, const std::string& text) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    HDC dc = GetDC(native->hwnd);
    HGDIOBJ old =
        SelectObject(dc, native->text_font ? native->text_font : dialog_font(native->dpi));
    const std::wstring shown = visible_text(to_wide(text));
    SIZE extent{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(native->hwnd, dc);
    return {x, y, native->unscaled(extent.cx), native->unscaled(metrics.tmHeight)};
}

// Separators are left out, so a position in the result need not equal the button's index in the
// bar.
std::vector<Rect> tool_button_rects(Window& window, int tool_bar_id) {
    NativeWindow* native = native_of(window);
    Control* control = find_control(window, tool_bar_id);
    if (native == nullptr || control == nullptr || control->kind != KIND_TOOL_BAR) return {};
    std::vector<Rect> rects;
    const int count = static_cast<int>(SendMessageW(control->hwnd, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageW(control->hwnd, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&button));
        if (button.fsStyle & BTNS_SEP) continue;
        RECT r{};
        SendMessageW(control->hwnd, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        r = in_window(control->hwnd, r, native->hwnd);
        rects.push_back({native->unscaled(r.left), native->unscaled(r.top),
                         native->unscaled(r.right - r.left), native->unscaled(r.bottom - r.top)});
    }
    return rects;
}

// Climbs the z-order from lower; true only if upper turns up on the way. Passing the same id twice
// gives false, because the walk starts above lower.
bool stacked_above(Window& window, int upper, int lower) {
    HWND up = control_hwnd(window, upper);
    HWND down = control_hwnd(window, lower);
    if (up == nullptr || down == nullptr) return false;
    for (HWND above = GetWindow(down, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV))
        if (above == up) return true;
    return false;
}

// What a device context shows in an area, as rgb() values.
Shot copy_of(HDC screen, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    Shot picture{width, height, {}};
    HDC copy = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = make_dib(width, height, &bits);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; pixels != nullptr && i < width * height; ++i) {
        const std::uint32_t p = pixels[i];  // 0x00RRGGBB
        picture.pixels.push_back(rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    return picture;
}

// With id 0, captures the window's client area through GetDC. With a control's id, captures the
// control's whole window, frame included, through GetWindowDC, with the area moved to begin at 0,0
// as that DC expects.
Shot shot(Window& window, int id) {
    NativeWindow* native = native_of(window);
    HWND hwnd = native == nullptr ? nullptr : id == 0 ? native->hwnd : control_hwnd(window, id);
    if (hwnd == nullptr) return {};
    // Everything waiting to be painted is painted first: the picture is what the screen shows.
    RedrawWindow(GetAncestor(hwnd, GA_ROOT), nullptr, nullptr,
                 RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASENOW);
    RECT area{};
    HDC screen = nullptr;
    if (id == 0) {
        GetClientRect(hwnd, &area);
        screen = GetDC(hwnd);
    } else {
        GetWindowRect(hwnd, &area);
        OffsetRect(&area, -area.left, -area.top);
        screen = GetWindowDC(hwnd);
    }
    Shot picture = copy_of(screen, area);
    ReleaseDC(hwnd, screen);
    return picture;
}

Shot screen_area(const Rect& area) {
    // Only the part on the screen is read: a copy reaching past the screen's edge comes back
    // empty as a whole under wine, though the window lies almost all on it. The rest is black.
    const RECT wanted{area.left, area.top, area.left + area.width, area.top + area.height};
    const RECT screen_rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT shown{};
    Shot picture{area.width, area.height,
                 std::vector<long>(std::size_t(std::max(0, area.width * area.height)), 0)};
    if (!IntersectRect(&shown, &wanted, &screen_rect)) return picture;
    HDC screen = GetDC(nullptr);
    const Shot part = copy_of(screen, shown);
    ReleaseDC(nullptr, screen);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            // Places the copied part at its offset inside the asked area. For example, an area
            // starting at x −10 that is clipped to x 0 puts the part's column 0 at column 10 of
            // the result.
            const std::size_t at = std::size_t(shown.top - area.top + y) * std::size_t(area.width) +
                                   std::size_t(shown.left - area.left + x);
            picture.pixels[at] = part.at(x, y);
        }
    }
    return picture;
}

// Takes x and y in unscaled units. Inside the client area the colour comes from a fresh screen
// picture, captured anew on each call; outside it, from the back buffer, if there is one and it is
// large enough. Otherwise the result is −1.
long pixel(Window& window, int x, int y) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return -1;
    RECT client{};
    GetClientRect(native->hwnd, &client);
    const int px = native->scaled(x), py = native->scaled(y);
    if (px >= 0 && py >= 0 && px < client.right && py < client.bottom)
        return shot(window).at(px, py);
    if (native->buffer_dc == nullptr || px < 0 || py < 0 || px >= native->buffer_width ||
        py >= native->buffer_height)
        return -1;
    const COLORREF colour = GetPixel(native->buffer_dc, px, py);
    return rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The three weights sum to 32, so the result stays within 0 to 255: three bytes of 255 give 255,
// and black gives 0.
int lightness(long colour) {
    return static_cast<int>(
        ((colour & 0xFF) * 11 + ((colour >> 8) & 0xFF) * 16 + ((colour >> 16) & 0xFF) * 5) / 32);
}

// Only the window's direct children are searched, and hidden ones are skipped. The window itself,
// or a child the layer does not know, gives 0.
int control_at(Window& window, int x, int y) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return 0;
    HWND shown = ChildWindowFromPointEx(native->hwnd, {native->scaled(x), native->scaled(y)},
                                        CWP_SKIPINVISIBLE);
    const Control* control = shown != native->hwnd ? control_of_hwnd(shown) : nullptr;
    return control ? control->id : 0;
}

// Size, weight and styles come from the font the control asked for. The face comes from the device
// context after selecting that font, so it is the face actually used, which may differ from the
// requested face.
FontLook font_look(Window& window, int id) {
    HWND hwnd = control_hwnd(window, id);
    if (hwnd == nullptr) return {};
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW asked{};
    GetObjectW(font, sizeof(asked), &asked);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // A negative lfHeight gives the character height and a positive one the cell height; either is
    // returned as its magnitude.
    return {from_wide(face),
            static_cast<int>(asked.lfHeight < 0 ? -asked.lfHeight : asked.lfHeight),
            static_cast<int>(asked.lfWeight),
            asked.lfItalic != 0,
            asked.lfUnderline != 0,
            asked.lfStrikeOut != 0};
}

int text_width(Window& window, int id, const std::string& text) {
    HWND hwnd = control_hwnd(window, id);
    return hwnd == nullptr ? 0 : measure(hwnd, to_wide(text), DT_SINGLELINE, 0).cx;
}

// Measures the title in a font built from the system's caption metrics, and deletes that font
// afterwards. It returns 0 when the window is closed or the metrics cannot be read.
int caption_text_width(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return 0;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return 0;
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const std::wstring title = to_wide(get_window_title(window));
    HDC dc = GetDC(native->hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(native->hwnd, dc);
    DeleteObject(font);
    return size.cx;
}

// Returns 0 by 0 when the window has no back buffer; otherwise the buffer's size in unscaled
// units.
std::pair<int, int> back_buffer_size(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr || native->buffer_dc == nullptr) return {0, 0};
    return {native->unscaled(native->buffer_width), native->unscaled(native->buffer_height)};
}

bool has_window_icon(Window& window) {
    NativeWindow* native = native_of(window);
    // Only the small icon is asked for; WM_GETICON gives 0 when none is set.
    return native != nullptr && SendMessageW(native->hwnd, WM_GETICON, ICON_SMALL, 0) != 0;
}

int column_width(Window& window, int list_view_id, int column) {
    HWND view = control_hwnd(window, list_view_id);
    return view ? static_cast<int>(SendMessageW(view, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)) : 0;
}

std::string column_heading(Window& window, int list_view_id, int column) {
    HWND view = control_hwnd(window, list_view_id);
    if (view == nullptr) return {};
    // A heading longer than 259 characters comes back cut to fit the buffer.
    wchar_t text[260] = {};
    LVCOLUMNW asked{};
    asked.mask = LVCF_TEXT;
    asked.pszText = text;
    asked.cchTextMax = 260;
    if (!SendMessageW(view, LVM_GETCOLUMNW, WPARAM(column), reinterpret_cast<LPARAM>(&asked)))
        return {};
    return from_wide(text);
}

}  // namespace common::testing

namespace common::testing {

std::u16string shown_text(Window& window, int id) {
    HWND hwnd = control_hwnd(window, id);
    // Gives the window text as it stands, without the trailing-space trimming that caption checks
    // apply.
    return hwnd ? std::u16string(utf16_view(window_wide_text(hwnd))) : std::u16string();
}

bool has_selected_text(Window& window, int id) {
    HWND hwnd = control_hwnd(window, id);
    if (hwnd == nullptr) return false;
    DWORD start = 0, end = 0;
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // A bare caret, where start equals end, counts as no selection.
    return end > start;
}

Rect place_of(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    RECT r{};
    GetWindowRect(native->hwnd, &r);
    // A child window is given relative to its parent's client area; a top-level window stays in
    // screen coordinates.
    if (GetWindowLongW(native->hwnd, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(native->hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {native->unscaled(r.left), native->unscaled(r.top), native->unscaled(r.right - r.left),
            native->unscaled(r.bottom - r.top)};
}

int screen_dpi() {
    HDC screen = GetDC(nullptr);
    // Reads the vertical dpi of the screen's device context.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

Rect work_area() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// Uses the outermost ancestor's frame and gives it in raw screen pixels, unlike place_of, which
// converts to unscaled units.
Rect frame_on_screen(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    RECT r{};
    GetWindowRect(GetAncestor(native->hwnd, GA_ROOT), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect whole_screen() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ThreeDColours three_d_colours() {
    auto colour = [](int role) {
        const COLORREF c = GetSysColor(role);
        return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    // Returns the three colours in this order: shadow, face, light.
    return {colour(COLOR_3DSHADOW), colour(COLOR_3DFACE), colour(COLOR_3DLIGHT)};
}

}  // namespace common::testing
