// Notifications with answers: the layer numbers each, keeps which window asked and with what
// tag, and hands a chosen answer to that window as EV_CONTROL, as a panel menu line does.
#include <algorithm>
#include <map>

#include "common/desktop/panel.h"
#include "common/desktop/panel_hooks.h"
#include "common/window/hooks.h"
#include "desktop_side.h"
#include "layer.h"

namespace common {
namespace {

constexpr std::size_t NOTIFICATIONS_KEPT = 200;

// A notification with answers, by the number the layer gave it.
struct Answerable {
    Window* window = nullptr;
    std::uint64_t serial = 0;
    long tag = 0;
    std::vector<int> commands;
};

struct Shown {
    unsigned last_number = 0;
    std::map<unsigned, Answerable> answerable;
};

Shown& shown() {
    static Shown notifications;
    return notifications;
}

unsigned remember_answers(Window& window, const std::vector<PanelMenuItem>& answers, long tag) {
    Answerable record{&window, window_serial(window), tag, {}};
    for (const PanelMenuItem& answer : answers) record.commands.push_back(answer.command_id);
    Shown& all = shown();
    all.answerable[++all.last_number] = record;
    while (all.answerable.size() > NOTIFICATIONS_KEPT) all.answerable.erase(all.answerable.begin());
    return all.last_number;
}

void notify(const std::string& title, const std::string& text,
            const std::vector<PanelMenuItem>& answers, unsigned number) {
    if (panel_hooks().notification) {
        panel_hooks().notification(NotificationShown{title, text, answers, number});
        return;
    }
    ensure_layer();
    show_notification(title, text, answers, number);
}

}  // namespace

void notify_desktop(const std::string& title, const std::string& text) {
    notify(title, text, {}, 0);
}

void notify_desktop(Window& window, const std::string& title, const std::string& text,
                    const std::vector<PanelMenuItem>& answers, long tag) {
    if (!window.is_open()) return;
    notify(title, text, answers, answers.empty() ? 0 : remember_answers(window, answers, tag));
}

Window* window_of_notification(unsigned notification) {
    const auto found = shown().answerable.find(notification);
    if (found == shown().answerable.end()) return nullptr;
    const Answerable& record = found->second;
    return still_open(record.window, record.serial) ? record.window : nullptr;
}

bool answer_notification(unsigned notification, int command_id) {
    Window* window = window_of_notification(notification);
    if (window == nullptr) return false;
    const std::vector<int>& commands = shown().answerable[notification].commands;
    if (std::find(commands.begin(), commands.end(), command_id) == commands.end()) return false;
    if (held_back_by_modal(*window)) return false;
    deliver_event(*window, EV_CONTROL, command_id, NOTIFY_CLICKED,
                  shown().answerable[notification].tag);
    return true;
}

}  // namespace common
