/*
 * Orders a window's controls from bottom to top. Creation order comes first, with the first
 * control made on top. Labels that would hide a field, or another label's text, are then lifted
 * above it. Top tool bars and group boxes go to the bottom and status bars to the top. Label text
 * extents come from the caller's function and are cached by id for one call.
 */
#include "stacking_order.h"

#include <algorithm>
#include <map>

namespace common {
namespace {

constexpr long kVerticalToolBar = 0x80;  // CCS_VERT

bool intersects(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 &&
           a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool is_field(const StackedControl& control) {
    return control.kind == KIND_EDIT || control.kind == KIND_COMBO_BOX ||
           control.kind == KIND_LIST_BOX || control.kind == KIND_LIST_VIEW ||
           control.kind == KIND_RICH_EDIT;
}

bool is_top_bar(const StackedControl& control) {
    return control.kind == KIND_TOOL_BAR && !(control.style & kVerticalToolBar);
}

// Each label's text extent, measured once per stacking.
class TextExtents {
public:
    explicit TextExtents(const TextExtent& measure) : measure_(measure) {}
    const Rect& of(const StackedControl& control) {
        auto found = measured_.find(control.id);
        if (found == measured_.end())
            found = measured_.emplace(control.id, measure_(control.id)).first;
        return found->second;
    }

private:
    // This is held by reference, so a TextExtents must not outlive the function it was built from.
    const TextExtent& measure_;
    std::map<int, Rect> measured_;
};

// Does `upper`, stacked above `lower`, hide what must be seen of `lower`?
bool hides(const StackedControl& upper, const StackedControl& lower, TextExtents& texts) {
    // Only a label above can hide something; any other kind above never counts as hiding.
    if (upper.kind != KIND_STATIC) return false;
    if (is_field(lower)) return intersects(upper.box, lower.box);
    if (lower.kind != KIND_STATIC) return false;
    // Both tests are needed so that lifting lower above upper never hides upper's own text in
    // turn.
    return intersects(upper.box, texts.of(lower)) && !intersects(lower.box, texts.of(upper));
}

// Moves each field and label up to just above the highest label that would hide it.
void lift_hidden_controls(std::vector<const StackedControl*>& bottom_to_top, TextExtents& texts) {
    // The list is collected before anything moves, so each field and label is handled once, in its
    // starting order, even after a rotation shifts it.
    std::vector<const StackedControl*> lifted;
    for (const StackedControl* control : bottom_to_top) {
        if (is_field(*control) || control->kind == KIND_STATIC) lifted.push_back(control);
    }
    for (const StackedControl* lower : lifted) {
        auto at = std::find(bottom_to_top.begin(), bottom_to_top.end(), lower);
        auto highest = bottom_to_top.end();
        for (auto it = at + 1; it != bottom_to_top.end(); ++it) {
            if (hides(**it, *lower, texts)) highest = it;
        }
        // The rotation moves lower to the highest hiding control's place and moves each control
        // between them down one. For example, A, L, B, C with B hiding L becomes A, B, L, C.
        if (highest != bottom_to_top.end()) std::rotate(at, at + 1, highest + 1);
    }
}

}  // namespace

bool stacked_underneath(int kind, long style) {
    StackedControl control;
    control.kind = kind;
    control.style = style;
    return is_top_bar(control) || kind == KIND_GROUP_BOX;
}

std::vector<int> stacking_order(const std::vector<StackedControl>& controls,
                                const TextExtent& text_of) {
    std::vector<const StackedControl*> bottom_to_top;
    for (const StackedControl& control : controls) bottom_to_top.push_back(&control);
    // Sorting by descending sequence puts the last control made at the bottom: sequences 1, 2, 3
    // stack as 3, 2, 1.
    std::sort(
        bottom_to_top.begin(), bottom_to_top.end(),
        [](const StackedControl* a, const StackedControl* b) { return a->sequence > b->sequence; });
    TextExtents texts(text_of);
    lift_hidden_controls(bottom_to_top, texts);
    auto top_bar = [](const StackedControl* c) { return is_top_bar(*c); };
    auto underneath = [](const StackedControl* c) { return stacked_underneath(c->kind, c->style); };
    std::stable_partition(bottom_to_top.begin(), bottom_to_top.end(), top_bar);
    // Top bars also count as underneath, so this stable pass keeps them first, with group boxes
    // after them.
    auto rest = std::stable_partition(bottom_to_top.begin(), bottom_to_top.end(), underneath);
    // Status bars go to the very top, past every other control.
    std::stable_partition(rest, bottom_to_top.end(),
                          [](const StackedControl* c) { return c->kind != KIND_STATUS_BAR; });
    std::vector<int> ids;
    for (const StackedControl* control : bottom_to_top) ids.push_back(control->id);
    return ids;
}

}  // namespace common
