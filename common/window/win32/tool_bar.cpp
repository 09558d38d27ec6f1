// The tool bar: a ToolbarWindow32 with buttons cut from a strip of images (toolbar.bmp), labels
// under them, tooltips, and each press reported as EV_CONTROL with its command id.
#include <algorithm>

#include "images.h"
#include "native_window.h"
#include "wide_text.h"

namespace common {

void watch_tool_bar_keys(Control& control);

namespace {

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

// Room round a button's picture and label when the tool bar sizes the button itself, and the
// gap between them: the classic desktop size, so that a bar along the top ends where the
// layouts put their first controls (y 43 to 46).
constexpr int kSidePadding = 3;
constexpr int kEndPadding = 2;
constexpr int kLabelGap = 1;

void add_buttons(Control& control) {
    const ToolBarPlan& plan = control.tool_bar->plan;
    std::vector<TBBUTTON> buttons;
    int next_picture = 0;
    for (int command : plan.command_ids) {
        TBBUTTON button{};
        if (command == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            // The labels are the layer's to draw (draw_button), under the pictures.
            button.iBitmap = next_picture++;
            button.idCommand = command;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
            button.iString = -1;
        }
        // A vertical bar puts each button on a row of its own.
        if (plan.vertical()) button.fsState |= TBSTATE_WRAP;
        buttons.push_back(button);
    }
    SendMessageW(control.hwnd, TB_ADDBUTTONSW, WPARAM(buttons.size()),
                 reinterpret_cast<LPARAM>(buttons.data()));
}

SIZE text_size(HWND bar, const std::wstring& text) {
    HDC dc = GetDC(bar);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(bar, dc);
    return size;
}

class Win32ToolBarSide : public ToolBarSide {
public:
    Win32ToolBarSide(NativeWindow& native, Control& control)
        : native_(native), control_(control), state_(*control.tool_bar) {}

