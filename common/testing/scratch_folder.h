// A fresh folder of its own for each file test, in the system's temporary folder, removed
// afterwards, with helpers to lay files out byte by byte and read back what reached the disk.
// Paths are office texts joined with the platform's separator, as the file room reports them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::testing {

// A new, empty folder in the system's temporary folder whose name begins with `lead`; "" when
// none could be made.
std::string make_scratch_folder(const std::string& lead);
void remove_scratch_folder(const std::string& folder);
// A name (which may hold folders, either separator) inside a folder, with native separators.
std::string path_in(const std::string& folder, const std::string& name);
// Files laid out and read back as bytes, and the names in a folder in order, all as office text.
void put_bytes(const std::string& path, const std::string& bytes);
std::string bytes_in(const std::string& path);
std::vector<std::string> names_in(const std::string& folder);
// Whether file modes do not stop this user (root on Linux): a read-only file is writable to it.
bool may_write_any_file();

}  // namespace common::testing

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = common::testing::make_scratch_folder("kez_files_");
        ASSERT_FALSE(dir_.empty()) << "no scratch folder in the temporary folder";
    }
    void TearDown() override { common::testing::remove_scratch_folder(dir_); }

    std::string path(const std::string& name) const { return common::testing::path_in(dir_, name); }
    void put(const std::string& name, const std::string& bytes) const {
        common::testing::put_bytes(path(name), bytes);
    }
    std::string bytes_of(const std::string& name) const {
        return common::testing::bytes_in(path(name));
    }
    // Everything in the folder: a rewrite must leave no temporary file behind.
    std::vector<std::string> listing() const { return common::testing::names_in(dir_); }

    std::string dir_;
};
