// Fonts by the names the programs give them. The layouts were drawn for the 8-point dialog font
// ("MS Sans Serif") and for Century Gothic. Where a face is not installed, the platform would
// silently take another of different widths; the layer takes the dialog font's face instead,
// which the layouts were measured in. (A face drawn to Century Gothic's metrics, URW Gothic,
// sits lower in its line under Windows' metrics and has the "g" of the job manager's 23-pixel
// "Message..." field cut off, so it is not taken in its place.)
#include <map>

#include "platform.h"
#include "wide_text.h"

namespace common {
namespace {

int CALLBACK note_face(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// The faces the dialog font may be drawn in. The layouts' narrowest buttons ("month" in 33
// pixels, "Change" in 42) leave room only for a narrow face, as on Linux: Arial Narrow or its
// metric twin first; then the classic face's TrueType successor, which scales to every
// resolution, and the bitmap face, which scales only to a few.
const wchar_t* const kDialogFaces[] = {L"Arial Narrow",
                                       L"Liberation Sans Narrow",
                                       L"Microsoft Sans Serif",
                                       L"MS Sans Serif",
                                       L"Tahoma",
                                       L"Arial",
                                       L"Liberation Sans"};

}  // namespace

bool face_installed(const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, note_face, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring dialog_face() {
    static const std::wstring face = [] {
        for (const wchar_t* candidate : kDialogFaces) {
            if (face_installed(candidate)) return std::wstring(candidate);
        }
        return std::wstring(L"MS Shell Dlg");  // the platform's own stand-in
    }();
    return face;
}

std::wstring installed_face(const std::string& face) {
    static std::map<std::string, std::wstring> chosen;
    auto found = chosen.find(face);
    if (found != chosen.end()) return found->second;
    std::wstring wide = to_wide(face);
    if (face == "CENTURY_GOTHIC") wide = L"Century Gothic";
    std::wstring result = dialog_face();
    if (face != "ANSI_CHARSET" && face != "MS Sans Serif" && face_installed(wide)) result = wide;
    chosen[face] = result;
    return result;
}

HFONT make_font(const std::string& face, int points, int weight, long flags, unsigned dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(points, static_cast<int>(dpi), 72);
    font.lfWeight = weight >= 100 && weight <= 900 ? weight : FW_NORMAL;
    font.lfItalic = (flags & 0x1) ? TRUE : FALSE;
    font.lfUnderline = (flags & 0x10) ? TRUE : FALSE;
    font.lfStrikeOut = (flags & 0x20) ? TRUE : FALSE;
    // Character set 255 (OEM) is what the programs pass out of habit; the office's texts are
    // Windows-1252, which the default set draws.
    const long charset = (flags >> 16) & 0xFF;
    font.lfCharSet = charset == OEM_CHARSET ? DEFAULT_CHARSET : static_cast<BYTE>(charset);
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring name = installed_face(face);
    name.copy(font.lfFaceName, std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    return CreateFontIndirectW(&font);
}

HFONT dialog_font(unsigned dpi) {
    static std::map<unsigned, HFONT> by_dpi;
    HFONT& font = by_dpi[dpi];
    if (font == nullptr) font = make_font("MS Sans Serif", 8, FW_NORMAL, 0, dpi);
    return font;
}

DialogFontUnits dialog_font_units() {
    static const DialogFontUnits units = [] {
        // As the dialog manager measures its font: the average width of the 52 letters,
        // rounded, and the height of a line.
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, dialog_font(96));
        SIZE letters{};
        const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        GetTextExtentPoint32W(screen, alphabet, 52, &letters);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        DialogFontUnits measured;
        measured.across = std::max(1, static_cast<int>((letters.cx / 26 + 1) / 2));
        measured.down = std::max(1, static_cast<int>(metrics.tmHeight));
        return measured;
    }();
    return units;
}

}  // namespace common
