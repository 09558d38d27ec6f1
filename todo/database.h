// The to-do list between runs: the database file of fixed-length records and the settings file
// "todo.ini". The routines move texts between the main dialog's columns and the pure codecs of
// record.h and settings_file.h.
#pragma once

#include <string>
#include <vector>

#include "common/files/files.h"
#include "database_file.h"
#include "record.h"

namespace todo {

// "todo.ini" in the program folder.
std::string settings_path();
// Reads "todo.ini" into state.settings; without the file: the database beside the program,
// position 0, 0, no message-input file, everything else as it was. A damaged file is named to
// the user, who may start with those defaults instead (the file is kept aside); false when the
// user would rather not start.
bool load_settings();
// Writes state.settings to "todo.ini", taking the dialog position and two check boxes first.
// A file that cannot be written is reported in a box, or `in_words_only` on the message line.
void save_settings(bool in_words_only = false);
// Fills the six columns from the database the caller has opened (binary) and sets the entry
// count. A file that is not a whole database loads what it holds and tells the user once where
// its original is kept (todo.bak, or a copy beside it); later saves write a whole database.
void load_entries(common::FileVar& database);
// Writes the whole database beside the old one and puts it in place (where the folder takes no
// new file: in place, the header last), never shortening the file; then saves the settings.
// What other desktops saved since this program last read or wrote the file is merged in, under
// a short lock. False when the list could not be saved (the user has been told why).
bool save_database();
// Before the program ends (Finnished, closing the window): saves, and when the list cannot be
// saved, keeps a copy of it on this computer and asks whether to end all the same. True: end.
bool save_database_before_ending();
// The program is told to end (a termination signal, the session ending): it saves without a
// word or a wait on a box; a list that cannot be saved is kept on this computer and the next
// start says where. True when saved.
bool save_database_as_told_to_end();
// Sorts the whole list by priority (equal priorities keep their order), then saves.
void sort_by_priority();
// A row of the columns is about to be deleted, and then saved.
void note_before_deleting();

}  // namespace todo
