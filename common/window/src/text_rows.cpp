/*
 * Qt models over the program's rows. TextRows watches its ListRows, turns each before and after
 * notice into Qt's begin and end calls, and keeps the marked row in step. TableRows keeps a list
 * view's cells itself and signals each change. Texts become Qt strings only when a view asks for
 * them. ComboRowsChange is built before a drop-down's rows change; called afterwards, it restores
 * the choice and edit text it captured.
 */
#include "text_rows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPalette>
#include <algorithm>

#include "encoding.h"

namespace common {

void TextRows::rows_coming(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
    // Three rows coming at 2..4 move a mark on 2 or later down by 3, so a mark on 3 goes to 6.
    if (marked_ >= first) marked_ += last - first + 1;
}

void TextRows::rows_came() {
    endInsertRows();
}

void TextRows::rows_going(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
    // Rows 2..4 going move a mark on 7 up to 4.
    if (marked_ > last)
        marked_ -= last - first + 1;
    else if (marked_ >= first)
        marked_ = -1;
}

void TextRows::rows_gone() {
    endRemoveRows();
}

void TextRows::rows_changed(int first, int last) {
    emit dataChanged(index(first), index(last));
}

void TextRows::rows_rearranging() {
    // Every row may have moved: the mark goes, as the selection does.
    beginResetModel();
    marked_ = -1;
}

void TextRows::rows_rearranged() {
    endResetModel();
}

void TextRows::set_marked(int row) {
    if (row < 0 || row >= rows_.count()) row = -1;
    const int was = marked_;
    // Setting the same row again causes no redraw. Otherwise the old and the new row are both
    // signalled, skipping -1, so the view repaints the mark off one and onto the other.
    if (was == row) return;
    marked_ = row;
    for (int changed : {was, row}) {
        if (changed >= 0) emit dataChanged(index(changed), index(changed));
    }
}

int TextRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant TextRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.count()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return to_qt(rows_.text(index.row()));
    // Only the marked row's two colour roles are overridden. Every other role and row returns an
    // empty value and falls back to the view's defaults.
    if (index.row() == marked_ && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
        // In the selection's colours, as the program's pointer was always shown.
        const QPalette palette = QApplication::palette();
        return role == Qt::BackgroundRole ? palette.brush(QPalette::Highlight)
                                          : palette.brush(QPalette::HighlightedText);
    }
    return {};
}

Qt::ItemFlags TextRows::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

namespace {
const std::string kNoText;
}

const std::string& TableRows::heading(int column) const {
    return column >= 0 && column < inserted_columns() ? headings_[std::size_t(column)] : kNoText;
}

const std::string& TableRows::cell(int row, int column) const {
    if (row < 0 || row >= count() || column < 0 || column >= columns()) return kNoText;
    return rows_[std::size_t(row)][std::size_t(column)];
}

int TableRows::insert_row(int row, const std::string& first_cell) {
    // A row out of range goes to the end, and the returned row is where it landed: inserting at -1
    // into 5 rows gives 5.
    if (row < 0 || row > count()) row = count();
    std::vector<std::string> cells(static_cast<std::size_t>(columns()));
    cells[0] = first_cell;
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(rows_.begin() + row, std::move(cells));
    endInsertRows();
    return row;
}

bool TableRows::remove_row(int row) {
    if (row < 0 || row >= count()) return false;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

bool TableRows::set_cell(int row, int column, const std::string& text) {
    if (row < 0 || row >= count() || column < 0 || column >= columns()) return false;
    rows_[std::size_t(row)][std::size_t(column)] = text;
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

void TableRows::insert_column(int column, const std::string& text) {
    const int inserted = inserted_columns();
    if (column < 0 || column > inserted) column = inserted;
    // There is no begin or end of a column insert here, because the column count stays 1. Only the
    // heading and the first column's cells are signalled as changed.
    if (inserted == 0) {
        // The first column takes the place of the one without a heading, emptied.
        headings_.push_back(text);
        for (auto& cells : rows_) cells[0].clear();
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        // An empty table has no cells to signal.
        if (count() > 0) emit dataChanged(index(0, 0), index(count() - 1, 0));
        return;
    }
    beginInsertColumns(QModelIndex(), column, column);
    headings_.insert(headings_.begin() + column, text);
    for (auto& cells : rows_) cells.insert(cells.begin() + column, std::string());
    endInsertColumns();
}

int TableRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int TableRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant TableRows::data(const QModelIndex& index, int role) const {
    // Every other role, colours included, gives an empty value, so the view draws cells in its own
    // style.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return to_qt(cell(index.row(), index.column()));
}

QVariant TableRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return to_qt(heading(section));
}

Qt::ItemFlags TableRows::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

int selected_row(const QAbstractItemView& list) {
    QModelIndex current = list.currentIndex();
    return current.isValid() && list.selectionModel()->isSelected(current) ? current.row() : -1;
}

// Captures the shown text and the chosen index before the change. The other methods must be called
// after the change, on the same combo.
ComboRowsChange::ComboRowsChange(QComboBox* combo)
    : combo_(combo), shown_(combo->currentText()), current_(combo->currentIndex()) {}

void ComboRowsChange::rows_added() {
    // If nothing was chosen before, any choice Qt made while rows were added is undone. The typed
    // text is then put back, since a change of choice may overwrite it.
    if (current_ < 0) combo_->setCurrentIndex(-1);
    if (combo_->isEditable()) combo_->setEditText(shown_);
}

void ComboRowsChange::rows_rearranged() {
    combo_->setCurrentIndex(-1);
    // With a row chosen, its text leaves the edit along with the choice; with none chosen, the
    // typed text stays.
    if (combo_->isEditable()) combo_->setEditText(current_ >= 0 ? QString() : shown_);
}

void ComboRowsChange::rows_removed(int first, int end) {
    // end is one past the last removed row: removing [2, 4) clears a choice on 2 or 3 but not one
    // on 4.
    const bool was_current = current_ >= first && current_ < end;
    if (combo_->isEditable()) combo_->setEditText(was_current ? QString() : shown_);
    if (was_current) combo_->setCurrentIndex(-1);
}

}  // namespace common
