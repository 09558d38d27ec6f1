// Job and customer files another desktop may have changed since this program read them. What
// this program last read or wrote of each file is noted (its bytes as the server holds them: a
// share may keep old sizes and times); writing over a file that has changed since asks first,
// naming when it changed and, where the job's lock file tells, by whom. A file read here that
// is gone while its folder is there (an empty mount point) is not made anew.
#pragma once

#include <string>

namespace jobs {

// The file has just been read, or written, here.
void note_file_seen(const std::string& path);

// True when the file may be written over: it has not changed since it was read or written
// here (or never was), or the user agreed. False, with a message, when it was read here and is
// gone now, or lies on a share whose answers cannot be checked. `lock_path` names the lock file
// that may tell who changed it ("" for none).
bool may_write_over(const std::string& path, const std::string& lock_path);

}  // namespace jobs
