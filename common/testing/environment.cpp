/*
 * Sets environment variables through ScopedEnvironment, which saves each variable's value before
 * changing it and puts every saved value back when it is destroyed. environment_value reads the
 * current value, and the local put writes or removes one. Both use the wide-character calls on
 * Windows and the narrow ones elsewhere.
 */
#include "common/testing/environment.h"

#include <cstdlib>

#include "common/files/file_names.h"

namespace common::testing {

namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes the variable.
    _wputenv_s(platform_text(name).c_str(), value ? platform_text(*value).c_str() : L"");
#else
    // With a value, the final 1 makes setenv replace any existing value; with std::nullopt the
    // variable is removed.
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

}  // namespace

std::optional<std::string> environment_value(const std::string& name) {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(platform_text(name).c_str());
    if (value == nullptr) return std::nullopt;
    return office_path(std::filesystem::path(value));
#else
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
#endif
}

void ScopedEnvironment::set(const std::string& name, const std::optional<std::string>& value) {
    // The value is saved before put changes it, so a variable set twice is saved twice.
    saved_.emplace_back(name, environment_value(name));
    put(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    // Undone newest first: if A was unset, then set to x, then to y, the saved entries are (A,
    // nullopt) and (A, x), and going back in reverse leaves A unset, as before the first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) put(it->first, it->second);
}

}  // namespace common::testing
