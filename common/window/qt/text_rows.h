// The Qt views' models over the rows the programs gave (list_rows.h, table_texts.h): the view
// asks for Qt text only for the rows it shows.
#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "list_rows.h"
#include "table_texts.h"

class QAbstractItemView;
class QComboBox;

namespace common {

// The Qt face of a list box's or drop-down's rows: a list model over the layer's own rows
// (list_rows.h), so reading a row costs no conversion, many rows change in one step, and the view
// asks for Qt text only for the rows it shows.
class TextRows : public QAbstractListModel, private ListRows::Watcher {
public:
    explicit TextRows(QObject* parent) : QAbstractListModel(parent) {}

    ListRows& rows() { return rows_; }
    int marked() const { return rows_.marked(); }
    // Marks the row and draws it, and the one marked before, again.
    void set_marked(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rows_coming(int first, int last) override;
    void rows_came() override;
    void rows_going(int first, int last) override;
    void rows_gone() override;
    void rows_changed(int first, int last) override;
    void rows_rearranging() override;
    void rows_rearranged() override;

    ListRows rows_{this};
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
    // Every row moved: nothing is chosen, and the edit text stays unless a row was chosen.
    void rows_rearranged();

private:
    QComboBox* combo_;
    QString shown_;
    int current_;
};

}  // namespace common
