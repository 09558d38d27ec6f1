// Alarm actions: the program started and the sound played when a reminder's alarm fires, and
// the "Alarm Action" dialog in which the user chooses them.
#pragma once

#include <string>

#include "common/window/window.h"

namespace todo {

// Starts the program and plays the sound the settings name. Returns what it could not do ("the
// alarm program gone.exe cannot be found"), "" when nothing stood in its way.
std::string alarm_action();
// What the alarm action would say now, without acting.
std::string alarm_action_problem();
// The sound player: plays or closes by the sound play flag. Returns "" or, the first time in a
// run that a sound that is there cannot be played, "no sound could be played on this PC".
std::string play_alarm_sound();
void show_alarm_action_dialog();

// The "Alarm Action" dialog's events.
int alarm_dialog_handler(common::Window& dialog);

}  // namespace todo
