// List boxes that are the columns of one list scroll together: a change of one list's top row
// is given to the others, whichever of them the wheel, a scroll bar, the keys or a selection
// moved; and when one needs a horizontal scroll bar, all show one, so their rows line up.

#include "common/window/list_columns.h"

#include <algorithm>
#include <memory>

#include "native_window.h"

namespace common {
namespace {

constexpr UINT_PTR kScrollTogether = 0x4B455A33;

struct Together {
    std::vector<HWND> lists;
    int top = 0;
    bool moving = false;
};

int top_of(HWND list) {
    return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
}

int client_width(HWND list) {
    RECT r{};
    GetClientRect(list, &r);
    return r.right;
}

void follow(Together& together, HWND moved) {
    const int top = top_of(moved);
    if (together.moving || top == together.top) return;
    together.moving = true;
    together.top = top;
    for (HWND list : together.lists)
        if (list != moved && top_of(list) != top)
            SendMessageW(list, LB_SETTOPINDEX, WPARAM(top), 0);
    together.moving = false;
}

void match_horizontal_bars(const Together& together) {
    bool needed = false;
    for (HWND list : together.lists) {
        const Control* control = control_of_hwnd(list);
        needed |= control != nullptr && control->widest_row > client_width(list);
    }
    for (HWND list : together.lists) {
        const Control* control = control_of_hwnd(list);
        const int widest = control ? control->widest_row : 0;
        SendMessageW(list, LB_SETHORIZONTALEXTENT,
                     WPARAM(needed ? std::max(widest, client_width(list) + 1) : widest), 0);
    }
}

LRESULT CALLBACK together_procedure(HWND list, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                    DWORD_PTR data) {
    auto& together = *reinterpret_cast<std::shared_ptr<Together>*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(list, together_procedure, kScrollTogether);
        delete &together;
        return DefSubclassProc(list, message, wparam, lparam);
    }
    // Asking a list where it stands moves nothing, and follow() asks it: answered here, the
    // question does not come back to follow() without end. While the lists are being moved
    // together, what they are told on the way is theirs alone.
    if (message == LB_GETTOPINDEX || together->moving)
        return DefSubclassProc(list, message, wparam, lparam);
    const LRESULT result = DefSubclassProc(list, message, wparam, lparam);
    if (message == LB_SETCOUNT || message == LB_SETHORIZONTALEXTENT) {
        together->moving = true;
        match_horizontal_bars(*together);
        together->moving = false;
        // A list whose rows changed keeps the position the others show.
        if (top_of(list) != together->top)
            SendMessageW(list, LB_SETTOPINDEX, WPARAM(together->top), 0);
        return result;
    }
    follow(*together, list);
    return result;
}

}  // namespace

void scroll_lists_together(Window& window, const std::vector<int>& list_ids) {
    std::vector<HWND> lists;
    for (int id : list_ids) {
        Control* control = find_control(window, id);
        if (control != nullptr && control->kind == KIND_LIST_BOX) lists.push_back(control->hwnd);
    }
    if (lists.size() < 2) return;
    auto together = std::make_shared<Together>();
    together->lists = lists;
    together->top = top_of(lists.front());
    for (HWND list : lists) {
        // One vertical bar for the whole list, the first list's: a narrow column would lose
        // half its width to a bar of its own and cut its texts. The others still scroll by the
        // wheel and the keys, and follow.
        if (list != lists.front()) {
            const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
            SetWindowLongPtrW(list, GWL_STYLE, style & ~LONG_PTR(WS_VSCROLL));
            SetWindowPos(
                list, nullptr, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        SetWindowSubclass(list, together_procedure, kScrollTogether,
                          reinterpret_cast<DWORD_PTR>(new std::shared_ptr<Together>(together)));
    }
    match_horizontal_bars(*together);
}

}  // namespace common
