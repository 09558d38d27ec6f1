// Adding and changing entries from the main dialog's fields: the entry edit, the date fields and
// the time fields. What can never ring is refused with a message that names what is wrong; a
// reminder already past is added only when the user says so. The date and time fields follow
// the clock until the user touches them.
#pragma once

#include <string>
#include <vector>

namespace todo {

// Adds the entry edit's text as a new entry with the date and time fields' reminder, saves the
// database and notes the entry in "AddFile.txt". An empty edit adds nothing; one of blanks is
// refused with a word. Always sets the re-select flag.
void add_entry();
// The lines dropped into the message-input file become entries of their own, due today at the
// current minute, without touching the fields the user may be typing in; saved once. Blank
// lines add nothing.
void add_dropped_entries(const std::vector<std::string>& texts);
// "Change" under the time fields, "Change" under the date fields, "Change selected".
void change_time();
void change_date();
void change_selected();

// A row chosen in the time or date column: its time or date is copied into the fields.
void choose_time_row();
void choose_date_row();
// "day", "month", "year", "hr", "min" and "R".
void cycle_day_name();
void cycle_month_name();
void date_fields_to_today();
void step_hours();
void step_minutes();
void time_fields_to_now();

// The user typed into one of the date or time fields (EV_CONTROL of an edit).
void field_typed_into(int id);
// A new main dialog: its fields show the moment it was made and follow the clock again.
void fields_follow_the_clock_again();
// Every tick: fields the user has not touched show today and the current time.
void fields_follow_the_clock();

// What a field refused (too long, a letter the files cannot hold) is said on the message line
// and stays there until the user types on, whatever the ticks would show.
void field_refused(const std::string& why);
// The refusal the message line shows instead of the tick's message, "" when there is none (any
// more). The fields as the refused input left them are taken at the first tick after it; once
// one of them changes, the user has typed on.
std::string refusal_shown();
// A new main dialog starts without a refusal of the last one.
void forget_refusal();
// A command on the chosen entry found none chosen: the message line says so, as a refusal.
void say_nothing_chosen(const std::string& command);

}  // namespace todo
