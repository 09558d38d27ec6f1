// The VAT records window. Showing a period walks every job file of the office folder's data
// folder; a walk that takes longer than a moment (a slow share) shows a bar of how far it has
// come and a Cancel button, and the window answers clicks while it runs. Only the records of a
// whole walk can be exported, so a CSV file never holds part of a period.
#include "vat_records_window.h"

#include <chrono>

#include "common/desktop/services.h"
#include "common/files/clock.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "reference_lists.h"
#include "state.h"
#include "vat_rate.h"
#include "vat_records_csv.h"
#include "vat_records_folder.h"

namespace jobs {

// The one records window. The tests and the tool bar reach it by this name.
common::Window vat_records_window;

namespace {

using Clock = std::chrono::steady_clock;
// A short name for the window inside this file.
common::Window& window = vat_records_window;

constexpr int WIDTH = 780, HEIGHT = 560;
// The bar sits under the problems list. Its blue fill starts 1 px in from BAR_X and BAR_Y.
constexpr int BAR_X = 330, BAR_Y = 506, BAR_WIDTH = 330, BAR_HEIGHT = 16;
constexpr long GREY = common::rgb(160, 160, 160);
constexpr long BAR_BLUE = common::rgb(0, 90, 170);
constexpr long FACE = common::rgb(240, 240, 240);
// The order matches the cells add_row fills and the CSV headings the tests expect.
const char* const HEADINGS[VAT_ROW_COLUMNS] = {
    "Type", "Number", "Tax point", "Customer or supplier", "Net", "Rate", "VAT", "Gross"};

struct Walk {
    // Set for the length of read_folder_records. While the walk pumps events, a second Show or
    // Open must return at once instead of starting a nested walk.
    bool running = false;
    // Set by Cancel, or by a close during a walk. walk_goes_on reads it as it returns.
    bool cancel = false;
    // Set only when the window is closed during a walk. show_period closes the window once the
    // walk returns.
    bool close_after = false;
    int progress = -1;  // thousandths, -1 while no bar shows
    // The bar delay is measured from this moment.
    Clock::time_point started;
    // Used to redraw and pump no more often than pump_every_ms once the bar shows.
    Clock::time_point last_pump;
};

struct Shown {
    // Only the result of a walk that neither stopped nor failed to read the folder may be
    // exported.
    bool whole = false;  // a walk that finished: the records may be exported
    FolderRecords records;
};

Walk walk;
Shown shown;
// These defaults hold until set_vat_records_pace changes them.
int bar_delay_ms = 300;
int pump_every_ms = 40;
// Called at each drawn step, before events are pumped.
std::function<void()> step_hook;

std::string data_folder() {
    return common::program_folder() + "\\data";
}

std::string trimmed(const std::string& text) {
    return common::trim_left(common::trim_right(text));
}

void set_period(const VatPeriod& period) {
    common::set_control_text(window, ID_VAT_FROM, day_text(period.from));
    common::set_control_text(window, ID_VAT_TO, day_text(period.to));
}

// Reports only the first problem found: the first day, then the last day, then their order. Equal
// days are a valid one-day period. Any problem shows a message and returns nothing.
std::optional<VatPeriod> typed_period() {
    const std::string from = trimmed(common::get_control_text(window, ID_VAT_FROM));
    const std::string to = trimmed(common::get_control_text(window, ID_VAT_TO));
    const std::optional<DayNumber> f = day_number(from), t = day_number(to);
    std::string problem;
    if (!f)
        problem = "The first day \"" + from + "\" is not a date (dd-mm-yyyy).";
    else if (!t)
        problem = "The last day \"" + to + "\" is not a date (dd-mm-yyyy).";
    else if (*t < *f)
        problem = "The last day " + to + " comes before the first day " + from + ".";
    if (!problem.empty()) {
        common::message_box(&window, problem, "Message...VAT records...", 0);
        return std::nullopt;
    }
    return VatPeriod{*f, *t};
}

// ---- the progress bar ----

void draw_bar(int thousandths) {
    // Always redraws the grey frame over the face colour, then the blue fill. For example, 500
    // thousandths fills (330 − 2) × 500 / 1000 = 164 px. Values over 1000 are capped at a full
    // bar, and 0 or less leaves it empty.
    common::draw_rect(window, BAR_X, BAR_Y, BAR_WIDTH, BAR_HEIGHT, GREY, FACE);
    if (thousandths > 0)
        common::draw_rect(window, BAR_X + 1, BAR_Y + 1,
                          (BAR_WIDTH - 2) * std::min(thousandths, 1000) / 1000, BAR_HEIGHT - 2,
                          BAR_BLUE, BAR_BLUE);
}

// Painting the face colour over the whole rectangle removes both frame and fill. The -1 progress
// is what vat_records_progress then reports.
void hide_bar() {
    walk.progress = -1;
    common::draw_rect(window, BAR_X, BAR_Y, BAR_WIDTH, BAR_HEIGHT, FACE, FACE);
    common::set_control_text(window, ID_VAT_PROGRESS, "");
    common::enable_control(window, ID_VAT_CANCEL, false);
}

// Called for every file: after the first moment the bar shows and the window takes clicks.
bool walk_goes_on(int done, int total) {
    // Until bar_delay_ms has passed, no bar is drawn and no events are pumped, so a fast walk
    // never flickers a bar.
    const Clock::time_point now = Clock::now();
    if (now - walk.started < std::chrono::milliseconds(bar_delay_ms)) return !walk.cancel;
    // Once the bar shows, steps closer together than pump_every_ms are skipped. The last file is
    // always drawn, so the bar ends full.
    if (walk.progress >= 0 && now - walk.last_pump < std::chrono::milliseconds(pump_every_ms) &&
        done < total)
        return !walk.cancel;
    walk.last_pump = now;
    // The 1000LL keeps 1000 × done from overflowing an int. For example, 150 of 404 gives 371.
    // With no files the bar shows full.
    walk.progress = total > 0 ? static_cast<int>(1000LL * done / total) : 1000;
    draw_bar(walk.progress);
    common::set_control_text(
        window, ID_VAT_PROGRESS,
        "reading job " + std::to_string(done) + " of " + std::to_string(total) + " ...");
    common::enable_control(window, ID_VAT_CANCEL, true);
    if (step_hook) step_hook();
    // Handles waiting events, so a click on Cancel or a close reaches handle_vat_records. The flag
    // it sets is read on the next line.
    common::wait_events(1);
    return !walk.cancel;
}

// ---- what the window shows ----

void clear_rows() {
    // Deletes row 0 as many times as the count read once at the start, which empties the list.
    for (int rows = common::control_command(window, ID_VAT_ROWS, common::LV_ROW_COUNT); rows > 0;
         --rows)
        common::control_command(window, ID_VAT_ROWS, common::LV_DELETE_ROW, 0L);
    for (int n = common::list_count(window, ID_VAT_PROBLEMS); n > 0; --n)
        common::list_delete(window, ID_VAT_PROBLEMS, 0);
}

// Inserts the row with its first cell, then sets the other cells in the order of HEADINGS.
void add_row(long row, const VatRecord& r) {
    const std::string cells[VAT_ROW_COLUMNS] = {document_type_name(r.type),
                                                r.number,
                                                r.tax_point,
                                                r.party,
                                                money_text(r.net),
                                                vat_rate_label(r.rate),
                                                money_text(r.vat),
                                                money_text(r.gross)};
    common::control_command(window, ID_VAT_ROWS, common::LV_INSERT_ROW, row, cells[0]);
    for (long column = 1; column < VAT_ROW_COLUMNS; ++column)
        common::control_command(window, ID_VAT_ROWS, common::LV_SET_CELL, row, column,
                                cells[column]);
}

// Box 5 is labelled by the sign of net_vat and always shows the magnitude. A negative balance
// reads "VAT to reclaim" with a positive figure.
void show_totals(const ReturnTotals& t) {
    const std::string lines[5] = {
        "Output VAT on sales (boxes 1 and 3): " + money_text(t.output_vat),
        "VAT reclaimed on purchases (box 4): " + money_text(t.input_vat),
        (t.net_vat() >= 0 ? "VAT to pay (box 5): " : "VAT to reclaim (box 5): ") +
            money_text(t.net_vat() >= 0 ? t.net_vat() : -t.net_vat()),
        "Sales without VAT (box 6): " + money_text(t.net_sales),
        "Purchases without VAT (box 7): " + money_text(t.net_purchases)};
    for (int i = 0; i < 5; ++i) common::set_control_text(window, ID_VAT_TOTALS + i, lines[i]);
}

// Sales rows come first, then purchases. In the state text, an unreadable folder outweighs a stop,
// and a stop wraps the usual count. Export is turned on only for a complete walk.
void show_records(const FolderRecords& found) {
    clear_rows();
    const VatRecords& r = found.records;
    long row = 0;
    for (const VatRecord& record : r.sales) add_row(row++, record);
    for (const VatRecord& record : r.purchases) add_row(row++, record);
    show_totals(r.totals);
    for (const std::string& name : r.unreadable)
        common::list_add(window, ID_VAT_PROBLEMS, "not read: " + name);
    for (const std::string& note : r.notes) common::list_add(window, ID_VAT_PROBLEMS, note);
    std::string said = std::to_string(r.sales.size() + r.purchases.size()) + " records from " +
                       std::to_string(r.jobs_read) + " jobs";
    if (!r.unreadable.empty())
        said += "; " + std::to_string(r.unreadable.size()) + " job files could not be read";
    if (found.stopped) said = "Stopped: the records are incomplete (" + said + ")";
    if (found.folder_unread) said = "No records: the job files' folder cannot be read";
    common::set_control_text(window, ID_VAT_STATE, said);
    common::enable_control(window, ID_VAT_EXPORT, !found.stopped && !found.folder_unread);
}

// The typed dates are checked before anything is disabled, so a bad date leaves the window and the
// records shown as they were.
void show_period() {
    if (walk.running) return;
    const std::optional<VatPeriod> period = typed_period();
    if (!period) return;
    // A fresh Walk clears any earlier cancel, so a Cancel from the last walk cannot stop this one.
    walk = Walk{};
    walk.running = true;
    walk.started = Clock::now();
    // Export goes off as well, so the earlier records cannot be exported while the walk pumps
    // events.
    for (int id : {ID_VAT_SHOW, ID_VAT_EARLIER, ID_VAT_LATER, ID_VAT_EXPORT})
        common::enable_control(window, id, false);
    common::set_control_text(window, ID_VAT_STATE, "reading the job files ...");
    const RecordsSettings office{settings.vat_categories, settings.discount_threshold};
    // The walk runs here, on this thread, and calls walk_goes_on for each file.
    FolderRecords found = read_folder_records(data_folder(), *period, office, walk_goes_on);
    // Cleared before CloseVatRecords is called, since that call only defers while running is set.
    walk.running = false;
    if (walk.close_after) {
        CloseVatRecords();
        return;
    }
    // Export is not turned on here. show_records sets it from the result.
    hide_bar();
    for (int id : {ID_VAT_SHOW, ID_VAT_EARLIER, ID_VAT_LATER})
        common::enable_control(window, id, true);
    shown = Shown{!found.stopped && !found.folder_unread, std::move(found)};
    show_records(shown.records);
}

void move_quarter(int step) {
    const std::optional<DayNumber> from =
        day_number(trimmed(common::get_control_text(window, ID_VAT_FROM)));
    const common::ClockTime now = common::clock_now();
    // Days are numbered yyyymmdd: 20-07-2027 gives 20270720. Today is used when the From box does
    // not hold a date.
    const DayNumber base = from ? *from : now.year * 10000 + now.month * 100 + now.day;
    VatPeriod q = quarter_of(base);
    if (step < 0) {
        q = quarter_before(q.from);
    } else {
        // Later takes the day after the current quarter's end. A quarter ending 20270630 gives
        // 20270701, and one ending in December gives 0101 of the next year.
        const int year = q.to / 10000, month = q.to / 100 % 100;
        q = quarter_of(month == 12 ? (year + 1) * 10000 + 101
                                   : year * 10000 + (month + 1) * 100 + 1);
    }
    set_period(q);
    show_period();
}

void export_records() {
    // Records from a stopped walk, a missing folder, or no walk at all are never written.
    if (!shown.whole) return;
    const std::string path = common::file_requester(
        "Export VAT records", &window, 0, "CSV files (*.csv)|*.csv|", "csv", 0, data_folder());
    // An empty path means the requester was cancelled.
    if (path.empty()) {
        show_status("VAT records NOT exported ...");
        return;
    }
    const std::string text = vat_records_csv(shown.records.records);
    common::FileVar file;
    bool written = common::open_file(file, common::FileKind::Binary, path, "W") == 0;
    if (written) {
        written =
            common::write_bytes(file, text.data(), text.size()) == static_cast<int>(text.size());
        // The close is called even after a short write, and the export counts as written only if
        // both the write and the close succeeded.
        written = common::close_file(file, common::FileKind::Binary) == 0 && written;
    }
    if (!written) {
        common::message_box(&window, "The VAT records could not be written to " + path + ".",
                            "Error...VAT records...", 0);
        show_status("problem exporting VAT records ...");
        return;
    }
    show_status("VAT records exported to " + path + " ...");
}

// Ignores every event other than a close and a button click. A click on Cancel only sets the flag
// that the walk reads at its next step.
int handle_vat_records(common::Window&) {
    const common::Event& e = common::event();
    // Closing by the window's own box goes through CloseVatRecords, so a close during a walk is
    // deferred.
    if (e.event_class == common::EV_CLOSE) {
        CloseVatRecords();
        return 0;
    }
    if (e.event_class != common::EV_CONTROL || e.notify_code != common::NOTIFY_CLICKED) return 0;
    switch (e.control_id) {
        case ID_VAT_SHOW:
            show_period();
            break;
        case ID_VAT_EARLIER:
            move_quarter(-1);
            break;
        case ID_VAT_LATER:
            move_quarter(1);
            break;
        case ID_VAT_EXPORT:
            export_records();
            break;
        case ID_VAT_CANCEL:
            walk.cancel = true;
            break;
        case ID_VAT_CLOSE:
            CloseVatRecords();
            break;
        default:
            break;
    }
    return 0;
}

void build_window() {
    using namespace common;
    open_window(window, 120, 80, WIDTH, HEIGHT, WF_MINIMIZE_BOX, nullptr, "VAT records",
                handle_vat_records);
    set_window_color(window, FACE);
    add_control(window, KIND_STATIC, "From", 10, 13, 40, 20, 0x50000000, 0);
    add_control(window, KIND_EDIT, "", 50, 10, 100, 23, 0x50800000, ID_VAT_FROM);
    add_control(window, KIND_STATIC, "to", 158, 13, 20, 20, 0x50000000, 0);
    add_control(window, KIND_EDIT, "", 180, 10, 100, 23, 0x50800000, ID_VAT_TO);
    add_control(window, KIND_BUTTON, "Show", 290, 10, 70, 23, 0x50000001, ID_VAT_SHOW);
    add_control(window, KIND_BUTTON, "< Quarter", 370, 10, 80, 23, 0x50000000, ID_VAT_EARLIER);
    add_control(window, KIND_BUTTON, "Quarter >", 455, 10, 80, 23, 0x50000000, ID_VAT_LATER);
    add_control(window, KIND_BUTTON, "Export CSV...", 580, 10, 100, 23, 0x50000000, ID_VAT_EXPORT);
    add_control(window, KIND_BUTTON, "Close", 690, 10, 70, 23, 0x50000000, ID_VAT_CLOSE);
    add_control(window, KIND_LIST_VIEW, "", 10, 42, 750, 270, 0x50000001, ID_VAT_ROWS);
    for (long column = 0; column < VAT_ROW_COLUMNS; ++column)
        control_command(window, ID_VAT_ROWS, LV_INSERT_COLUMN, column,
                        std::string(HEADINGS[column]));
    // Totals 0 to 2 stack in the left column at y 320, 340 and 360. Totals 3 and 4 sit in the
    // right column at x 390.
    for (int i = 0; i < 5; ++i)
        add_control(window, KIND_STATIC, "", 10 + (i / 3) * 380, 320 + (i % 3) * 20, 370, 20,
                    0x50000000, ID_VAT_TOTALS + i);
    add_control(window, KIND_STATIC, "", 10, 382, 750, 20, 0x50000000, ID_VAT_STATE);
    add_control(window, KIND_LIST_BOX, "", 10, 404, 750, 90, 0x50A00000, ID_VAT_PROBLEMS);
    add_control(window, KIND_STATIC, "", 10, 505, 310, 20, 0x50000000, ID_VAT_PROGRESS);
    add_control(window, KIND_BUTTON, "Cancel", 690, 502, 70, 23, 0x50000000, ID_VAT_CANCEL);
    // Cancel is only enabled by walk_goes_on once the bar shows, and Export only by show_records
    // after a complete walk.
    enable_control(window, ID_VAT_CANCEL, false);
    enable_control(window, ID_VAT_EXPORT, false);
}

}  // namespace

// Each open resets the period to the quarter before today and walks it. On 20-07-2027 that is
// 01-04-2027 to 30-06-2027. A call made during a walk is ignored.
void OpenVatRecords() {
    if (walk.running) return;
    if (!vat_records_window.is_open()) build_window();
    const common::ClockTime now = common::clock_now();
    set_period(quarter_before(now.year * 10000 + now.month * 100 + now.day));
    show_period();
}

// During a walk this only marks the window. show_period closes it when the walk returns, and the
// records found are dropped.
void CloseVatRecords() {
    if (walk.running) {
        // The walk ends at its next step; the window closes then.
        walk.cancel = walk.close_after = true;
        return;
    }
    common::close_window(vat_records_window);
    // Clearing shown means a reopened window has nothing to export until its own walk finishes.
    shown = Shown{};
    walk = Walk{};
}

int vat_records_progress() {
    return walk.progress;
}

void set_vat_records_step(std::function<void()> step) {
    step_hook = std::move(step);
}

// 0 and 0 show the bar from the first file and pump events at every file.
void set_vat_records_pace(int delay_ms, int every_ms) {
    bar_delay_ms = delay_ms;
    pump_every_ms = every_ms;
}

}  // namespace jobs
