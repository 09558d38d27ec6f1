// What this desktop has seen of lock files, by its own elapsed time. A lock names the times of
// its holder's clock, which may run minutes or hours from this one's; whether a lock still has
// a holder is judged from how long it has lain here unchanged instead. Private to the file room.
#pragma once

#include <chrono>
#include <string>

namespace common {

// Notes that the lock file at `path` holds `text` now, and says for how long this desktop has
// seen it hold exactly that (zero at the first sight, or when it changed since the last look).
std::chrono::steady_clock::duration seen_unchanged_for(const std::string& path,
                                                       const std::string& text);

}  // namespace common
