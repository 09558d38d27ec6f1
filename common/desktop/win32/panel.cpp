// Panel icons on Windows: an icon in the notification area for a window (Shell_NotifyIconW),
// its tooltip, and its menu (TrackPopupMenu) whose lines reach the window as its own commands.
#include "common/desktop/panel.h"

#include <algorithm>
#include <map>

#include "common/desktop/panel_hooks.h"
#include "images.h"
#include "native_window.h"
#include "panel_icon.h"
#include "wide_text.h"

namespace common {

namespace {

std::map<Window*, PanelIcon>& panel_icons() {
    static std::map<Window*, PanelIcon> icons;
    return icons;
}

// Explorer sends this to every top-level window when it starts again; the icons it lost are put
// back.
UINT taskbar_created() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

template <std::size_t N>
void copy_cut(wchar_t (&field)[N], const std::wstring& text) {
    const std::size_t length = std::min(text.size(), N - 1);
    std::copy_n(text.data(), length, field);
    field[length] = L'\0';
}

NOTIFYICONDATAW shell_data(const PanelIcon& icon, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = panel_messages_window();
    data.uID = icon.id;
    data.uFlags = flags;
    data.uCallbackMessage = WM_PANEL_ICON;
    data.hIcon = icon.image;
    copy_cut(data.szTip, icon.tooltip);  // the shell shows at most 127 characters
    return data;
}

void put_on_screen(PanelIcon& icon) {
    if (panel_hooks().panel_stand_in) return;  // a stand-in panel has no screen
    NOTIFYICONDATAW data = shell_data(icon, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    icon.on_screen = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void take_off_screen(PanelIcon& icon) {
    if (!icon.on_screen) return;
    NOTIFYICONDATAW data = shell_data(icon, 0);
    Shell_NotifyIconW(NIM_DELETE, &data);
    icon.on_screen = false;
}

void release(PanelIcon& icon) {
    take_off_screen(icon);
    if (icon.menu != nullptr) DestroyMenu(icon.menu);
    if (icon.own_image && icon.image != nullptr) DestroyIcon(icon.image);
    icon.menu = nullptr;
    icon.image = nullptr;
}

PanelIcon* icon_by_id(UINT id) {
    for (auto& [window, icon] : panel_icons()) {
        if (icon.id == id) return &icon;
    }
    return nullptr;
}

// The icon goes the moment its window is destroyed, however it was closed.
LRESULT CALLBACK watch_owner(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        for (auto& [window, icon] : panel_icons()) {
            if (icon.owner == hwnd) {
                remove_panel_icon(*window);
                break;
            }
        }
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

HICON image_for(NativeWindow& native, int image, bool& own) {
    own = true;
    if (HICON picture = icon_of_image(image)) return picture;
    // A copy: the window may change or destroy its own icon while the panel shows this one.
    if (native.icon != nullptr) return CopyIcon(native.icon);
    // The panel shows nothing for an empty icon: the desktop's information sign stands in.
    own = false;
    return LoadIconW(nullptr, IDI_INFORMATION);
}

// A box waiting for an answer comes forward rather than the window it holds back, which must
// not be put away under it.
void clicked(PanelIcon& icon) {
    if (!still_open(icon.window, icon.serial)) return;
    if (held_back_by_modal(*icon.window)) {
        HWND box = GetLastActivePopup(icon.owner);
        if (box != nullptr && box != icon.owner) {
            ShowWindow(box, IsIconic(box) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(box);
        }
        return;
    }
    deliver_event(*icon.window, EV_PANEL_CLICK, 0, 0);
}

// The shell wants the menu's owner in front while it is open, and a message after it, or the
// menu stays open when the user clicks elsewhere.
void open_menu(PanelIcon& icon) {
    if (icon.menu == nullptr) return;
    HWND messages = panel_messages_window();
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(messages);
    TrackPopupMenu(icon.menu, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x, at.y, 0, messages, nullptr);
    PostMessageW(messages, WM_NULL, 0, 0);
}

// A menu line chosen: the window's command, or a notification's answer, which leaves the menu
// once its window has taken it.
void chosen(UINT item) {
    for (auto& [window, icon] : panel_icons()) {
        for (const PanelLine& line : icon.lines) {
            if (line.item != item) continue;
            if (!line.enabled) return;
            if (line.notification != 0) {
                const unsigned notification = line.notification;
                const UINT id = icon.id;
                // The window's handler may have closed the window, and its icon with it.
                if (answer_notification(notification, line.command_id)) {
                    if (PanelIcon* still = icon_by_id(id))
                        remove_answer_lines(*still, notification);
                }
                return;
            }
            if (!still_open(icon.window, icon.serial)) return;
            if (!line.taken_while_asking && held_back_by_modal(*icon.window)) return;
            deliver_event(*icon.window, EV_CONTROL, line.command_id, NOTIFY_CLICKED);
            return;
        }
    }
}

LRESULT CALLBACK panel_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PANEL_ICON) {
        PanelIcon* icon = icon_by_id(static_cast<UINT>(wparam));
        if (icon == nullptr) return 0;
        switch (LOWORD(lparam)) {
            case WM_LBUTTONUP:
                clicked(*icon);
                break;
            case WM_RBUTTONUP:
            case WM_CONTEXTMENU:
            case NIN_BALLOONUSERCLICK:  // the balloon's answers are in the menu
                open_menu(*icon);
                break;
            default:
                break;
        }
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wparam) == 0 && lparam == 0) {
        chosen(LOWORD(wparam));
        return 0;
    }
    if (message == taskbar_created() && message != 0) {
        for (auto& [window, icon] : panel_icons()) {
            if (icon.on_screen) put_on_screen(icon);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

HWND panel_messages_window() {
    static HWND hwnd = nullptr;
    if (hwnd != nullptr && IsWindow(hwnd)) return hwnd;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW type{};
    type.lpfnWndProc = panel_procedure;
    type.hInstance = instance;
    type.lpszClassName = L"KezPanelMessages";
    RegisterClassW(&type);  // fails harmlessly when already registered
    // A top-level window that is never shown: it hears the shell's broadcasts, which a
    // message-only window would not.
    hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, type.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, instance, nullptr);
    taskbar_created();
    return hwnd;
}

UINT next_menu_item() {
    static UINT last = 0;
    last = last % 0xFFF0 + 1;  // menu ids are 16 bits; 0 means no choice
    return last;
}

void rebuild_menu(PanelIcon& icon) {
    if (icon.menu != nullptr) DestroyMenu(icon.menu);
    icon.menu = CreatePopupMenu();
    bool answers_begun = false;
    for (const PanelLine& line : icon.lines) {
        if (line.notification != 0 && !answers_begun) {
            AppendMenuW(icon.menu, MF_SEPARATOR, 0, nullptr);
            answers_begun = true;
        }
        AppendMenuW(icon.menu, MF_STRING | (line.enabled ? MF_ENABLED : MF_GRAYED), line.item,
                    line.label.c_str());
    }
}

PanelIcon* panel_icon_of(Window& window) {
    auto found = panel_icons().find(&window);
    if (found == panel_icons().end() || window.native == nullptr ||
        window_serial(window) != found->second.serial) {
        return nullptr;
    }
    return &found->second;
}

PanelIcon* icon_for_notification(Window* window) {
    if (window != nullptr) {
        if (PanelIcon* own = panel_icon_of(*window)) return own;
    }
    for (auto& [shown_for, icon] : panel_icons()) {
        if (still_open(icon.window, icon.serial)) return &icon;
    }
    return nullptr;
}

void show_balloon(PanelIcon& icon, const std::string& title, const std::string& text) {
    if (!icon.on_screen) return;
    NOTIFYICONDATAW data = shell_data(icon, NIF_INFO);
    copy_cut(data.szInfoTitle, to_wide(title));  // 63 characters
    copy_cut(data.szInfo, to_wide(text));        // 255 characters
    data.dwInfoFlags = NIIF_INFO;
    data.uTimeout = 10000;  // what a desktop before Windows Vista took; later ones choose
    if (Shell_NotifyIconW(NIM_MODIFY, &data))
        icon.balloons_taken.emplace_back(data.szInfoTitle, data.szInfo);
}

bool desktop_has_panel() {
    return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
}

bool show_panel_icon(Window& window, int image, const std::string& tooltip,
                     const std::vector<PanelMenuItem>& menu) {
    NativeWindow* native = native_of(window);
    if (native == nullptr || !panel_available()) return false;
    remove_panel_icon(window);
    static UINT last_id = 0;
    PanelIcon& icon = panel_icons()[&window];
    icon.window = &window;
    icon.serial = window_serial(window);
    icon.owner = GetAncestor(native->hwnd, GA_ROOT);
    icon.id = ++last_id;
    icon.image = image_for(*native, image, icon.own_image);
    icon.tooltip = to_wide(tooltip);
    for (const PanelMenuItem& item : menu)
        icon.lines.push_back({next_menu_item(), item.command_id, 0, to_wide(item.label), true,
                              item.taken_while_asking});
    rebuild_menu(icon);
    SetWindowSubclass(icon.owner, watch_owner, 1, 0);
    put_on_screen(icon);
    return true;
}

void set_panel_tooltip(Window& window, const std::string& tooltip) {
    PanelIcon* icon = panel_icon_of(window);
    if (icon == nullptr) return;
    const std::wstring text = to_wide(tooltip);
    if (icon->tooltip == text) return;
    icon->tooltip = text;
    if (!icon->on_screen) return;
    NOTIFYICONDATAW data = shell_data(*icon, NIF_TIP);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void remove_panel_icon(Window& window) {
    auto found = panel_icons().find(&window);
    if (found == panel_icons().end()) return;
    PanelIcon& icon = found->second;
    if (IsWindow(icon.owner)) RemoveWindowSubclass(icon.owner, watch_owner, 1);
    release(icon);
    panel_icons().erase(found);
}

void enable_panel_item(Window& window, int command_id, bool on) {
    PanelIcon* icon = panel_icon_of(window);
    if (icon == nullptr) return;
    for (PanelLine& line : icon->lines) {
        if (line.notification != 0 || line.command_id != command_id || line.enabled == on) continue;
        line.enabled = on;
        EnableMenuItem(icon->menu, line.item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    }
}

void remove_answer_lines_everywhere(unsigned notification) {
    for (auto& [window, icon] : panel_icons()) {
        const bool had = std::any_of(
            icon.lines.begin(), icon.lines.end(),
            [notification](const PanelLine& line) { return line.notification == notification; });
        if (had) remove_answer_lines(icon, notification);
    }
}

}  // namespace common
