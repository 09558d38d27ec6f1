// The to-do list as the main dialog's six columns hold it: row i of every column is entry i.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "record.h"

namespace todo {

// The six columns in the order the list operations walk them.
inline constexpr int COLUMN_IDS[6] = {1, 9, 11, 20, 39, 46};

// The six columns read where the dialog keeps them: nothing is copied. Valid until rows are
// added or deleted; a replaced row reads its new text. Row i of the text column is entry i; a
// column that is shorter reads empty past its end.
struct ColumnsShown {
    std::span<const std::string> text, priority, created, date, time, status;
    std::size_t rows() const { return text.size(); }
    static const std::string& cell(std::span<const std::string> column, std::size_t row) {
        return row < column.size() ? column[row] : no_text();
    }
    static const std::string& no_text();
};
ColumnsShown columns_shown();

Entry entry_at(int row);
std::vector<Entry> all_entries();  // every row of the text column
void append_entry(const Entry& entry);
void append_entries(const std::vector<Entry>& entries);  // a whole list in one go per column
void delete_entry(int row);                              // from all six columns
// Row operations on one column: a deleted selected row leaves nothing selected, any other
// selected row stays selected; a replaced row stays selected where it was.
void delete_row(int column_id, int row);
void replace_row(int column_id, int row, const std::string& text);
void clear_entries();
// Row i of every column becomes what row order[i] was, in one step; nothing stays selected.
void reorder_entries(const std::vector<int>& order);
int row_count();  // rows of the text column (0 when the dialog is not open)
// Selects the row in every column (all but the one given, when `except` is one of them).
void select_entry(int row, int except = 0);

// The entry the person chose (in any column), which "+", "-", "+/-", the two "Change" buttons,
// "Change selected", "Delete" and "Send to log" act on: -1 when none is chosen. Only the person
// chooses; the tick points to entries with the status column's mark and never moves this.
int chosen_row();
// The person chose this row: it is chosen, and shown chosen, in all six columns.
void choose_row(int row);
void forget_choice();
// After a command changed the chosen entry's cells, all six columns show it chosen again.
void show_choice();

}  // namespace todo
