// The sound module on Windows is the media control interface, told in words: a file is named to
// it by its short path (8.3 names), which holds no spaces and no letter outside the code page.
#pragma once

#include <string>

namespace common {

// The command that opens the sound file under the layer's alias, or "" when there is no such
// file.
std::wstring sound_open_command(const std::string& path);

}  // namespace common
