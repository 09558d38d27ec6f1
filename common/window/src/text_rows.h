// The toolkit's models over the rows of lists and list views: Windows-1252 texts, kept as they
// are. Reading a row costs no conversion, many rows change in one step, and the view asks for Qt
// text only for the rows it shows.
#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "list_rows.h"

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
    // The row the program points the user to, drawn apart from the selection; -1 for none. It
    // stays with its row as rows come and go, and goes with it or when the rows are rearranged.
    int marked() const { return marked_; }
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
    int marked_ = -1;
};

// The rows and columns of a list view, kept the same way. Until the program inserts its first
// column the view has one column without a heading, as a Win32 list view has.
class TableRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int count() const { return static_cast<int>(rows_.size()); }
    int columns() const { return std::max(1, static_cast<int>(headings_.size())); }
    int inserted_columns() const { return static_cast<int>(headings_.size()); }
    const std::string& heading(int column) const;
    // The cell's text; the empty text for a cell that does not exist.
    const std::string& cell(int row, int column) const;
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
    std::vector<std::string> headings_;
    std::vector<std::vector<std::string>> rows_;  // each as long as columns()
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
