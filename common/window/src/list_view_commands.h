// The list-view codes of control_command, whatever draws the list view: the arguments read as
// the programs give them, and each code carried out on the view's rows through its backend.
#pragma once

#include <string>

#include "common/window/window.h"
#include "table_texts.h"

namespace common {

// A command argument as a number (0 for a text) and as a text (empty for a number).
long number_of(const CommandArg& arg);
std::string text_of(const CommandArg& arg);

// A list view as its backend shows it: the rows, and the changes that the view must see.
class ListViewSide {
public:
    virtual ~ListViewSide() = default;
    virtual const TableTexts& table() const = 0;
    virtual int insert_row(int row, const std::string& first_cell) = 0;  // the row it landed on
    virtual bool remove_row(int row) = 0;
    virtual bool set_cell(int row, int column, const std::string& text) = 0;
    // A column as wide as its heading and "XX" in the view's font; the columns already there
    // keep their widths. Returns where it landed.
    virtual int insert_column(int column, const std::string& heading) = 0;
    virtual bool is_selected(int row) = 0;
};

// 0 for a code it does not know.
int list_view_command(ListViewSide& view, int code, const CommandArg& a1, const CommandArg& a2,
                      const CommandArg& a3);

}  // namespace common
