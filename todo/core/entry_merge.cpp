#include "entry_merge.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/files/text.h"

namespace todo {

namespace {

// An entry as the file keeps it: texts cut to their fields, numbers rounded. Two versions that
// the file would store alike are alike.
struct Kept {
    std::string text, created, date, time;
    std::int32_t priority = 0;
    std::int32_t status = 0;
};

Kept kept_of(const Entry& entry) {
    const EntryRecord record = record_of(entry);
    const auto cut = [](const std::string& text) { return text.substr(0, TEXT_FIELD - 1); };
    return {cut(record.text), cut(record.created), cut(record.date),
            cut(record.time), record.priority,     record.status};
}

// The fields an entry is paired on, read in place as the file keeps them: each text cut to its
// field, the priority rounded. Nothing is copied, so every entry of a long list can be looked at.
struct KeptView {
    std::string_view text, created, date, time;
    std::int32_t priority = 0;
};

std::string_view cut_view(const std::string& text) {
    return std::string_view(text).substr(0, TEXT_FIELD - 1);
}

KeptView kept_view(const Entry& entry) {
    return {cut_view(entry.text), cut_view(entry.created), cut_view(entry.date),
            cut_view(entry.time), rounded_value(entry.priority)};
}

// What the pairings look at of an entry: its fields as the file keeps them and a hash of each.
struct PairingKeys {
    KeptView kept;
    std::uint64_t text = 0, created = 0, date = 0, time = 0, priority = 0;
};

// A hash of a field, eight bytes at a time: the pairings hash every field of every entry of two
// long lists, and the library's hash takes several times as long for the same spread.
std::uint64_t field_hash(std::string_view field) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = field.size() * MULTIPLIER;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * MULTIPLIER;
        hash ^= hash >> 29;
    };
    const auto word_at = [&field](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, field.data() + at, 8);
        return word;
    };
    std::size_t at = 0;
    for (; at + 8 <= field.size(); at += 8) mix(word_at(at));
    if (at == field.size()) return hash;
    // The last bytes: the last eight of a longer field (the length is in the hash already), or
    // the few of a short one byte by byte; a copy of a length known only now costs a call.
    if (field.size() >= 8) {
        mix(word_at(field.size() - 8));
        return hash;
    }
    std::uint64_t rest = 0;
    for (std::size_t k = 0; k < field.size(); ++k)
        rest |= std::uint64_t(static_cast<unsigned char>(field[k])) << (8 * k);
    mix(rest);
    return hash;
}

PairingKeys keys_of(const Entry& entry) {
    PairingKeys keys{kept_view(entry)};
    keys.text = field_hash(keys.kept.text);
    keys.created = field_hash(keys.kept.created);
    keys.date = field_hash(keys.kept.date);
    keys.time = field_hash(keys.kept.time);
    keys.priority = std::uint64_t(std::uint32_t(keys.kept.priority));
    return keys;
}

// A list's entries as the file keeps them, each worked out only when it is first looked at:
// two versions of a long list are mostly alike as they stand, and then nothing is worked out.
class KeptList {
public:
    explicit KeptList(const std::vector<Entry>& entries) : entries_(entries) {}
    std::size_t size() const { return entries_.size(); }
    const Entry& entry(std::size_t i) const { return entries_[i]; }
    const Kept& operator[](std::size_t i) {
        auto found = kept_.find(i);
        if (found == kept_.end()) found = kept_.emplace(i, kept_of(entries_[i])).first;
        return found->second;
    }
    const PairingKeys& keys(std::size_t i) {
        if (made_.empty()) {
            keys_.resize(size());
            made_.resize(size(), 0);
        }
        if (!made_[i]) {
            keys_[i] = keys_of(entries_[i]);
            made_[i] = 1;
        }
        return keys_[i];
    }

private:
    const std::vector<Entry>& entries_;
    std::unordered_map<std::size_t, Kept> kept_;  // the few that are looked at
    std::vector<PairingKeys> keys_;               // for the pairings, once one is needed
    std::vector<char> made_;
};

