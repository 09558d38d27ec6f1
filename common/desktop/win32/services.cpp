// Starting other programs and documents with the shell's "open" verb, and playing sounds through
// the media control interface.
#include <algorithm>

#include "common/files/file_names.h"
#include "desktop_side.h"
#include "late_library.h"
#include "sound_command.h"
#include "wide_text.h"
#include "windows_api.h"

// After the API headers: they need its types.
#include <mmsystem.h>
#include <shellapi.h>

namespace common {
namespace {

constexpr const wchar_t* SOUND_ALIAS = L"kez_sound";

std::wstring full_path(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

std::wstring short_path(const std::wstring& path) {
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring shorter(size, L'\0');
    shorter.resize(GetShortPathNameW(path.c_str(), shorter.data(), size));
    return shorter;
}

// The sound module: loaded with the first sound, not at every start.
MCIERROR tell_sound_module(const std::wstring& command) {
    auto* send = late_function<decltype(mciSendStringW)>(L"winmm.dll", "mciSendStringW");
    return send != nullptr ? send(command.c_str(), nullptr, 0, nullptr) : MCIERR_INTERNAL;
}

}  // namespace

std::wstring sound_open_command(const std::string& path) {
    const std::wstring file = full_path(platform_path(path).wstring());
    const DWORD attributes =
        file.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    // A volume without short names gives the long one back: quoted, it still reads whole.
    std::wstring shorter = short_path(file);
    if (shorter.empty()) shorter = file;
    return L"open \"" + shorter + L"\" alias " + SOUND_ALIAS;
}

namespace {

// The shell's "open" of a file, without the shell's own error box (the caller says what went
// wrong in the program's words). False when nothing was started; `no_program` then tells
// whether that was for want of a program for the file's kind.
bool shell_open(const std::wstring& file, const std::wstring& words, bool& no_program) {
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
    run.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    run.lpVerb = L"open";
    run.lpFile = file.c_str();
    run.lpParameters = words.empty() ? nullptr : words.c_str();
    run.nShow = SW_SHOWNORMAL;
    const bool started = ShellExecuteExW(&run);
    const DWORD error = GetLastError();
    no_program = !started && (error == ERROR_NO_ASSOCIATION ||
                              reinterpret_cast<INT_PTR>(run.hInstApp) == SE_ERR_NOASSOC);
    return started;
}

}  // namespace

// A document of a kind no program is set for (the office's ".dat" lists) opens in Notepad, as
// the to-do log does.
bool start_on_desktop(const std::string& file, const std::string& parameters) {
    std::wstring program = to_wide(file);
    std::replace(program.begin(), program.end(), L'/', L'\\');
    bool no_program = false;
    if (shell_open(program, to_wide(parameters), no_program)) return true;
    if (!no_program || !parameters.empty()) return false;
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return shell_open(L"notepad.exe", L"\"" + full_path(program) + L"\"", no_program);
}

// Whether the PC has a sound device to play on: without one the media control interface may
// still open and "play" a file (wine does), and nobody hears it.
bool has_sound_device() {
    auto* count = late_function<decltype(waveOutGetNumDevs)>(L"winmm.dll", "waveOutGetNumDevs");
    return count != nullptr && count() > 0;
}

bool play_sound_file(const std::string& path) {
    const std::wstring open = sound_open_command(path);
    if (open.empty() || !has_sound_device()) return false;
    tell_sound_module(std::wstring(L"close ") + SOUND_ALIAS);  // one sound at a time
    if (tell_sound_module(open) != 0) return false;
    return tell_sound_module(std::wstring(L"play ") + SOUND_ALIAS) == 0;
}

void stop_sound_file() {
    tell_sound_module(std::wstring(L"stop ") + SOUND_ALIAS);
    tell_sound_module(std::wstring(L"close ") + SOUND_ALIAS);
}

}  // namespace common
