// The tool bar: a ToolbarWindow32 with buttons cut from a strip of images (toolbar.bmp), labels
// under them, tooltips, and each press reported as EV_CONTROL with its command id.
#include <algorithm>

#include "images.h"
#include "native_window.h"
#include "wide_text.h"

namespace common {

void watch_tool_bar_keys(Control& control);

namespace {

// The strip as the program gave it: a handle, or a file whose grey shades become 3-D colours.
Picture strip_picture(int image_strip, const std::string& strip_file) {
    if (const Picture* picture = find_picture(image_strip)) return *picture;
    if (strip_file.empty()) return {};
    Picture picture = read_picture_file(strip_file);
    return picture.empty() ? picture : map_3d_colours(std::move(picture));
}

// The pictures of the buttons, cut from the strip at the plan's image size and scaled to the
// window's resolution.
HIMAGELIST cut_strip(const ToolBarState& state, const NativeWindow& native) {
    const ToolBarPlan& plan = state.plan;
    const int width = std::max(1, native.scaled(plan.image_width));
    const int height = std::max(1, native.scaled(plan.image_height));
    const int buttons = static_cast<int>(
        std::count_if(plan.command_ids.begin(), plan.command_ids.end(), [](int c) { return c; }));
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32, buttons, 0);
    HDC screen = GetDC(nullptr);
    for (int i = 0; i < buttons; ++i) {
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP piece = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ old = SelectObject(dc, piece);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        if (state.strip != nullptr && plan.image_width > 0) {
            HDC source = CreateCompatibleDC(screen);
            HGDIOBJ old_source = SelectObject(source, state.strip);
            BITMAP strip{};
            GetObjectW(state.strip, sizeof(strip), &strip);
            const int left = i * plan.image_width;
            if (left + plan.image_width <= strip.bmWidth) {
                SetStretchBltMode(dc, HALFTONE);
                StretchBlt(dc, 0, 0, width, height, source, left, 0, plan.image_width,
                           std::min<int>(plan.image_height, strip.bmHeight), SRCCOPY);
            }
            SelectObject(source, old_source);
            DeleteDC(source);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        ImageList_Add(list, piece, nullptr);
        DeleteObject(piece);
    }
    ReleaseDC(nullptr, screen);
    return list;
}

void add_buttons(Control& control) {
    const ToolBarPlan& plan = control.tool_bar->plan;
    std::vector<TBBUTTON> buttons;
    int next_picture = 0;
    for (int command : plan.command_ids) {
        TBBUTTON button{};
        if (command == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = next_picture++;
            button.idCommand = command;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
            // A label given to the pool of strings; a button without one shows only its picture.
            const std::string& label = plan.labels.count(command) ? plan.labels.at(command) : "";
            if (label.empty()) {
                button.iString = -1;
            } else {
                std::wstring pooled = to_wide(label);
                pooled.push_back(L'\0');  // the pool takes texts ending in two nulls
                button.iString = SendMessageW(control.hwnd, TB_ADDSTRINGW, 0,
                                              reinterpret_cast<LPARAM>(pooled.c_str()));
            }
        }
        // A vertical bar puts each button on a row of its own.
        if (plan.vertical()) button.fsState |= TBSTATE_WRAP;
        buttons.push_back(button);
    }
    SendMessageW(control.hwnd, TB_ADDBUTTONSW, WPARAM(buttons.size()),
                 reinterpret_cast<LPARAM>(buttons.data()));
}

class Win32ToolBarSide : public ToolBarSide {
public:
    Win32ToolBarSide(NativeWindow& native, Control& control)
        : native_(native), control_(control), state_(*control.tool_bar) {}