// Alike as the columns show them, status aside: then alike in the file too.
bool alike_as_shown(const Entry& one, const Entry& other) {
    return one.text == other.text && one.created == other.created &&
           one.priority == other.priority && one.date == other.date && one.time == other.time;
}

// The ways of pairing two versions of a list, most certain first.
enum class Pairing { AsShown, AllButStatus, TextAndCreated, AllButText };

// Whether two versions are alike in the fields one pairing compares.
bool alike_on(const KeptView& one, const KeptView& other, Pairing pairing) {
    if (pairing != Pairing::AllButText && one.text != other.text) return false;
    if (one.created != other.created) return false;
    return pairing == Pairing::TextAndCreated ||
           (one.priority == other.priority && one.date == other.date && one.time == other.time);
}

bool alike_on(KeptList& earlier, std::size_t i, KeptList& later, std::size_t j, Pairing pairing) {
    if (pairing == Pairing::AsShown) return alike_as_shown(earlier.entry(i), later.entry(j));
    return alike_on(earlier.keys(i).kept, later.keys(j).kept, pairing);
}

// A hash of what one pairing compares (alike as shown, entries are alike on all but the status,
// and their hash on that is the same).
std::uint64_t hash_on(const PairingKeys& keys, Pairing pairing) {
    std::uint64_t hash = 0;
    const auto add = [&hash](std::uint64_t part) {
        hash ^= part + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    };
    if (pairing != Pairing::AllButText) add(keys.text);
    add(keys.created);
    if (pairing == Pairing::TextAndCreated) return hash;
    add(keys.priority);
    add(keys.date);
    add(keys.time);
    return hash;
}

struct Pairs {
    std::vector<int> of_later;  // later index -> earlier index, -1 when unpaired
    std::vector<char> earlier_paired;
    // Which entries hold an identity of their own (empty: none known). Two entries that both
    // hold one, and not the same, were told apart by it: a likeness in a few fields, or their
    // places, never pairs them. Only alike in everything a person changes may they still be one
    // entry, written anew by a program that had not read its identity.
    std::vector<char> earlier_known, later_known;

    bool known_earlier(std::size_t i) const { return !earlier_known.empty() && earlier_known[i]; }
    bool known_later(std::size_t j) const { return !later_known.empty() && later_known[j]; }
    bool may_pair(std::size_t i, std::size_t j) const {
        return !known_earlier(i) || !known_later(j);
    }
    void pair(std::size_t i, std::size_t j) {
        of_later[j] = int(i);
        earlier_paired[i] = 1;
    }
};

// The entries of each list a pairing looks at: a stretch of each; none stands for the whole
// lists, which need no list of their places.
struct Span {
    std::vector<int> earlier, later;
};

template <typename Visit>
void each_place(const std::vector<int>* stretch, std::size_t size, Visit visit) {
    if (stretch != nullptr) {
        for (int place : *stretch) visit(std::size_t(place));
    } else {
        for (std::size_t place = 0; place < size; ++place) visit(place);
    }
}

