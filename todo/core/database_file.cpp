// The database file itself: the header and the records it announces, read and written a block
// at a time, without any window.
#include "database_file.h"

#include <algorithm>
#include <cstring>

namespace todo {

using common::FileKind;

namespace {

// Records are read and written a block at a time: one call per record would cost a system
// call each, and a long list would make every save noticeably slow.
constexpr std::size_t RECORDS_PER_BLOCK = 256;
constexpr std::size_t BLOCK_BYTES = RECORDS_PER_BLOCK * RECORD_LENGTH;

// The header: the count, its other fields those of the last entry, as the record buffer leaves
// them.
EntryRecord header_of(const std::vector<Entry>& entries) {
    EntryRecord header = entries.empty() ? EntryRecord{} : record_of(entries.back());
    header.count = static_cast<std::int32_t>(entries.size());
    return header;
}

}  // namespace

bool DatabaseImage::holds(std::size_t i, const unsigned char* record) const {
    const std::size_t at = (i + 1) * RECORD_LENGTH;
    return i < entries.size() && i < ids.size() && at + RECORD_LENGTH <= bytes.size() &&
           std::memcmp(bytes.data() + at, record, RECORD_LENGTH) == 0;
}

namespace {

// Decodes the records that follow the header, `count` of them or as many as there are; with a
// file's earlier image, only those that changed since. A record the program could not have
// written makes the file not whole: it is damaged.
void decode_records(const unsigned char* records, std::size_t count, std::vector<Entry>& entries,
                    std::vector<EntryId>* ids, const DatabaseImage* before, bool& whole) {
    for (std::size_t r = 0; r < count; ++r) {
        const unsigned char* bytes = records + r * RECORD_LENGTH;
        const std::size_t i = entries.size();
        if (before && ids && before->holds(i, bytes)) {
            entries.push_back(before->entries[i]);
            ids->push_back(before->ids[i]);
            continue;
        }
        if (!record_as_written(bytes)) whole = false;
        const EntryRecord record = decode_record(bytes);
        entries.push_back(entry_of(record));
        if (ids) ids->push_back(identity_in(bytes, record));
    }
}

// Reads the records a block at a time into `bytes`, after the header it holds. Kept, they go
// straight into the image kept from the last reading, which is already as long as a list that
// has not grown much; otherwise each block takes the place of the one before. The image's length
// follows what was read, never the count a damaged header announces.
std::vector<Entry> read_records(common::FileVar& database, std::size_t count, bool& whole,
                                std::vector<EntryId>* ids, const DatabaseImage* before,
                                DatabaseBytes& bytes, bool keep) {
    std::vector<Entry> entries;
    entries.reserve(
        std::min(count, before ? before->entries.size() + RECORDS_PER_BLOCK : RECORDS_PER_BLOCK));
    common::file_position(database, static_cast<long>(RECORD_LENGTH));
    for (std::size_t left = count; left > 0;) {
        const std::size_t wanted = std::min(left, RECORDS_PER_BLOCK);
        const std::size_t at = bytes.size();
        bytes.resize(at + wanted * RECORD_LENGTH);
        const int got = common::read_bytes(database, bytes.data() + at, wanted * RECORD_LENGTH);
        const std::size_t records = static_cast<std::size_t>(std::max(got, 0)) / RECORD_LENGTH;
        bytes.resize(at + records * RECORD_LENGTH);
        decode_records(bytes.data() + at, records, entries, ids, before, whole);
        if (!keep) bytes.resize(at);
        if (records < wanted) {
            whole = false;
            break;
        }
        left -= wanted;
    }
    if (ids) forget_doubled(*ids);
    return entries;
}

std::vector<Entry> read_header_and_records(common::FileVar& database, bool& whole,
                                           std::vector<EntryId>* ids, const DatabaseImage* before,
                                           DatabaseBytes& bytes, bool keep) {
    bytes.resize(RECORD_LENGTH);
    const int header = common::read_record(database, 1, bytes.data(), RECORD_LENGTH);
    bytes.resize(std::size_t(std::max(header, 0)));
    if (header < static_cast<int>(RECORD_LENGTH)) {
        whole = header == 0;  // an empty file is a new database, a cut header is not
        return {};
    }
    const std::int32_t count = decode_record(bytes.data()).count;
    whole = count >= 0;
    return read_records(database, count > 0 ? static_cast<std::size_t>(count) : 0, whole, ids,
                        before, bytes, keep);
}

}  // namespace

std::vector<Entry> read_database(common::FileVar& database, bool& whole, std::vector<EntryId>* ids,
                                 SaveMark* mark) {
    DatabaseBytes bytes;
    std::vector<Entry> entries =
        read_header_and_records(database, whole, ids, nullptr, bytes, false);
    if (mark) *mark = bytes.size() >= RECORD_LENGTH ? save_mark_in(bytes.data()) : 0;
    return entries;
}

bool read_save_mark(const std::string& path, SaveMark& mark) {
    common::FileVar database;
    if (common::open_file(database, FileKind::Binary, path, "R") != 0) return false;
    RecordBuffer header{};
    const int got = common::read_record(database, 1, header.data(), RECORD_LENGTH);
    common::close_file(database, FileKind::Binary);
    mark = got == static_cast<int>(RECORD_LENGTH) ? save_mark_in(header.data()) : 0;
    return true;
}

namespace {

// What the old file holds past `length` bytes: a save never shortens the file.
std::string old_bytes_beyond(const std::string& path, std::size_t length) {
    common::FileVar old;
    std::string beyond;
    if (common::open_file(old, FileKind::Binary, path, "R") != 0) return beyond;
    common::file_position(old, static_cast<long>(length));
    char block[65536];
    for (int got; (got = common::read_bytes(old, block, sizeof block)) > 0;)
        beyond.append(block, static_cast<std::size_t>(got));
    common::close_file(old, FileKind::Binary);
    return beyond;
}

// Written whole beside the old file and renamed over it, so a full disk or a crash leaves the
// previous database as it was. `write_body(put)` puts the header and the records, `length` bytes
// in all; what the old file held past them follows.
template <typename Body>
bool write_replacing(const std::string& path, std::size_t length, Body write_body) {
    const std::string beyond = old_bytes_beyond(path, length);
    common::FileVar database;
    if (common::open_file(database, FileKind::Binary, path, "W") != 0) return false;
    bool written = true;
    const auto put = [&](const void* bytes, std::size_t count) {
        if (written && count > 0)
            written = common::write_bytes(database, bytes, count) == static_cast<int>(count);
    };
    write_body(put);
    put(beyond.data(), beyond.size());
    return common::close_file(database, FileKind::Binary) == 0 && written;
}

// Every record encoded a block at a time from one small buffer: an image of a long list made
// whole first would be megabytes of fresh memory to fill.
bool write_records(const std::string& path, const std::vector<Entry>& entries,
                   const std::vector<EntryId>& ids) {
    return write_replacing(path, (entries.size() + 1) * RECORD_LENGTH, [&](const auto& put) {
        RecordBuffer buffer{};
        encode_record(header_of(entries), buffer);
        put(buffer.data(), buffer.size());
        std::vector<unsigned char> block;
        block.reserve(BLOCK_BYTES);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const EntryRecord record = record_of(entries[i]);
            encode_record(record, buffer);
            if (!ids.empty()) put_identity(buffer, i < ids.size() ? ids[i] : 0, record);
            block.insert(block.end(), buffer.begin(), buffer.end());
            if (block.size() == BLOCK_BYTES) {
                put(block.data(), block.size());
                block.clear();
            }
        }
        put(block.data(), block.size());
    });
}

// Whether record i of the image, which stood for `before`, stands for entry i as it is now.
bool record_unchanged(std::size_t i, const std::vector<Entry>& entries,
                      const std::vector<EntryId>& ids, const std::vector<Entry>& before,
                      const std::vector<EntryId>& ids_before, std::size_t image_records) {
    return i < before.size() && i < ids_before.size() && i + 1 < image_records &&
           ids_before[i] == (i < ids.size() ? ids[i] : 0) && before[i] == entries[i];
}

// The image's header made to stand for `entries`, with the save's mark.
void patch_header(const std::vector<Entry>& entries, SaveMark mark, DatabaseBytes& image) {
    RecordBuffer buffer{};
    const EntryRecord header = header_of(entries);
    encode_record(header, buffer);
    put_save_mark(buffer.data(), mark, header);
    std::copy(buffer.begin(), buffer.end(), image.begin());
}

// Record i of the image made to stand for entry i, where it does not already: encoded in place,
// from clean bytes (cleared where it stands, not copied in from a buffer: a sort of a long list
// changes ten megabytes of them).
void patch_record(std::size_t i, const std::vector<Entry>& entries, const std::vector<EntryId>& ids,
                  const std::vector<Entry>& before, const std::vector<EntryId>& ids_before,
                  std::size_t image_records, EntryRecord& record, DatabaseBytes& image) {
    if (record_unchanged(i, entries, ids, before, ids_before, image_records)) return;
    fill_record(entries[i], record);
    unsigned char* bytes = image.data() + (i + 1) * RECORD_LENGTH;
    std::memset(bytes, 0, RECORD_LENGTH);
    encode_record(record, bytes);
    if (!ids.empty()) put_identity(bytes, i < ids.size() ? ids[i] : 0, record);
}

}  // namespace

