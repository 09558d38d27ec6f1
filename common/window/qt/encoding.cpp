// The Qt boundary for texts: QString holds UTF-16, so the one Windows-1252 table serves.
#include "encoding.h"

#include "common/files/text_encoding.h"

namespace common {
std::u16string_view utf16_of(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString qt_of(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString to_qt(const std::string& text) {
    return qt_of(to_utf16(text));
}

std::string from_qt(const QString& text) {
    return from_utf16(utf16_of(text));
}

bool fits_windows_1252(const QString& text) {
    return fits_windows_1252(utf16_of(text));
}

}  // namespace common
