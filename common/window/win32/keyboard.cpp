// Keys bound to commands are the window's accelerators: they reach its handler as EV_CONTROL
// with the command id and notify code 0, exactly as a tool-bar press does.
#include "keyboard.h"

#include <vector>

#include "key_names.h"
#include "windows_api.h"

namespace common {
namespace {

constexpr UINT_PTR kToolBarKeys = 0x4B455A31;

bool is_tool_bar(HWND hwnd) {
    Control* control = control_of_hwnd(hwnd);
    return control != nullptr && control->kind == KIND_TOOL_BAR;
}

int button_count(HWND bar) {
    return static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
}

bool is_pressable(HWND bar, int index) {
    TBBUTTON button{};
    if (!SendMessageW(bar, TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&button)))
        return false;
    return !(button.fsStyle & BTNS_SEP) && (button.fsState & TBSTATE_ENABLED);
}

// The next button in a direction from `from` (-1: from outside the bar), -1 when none.
int next_button(HWND bar, int from, bool backwards) {
    const int count = button_count(bar);
    if (from < 0) from = backwards ? count : -1;
    for (int i = backwards ? from - 1 : from + 1; i >= 0 && i < count; i += backwards ? -1 : 1) {
        if (is_pressable(bar, i)) return i;
    }
    return -1;
}

bool shift_held() {
    return GetKeyState(VK_SHIFT) & 0x8000;
}

int hot_button(HWND bar) {
    return static_cast<int>(SendMessageW(bar, TB_GETHOTITEM, 0, 0));
}

ToolBarState* state_of(HWND bar) {
    Control* control = control_of_hwnd(bar);
    return control != nullptr ? control->tool_bar.get() : nullptr;
}

// Whether the keyboard moves between the bar and another window altogether (`other` the window
// it comes from or goes to): another program, a message box, or none while its window is
// inactive. Within its window the keyboard moves by Tab, and starts afresh in the bar.
bool across_windows(HWND bar, HWND other) {
    const HWND own = GetAncestor(bar, GA_ROOT);
    return other == nullptr || other == own || GetAncestor(other, GA_ROOT) != own;
}

// The button the keyboard lands on: the one it left when it went to another window and comes
// back from there; else, coming in with Tab, the first button, and with Shift+Tab the last.
int landing_button(HWND bar, HWND coming_from) {
    ToolBarState* state = state_of(bar);
    const int left = state != nullptr ? state->button_left : -1;
    if (state != nullptr) state->button_left = -1;
    if (left >= 0 && across_windows(bar, coming_from) && is_pressable(bar, left)) return left;
    return next_button(bar, -1, shift_held());
}

void press_hot_button(HWND bar) {
    const int hot = hot_button(bar);
    TBBUTTON button{};
    if (hot < 0 || !SendMessageW(bar, TB_GETBUTTON, WPARAM(hot), reinterpret_cast<LPARAM>(&button)))
        return;
    SendMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar));
}

// The hot button is asked for only by the keys that move from it: asked on every message, the
// question (itself a message through this procedure) would ask again, without end.
LRESULT CALLBACK tool_bar_keys(HWND bar, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
        case WM_GETDLGCODE: {
            const auto* msg = reinterpret_cast<const MSG*>(lparam);
            LRESULT code = DLGC_BUTTON;
            if (msg != nullptr && msg->message == WM_KEYDOWN) {
                // Tab stays in the bar while there is a button left in its direction.
                if (msg->wParam == VK_TAB && next_button(bar, hot_button(bar), shift_held()) >= 0)
                    code |= DLGC_WANTTAB;
                if (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE) code |= DLGC_WANTALLKEYS;
            }
            return code;
        }
        case WM_SETFOCUS: {
            const LRESULT result = DefSubclassProc(bar, message, wparam, lparam);
            const int button = landing_button(bar, reinterpret_cast<HWND>(wparam));
            SendMessageW(bar, TB_SETHOTITEM, WPARAM(button), 0);
            return result;
        }
        case WM_KILLFOCUS:
            if (ToolBarState* state = state_of(bar))
                state->button_left =
                    across_windows(bar, reinterpret_cast<HWND>(wparam)) ? hot_button(bar) : -1;
            SendMessageW(bar, TB_SETHOTITEM, WPARAM(-1), 0);
            return DefSubclassProc(bar, message, wparam, lparam);
        case WM_KEYDOWN:
            if (wparam == VK_TAB) {
                SendMessageW(bar, TB_SETHOTITEM,
                             WPARAM(next_button(bar, hot_button(bar), shift_held())), 0);
                return 0;
            }
            if (wparam == VK_RETURN || wparam == VK_SPACE) {
                press_hot_button(bar);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == L'\r' || wparam == L' ' || wparam == L'\t') return 0;
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(bar, tool_bar_keys, kToolBarKeys);
            break;
        default:
            break;
    }
    return DefSubclassProc(bar, message, wparam, lparam);
}

}  // namespace

void watch_tool_bar_keys(Control& control) {
    SetWindowSubclass(control.hwnd, tool_bar_keys, kToolBarKeys, 0);
}

int focused_tool_command(const Control& control) {
    HWND focus = GetFocus();
    int hot = -1;
    if (focus == control.hwnd) {
        hot = hot_button(control.hwnd);
    } else if (control.tool_bar && across_windows(control.hwnd, focus)) {
        hot = control.tool_bar->button_left;  // its window is inactive: where it comes back
    }
    TBBUTTON button{};
    if (hot < 0 ||
        !SendMessageW(control.hwnd, TB_GETBUTTON, WPARAM(hot), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return button.idCommand;
}

void focus_first_control(HWND top) {
    HWND first = nullptr;
    for (HWND candidate = GetNextDlgTabItem(top, nullptr, FALSE);
         candidate != nullptr && candidate != first;
         candidate = GetNextDlgTabItem(top, candidate, FALSE)) {
        if (first == nullptr) first = candidate;
        if (!is_tool_bar(candidate)) {
            SetFocus(candidate);
            return;
        }
    }
}

void apply_key_bindings(Window& window) {
    NativeWindow* native = native_of(window);
    if (native == nullptr) return;
    if (native->accelerators != nullptr) DestroyAcceleratorTable(native->accelerators);
    native->accelerators = nullptr;
    std::vector<ACCEL> table;
    for (const KeyBinding& binding : window.key_bindings) {
        const std::optional<KeyPress> key = read_key_press(binding.keys);
        if (!key) continue;
        BYTE flags = FVIRTKEY;
        if (key->ctrl) flags |= FCONTROL;
        if (key->shift) flags |= FSHIFT;
        if (key->alt) flags |= FALT;
        table.push_back(
            {flags, static_cast<WORD>(key->virtual_key), static_cast<WORD>(binding.command_id)});
    }
    if (!table.empty())
        native->accelerators =
            CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

}  // namespace common
