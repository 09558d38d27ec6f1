// File stamps from the platform's status of a file.
#include "common/files/file_stamp.h"

#include "common/files/file_names.h"
#include "open_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace common {

#ifdef _WIN32

namespace {

// Windows counts 100-nanosecond ticks since 1601.
std::int64_t nanoseconds_since_1970(std::int64_t ticks) {
    constexpr std::int64_t TICKS_1601_TO_1970 = 116444736000000000LL;
    return (ticks - TICKS_1601_TO_1970) * 100;
}

}  // namespace

// The file's own index stands for the file as the inode does on POSIX, and the change time
// (of the file's entry, a rename onto it included) for its ctime, both in the same units.
FileStamp file_stamp(const std::string& path) {
    FileStamp stamp;
    if (path.empty()) return stamp;
    const std::wstring name = platform_path(system_path(path)).native();
    HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION about{};
    FILE_BASIC_INFO times{};
    const bool known = GetFileInformationByHandle(file, &about) &&
                       GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times) &&
                       !(about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(file);
    if (!known) return stamp;
    stamp.exists = true;
    stamp.size = (std::uint64_t(about.nFileSizeHigh) << 32) | about.nFileSizeLow;
    stamp.modified_ns = nanoseconds_since_1970(times.LastWriteTime.QuadPart);
    stamp.changed_ns = nanoseconds_since_1970(times.ChangeTime.QuadPart);
    stamp.file_id = (std::uint64_t(about.nFileIndexHigh) << 32) | about.nFileIndexLow;
    return stamp;
}

#else

FileStamp file_stamp(const std::string& path) {
    FileStamp stamp;
    if (path.empty()) return stamp;
    struct stat status;
    if (::stat(platform_path(system_path(path)).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(status.st_size);
#if defined(__APPLE__)
    const timespec modified = status.st_mtimespec;
    const timespec changed = status.st_ctimespec;
#else
    const timespec modified = status.st_mtim;
    const timespec changed = status.st_ctim;
#endif
    stamp.modified_ns = std::int64_t(modified.tv_sec) * 1000000000 + modified.tv_nsec;
    stamp.changed_ns = std::int64_t(changed.tv_sec) * 1000000000 + changed.tv_nsec;
    stamp.file_id = static_cast<std::uint64_t>(status.st_ino);
    return stamp;
}

#endif

bool stamp_in_whole_seconds(const FileStamp& stamp) {
    return stamp.exists && stamp.modified_ns % 1000000000 == 0;
}

}  // namespace common
