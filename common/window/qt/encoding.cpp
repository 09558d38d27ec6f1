// The Qt boundary for texts: QString holds UTF-16, so the one Windows-1252 table serves.
#include "encoding.h"

#include "windows_1252.h"

namespace common {
namespace {

std::u16string_view utf16_of(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

QString to_qt(const std::string& text) {
    std::u16string wide = to_utf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string from_qt(const QString& text) {
    return from_utf16(utf16_of(text));
}

bool fits_windows_1252(const QString& text) {
    return fits_windows_1252(utf16_of(text));
}

}  // namespace common
