// The "VAT records" window: the office's sales and purchases documents of a period (a quarter
// unless other dates are typed), the totals of the VAT return, the job files that could not be
// read, and the export of the records as one CSV file. Opened by the tool bar's "VAT" button
// (Ctrl+R).
#pragma once

#include <functional>
#include <string>

#include "common/window/window.h"

namespace jobs {

extern common::Window vat_records_window;

inline constexpr int CMD_VAT_RECORDS = 8;

inline constexpr int ID_VAT_FROM = 601;
inline constexpr int ID_VAT_TO = 602;
inline constexpr int ID_VAT_SHOW = 603;
inline constexpr int ID_VAT_EARLIER = 604;
inline constexpr int ID_VAT_LATER = 605;
inline constexpr int ID_VAT_EXPORT = 606;
inline constexpr int ID_VAT_CLOSE = 607;
inline constexpr int ID_VAT_ROWS = 608;
inline constexpr int ID_VAT_TOTALS = 610;  // five lines: 610 to 614
inline constexpr int ID_VAT_PROBLEMS = 616;
inline constexpr int ID_VAT_PROGRESS = 617;
inline constexpr int ID_VAT_CANCEL = 618;
inline constexpr int ID_VAT_STATE = 619;

// The columns of the records list, as the CSV file names them.
inline constexpr int VAT_ROW_COLUMNS = 8;

// Opens the window (or brings its period back to the last quarter when it is open) and shows
// that quarter's records.
void OpenVatRecords();
void CloseVatRecords();

// Where the progress bar stands, for tests: the part of the walk done, in thousandths; -1 while
// no bar is shown.
int vat_records_progress();
// Tests: runs at each step of a walk the bar is shown for, as a person's clicks would come in
// while the bar moves.
void set_vat_records_step(std::function<void()> step);
// Tests: how long a walk runs before the bar and Cancel show (a slow share shows them at once),
// and how often the bar moves and the window takes clicks after that.
void set_vat_records_pace(int delay_ms, int every_ms);

}  // namespace jobs
