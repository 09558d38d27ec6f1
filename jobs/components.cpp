// The job components window: the invoice lines of a job, the item being priced and the money
// figures. The lines live only in the list view; every figure is worked out from it again.
#include "components.h"

#include <limits>
#include <vector>

#include "common/files/clock.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "common/window/key_reports.h"
#include "invoice_calculation.h"
#include "invoice_issue.h"
#include "item_pricing.h"
#include "job_figures.h"
#include "line_entry.h"
#include "reference_lists.h"
#include "state.h"

namespace jobs {
namespace {

using common::CommandArg;
common::Window& window = components_window;

// The rate and row count the rate column was last filled for, at one rate for the whole job:
// the tick reads no cell again until either changes or a line comes into the list.
struct RatesShown {
    int rows = -1;
    int rate = -1;
};
RatesShown one_rate_shown;

constexpr long WHITE = common::rgb(255, 255, 255);
constexpr long INVOICE_GREEN = common::rgb(0, 100, 0);
constexpr long PAYMENT_BLUE = common::rgb(0, 0, 100);

constexpr int COLUMN_ITEM = 0;
constexpr int COLUMN_EACH = 1;
constexpr int COLUMN_NUMBER = 2;
constexpr int COLUMN_PRICE_ALL = 3;
constexpr int COLUMN_NOTES = 4;
constexpr int ROW_SELECTED = 2;

struct ControlLayout {
    int id, kind;
    const char* caption;
    int x, y, width, height;
    long style;
};

constexpr ControlLayout CONTROLS[] = {
    // Narrower than it was by the room the VAT rates need beside their label.
    {ID_LINE_LIST, common::KIND_LIST_VIEW, "egh", 2, 2, 580, 160, 0x50000001},
    // Narrower than it was by the room the line's VAT category needs beside it.
    {ID_ITEM, common::KIND_COMBO_BOX, "Itum", 2, 200, 600, 700, 0x50A00682},
    {ID_EACH, common::KIND_EDIT, "Each", 38, 170, 75, 23, 0x50800040},
    {ID_NUMBER, common::KIND_EDIT, "Number", 177, 170, 50, 23, 0x50800000},
    {ID_LINE_AMOUNT, common::KIND_EDIT, "all", 258, 170, 75, 23, 0x50800000},
    {ID_LINE_NOTES, common::KIND_EDIT, "", 381, 170, 233, 23, 0x50800080},
    {ID_TOTAL, common::KIND_EDIT, "TOTAL", 679, 155, 98, 23, 0x50800000},
    {ID_ADD, common::KIND_BUTTON, "Add", 2, 230, 50, 20, 0x50000000},
    {ID_CHANGE_SELECTED, common::KIND_BUTTON, "Change selected", 57, 230, 120, 20, 0x50000000},
    {ID_DELETE_SELECTED, common::KIND_BUTTON, "Delete selected", 182, 230, 120, 20, 0x50000000},
    {ID_CALC, common::KIND_CHECK_BOX, "Calc..", 307, 228, 60, 23, 0x50000003},
    {ID_DISCOUNT, common::KIND_COMBO_BOX, "Dis..", 679, 65, 70, 94, 0x50800602},
    {ID_CARRIAGE, common::KIND_EDIT, "Carrage", 679, 35, 70, 23, 0x50800000},
    {ID_INVOICE_NOTES, common::KIND_EDIT, "Invoice notes", 381, 228, 216, 23, 0x50800080},
    {ID_VAT, common::KIND_EDIT, "VAT", 679, 125, 98, 23, 0x50800080},
    {ID_ITEMS_TOTAL, common::KIND_EDIT, "Itums", 679, 5, 98, 23, 0x50800080},
    {ID_NET, common::KIND_EDIT, "net", 679, 95, 98, 23, 0x50800080},
    {ID_VAT_RATE, common::KIND_COMBO_BOX, "", 617, 125, 60, 94, 0x50800603},
    {ID_LINE_CATEGORY, common::KIND_COMBO_BOX, "", 605, 200, 172, 160, 0x50800603},
    {ID_SUPPLIED, common::KIND_EDIT, "Supplied", 600, 228, 95, 23, 0x50800000},
    {ID_HOME, common::KIND_CHECK_BOX, "Home", 700, 228, 77, 23, 0x50000003},
};

// The blanks widen the columns: the item column takes most of the list.
const std::string COLUMN_HEADINGS[] = {
    "Itum" + common::spaces(52),       "Each" + common::spaces(15),  "Number" + common::spaces(1),
    "Price all" + common::spaces(12),  "Notes" + common::spaces(30), "VAT" + common::spaces(3),
    "VAT category" + common::spaces(8)};

struct Label {
    const char* text;
    int x, y;
};

constexpr Label LABELS[] = {{"Each", 3, 173},      {"Number", 123, 173}, {"All", 235, 173},
                            {"Notes", 340, 173},   {"Total", 642, 7},    {"Carrage", 623, 37},
                            {"Discount", 619, 67}, {"Net", 652, 97},     {"VAT ", 586, 127},
                            {"Gross", 638, 157}};

std::string field(int id) {
    return common::field_text(common::get_control_text(window, id));
}

int row_count() {
    return common::control_command(window, ID_LINE_LIST, common::LV_ROW_COUNT);
}

std::string cell(int row, int column) {
    std::string text;
    common::control_command(window, ID_LINE_LIST, common::LV_GET_CELL, CommandArg(long{row}),
                            CommandArg(long{column}), CommandArg(&text));
    return common::field_text(text);
}

void set_cell(int row, int column, const std::string& text) {
    common::control_command(window, ID_LINE_LIST, common::LV_SET_CELL, CommandArg(long{row}),
                            CommandArg(long{column}), CommandArg(text));
}

void paint(long background) {
    common::set_window_color(window, background);
    common::set_text_background(window, background);
    common::set_text_color(window, WHITE);
    for (const Label& label : LABELS) {
        common::move_pen(window, label.x, label.y);
        common::print_text(window, label.text);
    }
}

// The first selected row from the top; -1 when none is.
int selected_row() {
    int rows = row_count();
    for (int row = 0; row < rows; ++row)
        if (common::control_command(window, ID_LINE_LIST, common::LV_IS_SELECTED,
                                    CommandArg(long{row})) == ROW_SELECTED)
            return row;
    return -1;
}

// The line amounts of the list, leaving out one row (-1: none).
std::vector<Pence> line_amounts_without(int left_out) {
    std::vector<Pence> amounts;
    int rows = row_count();
    for (int row = 0; row < rows; ++row)
        if (row != left_out) amounts.push_back(read_stored_amount(cell(row, COLUMN_PRICE_ALL)));
    return amounts;
}

Pence carriage_shown() {
    TypedAmount carriage = read_typed_amount(field(ID_CARRIAGE));
    return carriage.reading == Reading::Number ? carriage.pence : 0;
}

// Why the fields make no line, naming the field and its text; empty when they make one. The
// line's amount is left in `amount`.
std::string line_refusal(int replaced_row, Pence& amount) {
    const bool priced = common::get_check(window, ID_CALC) == 1;
    std::vector<NamedField> fields;
    if (priced)
        fields = {{"Each", field(ID_EACH)}, {"Number", field(ID_NUMBER)}};
    else
        fields = {{"All", field(ID_LINE_AMOUNT)}};
    LineReading line = read_line_fields(fields);
    if (!line.refusal.empty()) return line.refusal;
    std::vector<Pence> amounts = line_amounts_without(replaced_row);
    amounts.push_back(line.amount);
    InvoiceAmounts figures =
        invoice_amounts(amounts, carriage_shown(), discount_rate(field(ID_DISCOUNT)),
                        settings.discount_threshold, vat_rate_shown());
    if (!within_invoice_range(figures)) return out_of_range_refusal(fields);
    amount = line.amount;
    return {};
}

// The price and quantity a line is kept with. Priced by hand (a payment without "Calc.."), the
// office types the amount: what "Each" and "Number" show then (their own captions, or another
// item's price) is kept only when it makes that amount, otherwise the line is one of its amount.
std::pair<std::string, std::string> price_and_quantity(Pence amount) {
    const std::string each = field(ID_EACH), number = field(ID_NUMBER);
    if (common::get_check(window, ID_CALC) == 1) return {each, number};
    TypedNumber price = read_typed_number(each), quantity = read_typed_number(number);
    if (price.reading == Reading::Number && quantity.reading == Reading::Number &&
        line_amount(price.value, quantity.value) == amount)
        return {each, number};
    return {amount_text(amount).substr(1), "1"};
}

// A new line at the top of the list from the fields, which keep their contents; the amount is
// the one the checks worked out, as a number text. The figures follow at once.
void insert_line_from_fields(Pence amount) {
    forget_line_rates_shown();
    auto [each, number] = price_and_quantity(amount);
    common::control_command(window, ID_LINE_LIST, common::LV_INSERT_ROW, CommandArg(0L),
                            CommandArg(field(ID_ITEM)));
    set_cell(0, COLUMN_EACH, each);
    set_cell(0, COLUMN_NUMBER, number);
    set_cell(0, COLUMN_PRICE_ALL, amount_text(amount));
    set_cell(0, COLUMN_NOTES, field(ID_LINE_NOTES));
    set_cell(0, COLUMN_VAT_CATEGORY, field(ID_LINE_CATEGORY));
    state.invoice_line_count = row_count();
    work_out_figures();
}

void refuse(const std::string& caption, const std::string& text) {
    common::message_box(&window, text, caption, 0);
}

void add_line() {
    if (job_is_issued()) {
        refuse_issued_change();
        return;
    }
    CalculateValues();
    if (field(ID_ITEM).empty()) return;
    Pence amount = 0;
    std::string refusal = line_refusal(-1, amount);
    if (!refusal.empty()) {
        refuse("Message...Add...", refusal + ", so the line was not added.");
        return;
    }
    insert_line_from_fields(amount);
}

void change_selected_line() {
    if (field(ID_ITEM).empty()) return;
    if (job_is_issued()) {
        refuse_issued_change();
        return;
    }
    int row = selected_row();
    if (row < 0) {
        refuse("Message...Change selected...", "No line is selected: nothing was changed.");
        return;
    }
    Pence amount = 0;
    std::string refusal = line_refusal(row, amount);
    if (!refusal.empty()) {
        refuse("Message...Change selected...", refusal + ", so the line was not changed.");
        return;
    }
    common::control_command(window, ID_LINE_LIST, common::LV_DELETE_ROW, CommandArg(long{row}));
    insert_line_from_fields(amount);
}

void delete_selected_line() {
    if (row_count() == 0) return;
    if (job_is_issued()) {
        refuse_issued_change();
        return;
    }
    int row = selected_row();
    if (row < 0) {
        refuse("Message...Delete selected...", "No line is selected: nothing was deleted.");
        return;
    }
    common::control_command(window, ID_LINE_LIST, common::LV_DELETE_ROW, CommandArg(long{row}));
    state.invoice_line_count = row_count();
    work_out_figures();
}

void copy_selected_line_to_fields() {
    int row = selected_row();
    if (row < 0) return;
    common::set_control_text(window, ID_ITEM, cell(row, COLUMN_ITEM));
    common::set_control_text(window, ID_EACH, cell(row, COLUMN_EACH));
    common::set_control_text(window, ID_NUMBER, cell(row, COLUMN_NUMBER));
    common::set_control_text(window, ID_LINE_AMOUNT, cell(row, COLUMN_PRICE_ALL));
    common::set_control_text(window, ID_LINE_NOTES, cell(row, COLUMN_NOTES));
    if (!cell(row, COLUMN_VAT_CATEGORY).empty())
        common::set_control_text(window, ID_LINE_CATEGORY, cell(row, COLUMN_VAT_CATEGORY));
    // The line was priced when it was added: the next tick keeps its price and quantity
    // instead of looking the item up again.
    keep_line_pricing();
}

// What the office does in the fields that is acted on at once: a chosen item is priced, a
// typed price or quantity is kept, a changed charge shows in the figures.
void field_changed(int id, int notify_code) {
    // Without "Calc.." nothing is looked up: the office types the amount.
    const bool priced = common::get_check(window, ID_CALC) == 1;
    if (id == ID_ITEM && notify_code == common::NOTIFY_COMBO_EDIT) {
        item_being_typed();
    } else if (id == ID_ITEM && priced && notify_code == common::NOTIFY_SELECTION) {
        item_chosen();
    } else if (id == ID_ITEM && priced && notify_code == common::NOTIFY_COMBO_LEFT) {
        item_left();
    } else if ((id == ID_EACH || id == ID_NUMBER) && notify_code == common::NOTIFY_EDIT_CHANGE) {
        price_field_typed(id);
    } else if (id == ID_DISCOUNT && notify_code == common::NOTIFY_COMBO_LEFT) {
        discount_left();
        work_out_figures();
    } else if ((id == ID_DISCOUNT || id == ID_VAT_RATE) &&
               notify_code == common::NOTIFY_SELECTION) {
        work_out_figures();
    } else if (id == ID_HOME || (id == ID_SUPPLIED && notify_code == common::NOTIFY_EDIT_CHANGE)) {
        work_out_figures();
    }
}

int handle_components(common::Window& w) {
    const common::Event& e = common::event();
    if (e.event_class == common::EV_CLOSE) {
        common::close_window(w);
        state.components_window_open = false;
        return 0;
    }
    if (e.event_class != common::EV_CONTROL) return 0;
    if (e.control_id == ID_LINE_LIST) {
        if (e.notify_code == common::NOTIFY_LV_DOUBLE_CLICK) copy_selected_line_to_fields();
        return 0;
    }
    if (e.notify_code != common::NOTIFY_CLICKED || e.control_id == ID_HOME) {
        field_changed(e.control_id, e.notify_code);
        return 0;
    }
    switch (e.control_id) {
        case ID_ADD:
            add_line();
            break;
        case ID_CHANGE_SELECTED:
            change_selected_line();
            break;
        case ID_DELETE_SELECTED:
            delete_selected_line();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

void build_components_window() {
    common::open_window(window, 215, 43, 784, 260, 0x800040, &main_frame, "", handle_components);
    for (const ControlLayout& c : CONTROLS)
        common::add_control(window, c.kind, c.caption, c.x, c.y, c.width, c.height, c.style, c.id);
    for (long column = 0; column < LINE_LIST_COLUMNS; ++column)
        common::control_command(window, ID_LINE_LIST, common::LV_INSERT_COLUMN, CommandArg(column),
                                CommandArg(COLUMN_HEADINGS[column]));
    for (int id : {ID_EACH, ID_NUMBER, ID_LINE_AMOUNT, ID_LINE_NOTES})
        common::set_font(window, "ANSI_CHARSET", 8, 100, 0xFF0000, id);
    common::set_font(window, "CENTURY_GOTHIC", 10, 900, 0xFF0000, 0);
    state.components_window_open = true;
    offer_discounts();
    offer_vat_categories();
    // Leaving the discount field is where a discount the list does not offer is refused, and
    // leaving the item field where a typed item is priced.
    common::report_leaving(window, ID_DISCOUNT);
    common::report_leaving(window, ID_ITEM);
    ResetComponents();
}

void ResetComponents() {
    redraw_component_labels();
    set_job_charges(new_job_charges());
}

void redraw_component_labels() {
    paint(INVOICE_GREEN);
}

void SetJobKind() {
    bool payment = common::get_check(description_window, ID_PAYMENT) == 1;
    if (payment) {
        common::set_check(description_window, ID_INVOICE, 0);
        common::enable_control(window, ID_CALC, true);
    } else {
        common::enable_control(description_window, ID_INVOICE, true);
        common::set_check(description_window, ID_INVOICE, 1);
        common::set_check(window, ID_CALC, 1);
        common::enable_control(window, ID_CALC, false);
    }
    ClearProducts();
    price_list_name = payment ? "CostPriceList.dat" : "KezPriceList.dat";
    LoadProducts();
    // A new background erases what was drawn, so the labels are drawn again with it.
    paint(payment ? PAYMENT_BLUE : INVOICE_GREEN);
    common::move_pen(window, 407, 170);
    common::print_text(window, "Total =");
}

void CalculateValues() {
    if (!window.is_open()) return;
    if (common::get_check(window, ID_CALC) == 1) price_chosen_item();
    InvoiceFigures figures = work_out_figures();
    if (!figures.carriage_read)
        show_status("carriage is not an amount and counts as 0: " + field(ID_CARRIAGE) + " ...");
    const std::string supplied = common::trim_left(common::trim_right(field(ID_SUPPLIED)));
    if (vat_by_line_shown() && !supplied.empty() && supplied != "Supplied" &&
        supplied_shown().empty())
        show_status("the date of supply \"" + supplied +
                    "\" is no date (dd-mm-yyyy): the invoice is supplied the day it is issued ...");
}

void forget_line_rates_shown() {
    one_rate_shown = {};
}

std::string invoice_day() {
    if (!state.issued.empty()) return state.issued;
    return state.first_printed.empty() ? common::date_text("dd'-'MM'-'yyyy") : state.first_printed;
}

JobFigures job_figures_shown() {
    JobRecord job;
    const int rows = row_count();
    job.invoice_lines.resize(static_cast<std::size_t>(std::max(0, rows)));
    for (int row = 0; row < rows; ++row) {
        job.invoice_lines[row][0] = cell(row, COLUMN_ITEM);
        job.invoice_lines[row][COLUMN_PRICE_ALL] = cell(row, COLUMN_PRICE_ALL);
        job.invoice_lines[row][CELL_VAT_CATEGORY] = cell(row, COLUMN_VAT_CATEGORY);
    }
    job.carriage = field(ID_CARRIAGE);
    job.discount = field(ID_DISCOUNT);
    if (vat_by_line_shown())
        job.vat_by_line_home = home_shown();
    else
        job.vat_rate = vat_rate_shown();
    if (std::string supplied = supplied_shown(); !supplied.empty()) job.supplied = supplied;
    // A credit note credits the invoice's discount, whatever its own total.
    const int threshold =
        job_is_credit_note() ? std::numeric_limits<int>::min() : settings.discount_threshold;
    return job_figures(job, settings.vat_categories, threshold, invoice_day());
}

namespace {

// Each line's rate in its column; a cell is set only when its rate changed.
void show_line_rates(const std::vector<int>& rates) {
    for (std::size_t row = 0; row < rates.size(); ++row) {
        const std::string label = vat_rate_label(rates[row]);
        if (cell(static_cast<int>(row), COLUMN_VAT_RATE) != label)
            set_cell(static_cast<int>(row), COLUMN_VAT_RATE, label);
    }
}

InvoiceFigures by_line_figures() {
    const JobFigures f = job_figures_shown();
    show_line_rates(f.line_rates);
    InvoiceFigures figures;
    const InvoiceAmounts& a = f.amounts;
    figures.items_total = amount_text(a.items_total);
    figures.net = amount_text(a.net);
    figures.vat = amount_text(a.vat);
    figures.gross = amount_text(a.gross);
    figures.discount_allowed = a.discount_allowed;
    figures.discount = a.discount_allowed ? field(ID_DISCOUNT) : "0%";
    figures.carriage_read = read_typed_amount(field(ID_CARRIAGE)).reading == Reading::Number;
    figures.carriage = amount_text(a.carriage);
    figures.discount_applied = a.discount_allowed && discount_rate(field(ID_DISCOUNT)) > 0;
    figures.discount_amount = amount_text(-a.discount);
    figures.vat_rate = OLD_VAT_RATE;
    if (!f.problems.empty()) show_status(f.problems.front() + " ...");
    return figures;
}

void show_figures(const InvoiceFigures& figures) {
    common::set_control_text(window, ID_ITEMS_TOTAL, figures.items_total);
    common::enable_control(window, ID_DISCOUNT, figures.discount_allowed && !job_is_issued());
    if (!figures.discount_allowed) common::set_control_text(window, ID_DISCOUNT, figures.discount);
    common::set_control_text(window, ID_NET, figures.net);
    common::set_control_text(window, ID_VAT, figures.vat);
    common::set_control_text(window, ID_TOTAL, figures.gross);
}

}  // namespace

InvoiceFigures work_out_figures() {
    if (vat_by_line_shown()) {
        state.invoice_line_count = row_count();
        InvoiceFigures figures = by_line_figures();
        show_figures(figures);
        return figures;
    }
    InvoiceInput input;
    state.invoice_line_count = row_count();
    input.line_amounts.reserve(static_cast<std::size_t>(state.invoice_line_count));
    for (int row = 0; row < state.invoice_line_count; ++row)
        input.line_amounts.push_back(cell(row, COLUMN_PRICE_ALL));
    input.carriage = field(ID_CARRIAGE);
    input.discount = field(ID_DISCOUNT);
    input.discount_threshold = settings.discount_threshold;
    input.vat_rate = vat_rate_shown();
    InvoiceFigures figures = calculate_invoice(input);
    show_figures(figures);
    if (one_rate_shown.rows != state.invoice_line_count || one_rate_shown.rate != input.vat_rate) {
        std::vector<int> rates(static_cast<std::size_t>(state.invoice_line_count), input.vat_rate);
        show_line_rates(rates);
        one_rate_shown = {state.invoice_line_count, input.vat_rate};
    }
    return figures;
}

}  // namespace jobs
