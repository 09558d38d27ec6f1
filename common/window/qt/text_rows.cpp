/*
 * Qt models that feed the views from the layer's own row stores. TextRows is the watcher of its
 * ListRows, so every change there reaches Qt as a matched begin and end pair: coming then came,
 * going then gone, rearranging then rearranged. TableRows wraps the begin and end signals round
 * each TableTexts edit itself. ComboRowsChange takes a snapshot of a drop-down's edit text and
 * chosen index before a row change, and one of its methods is called after the change to restore
 * them.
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

// The watcher calls come in pairs, so rows_came always closes the insertion this call opens. first
// and last are inclusive.
void TextRows::rows_coming(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
}

void TextRows::rows_came() {
    endInsertRows();
}

void TextRows::rows_going(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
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
}

void TextRows::rows_rearranged() {
    endResetModel();
}

// ListRows::set_marked returns the row marked before. Only the old and new rows are redrawn, and
// -1 (none) is skipped. For example, moving the mark from 2 to 5 emits dataChanged for row 2 and
// then for row 5.
void TextRows::set_marked(int row) {
    const int was = rows_.set_marked(row);
    if (was == rows_.marked()) return;
    for (int changed : {was, rows_.marked()}) {
        if (changed >= 0) emit dataChanged(index(changed), index(changed));
    }
}

// A flat list: no valid parent has children.
int TextRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

// The bounds check keeps a view from reading past the rows. Roles other than text, and the colours
// of unmarked rows, return empty, so the view's defaults apply.
QVariant TextRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.count()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return to_qt(rows_.text(index.row()));
    if (index.row() == rows_.marked() &&
        (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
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

// The row may land somewhere other than the one asked for. place_of_row decides where, and that
// place is both signalled and returned.
int TableRows::insert_row(int row, const std::string& first_cell) {
    row = table_.place_of_row(row);
    beginInsertRows(QModelIndex(), row, row);
    table_.insert_row_at(row, first_cell);
    endInsertRows();
    return row;
}

// A missing row sends no signal and returns false.
bool TableRows::remove_row(int row) {
    if (!table_.has_row(row)) return false;
    beginRemoveRows(QModelIndex(), row, row);
    table_.erase_row(row);
    endRemoveRows();
    return true;
}

// The cell is redrawn only when TableTexts accepted the text.
bool TableRows::set_cell(int row, int column, const std::string& text) {
    if (!table_.set_cell(row, column, text)) return false;
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

void TableRows::insert_column(int column, const std::string& text) {
    // The first inserted column does not add a Qt column. It takes the place of column 0, so only
    // that heading and that column's cells are redrawn.
    if (table_.inserted_columns() == 0) {
        table_.insert_column_at(column, text);
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        if (count() > 0) emit dataChanged(index(0, 0), index(count() - 1, 0));
        return;
    }
    column = table_.place_of_column(column);
    beginInsertColumns(QModelIndex(), column, column);
    table_.insert_column_at(column, text);
    endInsertColumns();
}

int TableRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int TableRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant TableRows::data(const QModelIndex& index, int role) const {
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

// Both conditions must hold: the view has a current row, and that row is also selected.
int selected_row(const QAbstractItemView& list) {
    QModelIndex current = list.currentIndex();
    return current.isValid() && list.selectionModel()->isSelected(current) ? current.row() : -1;
}

// Built before the rows change, so shown_ and current_ hold the choice as it was.
ComboRowsChange::ComboRowsChange(QComboBox* combo)
    : combo_(combo), shown_(combo->currentText()), current_(combo->currentIndex()) {}

void ComboRowsChange::rows_added() {
    // With no choice before, any row Qt chose while rows were added is cleared. The edit text is
    // then restored.
    if (current_ < 0) combo_->setCurrentIndex(-1);
    if (combo_->isEditable()) combo_->setEditText(shown_);
}

void ComboRowsChange::rows_rearranged() {
    // After a rearrangement the old index may name another row, so the choice is dropped.
    combo_->setCurrentIndex(-1);
    if (combo_->isEditable()) combo_->setEditText(current_ >= 0 ? QString() : shown_);
}

void ComboRowsChange::rows_removed(int first, int end) {
    // end is exclusive. For example, current_ 3 with first 2 and end 4 means the chosen row was
    // removed.
    const bool was_current = current_ >= first && current_ < end;
    if (combo_->isEditable()) combo_->setEditText(was_current ? QString() : shown_);
    if (was_current) combo_->setCurrentIndex(-1);
}

}  // namespace common