// Pairs each unpaired entry of `later` with the first unpaired entry of `earlier`, in the order
// they stand, that is alike in what the pairing compares, so two alike entries pair with two
// alike; with several pairings, one after the other, each over the entries left unpaired.
// Entries are found by a hash of what the last pairing compares, which each pairing before it
// compares as well, so one table serves them all: those of `earlier` wait in it, chained in their
// order under their bucket, with no container per key and no copy of an entry (a list of ten
// thousand would otherwise be as many allocations). On a likeness in fewer fields than all a
// person changes, two entries that both hold an identity are never paired.
void pair_on(std::initializer_list<Pairing> pairings, KeptList& earlier, KeptList& later,
             const Span* span, Pairs& pairs) {
    const Pairing hashed_on = *(pairings.end() - 1);
    std::vector<int> waiting;  // the unpaired entries of `earlier`, in their order
    each_place(span ? &span->earlier : nullptr, earlier.size(), [&](std::size_t i) {
        if (!pairs.earlier_paired[i]) waiting.push_back(int(i));
    });
    if (waiting.empty()) return;
    // Chained by their places in `waiting`.
    const std::size_t buckets = std::bit_ceil(2 * waiting.size());
    std::vector<int> first(buckets, -1), last(buckets, -1), next(waiting.size(), -1);
    std::vector<std::uint64_t> hashes(waiting.size());
    for (std::size_t k = 0; k < waiting.size(); ++k) {
        hashes[k] = hash_on(earlier.keys(std::size_t(waiting[k])), hashed_on);
        const std::size_t bucket = hashes[k] & (buckets - 1);
        (last[bucket] >= 0 ? next[std::size_t(last[bucket])] : first[bucket]) = int(k);
        last[bucket] = int(k);
    }
    for (const Pairing pairing : pairings) {
        const bool partial = pairing == Pairing::TextAndCreated || pairing == Pairing::AllButText;
        each_place(span ? &span->later : nullptr, later.size(), [&](std::size_t j) {
            if (pairs.of_later[j] >= 0) return;
            const std::uint64_t hash = hash_on(later.keys(j), hashed_on);
            int& head = first[hash & (buckets - 1)];
            for (int k = head, before = -1; k >= 0; before = k, k = next[std::size_t(k)]) {
                const auto i = std::size_t(waiting[std::size_t(k)]);
                if (hashes[std::size_t(k)] != hash || (partial && !pairs.may_pair(i, j)) ||
                    !alike_on(earlier, i, later, j, pairing))
                    continue;
                (before < 0 ? head : next[std::size_t(before)]) = next[std::size_t(k)];
                pairs.pair(i, j);
                break;
            }
        });
    }
}

bool alike_but_status(const Kept& one, const Kept& other) {
    return one.text == other.text && one.created == other.created &&
           one.priority == other.priority && one.date == other.date && one.time == other.time;
}

bool alike_but_status(const Entry& one, const Entry& other) {
    return alike_as_shown(one, other) ||
           alike_on(kept_view(one), kept_view(other), Pairing::AllButStatus);
}

// Two versions of a list share most of it, in the same order: what they begin and end with
// alike is paired without looking further.
void pair_common_ends(KeptList& earlier, KeptList& later, Pairs& pairs) {
    const std::size_t shorter = std::min(earlier.size(), later.size());
    std::size_t front = 0;
    while (front < shorter && alike_but_status(earlier.entry(front), later.entry(front))) {
        pairs.pair(front, front);
        ++front;
    }
    for (std::size_t back = 1; back <= shorter - front; ++back) {
        const std::size_t i = earlier.size() - back, j = later.size() - back;
        if (!alike_but_status(earlier.entry(i), later.entry(j))) break;
        pairs.pair(i, j);
    }
}

// The entries paired so far, in the later list's order. Empty when their order differs
// between the lists (the list was sorted): then where an entry stands says nothing.
std::vector<std::pair<int, int>> anchors_in_order(const Pairs& pairs) {
    std::vector<std::pair<int, int>> anchors;
    for (std::size_t j = 0; j < pairs.of_later.size(); ++j) {
        const int i = pairs.of_later[j];
        if (i < 0) continue;
        if (!anchors.empty() && i < anchors.back().first) return {};
        anchors.emplace_back(i, int(j));
    }
    return anchors;
}

int fields_alike(const KeptView& one, const KeptView& other) {
    return int(one.text == other.text) + int(one.priority == other.priority) +
           int(one.date == other.date) + int(one.time == other.time);
}

