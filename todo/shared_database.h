// The shared database as the main dialog shows it: saves that merge other desktops' work into
// the columns, the tick that takes in their saves, and what the user is told when a save cannot
// be made or a version of an entry gave way.
#pragma once

#include <string>
#include <vector>

#include "common/files/file_lock.h"
#include "entry_identity.h"
#include "record.h"

namespace todo {

// The entries have just been loaded from the database named in the settings, with the
// identities and the save mark the file holds for them.
void note_list_loaded(const std::vector<Entry>& entries, const std::vector<EntryId>& ids,
                      SaveMark mark);

// Who saves: a command of the person (which waits a moment for another desktop's lock and says
// on the message line why it could not save), the tick (which tries once and says nothing
// unless it saved), or the program ending (which waits for the lock and says nothing).
enum class SaveWay { Command, Tick, Ending };

// Saves the list the columns show, merged with what other desktops saved meanwhile; the
// columns then show the merged list, with the selections on the same entries. False when it
// could not be saved: the title says it is not saved and why, the list stays as it is, and the
// tick tries again. No box is ever opened for it.
bool save_list_shown(const std::vector<Entry>& entries, SaveWay way = SaveWay::Command);

// The same for columns that held `entries` and were then sorted: row i is what row order[i]
// was. The entries are paired with the list saved last where they stood before the sort.
bool save_sorted_list_shown(std::vector<Entry> entries, const std::vector<int>& order);

// The columns hold `entries` just before a row is deleted from them: the save that follows finds
// that change alone, and takes no entry changed before it for another.
void note_columns_before_change(std::vector<Entry> entries);

// Whether the list on screen holds work that no save could write yet, and why.
bool list_unsaved();
const std::string& why_unsaved();

// Before the program ends with a list that could not be saved: keeps a copy of it on this
// computer and asks whether to end all the same. True: end.
bool end_without_saving_wanted();

// The program ends with a list it could not save: a copy is kept on this computer, the
// session's log (standard error) says so now and the next start says so on the message line.
void keep_list_for_next_start();
// At start: what the last run could not save is said on the message line.
void tell_what_the_last_run_kept();

// The tick: a list not saved yet is saved as soon as it can be, without a word unless it
// succeeds; otherwise, when another desktop has saved, the columns show the merged list. Text
// being typed stays, and every selection stays on its entry.
void take_in_other_desktops_saves();

// The tick's last word on the message line: a version of an entry that gave way is named there
// for a while after it happened.
void show_sharing_report();

// The database cannot be opened on a reload: the list saved last is shown again, and the user
// told why, rather than ending the program. False when there is no such list (a first start).
bool show_list_saved_last(const std::string& problem);

// The database the settings name was read or written in this run and is gone now, while its
// folder is there: a share that dropped and left its empty mount point. It is not made anew.
bool database_vanished();

// Clear All writes the database file itself: under the lock, and this program's view of the
// file goes with it.
class ClearingTheDatabase {
public:
    ClearingTheDatabase();
    ~ClearingTheDatabase();
    ClearingTheDatabase(const ClearingTheDatabase&) = delete;
    ClearingTheDatabase& operator=(const ClearingTheDatabase&) = delete;
    bool may_go_on() const { return lock_.taken() && !vanished_; }

private:
    common::HeldLock lock_;
    bool vanished_ = false;  // read here before, gone now: not made anew, even empty
};

}  // namespace todo
