// The test driver's part that is the same whatever draws the windows: the layer's hooks taken
// over and given back, the answers given in advance and the records of what was shown.
#include "driver.h"

#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"
#include "layer.h"

namespace common::testing {
namespace {

// The default button of a box is what a person pressing Enter would get: the first, or the
// second where the flags say so.
int default_button(long flags) {
    const bool second = (flags & 0xF00) == MB_DEFBUTTON2;
    switch ((flags == 0 ? 0x30 : flags) & 0xF) {
        case 0x1:
            return second ? 2 : 1;  // OK, Cancel
        case 0x2:
            return second ? 4 : 3;  // Abort, Retry
        case 0x3:
        case 0x4:
            return second ? 7 : 6;  // Yes, No
        case 0x5:
            return second ? 2 : 4;  // Retry, Cancel
        default:
            return 1;  // OK
    }
}

}  // namespace

Driver::Driver() {
    take_hooks();
}

Driver::~Driver() {
    give_hooks_back();
}

void Driver::take_hooks() {
    ensure_layer();
    LayerHooks& hooks = layer_hooks();
    hooks.manual_timers = true;
    hooks.message_box = [this](Window* owner, const std::string& text, const std::string& caption,
                               long flags) {
        messages_.push_back({text, caption, flags, owner != nullptr});
        if (!keyed_box_answers_.empty()) {
            const auto [keys, meanwhile] = std::move(keyed_box_answers_.front());
            keyed_box_answers_.pop_front();
            return answer_box_for_real(owner, text, caption, flags, keys, meanwhile);
        }
        if (message_answers_.empty()) return default_button(flags);
        int answer = message_answers_.front();
        message_answers_.pop_front();
        return answer;
    };
    hooks.file_requester = [this](const std::string& title, int open, const std::string& filter,
                                  const std::string& extension, const std::string& folder) {
        requesters_.push_back({title, open, filter, extension, folder});
        if (requester_answers_.empty()) return std::string();
        std::string answer = requester_answers_.front();
        requester_answers_.pop_front();
        return answer;
    };
    hooks.start_program = [this](const std::string& file, const std::string& parameters) {
        started_.push_back({file, parameters});
    };
    hooks.sound = [this](const std::string& path, bool play) {
        sounds_.push_back({path, play});
        return sound_device_ && (!play || file_exists(path));
    };
    hooks.modal_dialog_shown = [this](Window& dialog) {
        if (dialog_answers_.empty()) {
            unanswered_.push_back(dialog.dialog_template.title);
            close_dialog(dialog, 2);
            return;
        }
        std::function<void(Window&)> action = std::move(dialog_answers_.front());
        dialog_answers_.pop_front();
        action(dialog);
        // An answer that leaves the dialog up would hang the test: it ends as the close box.
        if (dialog.is_open()) close_dialog(dialog, 2);
    };
    stand_in_for_desktop();
}

void Driver::give_hooks_back() {
    give_desktop_back();
    LayerHooks& hooks = layer_hooks();
    hooks.message_box = nullptr;
    hooks.file_requester = nullptr;
    hooks.start_program = nullptr;
    hooks.sound = nullptr;
    hooks.modal_dialog_shown = nullptr;
    hooks.manual_timers = false;
    common::set_clock(std::nullopt);
    if (zone_set_) common::set_time_zone(std::nullopt);
}

void Driver::set_clock(int year, int month, int day, int hour, int minute, int second) {
    common::set_clock(ClockTime{year, month, day, hour, minute, second});
}

void Driver::set_clock_instant(Instant instant) {
    common::set_clock_instant(instant);
}

void Driver::set_time_zone(const std::string& zone) {
    common::set_time_zone(zone);
    zone_set_ = true;
}

void Driver::answer_message_box(int button_code) {
    message_answers_.push_back(button_code);
}

void Driver::answer_message_box_by_keys(const std::string& keys, std::function<void()> meanwhile) {
    keyed_box_answers_.push_back({keys, std::move(meanwhile)});
}

void Driver::answer_file_requester(const std::string& path) {
    requester_answers_.push_back(path);
}

void Driver::answer_dialog(std::function<void(Window&)> action) {
    dialog_answers_.push_back(std::move(action));
}

void Driver::clear_records() {
    messages_.clear();
    requesters_.clear();
    started_.clear();
    sounds_.clear();
    unanswered_.clear();
    notifications_.clear();
    notification_answers_.clear();
    attention_.clear();
}

}  // namespace common::testing
