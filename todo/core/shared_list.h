// The to-do list as several desktops share it through one database file. Every save takes a
// short lock, reads what the other desktops saved since this program last read or wrote the
// file, puts this program's work on top of it and writes the result; the tick takes in what
// the others saved. Plain data and files: no window.
//
// What this program has done is what differs between the base (the file's list as last read or
// written here) and the columns. The columns keep no identities, so each reading of them is
// paired with the one before (at every save, failed or not, and every take-in) and through it
// with the base: each step spans one addition or deletion at most, since those save at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/files/file_stamp.h"
#include "common/files/fresh_name.h"
#include "database_file.h"
#include "entry_identity.h"
#include "entry_merge.h"
#include "record.h"

namespace todo {

// How long a save waits for another desktop's save to end before it says so.
inline constexpr int SAVE_LOCK_WAIT_MS = 4000;

// The lock file beside a database.
std::string database_lock_path(const std::string& database);

struct SaveOutcome {
    bool saved = false;
    bool merged = false;  // other desktops had saved meanwhile: their work is in `list`
    MergedList list;      // what the columns show from now on
    std::string problem;  // not saved: why, in the office's words
};

class SharedList {
public:
    // The list as this program has just read it from `path` (or as it stands, for a new file),
    // with the identities the file holds for it (none: all new). The first save or tick after
    // it reads the file again, in case another desktop saved after the reading.
    void read(const std::string& path, const std::vector<Entry>& entries,
              const std::vector<EntryId>& ids = {}, SaveMark mark = 0);
    const std::string& path() const { return path_; }
    const std::vector<Entry>& base() const { return base_; }
    // The file was read or written here: where it is gone, it is not made anew.
    bool known_on_disk() const { return known_on_disk_; }

    // Saves the list the columns show: under the lock, merged with what other desktops saved
    // since the last read or write here. Not saved: the base stays, the list shown stays. A
    // database this program read or wrote that is not there any more (a share that went away
    // and left its empty mount point) is not made anew, and a share whose answers cannot be
    // checked is not written at all: `problem` says so.
    SaveOutcome save(const std::vector<Entry>& shown, int lock_wait_ms = SAVE_LOCK_WAIT_MS);
    // The same for columns that held `shown` and were then sorted: row i is what row order[i]
    // was. The rows are paired with the base where they stood before the sort, so an entry
    // changed before it is never taken for another, and the sort itself is known, not looked
    // for. An `order` that does not name every row once is not applied. Saved as sorted here,
    // with nothing to merge, `list.entries` is left empty: the columns show that list already.
    SaveOutcome save_sorted(std::vector<Entry> shown, const std::vector<int>& order,
                            int lock_wait_ms = SAVE_LOCK_WAIT_MS);
    // When another desktop has saved since the last read or write here: the file's list with
    // the work shown here applied, which becomes the new base. One status call when nothing
    // changed; nothing either when the file cannot be had this moment. The list shown is asked
    // for only when there is something to merge it with.
    std::optional<MergedList> take_in(const std::function<const std::vector<Entry>&()>& shown);
    std::optional<MergedList> take_in(const std::vector<Entry>& shown);
    // A save or a take-in found the file damaged (records no save of the program writes): where
    // the damaged file is kept ("(no copy)" when none could be made), once; "" when none was.
    // Nothing of it was taken in, and a save writes the list shown in its place.
    std::string damage_found();
    bool damage_found_pending() const { return !damaged_kept_.empty(); }
    // The file was emptied here, all at once (Clear All).
    void emptied();
    // The columns as they stand just before a row is deleted from them. The save that follows
    // then finds that change alone: an entry changed before it, beside the one deleted, is never
    // taken for that one.
    void note_shown(std::vector<Entry> shown);

private:
    bool changed_since_base();
    // Saves `shown`, whose rows are paired with the base (`in_base`); `list_wanted`: the outcome
    // holds the list saved even where it is `shown` as given.
    SaveOutcome save_paired(std::vector<Entry> shown, std::vector<int> in_base, int lock_wait_ms,
                            bool list_wanted);
    // Whether the file read at `from` still is the base: by its save mark, or else whole.
    bool same_as_base(const std::string& from) const;
    // Whether the file just written is on the file system the save began on (`mount`); where it
    // is not (the share dropped meanwhile), it is taken away from the empty mount point.
    bool written_where_locked(std::uint64_t mount);
    // Why the file may not be written now ("" when it may).
    std::string problem_before_writing(const common::FreshName& fresh) const;
    void stamp_now();
    // For each row shown, its row in the base (-1: added here).
    std::vector<int> shown_in_base(const std::vector<Entry>& shown) const;
    // The file's list now, with its identities paired with the base's.
    bool read_disk(const std::string& from, std::vector<Entry>& disk, std::vector<EntryId>& ids,
                   std::vector<int>& pairs, DatabaseBytes& bytes, SaveMark& mark, bool& whole);
    void keep_damaged(const std::string& from);
    // The identities the merged list is written with: the file's, else the base's, else new.
    std::vector<EntryId> identities_of(const MergedList& merged, const std::vector<int>& in_base,
                                       const std::vector<EntryId>& disk_ids) const;
    void seen_shown(std::vector<Entry> shown, std::vector<int> in_base);
    void shown_as_base();

    std::string path_;
    std::vector<Entry> base_;
    std::vector<EntryId> base_ids_;
    // The file's bytes standing for the base and its identities, where known (empty where not):
    // a save writes its changes over them.
    DatabaseBytes base_bytes_;
    DatabaseBytes spare_bytes_;  // the next reading, so a long list needs no new memory
    // The columns as last seen here, and for each of their rows its row in the base; mostly
    // they are the base itself, and then not kept twice.
    bool shown_is_base_ = true;
    std::vector<Entry> shown_;
    std::vector<int> shown_in_base_;
    SaveMark base_mark_ = 0;      // the mark of the save the base is (0: none known)
    bool known_on_disk_ = false;  // the file was read or written here: it is not made anew
    common::FileStamp stamp_;
    std::chrono::steady_clock::time_point stamped_at_;
    bool verify_ = false;  // the stamp is in whole seconds and that second may not be over
    std::string damaged_kept_;
};

// The list of this run.
SharedList& shared_list();

}  // namespace todo
