/*
 * Reads and changes the to-do list, which lives in six list columns of the main dialog. Every row
 * operation is applied to all six columns in turn, so row i of each column stays entry i. Reads go
 * through ColumnsShown, whose cell lookup turns a row past a shorter column's end into the shared
 * empty text. The chosen row is kept in state.current_row and state.entry_selected. chosen_row
 * checks it against the current row count, and choose_row, forget_choice and show_choice keep it
 * in step with the columns' selections.
 */
#include "entries.h"

#include <algorithm>

#include "common/window/window.h"
#include "state.h"

namespace todo {

namespace {

// Fields go in Entry's order (text, priority, created, date, time, status); a column shorter than
// row reads empty instead of being read past its end.
Entry entry_of_row(const ColumnsShown& columns, std::size_t row) {
    const auto cell = &ColumnsShown::cell;
    return Entry{cell(columns.text, row), cell(columns.priority, row), cell(columns.created, row),
                 cell(columns.date, row), cell(columns.time, row),     cell(columns.status, row)};
}

}  // namespace

// A function-local static, so cell can return a reference to an empty text that outlives every
// call.
const std::string& ColumnsShown::no_text() {
    static const std::string none;
    return none;
}

ColumnsShown columns_shown() {
    common::Window& d = main_dialog;
    return ColumnsShown{
        common::list_rows(d, ID_TEXT_COLUMN),    common::list_rows(d, ID_PRIORITY_COLUMN),
        common::list_rows(d, ID_CREATED_COLUMN), common::list_rows(d, ID_DATE_COLUMN),
        common::list_rows(d, ID_TIME_COLUMN),    common::list_rows(d, ID_STATUS_COLUMN)};
}

// A negative row gives an empty Entry, and so does a row at or past the end, because every cell
// then falls back to the empty text.
Entry entry_at(int row) {
    return row < 0 ? Entry{} : entry_of_row(columns_shown(), std::size_t(row));
}

std::vector<Entry> all_entries() {
    const ColumnsShown columns = columns_shown();
    std::vector<Entry> entries;
    entries.reserve(columns.rows());
    // Made where it stands in the list: a moved entry is six texts moved, ten thousand times.
    const auto cell = &ColumnsShown::cell;
    // Rows are counted by the text column alone; the reserve above keeps the vector from moving,
    // so entry stays valid while its six fields are set.
    for (std::size_t row = 0; row < columns.rows(); ++row) {
        Entry& entry = entries.emplace_back();
        entry.text = cell(columns.text, row);
        entry.priority = cell(columns.priority, row);
        entry.created = cell(columns.created, row);
        entry.date = cell(columns.date, row);
        entry.time = cell(columns.time, row);
        entry.status = cell(columns.status, row);
    }
    return entries;
}

// One row goes to each column, so the columns stay the same length and the new entry is the last
// row of every column.
void append_entry(const Entry& entry) {
    common::list_add(main_dialog, ID_TEXT_COLUMN, entry.text);
    common::list_add(main_dialog, ID_CREATED_COLUMN, entry.created);
    common::list_add(main_dialog, ID_PRIORITY_COLUMN, entry.priority);
    common::list_add(main_dialog, ID_TIME_COLUMN, entry.time);
    common::list_add(main_dialog, ID_DATE_COLUMN, entry.date);
    common::list_add(main_dialog, ID_STATUS_COLUMN, entry.status);
}

// The selection is read before the delete, which shifts later rows up: with row 5 selected,
// deleting row 2 selects 4, deleting row 5 selects nothing (-1), and deleting row 7 leaves 5.
void delete_row(int column_id, int row) {
    const int selected = common::list_get_selected(main_dialog, column_id);
    common::list_delete(main_dialog, column_id, row);
    if (selected < 0) return;
    common::list_set_selected(main_dialog, column_id,
                              selected == row ? -1 : selected - (selected > row ? 1 : 0));
}

// Deleting and then inserting at the same index puts the new text in place; the selection saved
// first is set back to the same index.
void replace_row(int column_id, int row, const std::string& text) {
    const int selected = common::list_get_selected(main_dialog, column_id);
    common::list_delete(main_dialog, column_id, row);
    common::list_insert(main_dialog, column_id, row, text);
    common::list_set_selected(main_dialog, column_id, selected);
}

void delete_entry(int row) {
    for (int id : COLUMN_IDS) delete_row(id, row);
}

void append_entries(const std::vector<Entry>& entries) {
    // One change per column: row by row, a list of ten thousand entries takes the widgets
    // several times longer to take in.
    std::vector<std::string> texts(entries.size());
    const auto add_column = [&](int id, std::string Entry::*field) {
        for (std::size_t i = 0; i < entries.size(); ++i) texts[i] = entries[i].*field;
        common::list_add_all(main_dialog, id, texts);
    };
    add_column(ID_TEXT_COLUMN, &Entry::text);
    add_column(ID_CREATED_COLUMN, &Entry::created);
    add_column(ID_PRIORITY_COLUMN, &Entry::priority);
    add_column(ID_TIME_COLUMN, &Entry::time);
    add_column(ID_DATE_COLUMN, &Entry::date);
    add_column(ID_STATUS_COLUMN, &Entry::status);
}

// Each column is counted on its own, so a column longer or shorter than the text column is emptied
// too.
void clear_entries() {
    for (int id : COLUMN_IDS) {
        common::list_delete_rows(main_dialog, id, 0, common::list_count(main_dialog, id));
    }
}

// The same order is given to every column, so the rows stay aligned.
void reorder_entries(const std::vector<int>& order) {
    for (int id : COLUMN_IDS) common::list_reorder(main_dialog, id, order);
}

// A negative count from list_count becomes 0.
int row_count() {
    return std::max(0, common::list_count(main_dialog, ID_TEXT_COLUMN));
}

// The default except of 0 matches none of COLUMN_IDS, so by default every column is selected.
void select_entry(int row, int except) {
    for (int id : COLUMN_IDS) {
        if (id != except) common::list_set_selected(main_dialog, id, row);
    }
}

// A stored row left out of range by deletions, such as 7 in a list of 5 rows, reads as none
// chosen.
int chosen_row() {
    if (!state.entry_selected || state.current_row < 0 || state.current_row >= row_count())
        return -1;
    return state.current_row;
}

// A negative row clears the choice, and that row is still passed to every column's selection.
void choose_row(int row) {
    state.current_row = row;
    state.entry_selected = row >= 0;
    select_entry(row);
}

// Only the stored choice is cleared; the columns' selections stay until show_choice or
// select_entry sets them.
void forget_choice() {
    state.current_row = -1;
    state.entry_selected = false;
}

// Only columns whose selection differs are set; with no choice the row is -1, so every column is
// set to -1.
void show_choice() {
    const int row = chosen_row();
    for (int id : COLUMN_IDS) {
        if (common::list_get_selected(main_dialog, id) != row)
            common::list_set_selected(main_dialog, id, row);
    }
}

}  // namespace todo
