#include "shared_list.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <numeric>
#include <utility>

#include "common/files/file_lock.h"
#include "common/files/file_problems.h"
#include "common/files/files.h"
#include "common/files/fresh_name.h"
#include "database_file.h"

namespace todo {

namespace {

// A file system that keeps whole seconds may give a second save within the same second the
// same stamp; once this long has passed since the stamp was taken, that second is over.
constexpr auto WHOLE_SECOND_SETTLES = std::chrono::milliseconds(2000);

std::vector<int> each_its_own(std::size_t rows) {
    std::vector<int> rows_of(rows);
    std::iota(rows_of.begin(), rows_of.end(), 0);
    return rows_of;
}

MergedList as_shown(std::vector<Entry> shown, std::vector<int> in_base) {
    const std::size_t rows = shown.size();
    return MergedList{std::move(shown), each_its_own(rows), std::move(in_base), {}};
}

bool names_every_row_once(const std::vector<int>& order, std::size_t rows) {
    if (order.size() != rows) return false;
    std::vector<char> named(rows, 0);
    for (int row : order) {
        if (row < 0 || std::size_t(row) >= rows || named[std::size_t(row)]) return false;
        named[std::size_t(row)] = 1;
    }
    return true;
}

}  // namespace

std::string database_lock_path(const std::string& database) {
    return database + ".lock";
}

SharedList& shared_list() {
    static SharedList list;
    return list;
}

void SharedList::read(const std::string& path, const std::vector<Entry>& entries,
                      const std::vector<EntryId>& ids, SaveMark mark) {
    path_ = path;
    base_ = entries;
    base_ids_ = ids;
    base_ids_.resize(entries.size(), 0);
    base_bytes_.clear();
    base_mark_ = mark;
    known_on_disk_ = !path.empty() && common::file_exists(path);
    shown_as_base();
    // The list was read before this call, without the lock: another desktop's save may have
    // landed since, and a stamp taken now would make its file look like the one read. With no
    // stamp, the first save or tick compares the file itself with what was read.
    stamp_ = common::FileStamp{};
    verify_ = false;
}

void SharedList::emptied() {
    base_.clear();
    base_ids_.clear();
    base_bytes_.clear();
    base_mark_ = 0;
    known_on_disk_ = true;
    shown_as_base();
    stamp_now();
}

void SharedList::note_shown(std::vector<Entry> shown) {
    std::vector<int> in_base = shown_in_base(shown);
    seen_shown(std::move(shown), std::move(in_base));
}

bool SharedList::written_where_locked(std::uint64_t mount) {
    if (common::folder_mount(path_) == mount) return true;
    // The share dropped while this save was written and the new file went into its empty mount
    // point, a folder of this computer's own: it is taken away again there, lest a later save
    // take it for the office's data base. What is known of the file stays as it was.
    if (!common::on_network_share(path_)) common::file_delete(path_);
    base_bytes_.clear();
    return false;
}

std::string SharedList::problem_before_writing(const common::FreshName& fresh) const {
    switch (fresh.outcome()) {
        case common::FreshName::Outcome::Made:
            return {};
        case common::FreshName::Outcome::Missing:
            // An empty mount point, or a share not yet back: a new database written there now
            // would stand in for the office's until the share comes back, and then be lost.
            return known_on_disk_ ? common::vanished_file_problem(path_) : std::string();
        case common::FreshName::Outcome::Untrusted:
            return common::untrusted_share_problem(path_);
        case common::FreshName::Outcome::Failed:
            break;
    }
    return common::file_problem(path_, fresh.error());
}

void SharedList::stamp_now() {
    stamp_ = common::file_stamp(path_);
    stamped_at_ = std::chrono::steady_clock::now();
    verify_ = common::stamp_in_whole_seconds(stamp_);
}

void SharedList::seen_shown(std::vector<Entry> shown, std::vector<int> in_base) {
    shown_is_base_ = false;
    shown_ = std::move(shown);
    shown_in_base_ = std::move(in_base);
}

void SharedList::shown_as_base() {
    shown_is_base_ = true;
    shown_.clear();
    shown_in_base_.clear();
}

bool SharedList::changed_since_base() {
    // A file that carries save marks tells by its first bytes whether it is still the save
    // this program last read or wrote: a share that keeps old sizes and times cannot hide
    // another desktop's save from that.
    SaveMark mark = 0;
    if (base_mark_ != 0 && read_save_mark(path_, mark)) return mark != base_mark_;
    if (!(common::file_stamp(path_) == stamp_)) return true;
    if (!verify_) return false;
    // A stamp in whole seconds cannot show another desktop's save made within the second it was
    // taken: until that second is over the file itself is compared, each time; once it is over,
    // one comparison tells for good, as every later save shows in the stamp.
    if (std::chrono::steady_clock::now() - stamped_at_ >= WHOLE_SECOND_SETTLES) verify_ = false;
    std::vector<Entry> disk;
    bool whole = true;
    return read_database_file(path_, disk, whole) && !alike_in_file(disk, base_);
}

std::vector<int> SharedList::shown_in_base(const std::vector<Entry>& shown) const {
    if (shown_is_base_) return pair_shown(base_, shown);
    const std::vector<int> since = pair_shown(shown_, shown);
    std::vector<int> in_base(shown.size(), -1);
    for (std::size_t row = 0; row < shown.size(); ++row)
        if (since[row] >= 0) in_base[row] = shown_in_base_[std::size_t(since[row])];
    return in_base;
}

bool SharedList::read_disk(const std::string& from, std::vector<Entry>& disk,
                           std::vector<EntryId>& ids, std::vector<int>& pairs, DatabaseBytes& bytes,
                           SaveMark& mark, bool& whole) {
    whole = true;
    if (!read_database_file(from, disk, whole, ids, {base_bytes_, base_, base_ids_}, bytes))
        return false;
    mark = bytes.size() >= RECORD_LENGTH ? save_mark_in(bytes.data()) : 0;
    pairs = pair_entries(base_, disk, base_ids_, ids);
    return true;
}

bool SharedList::same_as_base(const std::string& from) const {
    SaveMark mark = 0;
    if (base_mark_ != 0) return read_save_mark(from, mark) && mark == base_mark_;
    // Saved by a program that sets no mark: only the whole list tells.
    std::vector<Entry> disk;
    bool whole = true;
    return read_database_file(from, disk, whole) && whole && alike_in_file(disk, base_);
}

std::vector<EntryId> SharedList::identities_of(const MergedList& merged,
                                               const std::vector<int>& in_base,
                                               const std::vector<EntryId>& disk_ids) const {
    std::vector<EntryId> ids(merged.entries.size(), 0);
    for (std::size_t row = 0; row < ids.size(); ++row) {
        const int d = row < merged.disk_rows.size() ? merged.disk_rows[row] : -1;
        if (d >= 0 && std::size_t(d) < disk_ids.size()) ids[row] = disk_ids[std::size_t(d)];
    }
    // Rows that did not come from a file read now keep the base's identity.
    for (std::size_t s = 0; s < merged.screen_rows.size(); ++s) {
        const int row = merged.screen_rows[s];
        if (row < 0 || ids[std::size_t(row)] != 0 || s >= in_base.size() || in_base[s] < 0)
            continue;
        if (disk_ids.empty()) ids[std::size_t(row)] = base_ids_[std::size_t(in_base[s])];
    }
    for (EntryId& id : ids)
        if (id == 0) id = new_identity();
    return ids;
}

SaveOutcome SharedList::save(const std::vector<Entry>& shown, int lock_wait_ms) {
    std::vector<int> in_base = shown_in_base(shown);
    return save_paired(shown, std::move(in_base), lock_wait_ms, true);
}

SaveOutcome SharedList::save_sorted(std::vector<Entry> shown, const std::vector<int>& order,
                                    int lock_wait_ms) {
    std::vector<int> in_base = shown_in_base(shown);
    if (!names_every_row_once(order, shown.size()))
        return save_paired(std::move(shown), std::move(in_base), lock_wait_ms, false);
    std::vector<Entry> sorted;
    std::vector<int> sorted_in_base;
    sorted.reserve(order.size());
    sorted_in_base.reserve(order.size());
    for (int row : order) {
        sorted.push_back(std::move(shown[std::size_t(row)]));
        sorted_in_base.push_back(in_base[std::size_t(row)]);
    }
    return save_paired(std::move(sorted), std::move(sorted_in_base), lock_wait_ms, false);
}

SaveOutcome SharedList::save_paired(std::vector<Entry> shown, std::vector<int> in_base,
                                    int lock_wait_ms, bool list_wanted) {
    SaveOutcome outcome;
    const auto refused = [&](std::string problem) {
        outcome.list = as_shown(shown, in_base);
        outcome.problem = std::move(problem);
        seen_shown(std::move(shown), std::move(in_base));
        return outcome;
    };
    const std::string lock_path = database_lock_path(path_);
    auto lock = std::make_unique<common::HeldLock>(lock_path, lock_wait_ms);
    const common::LockHolder& holder = lock->attempt().holder;
    if (!lock->taken() && holder.host == common::this_host() &&
        holder.process == common::this_process()) {
        // This program takes the lock for one save at a time: one that names it was left by a
        // save of its own that a share dropping cut short. It guards nothing; the others would
        // wait a minute for it.
        common::release_lock(lock_path, holder);
        lock = std::make_unique<common::HeldLock>(lock_path, lock_wait_ms);
    }
    if (!lock->taken()) return refused(common::lock_problem(lock_path, lock->attempt()));
    const std::uint64_t mount = lock->attempt().mount;
    // What is on the server is read through a name of its own: neither the file's status nor a
    // reading by its usual name may come from what the share kept of an earlier save.
    common::FreshName fresh(path_);
    if (std::string problem = problem_before_writing(fresh); !problem.empty())
        return refused(std::move(problem));
    // A share that came back over its empty mount point after the lock was made there: the
    // file is the share's, the lock is not, and another desktop may be saving this moment.
    if (fresh.made() && common::folder_mount(path_) != mount)
        return refused(common::vanished_file_problem(path_));
    std::vector<EntryId> disk_ids;
    std::vector<Entry> disk;
    std::vector<int> disk_pairs;
    SaveMark disk_mark = 0;
    bool merge = fresh.made() && !same_as_base(fresh.path());
    if (merge) {
        bool whole = true;
        if (!read_disk(fresh.path(), disk, disk_ids, disk_pairs, spare_bytes_, disk_mark, whole))
            return refused(common::file_problem(path_, errno));
        // Bytes no save of the program writes: nothing of them is taken into the list, which
        // is written whole in their place; the damaged file is kept beside.
        if (!whole) {
            keep_damaged(fresh.path());
            merge = false;
        }
    }
    if (merge) {
        // Read: the second name goes before the file is replaced, while the old file still has
        // its own name. Were it the old file's last name, taking it away would have to drop the
        // whole old file from the disk, and the save would wait for that.
        fresh.remove();
        outcome.list = merge_entries(base_, shown, in_base, disk, disk_pairs);
        outcome.merged = true;
        std::vector<EntryId> ids = identities_of(outcome.list, in_base, disk_ids);
        // From here the file's list is the base, and the columns show the merged list.
        base_ = std::move(disk);
        base_ids_ = std::move(disk_ids);
        base_bytes_.swap(spare_bytes_);
        base_mark_ = disk_mark;
        known_on_disk_ = true;
        const SaveMark mark = new_save_mark();
        const bool written = write_database_file(path_, outcome.list.entries, ids, base_, base_ids_,
                                                 base_bytes_, mark);
        if (!written || !written_where_locked(mount)) {
            outcome.problem =
                written ? common::vanished_file_problem(path_) : common::file_problem(path_, errno);
            seen_shown(outcome.list.entries, outcome.list.disk_rows);
            return outcome;
        }
        base_ids_ = std::move(ids);
        base_mark_ = mark;
    } else {
        fresh.remove();  // as above: read, and not to be the old file's last name
        outcome.list = as_shown(std::move(shown), std::move(in_base));
        const std::vector<int>& rows_in_base = outcome.list.disk_rows;
        std::vector<EntryId> ids = identities_of(outcome.list, rows_in_base, {});
        const SaveMark mark = new_save_mark();
        const auto unwritten = [&](std::string problem) {
            outcome.problem = std::move(problem);
            seen_shown(outcome.list.entries, rows_in_base);
            return outcome;
        };
        if (!write_database_file(path_, outcome.list.entries, ids, base_, base_ids_, base_bytes_,
                                 mark))
            return unwritten(common::file_problem(path_, errno));
        if (!written_where_locked(mount)) return unwritten(common::vanished_file_problem(path_));
        base_ids_ = std::move(ids);
        base_mark_ = mark;
    }
    outcome.saved = true;
    known_on_disk_ = true;
    if (outcome.merged || list_wanted) {
        base_ = outcome.list.entries;
    } else {
        // Saved as given: the list becomes the base without a copy of ten thousand entries.
        base_.swap(outcome.list.entries);
        outcome.list.entries.clear();
    }
    shown_as_base();
    stamp_now();
    return outcome;
}

void SharedList::keep_damaged(const std::string& from) {
    const std::string kept = path_ + ".damaged";
    damaged_kept_ = common::file_copy(from, kept, false) ? kept : std::string("(no copy)");
}

std::string SharedList::damage_found() {
    std::string kept;
    kept.swap(damaged_kept_);
    return kept;
}

std::optional<MergedList> SharedList::take_in(const std::vector<Entry>& shown) {
    return take_in([&shown]() -> const std::vector<Entry>& { return shown; });
}

std::optional<MergedList> SharedList::take_in(
    const std::function<const std::vector<Entry>&()>& shown_now) {
    if (path_.empty() || !changed_since_base()) return std::nullopt;
    const common::HeldLock lock(database_lock_path(path_), 0);
    if (!lock.taken()) return std::nullopt;
    // Gone (deleted by hand, or the share went away), or not to be trusted: nothing to take in.
    common::FreshName fresh(path_);
    if (!fresh.made()) {
        stamp_ = common::file_stamp(path_);
        return std::nullopt;
    }
    std::vector<Entry> disk;
    std::vector<EntryId> ids;
    std::vector<int> disk_pairs;
    SaveMark mark = 0;
    bool whole = true;
    if (!read_disk(fresh.path(), disk, ids, disk_pairs, spare_bytes_, mark, whole))
        return std::nullopt;
    if (!whole) {
        // Not taken in: the next save writes the list shown in its place.
        keep_damaged(fresh.path());
        stamp_ = common::file_stamp(path_);
        return std::nullopt;
    }
    // Noted once the second name is gone, still under the lock: nobody saves in between.
    fresh.remove();
    const common::FileStamp read_at = common::file_stamp(path_);
    const std::vector<Entry>& shown = shown_now();
    MergedList merged = merge_entries(base_, shown, shown_in_base(shown), disk, disk_pairs);
    base_ = std::move(disk);
    base_ids_ = std::move(ids);
    base_bytes_.swap(spare_bytes_);
    base_mark_ = mark;
    known_on_disk_ = true;
    seen_shown(merged.entries, merged.disk_rows);
    stamp_ = read_at;
    stamped_at_ = std::chrono::steady_clock::now();
    verify_ = common::stamp_in_whole_seconds(stamp_);
    return merged;
}

}  // namespace todo
