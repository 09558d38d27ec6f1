/*
 * Carries out list-view command codes on a ListViewSide. It reads each argument out of its variant
 * as a number or a text, checks rows and columns against the view's table, and turns each result
 * into the int that control_command returns.
 */
#include "list_view_commands.h"

#include <algorithm>
#include <climits>

namespace common {
namespace {

// A Win32 list view keeps cell texts in buffers of this size.
constexpr std::size_t kCellTextLimit = 32766;

}  // namespace

long number_of(const CommandArg& arg) {
    if (const long* value = std::get_if<long>(&arg)) return *value;
    return 0;
}

std::string text_of(const CommandArg& arg) {
    if (const std::string* value = std::get_if<std::string>(&arg)) return *value;
    // An argument that points at a text is read through the pointer; a null pointer reads as the
    // empty text.
    if (std::string* const* variable = std::get_if<std::string*>(&arg)) {
        return *variable ? **variable : std::string();
    }
    return {};
}

int list_view_command(ListViewSide& view, int code, const CommandArg& a1, const CommandArg& a2,
                      const CommandArg& a3) {
    const TableTexts& table = view.table();
    // Clamping keeps a long from wrapping when narrowed to int: any negative row becomes -1.
    const int row = static_cast<int>(std::clamp(number_of(a1), -1L, long(INT_MAX)));
    const long column = number_of(a2);
    switch (code) {
        case LV_DELETE_ROW:
            return view.remove_row(row) ? 1 : 0;
        case LV_INSERT_ROW:
            return view.insert_row(row, text_of(a2));
        case LV_INSERT_COLUMN: {
            const long at = number_of(a1);
            // A position outside the int range becomes -1 before table.place_of_column gives the
            // column's place.
            const int place = at < 0 || at > INT_MAX ? -1 : static_cast<int>(at);
            return view.insert_column(table.place_of_column(place), text_of(a2));
        }
        case LV_SET_CELL:
            // The column is a long, so it is checked against the table's columns before it is
            // narrowed to int.
            if (column < 0 || column >= table.columns()) return 0;
            return view.set_cell(row, static_cast<int>(column), text_of(a3)) ? 1 : 0;
        case LV_GET_CELL: {
            std::string text =
                column >= 0 && column < table.columns() ? table.cell(row, int(column)) : "";
            // The text is cut to the Win32 cell buffer size. It is written back only when a3
            // points at a text, but its length is returned either way.
            if (text.size() > kCellTextLimit) text.resize(kCellTextLimit);
            if (std::string* const* variable = std::get_if<std::string*>(&a3)) {
                if (*variable) **variable = text;
            }
            return static_cast<int>(text.size());
        }
        case LV_IS_SELECTED:
            if (!table.has_row(row)) return 0;
            // Returns 2 for a selected row, and 0 for an unselected row or one outside the table.
            return view.is_selected(row) ? 2 : 0;
        case LV_ROW_COUNT:
            return table.count();
        default:
            return 0;
    }
}

}  // namespace common
