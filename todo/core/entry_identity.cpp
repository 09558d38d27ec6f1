#include "entry_identity.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace todo {

namespace {

constexpr unsigned char MARK[4] = {'k', 'z', 'I', 'D'};

// FNV-1a over the identity and every field a person changes: an identity copied into another
// entry's record, or kept while the entry was changed by a program that does not know it, no
// longer checks.
std::uint64_t check_of(EntryId id, const EntryRecord& stored) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](const void* bytes, std::size_t count) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < count; ++i) hash = (hash ^ b[i]) * 1099511628211ULL;
    };
    const auto add_text = [&](const std::string& text) {
        add(text.data(), std::min(text.size(), TEXT_FIELD - 1));  // as the field keeps it
        add("", 1);
    };
    unsigned char bytes[8];
    write_uint64(bytes, id);  // least significant byte first on every machine, as the file is
    add(bytes, sizeof bytes);
    add_text(stored.text);
    add_text(stored.created);
    add_text(stored.date);
    add_text(stored.time);
    write_int32(bytes, stored.priority);
    add(bytes, 4);
    return hash;
}

bool leaves_room(const EntryRecord& stored) {
    return std::min(stored.time.size(), TEXT_FIELD - 1) < IDENTITY_AT - TIME_AT;
}

}  // namespace

EntryId new_identity() {
    static std::mt19937_64 random(
        std::random_device{}() ^
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    EntryId id = 0;
    while (id == 0) id = random();
    return id;
}

namespace {

// An identity of a record or a save mark of a header: a mark telling which, the value, and a
// check over the value and the record's own fields.
void put_marked(unsigned char* record, const unsigned char (&mark)[4], std::uint64_t value,
                std::uint64_t check, const EntryRecord& stored) {
    if (!leaves_room(stored)) return;
    unsigned char* at = record + IDENTITY_AT;
    std::memset(at, 0, IDENTITY_BYTES);
    if (value == 0) return;
    std::memcpy(at, mark, sizeof mark);
    write_uint64(at + 4, value);
    write_uint64(at + 12, check);
}

std::uint64_t marked_in(const unsigned char* record, const unsigned char (&mark)[4],
                        std::uint64_t (*check)(std::uint64_t, const EntryRecord&),
                        const EntryRecord& stored) {
    if (!leaves_room(stored)) return 0;
    const unsigned char* at = record + IDENTITY_AT;
    if (std::memcmp(at, mark, sizeof mark) != 0) return 0;
    const std::uint64_t value = read_uint64(at + 4);
    if (value == 0 || read_uint64(at + 12) != check(value, stored)) return 0;
    return value;
}

constexpr unsigned char SAVE_MARK[4] = {'k', 'z', 'S', 'V'};

// A header's check takes in the count as well: a program that wrote another list under the
// same last entry, keeping the header's other bytes, does not leave a mark that holds.
std::uint64_t check_of_save(SaveMark mark, const EntryRecord& header) {
    return check_of(mark, header) ^
           (std::uint64_t(std::uint32_t(header.count)) * 0x9E3779B97F4A7C15ULL);
}

}  // namespace

void put_identity(RecordBuffer& buffer, EntryId id, const EntryRecord& stored) {
    put_identity(buffer.data(), id, stored);
}

void put_identity(unsigned char* record, EntryId id, const EntryRecord& stored) {
    put_marked(record, MARK, id, check_of(id, stored), stored);
}

EntryId identity_in(const RecordBuffer& buffer, const EntryRecord& stored) {
    return identity_in(buffer.data(), stored);
}

EntryId identity_in(const unsigned char* record, const EntryRecord& stored) {
    return marked_in(record, MARK, check_of, stored);
}

SaveMark new_save_mark() {
    return new_identity();
}

void put_save_mark(unsigned char* header, SaveMark mark, const EntryRecord& stored) {
    put_marked(header, SAVE_MARK, mark, check_of_save(mark, stored), stored);
}

SaveMark save_mark_in(const unsigned char* header) {
    return marked_in(header, SAVE_MARK, check_of_save, decode_record(header));
}

void forget_doubled(std::vector<EntryId>& ids) {
    // Sorted, doubled identities stand side by side: no table of ten thousand nodes to build.
    std::vector<EntryId> sorted;
    sorted.reserve(ids.size());
    for (EntryId id : ids)
        if (id != 0) sorted.push_back(id);
    std::sort(sorted.begin(), sorted.end());
    std::vector<EntryId> doubled;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] == sorted[i - 1] && (doubled.empty() || doubled.back() != sorted[i]))
            doubled.push_back(sorted[i]);
    if (doubled.empty()) return;
    for (EntryId& id : ids)
        if (id != 0 && std::binary_search(doubled.begin(), doubled.end(), id)) id = 0;
}

}  // namespace todo
