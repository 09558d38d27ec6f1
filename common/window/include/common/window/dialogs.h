// The layer's own dialogs: message boxes and file requesters. Each goes through a hook that the
// test driver can take over, so tests answer questions in advance.
#pragma once

#include <string>

namespace common {

class Window;

// Message-box flags (Win32 values) and the button codes the box returns.
inline constexpr long MB_OK = 0x0;
inline constexpr long MB_OKCANCEL = 0x1;
inline constexpr long MB_ABORTRETRYIGNORE = 0x2;
inline constexpr long MB_YESNOCANCEL = 0x3;
inline constexpr long MB_YESNO = 0x4;
inline constexpr long MB_RETRYCANCEL = 0x5;
inline constexpr long MB_ICONSTOP = 0x10;
inline constexpr long MB_ICONQUESTION = 0x20;
inline constexpr long MB_ICONEXCLAMATION = 0x30;
inline constexpr long MB_ICONINFORMATION = 0x40;
inline constexpr long MB_DEFBUTTON2 = 0x100;  // the second button answers Return
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a message box centred over its owner (or the desktop) inside the work area and returns
// the button code. Flags 0 mean 48: exclamation icon, one OK button.
int message_box(Window* owner, const std::string& text, const std::string& caption, long flags);

// Asks for a file. `filter` is "Desc|pattern|Desc|pattern|" with an optional extra bar at the
// end; `open` 1 shows an open requester, 0 a save requester that asks before overwriting.
// Returns the full path chosen, or the empty text when the user cancels.
std::string file_requester(const std::string& title, Window* owner, int open,
                           const std::string& filter, const std::string& default_extension,
                           long flags, const std::string& initial_folder);

}  // namespace common
