/*
 * Lets a test program start itself again as a child that plays a named part. Parts register into
 * one name-keyed map while statics are built; play_child_part, called first in main, spots the
 * flag in argv[1], finds the part named by argv[2] and runs it with the remaining arguments.
 * ChildProcess builds that same command line and starts it, with CreateProcessW on Windows and
 * fork plus execv of /proc/self/exe elsewhere. It keeps the process id, and on Windows the handle,
 * until wait or stop collects the child. ended_process and lingering_process use two parts
 * registered here to give an already reaped id and a child that keeps running.
 */
#include "common/testing/child_process.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>
#include <utility>

#include "common/files/file_names.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace common::testing {

namespace {

// The first argument that makes a test program a child, followed by the part's name.
constexpr const char* CHILD_FLAG = "--kez-child-part";

// A function-local static, so a ChildPart built during static initialisation of another file, in
// whatever order, finds the map already constructed.
std::map<std::string, ChildPlay>& parts() {
    static std::map<std::string, ChildPlay> registered;
    return registered;
}

const ChildPart ending{"end at once", [](const ChildArguments&) { return 0; }};
const ChildPart lingering{"linger", [](const ChildArguments&) {
                              std::this_thread::sleep_for(std::chrono::minutes(2));
                              return 0;
                          }};

#ifdef _WIN32

// One argument as the C runtime of the child splits its command line: quoted, with the
// backslashes before a quote (and before the closing one) doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled plus one to escape it: a\"b becomes a\\\"b.
        // Before any other character they stay as they were.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::wstring this_program() {
    // The buffer is cut back to the length GetModuleFileNameW returns.
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

// The arguments as the parent gave them, through the wide command line: the narrow one would
// hold the letters of the system's code page only.
std::vector<std::string> own_arguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(office_path(std::filesystem::path(wide[i])));
        LocalFree(wide);
    }
    return arguments;
}

#else

std::vector<std::string> own_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

#endif

}  // namespace

ChildPart::ChildPart(const char* name, ChildPlay play) {
    parts()[name] = play;
}

std::optional<int> play_child_part(int argc, char** argv) {
    // Checked on the narrow argv, which holds the ASCII flag either way, before the arguments are
    // read again.
    if (argc < 3 || std::string(argv[1]) != CHILD_FLAG) return std::nullopt;
    const std::vector<std::string> arguments = own_arguments(argc, argv);
    const auto part = parts().find(arguments.at(2));
    if (part == parts().end()) {
        std::fprintf(stderr, "no child part \"%s\"\n", arguments.at(2).c_str());
        // An unknown part ends with 125, apart from the 127 of a failed execv.
        return 125;
    }
    return part->second(ChildArguments(arguments.begin() + 3, arguments.end()));
}

#ifdef _WIN32

ChildProcess::ChildProcess(const std::string& part, const ChildArguments& arguments) {
    const std::wstring program = this_program();
    std::wstring line =
        quoted(program) + L" " + platform_text(CHILD_FLAG) + L" " + quoted(platform_text(part));
    for (const std::string& argument : arguments) line += L" " + quoted(platform_text(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return;
    CloseHandle(process.hThread);
    handle_ = process.hProcess;
    id_ = process.dwProcessId;
}

int ChildProcess::wait() {
    // Once ended, the stored code is returned without waiting on the handle again.
    if (!handle_ || ended_) return exit_code_;
    WaitForSingleObject(handle_, INFINITE);
    DWORD code = 0;
    exit_code_ = GetExitCodeProcess(handle_, &code) ? static_cast<int>(code) : -1;
    ended_ = true;
    return exit_code_;
}

void ChildProcess::stop() {
    if (!handle_) return;
    if (!ended_) {
        TerminateProcess(handle_, 1);
        WaitForSingleObject(handle_, INFINITE);
    }
    // The handle is closed here, even after wait, so it lives until the destructor.
    CloseHandle(handle_);
    handle_ = nullptr;
}

#else

ChildProcess::ChildProcess(const std::string& part, const ChildArguments& arguments) {
    std::vector<std::string> line = {"/proc/self/exe", CHILD_FLAG, part};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : line) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        // _exit leaves the stdio buffers and atexit handlers copied by fork untouched.
        _exit(127);
    }
    if (child > 0) id_ = static_cast<unsigned long>(child);
}

int ChildProcess::wait() {
    if (!id_ || ended_) return exit_code_;
    int status = 0;
    if (waitpid(static_cast<pid_t>(id_), &status, 0) == static_cast<pid_t>(id_))
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended_ = true;
    return exit_code_;
}

void ChildProcess::stop() {
    if (!id_ || ended_) return;
    kill(static_cast<pid_t>(id_), SIGKILL);
    // The killed child is reaped here; exit_code_ stays -1.
    waitpid(static_cast<pid_t>(id_), nullptr, 0);
    ended_ = true;
}

#endif

// The moved-from object is left with no id and no handle, so its destructor's stop does nothing.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      handle_(std::exchange(other.handle_, nullptr)),
      ended_(other.ended_),
      exit_code_(other.exit_code_) {}

ChildProcess::~ChildProcess() {
    stop();
}

unsigned long ended_process() {
    ChildProcess child("end at once");
    child.wait();
    return child.id();
}

ChildProcess lingering_process() {
    return ChildProcess("linger");
}

}  // namespace common::testing
