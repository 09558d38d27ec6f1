// The calls on the platform's files that differ between Windows and POSIX, so that the rest of
// the file room is written once. Paths are office texts; each call takes them through the one
// conversion to the platform's names (platform_path).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace common {

// Opens a file as a C stream: "rb" reads, "r+b" reads and writes an existing file, "w+b" makes
// or empties one. A reader lets others read, write, replace and delete the file meanwhile (a save
// on another desktop replaces it while it is read); a writer lets others read it only. A file
// another program holds is tried again for a short while. nullptr with errno set on failure.
std::FILE* open_stream(const std::string& path, const char* how);
// An anonymous file for scratch work, gone when closed.
std::FILE* open_scratch_stream();

// Positions of 64 bits on every platform.
std::int64_t stream_position(std::FILE* stream);
bool move_stream(std::FILE* stream, std::int64_t offset, int whence);

// Deletes a file; renames `from` over `to`, replacing it. Windows refuses both while another
// program has the file open without letting it go; they are tried again for a short while
// (under a second) before they fail. errno says why on failure.
bool delete_file(const std::string& path);
bool rename_over(const std::string& from, const std::string& to);

// Whether an existing file may not be written: its modes forbid this user, or (Windows) it has
// the read-only attribute, which the platform honours for every user.
bool is_read_only(const std::string& path);

}  // namespace common
