// Making a lock file on Windows: a new file, or the answer that one is there.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "common/files/file_names.h"
#include "common/files/fresh_name.h"
#include "system_files.h"

namespace common {

int create_exclusive(const std::string& path, const std::string& contents, std::uint64_t* mount) {
    const std::wstring name = platform_path(path).native();
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return EEXIST;
        if (error != ERROR_ACCESS_DENIED) return ENOENT;
        // A lock let go while someone still reads it keeps its name until they have read it,
        // and Windows says "access denied" to a new file of that name meanwhile: the lock is
        // still there, if only for a moment. Denied where no such name is, the folder refuses.
        const bool named = GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES ||
                           GetLastError() == ERROR_ACCESS_DENIED;
        return named ? EEXIST : EACCES;
    }
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
    if (mount != nullptr) *mount = folder_mount(path);
    return ok && written == contents.size() ? 0 : EIO;
}

}  // namespace common
