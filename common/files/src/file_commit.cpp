// Committing what was written: to the disk itself, by a rename that survives a power cut, or
// in place where a folder takes no new files; and tidying up after writers that were killed.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/files/file_faults.h"
#include "common/files/file_lock.h"
#include "common/files/file_names.h"
#include "open_file.h"
#include "system_files.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// The bytes a record file's header lives in. They are written last, on their own, so that a
// header never announces records that are not yet on the disk. One sector: written whole or
// not at all by the disk.
constexpr std::size_t HEAD_BYTES = 512;
constexpr std::size_t CHUNK_BYTES = 1 << 16;

bool sync_handle(std::FILE* handle, const std::string& path) {
    if (file_step_fails(FileStep::Sync, path)) return false;
    return sync_stream(handle);
}

bool flush_handle(std::FILE* handle, const std::string& path) {
    if (file_step_fails(FileStep::Flush, path)) return false;
    return std::fflush(handle) == 0;
}

bool write_at(std::FILE* handle, const std::string& path, std::size_t at, const char* bytes,
              std::size_t count) {
    if (count == 0) return true;
    if (!move_stream(handle, static_cast<std::int64_t>(at), SEEK_SET)) return false;
    if (file_step_fails(FileStep::Write, path)) return false;
    return std::fwrite(bytes, 1, count, handle) == count && flush_handle(handle, path);
}

bool all_digits(const std::string& text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool plain_host_name(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Who wrote a temporary of `base`: "base.~host.pid.n", or "base.~pid.n" as earlier versions
// named them, without the host.
struct TemporaryWriter {
    bool is_temporary = false;
    bool names_host = false;
    std::string host;
    unsigned long process = 0;
};

TemporaryWriter writer_of(const std::string& name, const std::string& base) {
    const std::string lead = base + ".~";
    if (name.size() <= lead.size() || name.compare(0, lead.size(), lead) != 0) return {};
    std::vector<std::string> parts;
    std::size_t from = lead.size();
    for (std::size_t dot; (dot = name.find('.', from)) != std::string::npos; from = dot + 1)
        parts.push_back(name.substr(from, dot - from));
    parts.push_back(name.substr(from));
    if (parts.size() < 2 || parts.size() > 3) return {};
    const std::string& process = parts[parts.size() - 2];
    if (!all_digits(process) || !all_digits(parts.back())) return {};
    if (parts.size() == 3 && !plain_host_name(parts[0])) return {};
    return {true, parts.size() == 3, parts.size() == 3 ? parts[0] : std::string(),
            std::stoul(process)};
}

// A temporary without a host may come from an earlier version on another desktop of a shared
// folder, whose process number says nothing here. No save takes anywhere near an hour, so one
// older than that is left over, whoever left it.
constexpr auto UNNAMED_HOST_LEFT_OVER = std::chrono::hours(1);

bool left_over(const fs::directory_entry& file, const TemporaryWriter& writer) {
    if (!writer.is_temporary || writer.process == this_process()) return false;
    if (writer.names_host) return writer.host == this_host() && !process_running(writer.process);
    std::error_code error;
    const fs::file_time_type written = file.last_write_time(error);
    return !error && !process_running(writer.process) &&
           fs::file_time_type::clock::now() - written > UNNAMED_HOST_LEFT_OVER;
}

}  // namespace

bool flush_and_sync(std::FILE* handle, const std::string& path) {
    return flush_handle(handle, path) && sync_handle(handle, path);
}

bool publish(const std::string& from, const std::string& to) {
    if (file_step_fails(FileStep::Rename, to)) return false;
    const std::string old_copy = keep_replaced_file_aside(to);
    const bool renamed = rename_over(from, to);
    if (renamed) sync_folder_of(to);
    // Only now: the folder's flush would otherwise wait for the old file to be taken apart.
    if (!old_copy.empty()) let_go_of(old_copy);
    return renamed;
}

bool rewrite_in_place(const std::string& target, const std::string& bytes) {
    std::FILE* handle = open_stream(target, "r+b");
    if (!handle) return false;
    move_stream(handle, 0, SEEK_END);
    const std::int64_t end = stream_position(handle);
    const std::size_t old_size = end > 0 ? static_cast<std::size_t>(end) : 0;
    const std::size_t head = std::min(HEAD_BYTES, bytes.size());
    // First what grows the file: if the disk is full, the old contents are still untouched.
    const std::size_t grown_from = std::max(old_size, head);
    bool ok =
        write_at(handle, target, grown_from, bytes.data() + std::min(grown_from, bytes.size()),
                 bytes.size() > grown_from ? bytes.size() - grown_from : 0);
    // Then the rest from the end backwards, and the head alone once the rest is on the disk.
    for (std::size_t stop = std::min(grown_from, bytes.size()); ok && stop > head;) {
        const std::size_t start = std::max(head, stop > CHUNK_BYTES ? stop - CHUNK_BYTES : 0);
        ok = write_at(handle, target, start, bytes.data() + start, stop - start);
        stop = start;
    }
    ok = ok && sync_handle(handle, target);
    if (!ok) {
        // The old head still speaks for the file: give it back its old length too.
        cut_stream(handle, old_size);
        std::fclose(handle);
        return false;
    }
    ok = write_at(handle, target, 0, bytes.data(), head);
    if (ok && bytes.size() < old_size) ok = cut_stream(handle, bytes.size());
    ok = ok && sync_handle(handle, target);
    return std::fclose(handle) == 0 && ok;
}

void take_back_append(const std::string& target, std::int64_t original_size) {
    std::error_code error;
    if (original_size >= 0 &&
        fs::file_size(platform_path(target), error) > static_cast<std::uintmax_t>(original_size))
        fs::resize_file(platform_path(target), static_cast<std::uintmax_t>(original_size), error);
}

void remove_stale_temporaries(const std::string& target) {
    const fs::path path = platform_path(target);
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::string base = office_path(path.filename());
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = office_path(it->path().filename());
        if (!left_over(*it, writer_of(name, base))) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

}  // namespace common
