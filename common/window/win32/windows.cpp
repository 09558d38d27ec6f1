// Opening, closing, placing and colouring windows. The programs give pixels of a 96-dpi screen;
// each window scales them to the resolution of the screen it is on.
#include <algorithm>

#include "images.h"
#include "keyboard.h"
#include "native_window.h"
#include "platform.h"
#include "screen_fit.h"
#include "wide_text.h"

namespace common {
namespace {

// The Win32 window styles the programs' flags pass through as they are.
constexpr long kPassedStyles = WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME | WS_BORDER;

DWORD window_style(long flags, bool child) {
    DWORD style = (child ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP) | WS_CLIPCHILDREN;
    if (!(flags & WF_NO_CAPTION)) style |= WS_CAPTION | WS_SYSMENU;
    return style | static_cast<DWORD>(flags & kPassedStyles);
}

DWORD window_ex_style(long flags, bool child) {
    // A window with controls inside it passes Tab on to them, as a dialog does.
    DWORD ex = WS_EX_CONTROLPARENT;
    if (!child) ex |= flags & WF_TOOL_WINDOW ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
    if (flags & WF_TOPMOST) ex |= WS_EX_TOPMOST;
    return ex;
}

RECT work_area_of(HWND hwnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    HMONITOR screen = MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY);
    if (GetMonitorInfoW(screen, &monitor)) return monitor.rcWork;
    RECT area{0, 0, 800, 600};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int width_of(const RECT& r) {
    return r.right - r.left;
}

int height_of(const RECT& r) {
    return r.bottom - r.top;
}

// Pulls a rectangle back inside the work area; the left and top edges win.
POINT inside(const RECT& box, const RECT& area) {
    LONG x = std::max(area.left, std::min(box.left, area.right - width_of(box)));
    LONG y = std::max(area.top, std::min(box.top, area.bottom - height_of(box)));
    return {x, y};
}

// A top-level window's size is the size of what it holds: its frame and caption go round it,
// at the window's resolution. A child window draws its border inside the size it is given.
RECT outer_rect(const NativeWindow& native, DWORD style, DWORD ex_style, int x, int y, int width,
                int height) {
    RECT r{native.scaled(x), native.scaled(y), native.scaled(x + width), native.scaled(y + height)};
    if (style & WS_CHILD) return r;
    using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto for_dpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame{0, 0, r.right - r.left, r.bottom - r.top};
    if (for_dpi != nullptr) {
        for_dpi(&frame, style, FALSE, ex_style, native.dpi);
    } else {
        AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    }
    // The frame's corner is where the program put the window.
    return {r.left, r.top, r.left + frame.right - frame.left, r.top + frame.bottom - frame.top};
}

void place_window(const NativeWindow& native, HWND hwnd, int x, int y, int width, int height) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD ex_style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    const RECT r = outer_rect(native, style, ex_style, x, y, width, height);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A top-level window is laid out at the resolution of its screen, or lower where it would not
// fit the work area at it (a frame made for a screen of 96 dpi on a laptop at 150 %): the whole
// of it, its status bar and every button, is on the screen.
unsigned resolution_to_fit(const NativeWindow& native, HWND hwnd, int width, int height) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD ex_style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    const RECT frame = outer_rect(native, style, ex_style, 0, 0, 0, 0);
    const RECT area = work_area_of(hwnd);
    return fitting_dpi(native.dpi, width, height, width_of(frame), height_of(frame), width_of(area),
                       height_of(area));
}

// Where the program put a top-level window, pulled back inside the work area of its screen.
void keep_inside_work_area(HWND hwnd) {
    RECT box{};
    GetWindowRect(hwnd, &box);
    const POINT place = inside(box, work_area_of(hwnd));
    if (place.x != box.left || place.y != box.top)
        SetWindowPos(hwnd, nullptr, place.x, place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int show_command(long flags, bool child) {
    if (!child && (flags & WF_MAXIMIZED)) return SW_SHOWMAXIMIZED;
    if (!child && (flags & WF_MINIMIZED)) return SW_SHOWMINIMIZED;
    return SW_SHOW;
}

}  // namespace

int make_window(Window& window, int x, int y, int width, int height, long flags, Window* parent,
                const std::string& title) {
    const bool child = parent != nullptr;
    auto* native = new NativeWindow(window, parent);
    native->flags = flags;
    native->dpi = child ? parent->native->dpi : system_dpi();
    native->has_back_buffer = !(flags & WF_NO_BACK_BUFFER);
    HWND parent_hwnd = child ? parent->native->hwnd : nullptr;
    HWND hwnd = CreateWindowExW(window_ex_style(flags, child), WINDOW_CLASS, to_wide(title).c_str(),
                                window_style(flags, child), native->scaled(x), native->scaled(y),
                                native->scaled(width), native->scaled(height), parent_hwnd, nullptr,
                                GetModuleHandleW(nullptr), native);
    if (hwnd == nullptr) {
        delete native;
        return 0;
    }
    window.native = native;
    // At the resolution of the screen it opened on (or its parent's), the size of what it holds.
    if (!child) {
        native->dpi = dpi_of(hwnd);
        native->dpi = resolution_to_fit(*native, hwnd, width, height);
    }
    place_window(*native, hwnd, x, y, width, height);
    if (!child) keep_inside_work_area(hwnd);
    attach_to_parent(window, parent);
    apply_key_bindings(window);
    // A child window opened later must not cover its parent's status bar.
    if (parent != nullptr) parent->native->restack();
    ShowWindow(hwnd, show_command(flags, child));
    UpdateWindow(hwnd);
    return 1;
}

void centre_window(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    HWND hwnd = native->hwnd;
    RECT box{};
    GetWindowRect(hwnd, &box);
    if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) {
        RECT parent{};
        GetClientRect(GetParent(hwnd), &parent);
        SetWindowPos(hwnd, nullptr, (width_of(parent) - width_of(box)) / 2,
                     (height_of(parent) - height_of(box)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const RECT area = work_area_of(hwnd);
    RECT over = area;
    if (native->parent_window != nullptr && native->parent_window->native != nullptr) {
        HWND owner = GetAncestor(native->parent_window->native->hwnd, GA_ROOT);
        if (IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
    }
    const int w = width_of(box), h = height_of(box);
    box.left = over.left + (width_of(over) - w) / 2;
    box.top = over.top + (height_of(over) - h) / 2;
    box.right = box.left + w;
    box.bottom = box.top + h;
    const POINT place = inside(box, area);
    SetWindowPos(hwnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void set_window_title(Window& window, const std::string& title) {
    if (NativeWindow* native = native_of(window)) set_window_text(native->hwnd, title);
}

std::string get_window_title(Window& window) {
    NativeWindow* native = native_of(window);
    return native ? window_text(native->hwnd) : std::string();
}

void set_window_icon(Window& window, int image) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    HICON icon = icon_of_image(image);
    if (icon == nullptr) return;
    SendMessageW(native->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageW(native->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (native->icon != nullptr) DestroyIcon(native->icon);
    native->icon = icon;
}

void set_window_color(Window& window, long colour) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    native->background = colour;
    if (native->background_brush != nullptr) DeleteObject(native->background_brush);
    native->background_brush = CreateSolidBrush(to_colorref(colour));
    if (native->has_back_buffer) {
        // A window not drawn on yet has no buffer: it paints in its background colour.
        if (native->buffer_dc != nullptr) {
            RECT all{0, 0, native->buffer_width, native->buffer_height};
            FillRect(native->buffer_dc, &all, native->background_brush);
        }
        native->printed.clear();
    }
    InvalidateRect(native->hwnd, nullptr, TRUE);
}

Rect get_rect(Window& window, int control_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return {};
    HWND hwnd = control_id == 0 ? native->hwnd : control_hwnd(window, control_id);
    if (hwnd == nullptr) return {};
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {native->unscaled(r.left), native->unscaled(r.top), native->unscaled(width_of(r)),
            native->unscaled(height_of(r))};
}

void set_rect(Window& window, int x, int y, int width, int height, int control_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    if (control_id != 0) {
        if (Control* control = find_control(window, control_id)) {
            place_control(*native, *control, x, y, width, height);
        }
        return;
    }
    if (IsZoomed(native->hwnd) || IsIconic(native->hwnd)) ShowWindow(native->hwnd, SW_RESTORE);
    place_window(*native, native->hwnd, x, y, width, height);
}

bool is_visible(Window& window, int control_id) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return false;
    if (control_id == 0) return IsWindowVisible(native->hwnd);
    HWND hwnd = control_hwnd(window, control_id);
    return hwnd != nullptr && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

bool rescale_window(NativeWindow& native, unsigned dpi, const RECT& suggested) {
    native.dpi = dpi;
    // A dialog is laid out again from its template by the dialog manager itself.
    if (native.record.is_dialog) return false;
    if (native.control_font != nullptr) {
        DeleteObject(native.control_font);
        native.control_font = nullptr;
    }
    SetWindowPos(native.hwnd, nullptr, suggested.left, suggested.top, width_of(suggested),
                 height_of(suggested), SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto& [id, control] : native.controls) {
        rescale_control_font(native, control);
        place_control(native, control, control.place.left, control.place.top, control.place.width,
                      control.place.height);
    }
    for (Window* child : native.children) {
        if (child->native != nullptr && !child->is_dialog) {
            RECT r{};
            GetWindowRect(child->native->hwnd, &r);
            MapWindowPoints(nullptr, native.hwnd, reinterpret_cast<POINT*>(&r), 2);
            rescale_window(
                *child->native, dpi,
                {MulDiv(r.left, dpi, child->native->dpi), MulDiv(r.top, dpi, child->native->dpi),
                 MulDiv(r.right, dpi, child->native->dpi),
                 MulDiv(r.bottom, dpi, child->native->dpi)});
        }
    }
    return true;
}

}  // namespace common
