/*
 * Keeps a list view's headings and one vector of cells per row, each as long as columns(). Any
 * heading or cell outside them reads as one shared empty string.
 */
#include "table_texts.h"

namespace common {
namespace {
const std::string kNoText;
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
    // columns() is at least 1, so cell 0 exists even before any column is inserted.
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
        // The headless column already exists, so no cells are added. Its old texts are cleared,
        // and returning true tells the caller the column count stayed the same.
        for (auto& cells : rows_) cells[0].clear();
        return true;
    }
    column = place_of_column(column);
    headings_.insert(headings_.begin() + column, text);
    for (auto& cells : rows_) cells.insert(cells.begin() + column, std::string());
    return false;
}

}  // namespace common
