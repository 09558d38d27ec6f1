// The calls on the platform that differ between Windows and POSIX, so that the rest of the file
// room is written once: each is defined in src/posix and src/win32, and the shared sources hold
// no platform conditional. Paths are office texts; each call takes them through the one
// conversion to the platform's names (platform_path).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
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

// Removes `second`, a second name of `file` (link_file). On Windows a read-only file's second
// name is read-only too and refuses to go; the attribute is lifted for the removal and given
// back to the file.
bool remove_second_name(const std::string& second, const std::string& file);

// Whether an existing file may not be written: its modes forbid this user, or (Windows) it has
// the read-only attribute, which the platform honours for every user.
bool is_read_only(const std::string& path);

// Committing a save.
// The system's cache of the file to the disk itself.
bool sync_stream(std::FILE* stream);
// The file cut to `size` bytes.
bool cut_stream(std::FILE* stream, std::size_t size);
// Sets what was written so far on its way to the disk without waiting for it (where the platform
// can); false when the C library's buffer could not be handed on.
bool start_writing_out(std::FILE* stream);
// Makes a rename in the folder of `path` durable, where the platform needs the folder synced.
void sync_folder_of(const std::string& path);
// A long file that a rename is about to replace is given a second name first, where taking a
// long file apart holds up the folder; the name, or "" where none was given.
std::string keep_replaced_file_aside(const std::string& path);
// Lets go of that second name, without waiting for the file to be taken apart.
void let_go_of(const std::string& aside);

// Names and folders.
// 0 when `second` now names the same file as `file` (a hard link), else the error.
int link_file(const std::string& file, const std::string& second);
// 0 when the file was made here with these contents and was not there before, else the error
// (EEXIST: it is there). Where `mount` is given, it is set to the file system the file was made
// on, as folder_mount() tells.
int create_exclusive(const std::string& path, const std::string& contents, std::uint64_t* mount);
// Whether a folder lies on a network share (another machine may change its files).
bool folder_on_share(const std::filesystem::path& folder);
// The errors that mean a full disk, and a folder that cannot be reached.
bool means_disk_full(int error);
bool means_folder_gone(int error);

// The working folder, told apart from another folder that took its name.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
};
FolderIdentity working_folder_identity();
// True when the program is still in the folder named `name` that `known` was noted of.
bool still_in_folder(const std::string& name, const FolderIdentity& known);

// The user's configuration home as the desktop's own programs find it; empty when none is set.
std::filesystem::path configuration_home();
// A folder's office text as the platform takes it, and back.
std::filesystem::path local_folder(const std::string& folder);
std::string folder_named(const std::filesystem::path& folder);
// Where the install rules put the template, seen from the programs' folder.
std::string template_from_programs();
// The name of a user's own office folder in their data folder.
std::string own_office_folder_name();

// Who this process is.
std::string host_name();
std::string user_name();
// Whether a process of this machine is running (0 and numbers past the range are judged before).
bool system_process_running(unsigned long process);

}  // namespace common
