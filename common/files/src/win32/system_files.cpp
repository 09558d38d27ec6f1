// The platform's file calls on Windows: the share modes the office's files are opened with, and
// patience with a file that another program holds, which Windows refuses to delete or replace.
#include "system_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/files/file_names.h"

namespace common {

namespace {

// How long a delete, rename, replace or open waits for another program to let go of the file.
// Another desktop reads a file in milliseconds and a virus scanner looks at a new one about as
// long; a file still held after this is held for good, and the office is told so.
constexpr auto PATIENCE = std::chrono::milliseconds(800);
constexpr auto PAUSE = std::chrono::milliseconds(20);

std::wstring name_of(const std::string& path) {
    return platform_path(path).native();
}

bool read_only_attribute(const std::wstring& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NETNAME_DELETED:
            return ENOENT;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        default:
            return EIO;
    }
}

// Tries `attempt` until it succeeds, or fails for any other reason than another program holding
// `name` (Windows says so by a sharing violation, or by "access denied" for a file that is not
// read-only: one being deleted while it is still open, or replaced while someone reads it).
template <typename Attempt>
bool patiently(const std::wstring& name, Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    for (;;) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          (error == ERROR_ACCESS_DENIED && !read_only_attribute(name));
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            errno = errno_of(error);
            return false;
        }
        std::this_thread::sleep_for(PAUSE);
    }
}

std::FILE* stream_of(HANDLE handle, const char* how, bool read_only) {
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                           _O_BINARY | (read_only ? _O_RDONLY : 0));
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* stream = _fdopen(descriptor, how);
    if (!stream) _close(descriptor);
    return stream;
}

}  // namespace

std::FILE* open_stream(const std::string& path, const char* how) {
    const std::wstring name = name_of(path);
    const std::string mode = how;
    const bool reading = mode == "rb";
    const bool creating = mode == "w+b";
    // Windows refuses to write a read-only file for every user; wine, run by root, would not.
    if (!reading && !creating && read_only_attribute(name)) {
        errno = EACCES;
        return nullptr;
    }
    const DWORD access = reading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD sharing =
        reading ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!patiently(name, [&] {
            handle = CreateFileW(name.c_str(), access, sharing, nullptr,
                                 creating ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
            return handle != INVALID_HANDLE_VALUE;
        }))
        return nullptr;
    return stream_of(handle, how, reading);
}

// The C library's tmpfile() makes its file in the root of the drive, where a user may not
// write; this one goes to the user's temporary folder.
std::FILE* open_scratch_stream() {
    static std::atomic<unsigned> made{0};
    wchar_t folder[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0) return nullptr;
    const std::wstring name = std::wstring(folder) + L"kez-scratch-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++made);
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return stream_of(handle, "w+b", false);
}

std::int64_t stream_position(std::FILE* stream) {
    return _ftelli64(stream);
}

bool move_stream(std::FILE* stream, std::int64_t offset, int whence) {
    return _fseeki64(stream, offset, whence) == 0;
}

bool delete_file(const std::string& path) {
    const std::wstring name = name_of(path);
    return patiently(name, [&] { return DeleteFileW(name.c_str()) != 0; });
}

// The attribute belongs to the file, not to one of its names: lifted through the second name,
// it is given back through the first once the second has gone (or to both, should it stay).
bool remove_second_name(const std::string& second, const std::string& file) {
    const std::wstring link = name_of(second);
    if (DeleteFileW(link.c_str())) return true;
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    if (!SetFileAttributesW(link.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return false;
    const bool removed = DeleteFileW(link.c_str()) != 0;
    SetFileAttributesW(removed ? name_of(file).c_str() : link.c_str(), attributes);
    return removed;
}

bool rename_over(const std::string& from, const std::string& to) {
    const std::wstring source = name_of(from);
    const std::wstring target = name_of(to);
    return patiently(target, [&] {
        return MoveFileExW(source.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

bool is_read_only(const std::string& path) {
    return read_only_attribute(name_of(path));
}

}  // namespace common
