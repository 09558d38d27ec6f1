// How overlapping controls are stacked. The desktop the layouts were drawn on stacks a
// window's controls in the order they were made, the first on top (the same order as Tab),
// and the layouts rely on it: in the to-do dialog "Decrease priority" lies over the foot of
// "(1 = highest)". Labels paint their whole box, text or not, so some exceptions keep every
// text in sight:
// - a label never hides a field it overlaps (the to-do program's "-" separators are 20 pixels
//   wide and reach over the month and year fields beside them);
// - a label whose text another label's empty box would hide goes above that label, when its
//   own box leaves the other's text alone ("Priority" is 70 pixels wide and reaches over the
//   start of "Date created"; "1=Priority" over the top of "ONE" under it);
// - a group box is a frame round other controls, never a cover: it lies under them;
// - a tool bar along the top is the strip the window's controls stand on, so it lies under
//   them (the job manager's message field is drawn over the empty end of the tool bar);
// - a status bar lies over everything, child windows included, so its texts are always seen.
#pragma once

#include <functional>
#include <vector>

#include "common/window/window.h"

namespace common {

// A control as its stacking sees it: where it lies in its window.
struct StackedControl {
    int id = 0;
    int kind = 0;
    long style = 0;
    int sequence = 0;  // order of creation
    Rect box;
};

// Where a label's text is drawn, in its window's coordinates (empty when it shows none); asked
// only for labels that overlap another control, as measuring lays the text out.
using TextExtent = std::function<Rect(int id)>;

// The ids from the bottom of the stack to its top.
std::vector<int> stacking_order(const std::vector<StackedControl>& controls,
                                const TextExtent& text_of);
// Whether the control lies under everything else: a group box or a tool bar along the top.
bool stacked_underneath(int kind, long style);

}  // namespace common
