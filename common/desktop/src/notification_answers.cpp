// Notifications from a window: the layer numbers each, keeps which window asked, with what tag
// and answers, and hands a chosen answer to that window as EV_CONTROL, as a panel menu line does.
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
    long tag = 0;
    std::vector<PanelMenuItem> answers;
};

struct Shown {
    unsigned last_number = 0;
    std::map<unsigned, Answerable> answerable;
};

Shown& shown() {
    static Shown notifications;
    return notifications;
}

void remember_answers(unsigned number, Window& window, const std::vector<PanelMenuItem>& answers,
                      long tag) {
    Shown& all = shown();
    all.answerable[number] = Answerable{&window, tag, answers};
    while (all.answerable.size() > NOTIFICATIONS_KEPT) all.answerable.erase(all.answerable.begin());
}

void notify(const NotificationShown& notification) {
    if (panel_hooks().notification) {
        panel_hooks().notification(notification);
        return;
    }
    ensure_layer();
    show_notification(notification);
}

const PanelMenuItem* offered(const Answerable& record, int command_id) {
    const auto answer = std::find_if(
        record.answers.begin(), record.answers.end(),
        [command_id](const PanelMenuItem& item) { return item.command_id == command_id; });
    return answer == record.answers.end() ? nullptr : &*answer;
}

}  // namespace

void notify_desktop(const std::string& title, const std::string& text) {
    notify(NotificationShown{title, text, {}, 0});
}

unsigned notify_desktop(Window& window, const std::string& title, const std::string& text,
                        const std::vector<PanelMenuItem>& answers, long tag,
                        NotificationStays stays) {
    if (!window.is_open()) return 0;
    const unsigned number = ++shown().last_number;
    if (!answers.empty()) remember_answers(number, window, answers, tag);
    notify(NotificationShown{title, text, answers, number, stays});
    return number;
}

void withdraw_notification(unsigned notification) {
    if (notification == 0) return;
    shown().answerable.erase(notification);
    if (panel_hooks().withdrawn) {
        panel_hooks().withdrawn(notification);
        return;
    }
    withdraw_shown_notification(notification);
}

Window* window_of_notification(unsigned notification) {
    const auto found = shown().answerable.find(notification);
    if (found == shown().answerable.end()) return nullptr;
    // The window as it is now: a program that reloads opens it again, and a notification shown
    // before is answered all the same.
    Window* window = found->second.window;
    return window->is_open() ? window : nullptr;
}

bool answer_notification(unsigned notification, int command_id) {
    Window* window = window_of_notification(notification);
    if (window == nullptr) return false;
    const Answerable& record = shown().answerable[notification];
    const PanelMenuItem* answer = offered(record, command_id);
    if (answer == nullptr) return false;
    if (!answer->taken_while_asking && held_back_by_modal(*window)) return false;
    deliver_event(*window, EV_CONTROL, command_id, NOTIFY_CLICKED, record.tag);
    return true;
}

}  // namespace common