    // Each button as large as its picture and label need, at least the size a program may ask
    // for; or exactly the size the program asked for. All are as high as the highest.
    void lay_out() override {
        const ToolBarPlan& plan = state_.plan;
        const int image_width = native_.scaled(plan.image_width);
        const int image_height = native_.scaled(plan.image_height);
        int height = native_.scaled(plan.button_height);
        std::vector<std::pair<int, int>> widths;  // command, width
        for (int command : plan.command_ids) {
            if (command == 0) continue;
            int width = native_.scaled(plan.button_width);
            if (!plan.button_size_asked) {
                const std::string& label =
                    plan.labels.count(command) ? plan.labels.at(command) : "";
                const SIZE text = text_size(control_.hwnd, to_wide(label));
                width = std::max(width, std::max<int>(image_width, label.empty() ? 0 : text.cx) +
                                            2 * native_.scaled(kSidePadding));
                height = std::max<int>(
                    height, image_height +
                                (label.empty() ? 0 : native_.scaled(kLabelGap) + text.cy) +
                                2 * native_.scaled(kEndPadding));
            }
            widths.emplace_back(command, width);
        }
        SendMessageW(control_.hwnd, TB_SETPADDING, 0, 0);
        int widest = 0;
        for (const auto& [command, width] : widths) widest = std::max(widest, width);
        SendMessageW(control_.hwnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(widest, height));
        for (const auto& [command, width] : widths) {
            TBBUTTONINFOW info{};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_SIZE;
            info.cx = static_cast<WORD>(width);
            SendMessageW(control_.hwnd, TB_SETBUTTONINFOW, WPARAM(command),
                         reinterpret_cast<LPARAM>(&info));
        }
        fit_tool_bar(native_, control_);
        InvalidateRect(control_.hwnd, nullptr, TRUE);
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

    // Drawn with the buttons (draw_button), and measured when the bar is laid out again.
    void show_labels() override { InvalidateRect(control_.hwnd, nullptr, TRUE); }

    void show_tooltip(int) override {}  // asked for when shown (answer_tooltip)

private:
    NativeWindow& native_;
    Control& control_;
    ToolBarState& state_;
};

}  // namespace

void fit_tool_bar(NativeWindow& native, Control& control) {
    // A vertical bar is placed by the program; one along the top spans its window and is as
    // high as its buttons.
    if (control.tool_bar->plan.vertical()) return;
    RECT client{}, button{};
    GetClientRect(native.hwnd, &client);
    const int count = static_cast<int>(SendMessageW(control.hwnd, TB_BUTTONCOUNT, 0, 0));
    int height = 0;
    for (int i = 0; i < count; ++i) {
        SendMessageW(control.hwnd, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&button));
        height = std::max<int>(height, button.bottom);
    }
    SetWindowPos(control.hwnd, nullptr, 0, 0, client.right, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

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
    HWND hwnd =
        CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | CCS_NODIVIDER |
                            CCS_NORESIZE | TBSTYLE_FLAT | static_cast<DWORD>(style & 0xFFFF),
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
    add_buttons(control);
    watch_tool_bar_keys(control);
    side.lay_out();
    native->restack();
    return 1;
}

namespace {

// A button drawn whole: its face, its piece of the strip and its label under it, centred, in
// whatever height the button has (a button of the size the program asked for keeps it even
// when that leaves no room round them).
void draw_button(const Control& control, const NMTBCUSTOMDRAW& item) {
    const ToolBarPlan& plan = control.tool_bar->plan;
    const int command = static_cast<int>(item.nmcd.dwItemSpec);
    HDC dc = item.nmcd.hdc;
    RECT r = item.nmcd.rc;
    const bool pressed = item.nmcd.uItemState & (CDIS_SELECTED | CDIS_CHECKED);
    const bool enabled = !(item.nmcd.uItemState & CDIS_DISABLED);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (pressed || (item.nmcd.uItemState & (CDIS_HOT | CDIS_FOCUS)))
        DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    int picture_width = 0, picture_height = 0;
    ImageList_GetIconSize(control.tool_bar->pictures, &picture_width, &picture_height);
    const std::wstring label =
        plan.labels.count(command) ? to_wide(plan.labels.at(command)) : std::wstring();
    // In the bar's own font, as it was measured when laid out: the drawing context the bar
    // hands over holds the system font.
    const HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int label_height = label.empty() ? 0 : metrics.tmHeight;
    const ButtonFace face = button_face(r.bottom - r.top, picture_height, label_height, kLabelGap);
    const int index =
        static_cast<int>(SendMessageW(control.hwnd, TB_COMMANDTOINDEX, WPARAM(command), 0));
    TBBUTTON button{};
    SendMessageW(control.hwnd, TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&button));
    ImageList_DrawEx(control.tool_bar->pictures, button.iBitmap, dc,
                     r.left + (r.right - r.left - picture_width) / 2, r.top + face.picture_top, 0,
                     0, CLR_NONE, CLR_NONE, enabled ? ILD_NORMAL : ILD_BLEND50);
    if (!label.empty()) {
        RECT text{r.left, r.top + face.label_top, r.right, r.top + face.label_top + label_height};
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text,
                  DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    SelectObject(dc, old_font);
}

}  // namespace

bool answer_tool_bar_drawing(Control& control, const NMHDR& header, LRESULT& result) {
    // Every bar is drawn by the layer: the buttons hold no strings of the common control's own,
    // so that a label shows under its picture whatever size the button has.
    if (header.code != NM_CUSTOMDRAW || !control.tool_bar) return false;
    const auto& item = reinterpret_cast<const NMTBCUSTOMDRAW&>(header);
    switch (item.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            result = CDRF_NOTIFYITEMDRAW;
            return true;
        case CDDS_ITEMPREPAINT:
            draw_button(control, item);
            result = CDRF_SKIPDEFAULT;
            return true;
        default:
            result = CDRF_DODEFAULT;
            return true;
    }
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
