/*
 * Keeps a list's rows as the texts the program gave, plus the index of a marked row that moves
 * with its row as rows are inserted or erased. Also keeps a list view's table of cells, whose
 * first column has no heading until a column is inserted. Positions out of range go to the end,
 * and reads of missing headings or cells give one shared empty string.
 */
#include "row_texts.h"

namespace common {
namespace {
const std::string kNoText;
}

void RowTexts::insert_at(int row, const std::string& text) {
    // The row is clamped first so the mark test below compares against the row's real place:
    // inserting at -1 into 3 rows lands at 3, and a mark on 2 stays where it is.
    row = place_of(row);
    rows_.insert(rows_.begin() + row, text);
    // A mark at or after the new row moves down with its row. A mark of -1 never moves, as the
    // clamped row is never negative.
    if (marked_ >= row) ++marked_;
}

void RowTexts::append(const std::vector<std::string>& texts) {
    rows_.insert(rows_.end(), texts.begin(), texts.end());
}

std::pair<int, int> RowTexts::range(int first, int how_many) const {
    const int end = std::min(count(), first + std::max(how_many, 0));
    // The range is cut to the rows that exist: first 2 with how_many 5 in 4 rows gives [2, 4). A
    // negative first, or nothing left, gives the empty [0, 0).
    if (first < 0 || first >= end) return {0, 0};
    return {first, end};
}

void RowTexts::erase(std::pair<int, int> range) {
    rows_.erase(rows_.begin() + range.first, rows_.begin() + range.second);
    // A mark past the erased rows moves up by their number: erasing [1, 3) moves a mark on 5 to 3.
    // A mark inside them is cleared.
    if (marked_ >= range.second)
        marked_ -= range.second - range.first;
    else if (marked_ >= range.first)
        marked_ = -1;
}

bool RowTexts::replace(int row, const std::string& text) {
    if (row < 0 || row >= count()) return false;
    rows_[static_cast<std::size_t>(row)] = text;
    return true;
}

int RowTexts::set_marked(int row) {
    const int was = marked_;
    marked_ = row >= 0 && row < count() ? row : -1;
    return was;
}

const std::string& TableTexts::heading(int column) const {
    return column >= 0 && column < inserted_columns() ? headings_[std::size_t(column)] : kNoText;
}

const std::string& TableTexts::cell(int row, int column) const {
    if (!has_row(row) || column < 0 || column >= columns()) return kNoText;
    return rows_[std::size_t(row)][std::size_t(column)];
}

void TableTexts::insert_row_at(int row, const std::string& first_cell) {
    std::vector<std::string> cells(static_cast<std::size_t>(columns()));
    cells[0] = first_cell;
    rows_.insert(rows_.begin() + place_of_row(row), std::move(cells));
}

void TableTexts::erase_row(int row) {
    if (has_row(row)) rows_.erase(rows_.begin() + row);
}

bool TableTexts::set_cell(int row, int column, const std::string& text) {
    if (!has_row(row) || column < 0 || column >= columns()) return false;
    rows_[std::size_t(row)][std::size_t(column)] = text;
    return true;
}

int TableTexts::place_of_column(int column) const {
    return column < 0 || column > inserted_columns() ? inserted_columns() : column;
}

bool TableTexts::insert_column_at(int column, const std::string& text) {
    if (inserted_columns() == 0) {
        headings_.push_back(text);
        for (auto& cells : rows_) cells[0].clear();
        return true;
    }
    column = place_of_column(column);
    headings_.insert(headings_.begin() + column, text);
    for (auto& cells : rows_) cells.insert(cells.begin() + column, std::string());
    return false;
}

}  // namespace common