// A stretch between paired entries where entries were deleted as well as changed: each entry
// of the later list goes with the entry of the earlier one, made on the same day, that it is
// most alike in the fields a person changes, and still alike in one at least.
void pair_most_alike(KeptList& earlier, KeptList& later, const std::vector<int>& left,
                     const std::vector<int>& right, Pairs& pairs) {
    for (int j : right) {
        int best = -1;
        int best_alike = 0;
        for (int i : left) {
            if (pairs.earlier_paired[std::size_t(i)] ||
                !pairs.may_pair(std::size_t(i), std::size_t(j)))
                continue;
            const KeptView& one = earlier.keys(std::size_t(i)).kept;
            const KeptView& other = later.keys(std::size_t(j)).kept;
            if (one.created != other.created) continue;
            const int alike = fields_alike(one, other);
            if (alike > best_alike) {
                best = i;
                best_alike = alike;
            }
        }
        if (best >= 0) pairs.pair(std::size_t(best), std::size_t(j));
    }
}

// Entries paired by the identities both versions hold for them (where the earlier one holds one
// twice, its first), noting which entries hold one. The earlier identities are looked up sorted:
// a table of ten thousand nodes would cost more than the rest of the pairing. True when any
// entry was paired so.
bool pair_by_identity(const std::vector<EntryId>& ids_earlier,
                      const std::vector<EntryId>& ids_later, Pairs& pairs) {
    const auto known = [](const std::vector<EntryId>& ids, std::size_t size) {
        std::vector<char> holds(size, 0);
        for (std::size_t i = 0; i < size && i < ids.size(); ++i) holds[i] = ids[i] != 0;
        return holds;
    };
    pairs.earlier_known = known(ids_earlier, pairs.earlier_paired.size());
    pairs.later_known = known(ids_later, pairs.of_later.size());
    std::vector<std::pair<EntryId, int>> where;
    for (std::size_t i = 0; i < pairs.earlier_known.size(); ++i)
        if (pairs.earlier_known[i]) where.emplace_back(ids_earlier[i], int(i));
    std::sort(where.begin(), where.end());
    bool any = false;
    for (std::size_t j = 0; j < pairs.later_known.size(); ++j) {
        if (!pairs.later_known[j]) continue;
        const auto found =
            std::lower_bound(where.begin(), where.end(), std::pair(ids_later[j], -1));
        if (found == where.end() || found->first != ids_later[j] ||
            pairs.earlier_paired[std::size_t(found->second)])
            continue;
        pairs.pair(std::size_t(found->second), j);
        any = true;
    }
    return any;
}

// Where two versions of a list have their entries in the same order, the entries paired so far
// cut both into stretches: an entry unpaired in a stretch of one version can only be one of the
// entries unpaired in the same stretch of the other. With `tail` Left the entries after the last
// pair are no stretch: additions go to the end, and an entry deleted at the end and one added
// would look like one entry changed. Empty, with `reordered`, where the order differs.
enum class Tail { Paired, Left };

std::vector<Span> stretches_between(const Pairs& pairs, Tail tail, bool& reordered) {
    std::vector<std::pair<int, int>> anchors = anchors_in_order(pairs);
    reordered = anchors.empty() && std::any_of(pairs.of_later.begin(), pairs.of_later.end(),
                                               [](int i) { return i >= 0; });
    if (reordered) return {};
    anchors.insert(anchors.begin(), {-1, -1});
    if (tail == Tail::Paired)
        anchors.emplace_back(int(pairs.earlier_paired.size()), int(pairs.of_later.size()));
    std::vector<Span> stretches;
    for (std::size_t a = 0; a + 1 < anchors.size(); ++a) {
        Span span;
        for (int i = anchors[a].first + 1; i < anchors[a + 1].first; ++i)
            if (!pairs.earlier_paired[std::size_t(i)]) span.earlier.push_back(i);
        for (int j = anchors[a].second + 1; j < anchors[a + 1].second; ++j)
            if (pairs.of_later[std::size_t(j)] < 0) span.later.push_back(j);
        if (!span.earlier.empty() && !span.later.empty()) stretches.push_back(std::move(span));
    }
    return stretches;
}

// The first `count` entries of a stretch pair in their order, where made on the same day.
void pair_in_order(KeptList& earlier, KeptList& later, const Span& span, std::size_t count,
                   Pairs& pairs) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = std::size_t(span.earlier[k]), j = std::size_t(span.later[k]);
        if (earlier.keys(i).kept.created == later.keys(j).kept.created && pairs.may_pair(i, j))
            pairs.pair(i, j);
    }
}

