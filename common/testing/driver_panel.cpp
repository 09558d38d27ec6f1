// The test driver's stand-in for the desktop, the same whatever draws the windows: a panel whose
// icons are made but never shown, notifications recorded instead of shown and answered through
// the layer, and calls for attention counted.
#include <algorithm>

#include "common/desktop/panel.h"
#include "common/desktop/panel_hooks.h"
#include "desktop_side.h"
#include "driver.h"

namespace common::testing {

void Driver::stand_in_for_desktop() {
    PanelHooks& hooks = panel_hooks();
    hooks.panel_stand_in = true;
    hooks.panel_missing = false;
    hooks.notification = [this](const NotificationShown& shown) {
        ShownNotification recorded{shown.title, shown.text, {}};
        recorded.stays_until_answered = shown.stays == NotificationStays::UntilAnswered;
        std::vector<int> commands;
        for (const PanelMenuItem& answer : shown.answers) {
            recorded.answers.push_back(answer.label);
            commands.push_back(answer.command_id);
        }
        notifications_.push_back(recorded);
        notification_answers_.push_back({shown.number, commands});
    };
    hooks.attention = [this](Window& window) { attention_.push_back(&window); };
    hooks.withdrawn = [this](unsigned number) {
        for (std::size_t i = 0; i < notification_answers_.size(); ++i) {
            if (notification_answers_[i].first == number) notifications_[i].withdrawn = true;
        }
    };
}

void Driver::give_desktop_back() {
    PanelHooks& hooks = panel_hooks();
    hooks.panel_stand_in = false;
    hooks.panel_missing = false;
    hooks.notification = nullptr;
    hooks.attention = nullptr;
    hooks.withdrawn = nullptr;
}

void Driver::answer_notification(std::size_t index, const std::string& answer) {
    if (index >= notifications_.size()) return;
    const std::vector<std::string>& labels = notifications_[index].answers;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == answer) {
            const auto& [number, commands] = notification_answers_[index];
            common::answer_notification(number, commands[i]);
            return;
        }
    }
}

int Driver::attention_asked(Window& window) const {
    return int(std::count(attention_.begin(), attention_.end(), &window));
}

// A desktop without a panel is one whatever desktop the tests run on: Windows always has a
// notification area, and so do many Linux desktops.
void Driver::set_panel_present(bool present) {
    panel_hooks().panel_stand_in = present;
    panel_hooks().panel_missing = !present;
}

}  // namespace common::testing