bool write_database_file(const std::string& path, const std::vector<Entry>& entries,
                         const std::vector<EntryId>& ids) {
    return write_records(path, entries, ids);
}

bool write_database_file(const std::string& path, const std::vector<Entry>& entries,
                         const std::vector<EntryId>& ids, const std::vector<Entry>& before,
                         const std::vector<EntryId>& ids_before, DatabaseBytes& image,
                         SaveMark mark) {
    const std::size_t image_records = image.size() / RECORD_LENGTH;
    image.resize((entries.size() + 1) * RECORD_LENGTH);
    patch_header(entries, mark, image);
    // Each block is written as soon as its records are encoded: the file layer sets the first
    // megabytes on their way to the disk while the rest is still being encoded, and the disk's
    // flush at the end has less left to wait for.
    const bool written = write_replacing(path, image.size(), [&](const auto& put) {
        put(image.data(), RECORD_LENGTH);
        EntryRecord record;
        for (std::size_t first = 0; first < entries.size(); first += RECORDS_PER_BLOCK) {
            const std::size_t end = std::min(entries.size(), first + RECORDS_PER_BLOCK);
            for (std::size_t i = first; i < end; ++i)
                patch_record(i, entries, ids, before, ids_before, image_records, record, image);
            put(image.data() + (first + 1) * RECORD_LENGTH, (end - first) * RECORD_LENGTH);
        }
    });
    if (written) return true;
    image.clear();
    return false;
}

bool read_database_file(const std::string& path, std::vector<Entry>& entries, bool& whole,
                        std::vector<EntryId>* ids) {
    common::FileVar database;
    if (common::open_file(database, FileKind::Binary, path, "R") != 0) return false;
    if (ids) ids->clear();
    entries = read_database(database, whole, ids);
    common::close_file(database, FileKind::Binary);
    return true;
}

bool read_database_file(const std::string& path, std::vector<Entry>& entries, bool& whole,
                        std::vector<EntryId>& ids, const DatabaseImage& before,
                        DatabaseBytes& bytes_read) {
    common::FileVar database;
    if (common::open_file(database, FileKind::Binary, path, "R") != 0) return false;
    ids.clear();
    bytes_read.clear();
    entries = read_header_and_records(database, whole, &ids, &before, bytes_read, true);
    common::close_file(database, FileKind::Binary);
    return true;
}

}  // namespace todo
