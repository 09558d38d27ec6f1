// The files this desktop has looked at (lock files, a message-input file being written), and
// since when each has held what it holds, by this desktop's own elapsed time.
#include <map>
#include <mutex>

#include "common/files/file_lock.h"

namespace common {

namespace {

struct Sighting {
    std::string text;
    std::chrono::steady_clock::time_point since;
};

std::chrono::steady_clock::duration passed_in_tests{};

std::chrono::steady_clock::time_point watch_now() {
    return std::chrono::steady_clock::now() + passed_in_tests;
}

}  // namespace

std::chrono::steady_clock::duration seen_unchanged_for(const std::string& path,
                                                       const std::string& text) {
    static std::mutex guard;
    static std::map<std::string, Sighting> sightings;
    const std::lock_guard<std::mutex> held(guard);
    const auto now = watch_now();
    auto [where, first] = sightings.try_emplace(path, Sighting{text, now});
    if (!first && where->second.text != text) where->second = Sighting{text, now};
    return now - where->second.since;
}

void let_lock_watch_time_pass(std::chrono::seconds seconds) {
    passed_in_tests += seconds;
}

}  // namespace common
