/*
 * Carries out the program's commands to a tool bar. Each code updates the plan's sizes, labels or
 * tooltips, then asks the backend's side to cut pictures, show labels or tooltips, or lay out.
 * Lookups read labels and tooltips back by window, bar and command. It also works out where a
 * button's picture and label sit within its height.
 */
#include "tool_bar_plan.h"

#include <algorithm>

#include "bar_pieces.h"
#include "common/window/window.h"

namespace common {
namespace {

// "New|Open|Save||": the labels of the buttons in order; separators take none.
void take_labels(ToolBarPlan& plan, const std::string& text) {
    std::vector<std::string> labels = split_at_bars(text);
    std::size_t next = 0;
    for (int command : plan.command_ids) {
        // Command 0 is a separator and takes no label. Commands 5, 0, 6 with labels a, b give 5
        // the label a and 6 the label b; any command past the last label gets an empty one.
        if (command == 0) continue;
        plan.labels[command] = next < labels.size() ? labels[next] : std::string();
        ++next;
    }
}

}  // namespace

ButtonFace button_face(int button_height, int picture_height, int label_height, int gap) {
    const int free = button_height - picture_height - label_height;
    // When picture and label together are too tall, the label keeps its full height at the bottom
    // and the picture starts at the top: button 24, picture 16 and label 14 give 0 and 10.
    if (label_height > 0 && free < 0) return {0, std::max(0, button_height - label_height)};
    if (label_height == 0 || free == 0) gap = 0;
    // The spare height less the gap is split above and below: button 40, picture 16, label 14 and
    // gap 2 give a picture top of 4 and a label top of 22.
    const int top = std::max(0, (free - gap) / 2);
    return {top, top + picture_height + gap};
}

bool ToolBarPlan::has_command(int command_id) const {
    return command_id != 0 &&
           std::find(command_ids.begin(), command_ids.end(), command_id) != command_ids.end();
}

int tool_bar_command(ToolBarPlan& plan, ToolBarSide& side, int code, long n1, long n2,
                     const std::string& t1, const std::string& t2) {
    switch (code) {
        case TB_LAYOUT:
            side.lay_out();
            return 1;
        case TB_IMAGE_SIZE:
            plan.image_width = static_cast<int>(n1);
            plan.image_height = static_cast<int>(n2);
            side.cut_pictures();
            return 1;
        case TB_BUTTON_SIZE:
            plan.button_width = static_cast<int>(n1);
            plan.button_height = static_cast<int>(n2);
            plan.button_size_asked = true;
            return 1;
        case TB_LABELS:
            take_labels(plan, t1);
            side.show_labels();
            side.lay_out();
            return 1;
        case TB_TOOLTIP: {
            const int command = static_cast<int>(n1);
            // A tooltip for 0, or for a command the bar does not have, is refused with 0.
            if (!plan.has_command(command)) return 0;
            plan.tooltips[command] = t2;
            side.show_tooltip(command);
            return 1;
        }
        default:
            return 0;
    }
}

std::string tool_bar_label(Window& window, int id, int command_id) {
    ToolBarPlan* plan = tool_bar_plan(window, id);
    if (plan == nullptr || !plan->labels.count(command_id)) return {};
    return plan->labels[command_id];
}

std::string tool_bar_tooltip(Window& window, int id, int command_id) {
    ToolBarPlan* plan = tool_bar_plan(window, id);
    if (plan == nullptr || !plan->tooltips.count(command_id)) return {};
    return plan->tooltips[command_id];
}

}  // namespace common
