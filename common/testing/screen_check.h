// What a person sees of a window, measured for tests: whether every caption fits its control
// and can be seen, where a tool bar and its buttons lie, and what the status bar looks like on
// the screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/window/window.h"

namespace common::testing {

// Every static text, button, check box, radio button, group box and tool-bar button of an open
// window whose caption does not fit its content rectangle in its own font, reaches outside the
// window, or is covered by a control stacked above it; one readable line each ("" none).
std::vector<std::string> caption_problems(Window& window);

// A control in its window's client coordinates, or with id 0 the client area itself (all zero
// when missing).
Rect client_rect(Window& window, int id);
// Where a text printed into the window at (x, y) lies, measured in the window's text font, its
// trailing blanks left out as they are never seen (all zero when the window is not open).
Rect printed_text_rect(Window& window, int x, int y, const std::string& text);
// Each button of a tool bar (separators left out), in the window's client coordinates.
std::vector<Rect> tool_button_rects(Window& window, int tool_bar_id);
// True when control `upper` is stacked above control `lower` of the same window.
bool stacked_above(Window& window, int upper, int lower);

// The status bar as the window renders it on the screen (0 dark .. 255 light).
struct StripLook {
    int face_lightness = 0;  // the colour most of the strip shows
    int text_lightness = 0;  // the darkest pixel that is not the face
    int text_pixels = 0;     // pixels that differ clearly from the face
};
StripLook status_bar_look(Window& window, int id);

// ---- what a person sees, for tests that must hold on every backend ----
// A picture of what the window shows in its client area (id 0), or of a control as it is drawn
// there, as rgb() values, top row first; empty when missing.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<long> pixels;
    long at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};
Shot shot(Window& window, int id = 0);
// What the screen shows in an area of it, the windows' frames included.
Shot screen_area(const Rect& area);
// What the window shows at a point of its client area; beyond its edges, what its back buffer
// keeps for the day the window is made larger. -1 where there is neither.
long pixel(Window& window, int x, int y);
// How light a colour looks to a person, 0 (dark) .. 255 (light).
int lightness(long colour);
// The control a person sees at a point of the window's client area: its id, 0 for none.
int control_at(Window& window, int x, int y);

// The font a control draws in, as the platform resolved it.
struct FontLook {
    std::string face;
    int pixel_height = 0;  // of the em, as set_font asked for it
    int weight = 0;        // 100 .. 900
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
};
FontLook font_look(Window& window, int id);
// The width of a text in a control's font.
int text_width(Window& window, int id, const std::string& text);
// The width of a window's caption in the font the desktop draws captions in (0 when the window
// is not open); its frame needs room beside it for the icon and the frame's buttons.
int caption_text_width(Window& window);

// The size of the window's back buffer, {0, 0} while it has none.
std::pair<int, int> back_buffer_size(Window& window);
// Whether the window has a caption and task-bar icon of the program's.
bool has_window_icon(Window& window);
// What a control shows, as the platform holds it (UTF-16): the letters a person reads.
std::u16string shown_text(Window& window, int id);
// Whether a field shows some of its text selected.
bool has_selected_text(Window& window, int id);
// Where a window lies: a child window in its parent's client area, a top-level one on the
// screen.
Rect place_of(Window& window);
// The dots per inch of the screen, and its work area (the screen without the task bar).
int screen_dpi();
Rect work_area();
// The whole screen, the task bar included.
Rect whole_screen();
#ifdef _WIN32
// Where the window's top-level window lies on the screen, frame and caption included, in the
// screen's own pixels (at any scaling).
Rect frame_on_screen(Window& window);
// What the screen shows while the window's panel icon has its menu open, as a right click on
// the icon opens it with the pointer at a point of the screen; the menu is then closed with
// nothing chosen. Empty when the icon is not on the desktop's panel.
Shot screen_with_panel_menu(Window& window, int x, int y);
#endif
// The desktop's 3-D colours a tool-bar strip's greys are drawn in.
struct ThreeDColours {
    long shadow = 0;  // grey 128
    long face = 0;    // grey 192
    long light = 0;   // grey 223
};
ThreeDColours three_d_colours();
// A list view's column as shown: its width and heading.
int column_width(Window& window, int list_view_id, int column);
std::string column_heading(Window& window, int list_view_id, int column);

}  // namespace common::testing
