// The rows and columns of a list view as the program gave them: Windows-1252 texts, kept as they
// are, in plain C++ with no toolkit type. Each backend shows them through its own view and
// converts only the cells it draws.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace common {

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
