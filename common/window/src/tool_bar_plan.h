// What a tool bar holds whatever draws it: its buttons' command ids (0 a separator), labels and
// tooltips, how its strip is cut and how large its buttons are, and the tool-bar codes of
// control_command that change them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace common {

class Window;

struct ToolBarPlan {
    std::vector<int> command_ids;  // as given, 0 = separator
    long style = 0;
    int image_width = 24, image_height = 23;    // how the strip is cut, and a button's picture
    int button_width = 16, button_height = 15;  // the smallest a button may be
    bool button_size_asked = false;             // the program set the size: buttons keep it exactly
    std::map<int, std::string> labels;          // by command id
    std::map<int, std::string> tooltips;        // by command id

    bool has_command(int command_id) const;
    bool vertical() const { return style & 0x80; }         // CCS_VERT: placed by the program
    bool shows_tooltips() const { return style & 0x100; }  // TBSTYLE_TOOLTIPS
};

// Where a button's picture and label go, one above the other and centred, in whatever height the
// button has (a button of the size the program asked for keeps it even when that leaves no room
// round them). Tops are from the button's top edge.
struct ButtonFace {
    int picture_top = 0;
    int label_top = 0;
};
// A label too high to go under its picture is still whole inside the button, along its bottom
// over the picture's lower rows: its descenders ("g", "p") are never cut by the next button.
ButtonFace button_face(int button_height, int picture_height, int label_height, int gap);

// What the backend does when a tool-bar code has changed the plan.
class ToolBarSide {
public:
    virtual ~ToolBarSide() = default;
    virtual void lay_out() = 0;       // sizes and places the buttons again
    virtual void cut_pictures() = 0;  // the strip is cut at the plan's image size
    virtual void show_labels() = 0;   // the plan's labels go onto the buttons
    virtual void show_tooltip(int command_id) = 0;
};

// The tool-bar codes of control_command; 0 for a code it does not know.
int tool_bar_command(ToolBarPlan& plan, ToolBarSide& side, int code, long n1, long n2,
                     const std::string& t1, const std::string& t2);

// The plan of the window's tool bar `id` (each backend keeps it), null when there is none.
ToolBarPlan* tool_bar_plan(Window& window, int id);

}  // namespace common
