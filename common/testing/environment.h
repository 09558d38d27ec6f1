// Environment variables set for the length of a test and given back as they were afterwards.
// Values are office texts, passed to the platform whole (wide on Windows).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Sets the variable, or removes it with std::nullopt.
    void set(const std::string& name, const std::optional<std::string>& value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The variable's value now, nothing when it is not set.
std::optional<std::string> environment_value(const std::string& name);

}  // namespace common::testing
