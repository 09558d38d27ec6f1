// What the desktop room's neutral part (the hooks tests answer, the answers of notifications,
// the choice of the office folder) asks of its backend, which talks to the desktop itself.
#pragma once

#include <string>
#include <vector>

#include "common/desktop/panel.h"
#include "common/desktop/panel_hooks.h"

namespace common {

class Window;

// ---- notifications and the panel ----
// Shows a notification through the desktop's service, or a panel icon's bubble; a nonzero
// `number` names it for answer_notification and withdraw_shown_notification.
void show_notification(const NotificationShown& notification);
// Takes a notification shown before off the desktop; nothing for one gone already.
void withdraw_shown_notification(unsigned number);
// Whether the desktop shows icons in a panel.
bool desktop_has_panel();
// Marks a window not in front as wanting attention (its task-bar entry flashes).
void flash_for_attention(Window& window);

// ---- programs and sound ----
// Each gives whether it started or plays anything.
bool start_on_desktop(const std::string& file, const std::string& parameters);
bool play_sound_file(const std::string& path);
void stop_sound_file();

// ---- folders ----
// The folder of the running program's file, in the programs' texts, ending with the separator.
std::string running_program_folder();
// The same and the user's data folder, as the file system names them, for the office-folder
// choice.
std::string program_file_folder();
std::string user_data_folder();
// The office folder this desktop's settings name: KEZ_OFFICE_FOLDER, or on Windows the folder
// an administrator named for every user of the machine; "" when none do.
std::string office_folder_setting();
// Makes the folder the program's current one; false when it cannot be.
bool make_current_folder(const std::string& folder);
// A folder as the file system names it, in the programs' texts (for messages and paths).
std::string folder_text(const std::string& folder);
// What ends a folder's name in the programs' texts ('/', or '\\' on Windows).
char folder_separator();

// notification_answers.cpp: the user chose an answer of a notification (its number as the layer
// gave it). True when the answer reached its window; false when nothing took it (a window closed,
// an answer it did not offer, or a modal box holding the window back, so it may be chosen again).
bool answer_notification(unsigned notification, int command_id);
// The open window a notification with answers was shown for; null once it has closed or the
// layer no longer keeps the notification.
Window* window_of_notification(unsigned notification);

}  // namespace common
