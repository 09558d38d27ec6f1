// The database file of fixed-length records, read and written whole, apart from the columns
// that show it: what the saves, the merging of other desktops' saves and the tests share.
#pragma once

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/files/files.h"
#include "entry_identity.h"
#include "record.h"

namespace todo {

// An allocator that leaves the bytes it makes room for as they are, instead of zeroing them: a
// database image grows by megabytes that are read or written in full right after.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// The bytes of a database file (header and records) as this program last read or wrote them,
// kept from one save to the next so that a long list is neither copied nor decoded again where
// it has not changed.
using DatabaseBytes = std::vector<unsigned char, UnfilledAllocator<unsigned char>>;

// What a file held the last time it was read or written here: its bytes and, record for record,
// the entries and identities they stand for. A save or a read of a long list that has changed in
// a few records only looks at those.
struct DatabaseImage {
    const DatabaseBytes& bytes;
    const std::vector<Entry>& entries;
    const std::vector<EntryId>& ids;
    bool holds(std::size_t i, const unsigned char* record) const;  // record i as it was
};

// Reads the header and the records it announces from a database the caller has opened.
// Records that are not there are absent; `whole` tells whether the file held everything its
// header promised (an empty file is a new database, and whole). With `ids`, each entry's identity
// too (0 where it has none that holds).
std::vector<Entry> read_database(common::FileVar& database, bool& whole,
                                 std::vector<EntryId>* ids = nullptr, SaveMark* mark = nullptr);
// The save mark in the header of the database at `path` (0: none), read alone. False when the
// file cannot be opened.
bool read_save_mark(const std::string& path, SaveMark& mark);
// Opens, reads and closes the database at `path`. False when it cannot be opened.
bool read_database_file(const std::string& path, std::vector<Entry>& entries, bool& whole,
                        std::vector<EntryId>* ids = nullptr);
// The same with what the file held before (records found unchanged are not decoded again), and
// the bytes read kept in `bytes_read`.
bool read_database_file(const std::string& path, std::vector<Entry>& entries, bool& whole,
                        std::vector<EntryId>& ids, const DatabaseImage& before,
                        DatabaseBytes& bytes_read);
// Writes `entries` whole to `path` (beside it, renamed into place; in place with the header
// last where the folder takes no new files), keeping what the old file held past them. False
// when the old file was left as it was. With `ids`, each entry's identity is kept in its record
// (entry_identity.h); without, the bytes the format leaves free hold what the record buffer
// held before, as they always have.
bool write_database_file(const std::string& path, const std::vector<Entry>& entries,
                         const std::vector<EntryId>& ids = {});
// The same with identities, over `image`: the bytes this program last read or wrote for the
// entries `before` with identities `ids_before`. The records of entries that stand where they
// stood, unchanged, are written as they were; the others are encoded afresh from a clean buffer,
// so the same entry and identity are always the same bytes, whoever wrote them; the header
// carries `mark` (0: none). True: the file and `image` hold the new list. False: the old file was
// left as it was and `image` is emptied, as it no longer stands for any file.
bool write_database_file(const std::string& path, const std::vector<Entry>& entries,
                         const std::vector<EntryId>& ids, const std::vector<Entry>& before,
                         const std::vector<EntryId>& ids_before, DatabaseBytes& image,
                         SaveMark mark = 0);

}  // namespace todo