// An entry changed in more than one way at once keeps its place among the others: in a stretch
// with as many entries unpaired on each side, they are the same entries changed; in one where
// entries were deleted as well, each goes with the one it is most alike.
void pair_by_place(KeptList& earlier, KeptList& later, Tail tail, Pairs& pairs) {
    bool reordered = false;
    for (const Span& span : stretches_between(pairs, tail, reordered)) {
        if (span.earlier.size() == span.later.size())
            pair_in_order(earlier, later, span, span.earlier.size(), pairs);
        else
            pair_most_alike(earlier, later, span.earlier, span.later, pairs);
    }
}

// Two versions of the file's list, paired already where the file's identities hold and where
// the entries are alike in all they hold: then on some of what they hold, then by their places.
void pair_versions(KeptList& earlier, KeptList& later, Pairs& pairs) {
    for (Pairing pairing : {Pairing::TextAndCreated, Pairing::AllButText})
        pair_on({pairing}, earlier, later, nullptr, pairs);
    pair_by_place(earlier, later, Tail::Left, pairs);
}

// Two readings of the columns, paired already where the entries are alike in all they hold (the
// status aside). Between them entries were changed where they stand, and at most one was deleted
// or one added at the end (each saves at once), or the rows were sorted. So where the order
// stands, places tell more than a likeness of a few fields does: in a stretch of as many entries
// on each side the entries pair by place, and in the last stretch with more entries now the
// first of them do, the rest being added. Only in a stretch with an entry deleted does likeness
// choose, within that stretch; its neighbours, which may be alike in every field a person did
// not change, are beyond it.
void pair_readings(KeptList& earlier, KeptList& later, Pairs& pairs) {
    bool reordered = false;
    const std::vector<Span> stretches = stretches_between(pairs, Tail::Paired, reordered);
    if (reordered) {
        for (Pairing pairing : {Pairing::TextAndCreated, Pairing::AllButText})
            pair_on({pairing}, earlier, later, nullptr, pairs);
        return;
    }
    for (const Span& span : stretches) {
        const bool last = span.later.back() + 1 == int(later.size()) &&
                          span.earlier.back() + 1 == int(earlier.size());
        if (span.earlier.size() == span.later.size() ||
            (last && span.later.size() > span.earlier.size())) {
            pair_in_order(earlier, later, span, span.earlier.size(), pairs);
            continue;
        }
        for (Pairing pairing : {Pairing::TextAndCreated, Pairing::AllButText})
            pair_on({pairing}, earlier, later, &span, pairs);
        Span left = span;
        std::erase_if(left.earlier, [&](int i) { return pairs.earlier_paired[std::size_t(i)]; });
        std::erase_if(left.later, [&](int j) { return pairs.of_later[std::size_t(j)] >= 0; });
        pair_most_alike(earlier, later, left.earlier, left.later, pairs);
    }
}

// Pairs two versions of a list; `ids_earlier` and `ids_later` (empty: none) are the identities
// the file holds for their entries (0: none).
std::vector<int> pair_kept(KeptList& earlier, KeptList& later, Tail tail,
                           const std::vector<EntryId>& ids_earlier = {},
                           const std::vector<EntryId>& ids_later = {}) {
    Pairs pairs{std::vector<int>(later.size(), -1), std::vector<char>(earlier.size(), 0), {}, {}};
    const bool any_known = pair_by_identity(ids_earlier, ids_later, pairs);
    // Without identities (a file the office's older program wrote), most of two lists still
    // begin and end alike.
    if (!any_known) pair_common_ends(earlier, later, pairs);
    // Alike as the columns show them first, then alike as the file keeps them.
    pair_on({Pairing::AsShown, Pairing::AllButStatus}, earlier, later, nullptr, pairs);
    if (tail == Tail::Paired)
        pair_readings(earlier, later, pairs);
    else
        pair_versions(earlier, later, pairs);
    return pairs.of_later;
}

