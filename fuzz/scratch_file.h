// One scratch file per fuzzing run, removed when the fuzzer ends, and the input written to it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/files/file_lock.h"
#include "common/files/file_names.h"

namespace fuzzing {

// A plain array, so that it still exists when the exit handler removes the file.
inline char scratch_file[4096] = {};

// In memory where there is such a folder: rewriting a disk file thousands of times a second
// makes the file system flush it on every close. Elsewhere the system's temporary folder.
inline std::filesystem::path scratch_folder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline const std::string& scratch_path() {
    static const std::string path = [] {
        const std::string name = "kez_fuzz_" + std::to_string(common::this_process()) + "_" +
                                 std::to_string(std::random_device()() % 1000000);
        const std::string path = common::office_path(scratch_folder() / name);
        if (path.size() >= sizeof scratch_file) std::abort();
        std::memcpy(scratch_file, path.c_str(), path.size() + 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(common::platform_path(scratch_file), ignored);
        });
        return path;
    }();
    return path;
}

// Written directly: the layer's rewrite syncs to the disk on every close, which would slow the
// fuzzer down a hundredfold, and what is under test is reading.
inline void write_input(const uint8_t* data, size_t size) {
    std::ofstream out(common::platform_path(scratch_path()), std::ios::binary | std::ios::trunc);
    if (!out) std::abort();
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) std::abort();
}

}  // namespace fuzzing
