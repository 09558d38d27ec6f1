#include "desktop.h"

#include <map>
#include <vector>

#include "alarm_answers.h"
#include "common/desktop/panel.h"
#include "common/files/clock.h"
#include "common/window/window.h"
#include "entries.h"
#include "missed_alarms.h"
#include "state.h"

namespace todo {

namespace {

constexpr const char* NOTIFICATION_TITLE = "Reminder";

// The answers only take note of what the user said, so they are taken whatever question the
// program has open at the time.
const std::vector<common::PanelMenuItem>& alarm_answers() {
    static const std::vector<common::PanelMenuItem> answers = {
        {CMD_DONE, "Done", true}, {CMD_SNOOZE, "Snooze 10 minutes", true}};
    return answers;
}

// The notification shown for each alarm, by the alarm's number.
std::map<long, unsigned> notification_of_alarm;

}  // namespace

// The menu holds the same commands as the tool bar's buttons, so "Finnished" saves and closes
// exactly as the button does; and the answers to the alarms that ring, greyed while none does.
void put_icon_in_panel() {
    std::vector<common::PanelMenuItem> menu = {
        {CMD_SHOW, "Show"}, {CMD_REFRESH, "Refresh"}, {CMD_FINNISHED, "Finnished"}};
    menu.insert(menu.end(), alarm_answers().begin(), alarm_answers().end());
    common::show_panel_icon(main_dialog, state.icon,
                            common::get_control_text(main_dialog, ID_MESSAGE_LINE), menu);
    enable_alarm_answers();
}

void enable_alarm_answers() {
    for (const common::PanelMenuItem& answer : alarm_answers()) {
        common::enable_panel_item(main_dialog, answer.command_id, any_alarm_waiting());
    }
}

void show_in_panel_tooltip(const std::string& message_line) {
    common::set_panel_tooltip(main_dialog, message_line);
}

void panel_icon_clicked() {
    if (common::is_in_front(main_dialog)) {
        common::hide_window(main_dialog);
    } else {
        common::bring_to_front(main_dialog);
    }
}

void bring_main_dialog_forward() {
    common::bring_to_front(main_dialog);
}

void notify_reminder(const std::string& entry_text, long alarm_number) {
    const unsigned shown =
        common::notify_desktop(main_dialog, NOTIFICATION_TITLE, entry_text, alarm_answers(),
                               alarm_number, common::NotificationStays::UntilAnswered);
    if (shown != 0) notification_of_alarm[alarm_number] = shown;
}

void alarms_settled(const std::vector<long>& alarm_numbers) {
    for (long number : alarm_numbers) {
        const auto shown = notification_of_alarm.find(number);
        if (shown == notification_of_alarm.end()) continue;
        common::withdraw_notification(shown->second);
        notification_of_alarm.erase(shown);
    }
    enable_alarm_answers();
}

void notify_missed_reminder(const std::string& entry_text) {
    common::notify_desktop(NOTIFICATION_TITLE, missed_notification(entry_text));
}

void withdraw_alarm_notifications() {
    for (const auto& [alarm, shown] : notification_of_alarm) common::withdraw_notification(shown);
    notification_of_alarm.clear();
}

void row_dealt_with(int row) {
    if (row < 0 || row >= row_count()) return;
    const Entry entry = entry_at(row);
    alarms_settled(entry_dealt_with(entry.date, entry.time, entry.text, common::clock_instant()));
}

void list_dealt_with() {
    alarms_settled(all_dealt_with(common::clock_instant()));
}

}  // namespace todo
