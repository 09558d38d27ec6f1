// What the programs ask of the desktop: starting programs and documents, sound and the program
// folder. Each goes through a hook that the test driver can take over, so tests record what
// would have been started or played.
#pragma once

#include <string>

namespace common {

// Opens the file with its associated program, or runs it when it is a program. No result.
void start_program(const std::string& file, const std::string& parameters);

// Plays a sound file without waiting; a missing or unplayable file, or a machine without
// sound, plays nothing and says nothing. stop_sound ends what is playing.
void play_sound(const std::string& path);
void stop_sound();

// The folder of the running program's file, ending with the separator.
std::string program_folder();

}  // namespace common
