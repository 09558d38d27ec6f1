// The rows of a list box, a drop-down or a list view as the programs gave them: Windows-1252
// texts kept as they are. Reading a row costs no conversion and many rows change in one step;
// each backend shows them through its own view and converts only the rows it draws.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace common {

// The rows of a list box or drop-down.
class RowTexts {
public:
    int count() const { return static_cast<int>(rows_.size()); }
    const std::string& text(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // Where a row asked for at `row` lands: rows outside 0 .. count() go to the end, as Win32
    // takes -1.
    int place_of(int row) const { return row < 0 || row > count() ? count() : row; }
    void insert_at(int row, const std::string& text);
    void append(const std::vector<std::string>& texts);
    // The rows first .. first + how_many - 1 that exist, as [first, end); empty when none do.
    std::pair<int, int> range(int first, int how_many) const;
    void erase(std::pair<int, int> range);
    // A row's text changed where it stands; false for a row that does not exist.
    bool replace(int row, const std::string& text);
    // The row the program points the user to, drawn in the selection's colours apart from the
    // selection; -1 for none. It stays with its row as rows come and go, and goes with it.
    int marked() const { return marked_; }
    // The row marked before, so that a view redraws both; rows outside the list clear the mark.
    int set_marked(int row);

private:
    std::vector<std::string> rows_;
    int marked_ = -1;
};

// The rows and columns of a list view. Until the program inserts its first column the view has
// one column without a heading, as a Win32 list view has.
class TableTexts {
public:
    int count() const { return static_cast<int>(rows_.size()); }
    int columns() const { return std::max(1, inserted_columns()); }
    int inserted_columns() const { return static_cast<int>(headings_.size()); }
    bool has_row(int row) const { return row >= 0 && row < count(); }
    const std::string& heading(int column) const;
    // The cell's text; the empty text for a cell that does not exist.
    const std::string& cell(int row, int column) const;
    int place_of_row(int row) const { return row < 0 || row > count() ? count() : row; }
    void insert_row_at(int row, const std::string& first_cell);
    void erase_row(int row);
    bool set_cell(int row, int column, const std::string& text);
    // Where a column asked for at `column` lands: past the last one goes to the end.
    int place_of_column(int column) const;
    // A new column's cells are empty and the cells right of it move one place on. The first
    // column inserted takes the place of the one without a heading, its cells emptied: true
    // then, as the number of columns stays the same.
    bool insert_column_at(int column, const std::string& heading);

private:
    std::vector<std::string> headings_;
    std::vector<std::vector<std::string>> rows_;  // each as long as columns()
};

}  // namespace common
