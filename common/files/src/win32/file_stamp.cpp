// File stamps on Windows, from the file's own information.
#include "common/files/file_stamp.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/files/file_names.h"
#include "open_file.h"

namespace common {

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
    const std::wstring name = platform_path(full_path(path)).native();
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

}  // namespace common