bool changed_by_hand(const Kept& before, const Kept& after) {
    return !alike_but_status(before, after);
}

// One entry changed on either side or both. True in `clash` when a field was changed on both
// to different values: the file's stands.
Entry merge_fields(const Entry& here, const Entry& there, const Kept& base, const Kept& mine,
                   const Kept& theirs, bool& clash) {
    Entry merged = there;
    const auto take = [&](std::string Entry::*field, bool mine_changed, bool theirs_changed,
                          bool alike) {
        if (mine_changed && !theirs_changed) merged.*field = here.*field;
        if (mine_changed && theirs_changed && !alike) clash = true;
    };
    take(&Entry::text, mine.text != base.text, theirs.text != base.text, mine.text == theirs.text);
    take(&Entry::created, mine.created != base.created, theirs.created != base.created,
         mine.created == theirs.created);
    take(&Entry::priority, mine.priority != base.priority, theirs.priority != base.priority,
         mine.priority == theirs.priority);
    take(&Entry::date, mine.date != base.date, theirs.date != base.date, mine.date == theirs.date);
    take(&Entry::time, mine.time != base.time, theirs.time != base.time, mine.time == theirs.time);
    // Statuses are worked out again on every tick, on both desktops alike; the one here is
    // the newer reading.
    if (mine.status != base.status) merged.status = here.status;
    return merged;
}

// Whether this program reordered the entries it shares with the base.
bool sorted_here(const std::vector<int>& screen_pairs) {
    int last = -1;
    for (int b : screen_pairs) {
        if (b < 0) continue;
        if (b < last) return true;
        last = b;
    }
    return false;
}

void sort_by_priority(MergedList& merged) {
    std::vector<std::size_t> order(merged.entries.size());
    std::vector<std::int32_t> keys;
    keys.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        keys.push_back(rounded_value(merged.entries[i].priority));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<int> new_row(order.size());
    std::vector<Entry> sorted;
    std::vector<int> disk_rows;
    sorted.reserve(order.size());
    for (std::size_t row = 0; row < order.size(); ++row) {
        new_row[order[row]] = int(row);
        sorted.push_back(std::move(merged.entries[order[row]]));
        disk_rows.push_back(merged.disk_rows[order[row]]);
    }
    merged.entries = std::move(sorted);
    merged.disk_rows = std::move(disk_rows);
    for (int& row : merged.screen_rows)
        if (row >= 0) row = new_row[std::size_t(row)];
}

std::vector<int> inverse(const std::vector<int>& pairs, std::size_t size) {
    std::vector<int> of(size, -1);
    for (std::size_t j = 0; j < pairs.size(); ++j)
        if (pairs[j] >= 0) of[std::size_t(pairs[j])] = int(j);
    return of;
}

}  // namespace

std::vector<int> pair_entries(const std::vector<Entry>& earlier, const std::vector<Entry>& later,
                              const std::vector<EntryId>& ids_earlier,
                              const std::vector<EntryId>& ids_later) {
    KeptList kept_earlier(earlier), kept_later(later);
    return pair_kept(kept_earlier, kept_later, Tail::Left, ids_earlier, ids_later);
}

std::vector<int> pair_shown(const std::vector<Entry>& earlier, const std::vector<Entry>& later) {
    KeptList kept_earlier(earlier), kept_later(later);
    return pair_kept(kept_earlier, kept_later, Tail::Paired);
}

bool changed_by_hand(const Entry& before, const Entry& after) {
    return changed_by_hand(kept_of(before), kept_of(after));
}

bool alike_in_file(const std::vector<Entry>& one, const std::vector<Entry>& other) {
    if (one.size() != other.size()) return false;
    for (std::size_t i = 0; i < one.size(); ++i) {
        if (one[i] == other[i]) continue;
        const Kept a = kept_of(one[i]);
        const Kept b = kept_of(other[i]);
        if (changed_by_hand(a, b) || a.status != b.status) return false;
    }
    return true;
}

