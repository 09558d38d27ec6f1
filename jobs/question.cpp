// The Yes/No question dialog. It holds the main frame back until it is answered, and Return
// answers Yes. Its close box and Escape answer Cancel: where No would throw work away, the
// caller stops what was to follow; elsewhere Cancel counts as No. A caller never acts on the
// answer to an earlier question.
#include "common/files/text.h"
#include "frame.h"
#include "state.h"

namespace jobs {
namespace {

constexpr int ID_QUESTION = 1;
constexpr int ID_YES = 2;
constexpr int ID_NO = 3;
constexpr long QUESTION_STYLE = 0x80C80080;  // caption and system menu

int handle_question(common::Window& dialog) {
    const common::Event& e = common::event();
    switch (e.event_class) {
        case common::EV_DIALOG_INIT:
            common::centre_window(dialog);
            // The font of a declared control can only be set once the control exists.
            common::set_font(dialog, "CENTURY_GOTHIC", 16, 900, 0xFF0000, ID_YES);
            break;
        case common::EV_CONTROL:
            if (e.control_id == ID_YES || e.control_id == ID_NO) {
                state.answer = e.control_id == ID_YES ? ANSWER_YES : ANSWER_NO;
                common::close_dialog(dialog, 0);
            }
            break;
        case common::EV_CLOSE:
            state.answer = ANSWER_CANCEL;
            common::close_dialog(dialog, 1);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

void ask(const std::string& caption, const std::string& question) {
    common::declare_dialog(question_dialog, 0, 0, 250, 100, QUESTION_STYLE, nullptr,
                           common::field_text(caption), handle_question);
    common::add_control(question_dialog, common::KIND_STATIC, common::field_text(question), 5, 15,
                        250, 20, 0x5000010B, ID_QUESTION);
    // Yes is the default button: Return answers it.
    common::add_control(question_dialog, common::KIND_BUTTON, "Yes", 50, 45, 70, 20,
                        0x50000000 | common::BS_DEFPUSHBUTTON, ID_YES);
    common::add_control(question_dialog, common::KIND_BUTTON, "No", 125, 45, 70, 20, 0x50000000,
                        ID_NO);
    state.answer = ANSWER_NO;
    // Declared without a parent, shown over the main frame: the frame takes no input meanwhile.
    common::show_dialog_modal(question_dialog, &main_frame);
}

}  // namespace jobs
