// Control commands: list-view rows and columns, and the tool bar's settings.
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include "encoding.h"
#include "list_view_commands.h"
#include "native_window.h"
#include "text_rows.h"
#include "tool_bar.h"

namespace common {
namespace {

// A list view as the Qt tree view and its model show it.
class QtListView : public ListViewSide {
public:
    QtListView(Control& control, QTreeView* view) : control_(control), view_(view) {}
    const TableTexts& table() const override { return control_.table->texts(); }
    int insert_row(int row, const std::string& first_cell) override {
        return control_.table->insert_row(row, first_cell);
    }
    bool remove_row(int row) override { return control_.table->remove_row(row); }
    bool set_cell(int row, int column, const std::string& text) override {
        return control_.table->set_cell(row, column, text);
    }
    int insert_column(int at, const std::string& heading) override {
        // The widths are read before the table grows, while section c still belongs to the c-th
        // old column; with three columns and at = 1, widths [a, b, c] become [a, new, b, c] and
        // all four sections are set again.
        const int columns = control_.table->inserted_columns();
        // Columns keep their widths when one is inserted before them.
        QList<int> widths;
        for (int c = 0; c < columns; ++c) widths << view_->header()->sectionSize(c);
        control_.table->insert_column(at, heading);
        QFontMetrics metrics(view_->font());
        // The new column is as wide as its heading plus two X characters in the view's font.
        widths.insert(at, metrics.horizontalAdvance(to_qt(heading) + QStringLiteral("XX")));
        for (int c = 0; c <= columns; ++c) view_->header()->resizeSection(c, widths[c]);
        // The count was taken before the insertion, so this is the old count plus one.
        control_.list_view_columns = columns + 1;
        return at;
    }
    bool is_selected(int row) override {
        // A row counts as selected when the index of its first cell is in the view's selection
        // model.
        return view_->selectionModel()->isSelected(control_.table->index(row, 0));
    }

private:
    Control& control_;
    QTreeView* view_;
};

}  // namespace

int control_command(Window& window, int id, int code, const CommandArg& a1, const CommandArg& a2,
                    const CommandArg& a3, const CommandArg& a4) {
    Control* control = find_control(window, id);
    if (control == nullptr) return 0;
    if (control->kind == KIND_LIST_VIEW) {
        auto* view = qobject_cast<QTreeView*>(control->widget.data());
        // A list view whose widget is not a tree view, or that has no table, answers 0, as an
        // unknown id does.
        if (view == nullptr || control->table == nullptr) return 0;
        Quiet quiet(*control);
        QtListView side(*control, view);
        return list_view_command(side, code, a1, a2, a3);
    }
    if (control->kind == KIND_TOOL_BAR) {
        // The tool bar gets a1 and a2 both as numbers and as texts; a3 and a4 are not passed to
        // it.
        return tool_bar_command(*control, code, number_of(a1), number_of(a2), text_of(a1),
                                text_of(a2));
    }
    (void)a4;
    // Any other kind of control answers 0.
    return 0;
}

}  // namespace common
