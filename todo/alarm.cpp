/*
 * Holds the alarm action and the "Alarm Action" dialog where the user picks it, all working on the
 * shared state.settings. The dialog is filled from the settings when it opens. OK checks each
 * ticked choice before copying the ticks and paths back and saving. alarm_action and
 * alarm_action_problem report what cannot be done as one text joined with "; ". The Play and Stop
 * buttons and alarm_action drive play_alarm_sound only through the state.sound_play flag, which
 * must be set before calling it.
 */
#include "alarm.h"

#include "common/desktop/services.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "database.h"
#include "state.h"

namespace todo {

namespace {

// Controls of the "Alarm Action" dialog.
constexpr int ID_RUN_PROGRAM_CHECK = 2;  // "Run progam"
constexpr int ID_PROGRAM_EDIT = 3;
constexpr int ID_BROWSE_PROGRAM = 4;
constexpr int ID_PLAY_SOUND_CHECK = 5;  // "Play sound"
constexpr int ID_SOUND_EDIT = 6;
constexpr int ID_BROWSE_SOUND = 7;
constexpr int ID_OK = 8;
constexpr int ID_CANCEL = 9;
constexpr int ID_PLAY = 10;  // "P"
constexpr int ID_STOP = 11;  // "S"

constexpr const char* PROGRAM_FILTER =
    "All Files (*.*)|*.*|Program Files (*.exe)|*.exe|Screensaver Files (*.scr)|*.scr|";
constexpr const char* SOUND_FILTER =
    "Mp3 Files (*.mp3)|*.mp3|Karaoke Files(*.kar)|*.kar|Midi files (*.mid)|*.mid|Wave "
    "Files(*.wav)|*.wav||";

// Only a stored value of exactly 1 shows as ticked; any other value shows the box unticked.
void fill_alarm_dialog(common::Window& dialog) {
    if (state.icon != 0) common::set_window_icon(dialog, state.icon);
    common::centre_window(dialog);
    const Settings& settings = state.settings;
    common::set_check(dialog, ID_RUN_PROGRAM_CHECK, settings.run_program == 1 ? 1 : 0);
    common::set_check(dialog, ID_PLAY_SOUND_CHECK, settings.play_sound == 1 ? 1 : 0);
    common::set_control_text(dialog, ID_PROGRAM_EDIT, settings.program_path);
    common::set_control_text(dialog, ID_SOUND_EDIT, settings.sound_path);
}

// What stands in the way of a ticked choice: nothing chosen, or a file that is not there.
std::string choice_problem(bool ticked, const std::string& box, const std::string& path,
                           const std::string& what, bool found) {
    // An unticked box is never a problem, whatever its path holds. For example, ticked "Play
    // sound" with an empty path gives "\"Play sound\" is ticked, but no sound is chosen".
    if (!ticked) return std::string();
    if (path.empty()) return "\"" + box + "\" is ticked, but no " + what + " is chosen";
    if (!found) return "The " + what + " " + path + " cannot be found";
    return std::string();
}

// The choices are taken over only when they can act: a ticked box with no file, or with one
// that is not there, is said at once and the dialog stays for the user to mend it.
bool take_over_alarm_choices(common::Window& dialog) {
    const bool run = common::get_check(dialog, ID_RUN_PROGRAM_CHECK) == 1;
    const bool play = common::get_check(dialog, ID_PLAY_SOUND_CHECK) == 1;
    const std::string program =
        common::field_text(common::get_control_text(dialog, ID_PROGRAM_EDIT));
    const std::string sound = common::field_text(common::get_control_text(dialog, ID_SOUND_EDIT));
    // Each problem ends with " \r\n ", so the box's closing request follows on its own line after
    // however many problems there are.
    std::string problems;
    for (const std::string& problem :
         {choice_problem(run, "Run progam", program, "program", common::can_be_started(program)),
          choice_problem(play, "Play sound", sound, "sound", common::file_exists(sound))}) {
        if (!problem.empty()) problems += problem + " \r\n ";
    }
    if (!problems.empty()) {
        common::message_box(&dialog,
                            problems + "choose one with \"Browse\", or untick it, and press OK",
                            "Message...Alarm action...", 0);
        return false;
    }
    // Reached only when both choices passed, so an OK that is turned back leaves the settings
    // exactly as they were.
    Settings& settings = state.settings;
    settings.run_program = run ? 1 : 0;
    settings.program_path = program;
    settings.play_sound = play ? 1 : 0;
    settings.sound_path = sound;
    save_database();  // also saves the settings
    return true;
}

// A "Browse" takes its path over at once; a cancelled requester leaves the path as it was.
void browse_for(common::Window& dialog, const char* title, const char* filter, std::string& path,
                int edit_id) {
    const std::string chosen =
        common::field_text(common::file_requester(title, &dialog, 1, filter, "", 0, "C:\\"));
    if (chosen.empty()) return;
    path = chosen;
    common::set_control_text(dialog, edit_id, path);
}

int alarm_dialog_command(common::Window& dialog, int id) {
    switch (id) {
        case ID_OK:
            // Returns 1 even when the choices are refused, so the event counts as handled while
            // the dialog stays open.
            if (take_over_alarm_choices(dialog)) common::close_dialog(dialog, 1);
            return 1;
        case ID_CANCEL:
            // Closes without reading the ticks or edits. A path a Browse already wrote into the
            // settings stays.
            common::close_dialog(dialog, 1);
            return 1;
        case ID_BROWSE_PROGRAM:
            browse_for(dialog, "Open file to run", PROGRAM_FILTER, state.settings.program_path,
                       ID_PROGRAM_EDIT);
            return 1;
        case ID_BROWSE_SOUND:
            browse_for(dialog, "Open Audio file", SOUND_FILTER, state.settings.sound_path,
                       ID_SOUND_EDIT);
            return 1;
        case ID_PLAY:
            // The flag must be 1 before the call, or play_alarm_sound plays nothing. The box shows
            // only when the call returns text, which happens at most once per run, so a second
            // failed Play is silent.
            state.sound_play = 1;
            if (!play_alarm_sound().empty()) {
                common::message_box(
                    &dialog,
                    "No sound could be played on this PC \r\n " + state.settings.sound_path,
                    "Message...Alarm action...", 0);
            }
            return 1;
        case ID_STOP:
            // A flag of 0 makes play_alarm_sound stop the sound and return "".
            state.sound_play = 0;
            play_alarm_sound();
            return 1;
        default:
            return 0;
    }
}

}  // namespace

std::string alarm_action_problem() {
    const Settings& settings = state.settings;
    std::string problems;
    // Joins the problems with "; ". With both files missing it gives "the alarm program P cannot
    // be found; the alarm sound S cannot be found".
    const auto add = [&problems](const std::string& problem) {
        problems += (problems.empty() ? "" : "; ") + problem;
    };
    if (settings.run_program == 1 && !common::can_be_started(settings.program_path))
        add("the alarm program " + settings.program_path + " cannot be found");
    if (settings.play_sound == 1 && !common::file_exists(settings.sound_path))
        add("the alarm sound " + settings.sound_path + " cannot be found");
    return problems;
}

std::string alarm_action() {
    const Settings& settings = state.settings;
    std::string problems = alarm_action_problem();
    const auto add = [&problems](const std::string& problem) {
        if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
    };
    // A failed start is added only for a program that can be started. A missing one is already
    // named by alarm_action_problem, so it is not reported twice.
    if (settings.run_program == 1 && !common::start_program(settings.program_path, "") &&
        common::can_be_started(settings.program_path))
        add("the alarm program " + settings.program_path + " could not be started");
    if (settings.play_sound == 1) {
        // Sets the flag to 1 so the player plays rather than stops.
        state.sound_play = 1;
        add(play_alarm_sound());
    }
    return problems;
}

std::string play_alarm_sound() {
    if (state.sound_play == 0) common::stop_sound();
    // Any flag other than 1 returns "" here. A flag of 0 has already stopped the sound.
    if (state.sound_play != 1) return {};
    const std::string& sound = state.settings.sound_path;
    // A sound that is missing is named as such; one that is there but unheard is this PC's.
    if (common::play_sound(sound) || !common::file_exists(sound) || state.no_sound_told) return {};
    // The PC's message is given once per run. Every later failure with an existing file returns
    // "".
    state.no_sound_told = true;
    return "no sound could be played on this PC";
}

void show_alarm_action_dialog() {
    // The handler is set on every call, even when the dialog is already open.
    alarm_dialog_events = alarm_dialog_handler;
    if (alarm_dialog.is_open()) return;  // already up: its controls hold the user's work
    common::show_dialog(alarm_dialog);
}

int alarm_dialog_handler(common::Window& dialog) {
    const common::Event& event = common::event();
    switch (event.event_class) {
        case common::EV_DIALOG_INIT:
            // Returns 0 after filling the dialog. Control events return the command's result,
            // which is 0 for ids it does not handle.
            fill_alarm_dialog(dialog);
            return 0;
        case common::EV_CONTROL:
            return alarm_dialog_command(dialog, event.control_id);
        case common::EV_CLOSE:
            // Closing the window acts as Cancel does: nothing is taken over.
            common::close_dialog(dialog, 1);
            return 1;
        default:
            return 0;
    }
}

}  // namespace todo
