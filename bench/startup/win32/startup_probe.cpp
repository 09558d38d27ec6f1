// Starts a program ("startup_probe.exe program.exe [arguments]"), waits until it shows a window
// and waits for input with none pending, and prints two numbers: the milliseconds since it was
// started, and the processor time it had used by then (user and kernel), which a busy machine
// disturbs far less than the wall clock. The program is then ended. "timeout" when no window
// came within 60 s.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process = 0;
    bool found = false;
};

BOOL CALLBACK find_shown_window(HWND hwnd, LPARAM search_address) {
    auto* search = reinterpret_cast<Search*>(search_address);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->process && IsWindowVisible(hwnd)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

bool shows_a_window(DWORD process) {
    Search search{process, false};
    EnumWindows(find_shown_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double milliseconds(const FILETIME& time) {
    ULARGE_INTEGER ticks{};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    return double(ticks.QuadPart) / 10000.0;  // 100 ns a tick
}

}  // namespace

int main() {
    // The command line after the probe's own name is the program's.
    std::wstring line = GetCommandLineW();
    std::size_t start = 0;
    if (!line.empty() && line[0] == L'"') {
        start = line.find(L'"', 1);
        start = start == std::wstring::npos ? line.size() : start + 1;
    } else {
        start = line.find(L' ');
        if (start == std::wstring::npos) start = line.size();
    }
    std::wstring command = line.substr(start);
    command.erase(0, command.find_first_not_of(L' '));
    if (command.empty()) {
        std::fprintf(stderr, "usage: startup_probe program.exe [arguments]\n");
        return 2;
    }
    LARGE_INTEGER frequency{}, begun{}, now{};
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW start_info{};
    start_info.cb = sizeof(start_info);
    PROCESS_INFORMATION child{};
    QueryPerformanceCounter(&begun);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start_info, &child)) {
        std::fprintf(stderr, "could not start the program (error %lu)\n", GetLastError());
        return 1;
    }
    bool shown = false;
    for (int wait = 0; wait < 6000 && !shown; ++wait) {
        // Idle in its run loop with a window on the screen: started, as a person sees it. (A
        // program of the console subsystem cannot be waited for so, and only its window counts.)
        const DWORD idle = WaitForInputIdle(child.hProcess, 10);
        if (idle == WAIT_FAILED) Sleep(10);
        shown = (idle == 0 || idle == WAIT_FAILED) && shows_a_window(child.dwProcessId);
        if (WaitForSingleObject(child.hProcess, 0) == WAIT_OBJECT_0) break;
    }
    QueryPerformanceCounter(&now);
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(child.hProcess, &created, &ended, &kernel, &user);
    TerminateProcess(child.hProcess, 0);
    WaitForSingleObject(child.hProcess, 5000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    if (!shown) {
        std::printf("timeout\n");
        return 1;
    }
    const double wall = double(now.QuadPart - begun.QuadPart) * 1000.0 / double(frequency.QuadPart);
    std::printf("%.1f %.1f\n", wall, milliseconds(kernel) + milliseconds(user));
    return 0;
}
