// The Qt views' models over the rows the programs gave (row_texts.h): the view asks for Qt text
// only for the rows it shows.
#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "row_texts.h"

class QAbstractItemView;
class QComboBox;

namespace common {

class TextRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rows_.count(); }
    const std::string& text(int row) const { return rows_.text(row); }
    const RowTexts& texts() const { return rows_; }
    // Rows outside 0 .. count() - 1 are appended; a row outside the list is not removed.
    void insert(int row, const std::string& text);
    void append(const std::vector<std::string>& texts);
    void remove(int first, int count);
    // A row's text changed where it stands: its selection, its mark and the view stay.
    void replace(int row, const std::string& text);
    // The row the program points the user to, drawn apart from the selection; -1 for none. It
    // stays with its row as rows come and go, and goes with it.
    int marked() const { return rows_.marked(); }
    void set_marked(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    RowTexts rows_;
};

// The rows and columns of a list view.
class TableRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int count() const { return table_.count(); }
    int columns() const { return table_.columns(); }
    int inserted_columns() const { return table_.inserted_columns(); }
    const std::string& heading(int column) const { return table_.heading(column); }
    const std::string& cell(int row, int column) const { return table_.cell(row, column); }
    const TableTexts& texts() const { return table_; }
    int insert_row(int row, const std::string& first_cell);  // the row it landed on
    bool remove_row(int row);
    bool set_cell(int row, int column, const std::string& text);
    // A new column's cells are empty; the cells right of it move one place on.
    void insert_column(int column, const std::string& heading);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TableTexts table_;
};

// The row a list box shows selected, -1 when none: Qt's current row is not always selected.
int selected_row(const QAbstractItemView& list);

// A change of a drop-down's rows leaves its choice and edit text as the program left them: new
// rows never select themselves (Qt chooses the first row added to an empty list), and removing
// the chosen row leaves nothing chosen and the edit empty.
class ComboRowsChange {
public:
    explicit ComboRowsChange(QComboBox* combo);
    void rows_added();
    void rows_removed(int first, int end);

private:
    QComboBox* combo_;
    QString shown_;
    int current_;
};

}  // namespace common
