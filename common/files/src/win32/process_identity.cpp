// Who this process is, as Windows tells it.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/files/file_lock.h"
#include "system_files.h"

namespace common {

std::string host_name() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}

std::string user_name() {
    char name[257] = {};
    DWORD size = sizeof name;
    if (GetUserNameA(name, &size) && size > 0) return std::string(name, size - 1);
    const char* variable = std::getenv("USERNAME");
    return variable != nullptr ? variable : "";
}

unsigned long this_process() {
    return GetCurrentProcessId();
}

// A process this user may not look at is running all the same.
bool system_process_running(unsigned long process) {
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (!handle) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}

}  // namespace common