    void lay_out() override {
        const ToolBarPlan& plan = state_.plan;
        if (plan.button_size_asked) {
            const int width = native_.scaled(plan.button_width);
            SendMessageW(control_.hwnd, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
            SendMessageW(control_.hwnd, TB_SETBUTTONSIZE, 0,
                         MAKELPARAM(width, native_.scaled(plan.button_height)));
        }
        if (plan.vertical()) {
            InvalidateRect(control_.hwnd, nullptr, TRUE);  // placed by the program
            return;
        }
        SendMessageW(control_.hwnd, TB_AUTOSIZE, 0, 0);
    }

    void cut_pictures() override {
        const ToolBarPlan& plan = state_.plan;
        SendMessageW(
            control_.hwnd, TB_SETBITMAPSIZE, 0,
            MAKELPARAM(native_.scaled(plan.image_width), native_.scaled(plan.image_height)));
        HIMAGELIST old = state_.pictures;
        state_.pictures = cut_strip(state_, native_);
        SendMessageW(control_.hwnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(state_.pictures));
        if (old != nullptr) ImageList_Destroy(old);
        InvalidateRect(control_.hwnd, nullptr, TRUE);
    }

    // The buttons are made again with their labels: a tool bar sizes its buttons to their
    // pictures and labels as they are added.
    void show_labels() override {
        const int count = static_cast<int>(SendMessageW(control_.hwnd, TB_BUTTONCOUNT, 0, 0));
        for (int i = count - 1; i >= 0; --i)
            SendMessageW(control_.hwnd, TB_DELETEBUTTON, WPARAM(i), 0);
        add_buttons(control_);
    }

    void show_tooltip(int) override {}  // asked for when shown (answer_tooltip)

private:
    NativeWindow& native_;
    Control& control_;
    ToolBarState& state_;
};

}  // namespace

int tool_bar_command(Control& control, int code, long n1, long n2, const std::string& t1,
                     const std::string& t2) {
    Window* window = window_of_control(control.hwnd);
    if (!control.tool_bar || window == nullptr) return 0;
    Win32ToolBarSide side(*window->native, control);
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
    HWND hwnd = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | static_cast<DWORD>(style & 0xFFFF),
        0, 0, 0, 0, native->hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr) return 0;
    SendMessageW(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(hwnd, WM_SETFONT, WPARAM(window_control_font(*native)), 0);
    Control& control = native->controls[id];
    control.id = id;
    control.kind = KIND_TOOL_BAR;
    control.style = style;
    control.sequence = native->controls_made++;
    control.hwnd = hwnd;
    control.tool_bar = std::make_unique<ToolBarState>();
    ToolBarState& state = *control.tool_bar;
    state.plan.style = style;
    state.plan.command_ids = command_ids;
    Picture strip = strip_picture(image_strip, strip_file);
    if (!strip.empty()) state.strip = bitmap_of(strip);
    Win32ToolBarSide side(*native, control);
    side.cut_pictures();
    // Buttons start at the smallest size a program may ask for; pictures and labels enlarge them.
    SendMessageW(hwnd, TB_SETBUTTONSIZE, 0,
                 MAKELPARAM(native->scaled(state.plan.button_width),
                            native->scaled(state.plan.button_height)));
    add_buttons(control);
    watch_tool_bar_keys(control);
    side.lay_out();
    native->restack();
    return 1;
}

bool answer_tooltip(NativeWindow& native, const NMHDR& header) {
    if (header.code != TTN_GETDISPINFOW) return false;
    for (auto& [id, control] : native.controls) {
        if (!control.tool_bar || reinterpret_cast<HWND>(SendMessageW(control.hwnd, TB_GETTOOLTIPS,
                                                                     0, 0)) != header.hwndFrom)
            continue;
        const ToolBarPlan& plan = control.tool_bar->plan;
        const int command = static_cast<int>(header.idFrom);
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        control.tool_bar->tooltip_shown.clear();
        if (plan.shows_tooltips() && plan.tooltips.count(command))
            control.tool_bar->tooltip_shown = to_wide(plan.tooltips.at(command));
        info.lpszText = control.tool_bar->tooltip_shown.data();
        return true;
    }
    return false;
}

}  // namespace common
