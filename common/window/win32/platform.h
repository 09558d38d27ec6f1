// The platform services the Win32 backend starts once and asks everywhere: the screen's
// resolution, the fonts the programs name, and the dialog font the layouts were drawn in.
#pragma once

#include <string>

#include "dialog_units.h"
#include "windows_api.h"

namespace common {

// ---- resolution ----
// The dots per inch a window is drawn at (the screen's where the window is, or the system's).
unsigned dpi_of(HWND hwnd);
unsigned system_dpi();

// ---- fonts ----
// The installed face drawn for a face the programs name: "ANSI_CHARSET" (a character set passed
// where a face belongs) and "MS Sans Serif" are the dialog font's face, "CENTURY_GOTHIC" is
// Century Gothic; a face this machine does not have is drawn in the dialog font's face.
std::wstring installed_face(const std::string& face);
bool face_installed(const std::wstring& face);
// The 8-point dialog font at a resolution; owned by the layer, never deleted by callers.
HFONT dialog_font(unsigned dpi);
std::wstring dialog_face();
// The dialog font's measures at 96 dpi as the dialog manager takes them.
DialogFontUnits dialog_font_units();
// A font of the face (as named by the programs), `points` high at `dpi`, weight 100 to 900,
// flags: bit 0 italic, bit 4 underline, bit 5 strike-out, bits 16 and up the character set.
HFONT make_font(const std::string& face, int points, int weight, long flags, unsigned dpi);

}  // namespace common
