// The job components window: invoice lines, pricing and the money figures.
#pragma once

#include <string>

#include "invoice_calculation.h"
#include "invoice_charges.h"
#include "job_figures.h"

namespace jobs {

inline constexpr int ID_LINE_LIST = 400;
inline constexpr int ID_ITEM = 404;
inline constexpr int ID_EACH = 407;
inline constexpr int ID_NUMBER = 408;
inline constexpr int ID_LINE_AMOUNT = 409;
inline constexpr int ID_LINE_NOTES = 412;
inline constexpr int ID_TOTAL = 416;
inline constexpr int ID_ADD = 413;
inline constexpr int ID_CHANGE_SELECTED = 414;
inline constexpr int ID_DELETE_SELECTED = 415;
inline constexpr int ID_CALC = 420;
inline constexpr int ID_DISCOUNT = 421;
inline constexpr int ID_CARRIAGE = 422;
inline constexpr int ID_INVOICE_NOTES = 423;
inline constexpr int ID_VAT = 424;
inline constexpr int ID_ITEMS_TOTAL = 425;
inline constexpr int ID_NET = 426;
inline constexpr int ID_VAT_RATE = 427;  // the VAT rates the office charges, beside "VAT"
inline constexpr int ID_LINE_CATEGORY = 428;  // the VAT category of the line being entered
inline constexpr int ID_HOME = 429;           // "Home": the work is installed in a home
inline constexpr int ID_SUPPLIED = 430;       // the date of supply

// The line list's columns: the five the office types, then each line's VAT rate and category.
inline constexpr int COLUMN_VAT_RATE = 5;
inline constexpr int COLUMN_VAT_CATEGORY = 6;
inline constexpr int LINE_LIST_COLUMNS = 7;

// Opens the window with its controls and fonts, adds the discount entries, ResetComponents.
void build_components_window();
// Paints the window's labels and resets carriage, discount and VAT rate.
void ResetComponents();
// Paints the window's labels only: carriage, discount and rate belong to the job shown.
void redraw_component_labels();

// Applies the job kind chosen by "Payment" / "Invoice": price list, "Calc.." box, colours.
void SetJobKind();
// Prices the chosen item and recomputes every figure.
void CalculateValues();
// The figures of the invoice as the window holds it at this moment (its lines, carriage,
// discount and VAT rate), worked out now and shown: what Print and Save go by, never the
// figures of the last tick.
InvoiceFigures work_out_figures();
// The same figures by rate, each line's rate with them.
JobFigures job_figures_shown();
// Lines came into the list: their rates are shown at the next working out.
void forget_line_rates_shown();
// The day the invoice shown is dated: the day it was first printed, or today.
std::string invoice_day();

}  // namespace jobs
