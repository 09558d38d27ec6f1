// What reaches the user beyond the main dialog: its icon in the desktop's panel (the message
// line as tooltip, a click to bring the dialog forward or put it away, a menu of the commands
// that matter from there) and the desktop's notifications of alarms.
#pragma once

#include <string>
#include <vector>

namespace todo {

// The panel menu's "Show": not a tool-bar command, so it has an id of its own.
inline constexpr int CMD_SHOW = 80;

// The main dialog's initialisation puts its icon in the panel, where the desktop has one.
void put_icon_in_panel();
// The tooltip follows the message line.
void show_in_panel_tooltip(const std::string& message_line);
// A click on the icon: the dialog comes forward, or goes away when it is already in front.
void panel_icon_clicked();
// "Show": the dialog comes forward.
void bring_main_dialog_forward();

// An entry's alarm has started. Its notification offers "Done" and "Snooze 10 minutes", which
// reach the main dialog with the alarm's number (see alarm_answers.h), and stays until answered.
void notify_reminder(const std::string& entry_text, long alarm_number);
// The panel menu's "Done" and "Snooze 10 minutes" can be chosen while an alarm waits for them.
void enable_alarm_answers();
// These alarms were answered or dealt with: their notifications go, and the panel menu's answers
// are greyed when no alarm waits any more.
void alarms_settled(const std::vector<long>& alarm_numbers);
// The program ends: its alarms' notifications can no longer be answered.
void withdraw_alarm_notifications();
// The user dealt with the entry of this row in the window (switched it, moved it, changed it or
// is about to delete it), or with the whole list: its alarm waits for no answer any more.
void row_dealt_with(int row);
void list_dealt_with();
// An entry's alarm passed while nothing ticked.
void notify_missed_reminder(const std::string& entry_text);

}  // namespace todo
