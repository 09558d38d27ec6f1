/*
 * Gives each file test its own folder under the system's temporary folder and removes it
 * afterwards. Files are written, read and listed as raw bytes. Paths pass between office text and
 * the platform's form through office_path, platform_path and native_path.
 */
#include "common/testing/scratch_folder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/files/file_lock.h"
#include "common/files/file_names.h"
#include "common/files/files.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace common::testing {

namespace fs = std::filesystem;

std::string make_scratch_folder(const std::string& lead) {
    static std::atomic<unsigned> made{0};
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) return {};
    std::random_device random;
    // The name joins lead, process id, a per-process counter and a random number below 100000.
    // Example: kez_files_4211_3_58230. create_directory returns false if the name exists, so after
    // 100 tries the result is "".
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = lead + std::to_string(common::this_process()) + "_" +
                                 std::to_string(++made) + "_" + std::to_string(random() % 100000);
        const fs::path folder = temporary / name;
        if (fs::create_directory(folder, error)) return office_path(folder);
    }
    return {};
}

void remove_scratch_folder(const std::string& folder) {
    // An empty name, as from a failed make, is ignored, and removal errors are ignored too.
    if (folder.empty()) return;
    std::error_code ignored;
    fs::remove_all(platform_path(folder), ignored);
}

std::string path_in(const std::string& folder, const std::string& name) {
    return native_path(folder + "/" + name);
}

void put_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(platform_path(path), std::ios::binary);
    out << bytes;
}

std::string bytes_in(const std::string& path) {
    std::ifstream in(platform_path(path), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(platform_path(folder)))
        names.push_back(office_path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

bool may_write_any_file() {
#ifdef _WIN32
    return false;  // the read-only attribute stops administrators too
#else
    // On Unix only an effective user id of 0 passes file modes.
    return geteuid() == 0;
#endif
}

}  // namespace common::testing
