// What the programs ask of the desktop: starting programs and documents, sound and the program
// folder. Each goes through a hook that the test driver can take over, so tests record what
// would have been started or played.
#pragma once

#include <string>

namespace common {

class Window;

// Opens the file with its associated program, or runs it when it is a program. Returns whether
// anything was started; nothing is said here of a failure.
bool start_program(const std::string& file, const std::string& parameters);
// Opens a document for the user to read or edit, with its associated program (on Windows a text
// with none opens in Notepad). When nothing can be started the user is told, in a message box
// over `owner` with `caption`, and false is returned.
bool open_document(Window* owner, const std::string& file, const std::string& caption);
// Whether start_program can find the file: it exists (a relative name from the current folder),
// or it is a bare program name the system finds on its search path.
bool can_be_started(const std::string& file);

// Plays a sound file without waiting; a missing or unplayable file, or a machine without
// sound, plays nothing and says nothing, and false is returned. stop_sound ends what is playing.
bool play_sound(const std::string& path);
void stop_sound();

// The folder of the running program's file, ending with the separator.
std::string program_folder();

}  // namespace common