namespace {

// A new entry takes one more than the highest priority in the list. Entries added on two
// desktops since they last shared a list each took the same one: those added here move on past
// the others, so no two of them share a priority after the merge.
class PrioritiesTaken {
public:
    void added_elsewhere(const Entry& entry) {
        elsewhere_.push_back(rounded_value(entry.priority));
    }
    // An entry added here, with the priority it keeps; a priority given anew is taken too.
    Entry kept_apart(Entry added, const std::vector<Entry>& merged) {
        if (std::find(elsewhere_.begin(), elsewhere_.end(), rounded_value(added.priority)) ==
            elsewhere_.end())
            return added;
        std::int32_t highest = 0;
        for (const Entry& entry : merged)
            highest = std::max(highest, rounded_value(entry.priority));
        added.priority = common::number_text(double(highest) + 1);
        elsewhere_.push_back(highest + 1);
        return added;
    }

private:
    std::vector<std::int32_t> elsewhere_;
};

}  // namespace

MergedList merge_entries(const std::vector<Entry>& base, const std::vector<Entry>& screen,
                         const std::vector<Entry>& disk) {
    return merge_entries(base, screen, pair_shown(base, screen), disk, pair_entries(base, disk));
}

MergedList merge_entries(const std::vector<Entry>& base, const std::vector<Entry>& screen,
                         const std::vector<int>& screen_pairs, const std::vector<Entry>& disk,
                         const std::vector<int>& disk_pairs) {
    KeptList kept_base(base), kept_screen(screen), kept_disk(disk);
    const std::vector<int> on_screen = inverse(screen_pairs, base.size());
    const std::vector<int> on_disk = inverse(disk_pairs, base.size());

    MergedList merged;
    PrioritiesTaken taken;
    merged.screen_rows.assign(screen.size(), -1);
    merged.entries.reserve(disk.size() + screen.size());
    for (std::size_t d = 0; d < disk.size(); ++d) {
        const int b = disk_pairs[d];
        if (b < 0) {  // added on another desktop
            taken.added_elsewhere(disk[d]);
            merged.disk_rows.push_back(int(d));
            merged.entries.push_back(disk[d]);
            continue;
        }
        const int s = on_screen[std::size_t(b)];
        if (s < 0) {  // deleted here
            if (!alike_as_shown(base[std::size_t(b)], disk[d]) &&
                changed_by_hand(kept_base[std::size_t(b)], kept_disk[d]))
                merged.lost.push_back({disk[d], LostVersion::Why::DeletedHere});
            continue;
        }
        bool clash = false;
        merged.screen_rows[std::size_t(s)] = int(merged.entries.size());
        merged.disk_rows.push_back(int(d));
        const Entry& here = screen[std::size_t(s)];
        const Entry& before = base[std::size_t(b)];
        // Unchanged here, as most entries are: the file's version as it stands.
        if (here == before) {
            merged.entries.push_back(disk[d]);
            continue;
        }
        merged.entries.push_back(merge_fields(here, disk[d], kept_base[std::size_t(b)],
                                              kept_screen[std::size_t(s)], kept_disk[d], clash));
        if (clash) merged.lost.push_back({screen[std::size_t(s)], LostVersion::Why::ChangedOnBoth});
    }
    for (std::size_t b = 0; b < base.size(); ++b) {
        const int s = on_screen[b];
        if (s >= 0 && on_disk[b] < 0 && !alike_as_shown(base[b], screen[std::size_t(s)]) &&
            changed_by_hand(kept_base[b], kept_screen[std::size_t(s)]))
            merged.lost.push_back({screen[std::size_t(s)], LostVersion::Why::DeletedElsewhere});
    }
    for (std::size_t s = 0; s < screen.size(); ++s) {
        if (screen_pairs[s] >= 0) continue;  // added here
        merged.screen_rows[s] = int(merged.entries.size());
        merged.disk_rows.push_back(-1);
        merged.entries.push_back(taken.kept_apart(screen[s], merged.entries));
    }
    if (sorted_here(screen_pairs)) sort_by_priority(merged);
    return merged;
}

}  // namespace todo
