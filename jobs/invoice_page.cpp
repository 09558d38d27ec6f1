// CreateHtml: the print command writes the current job as "printdata\htmlout.htm", the office's
// head piece, a body made from the job windows, and the office's foot piece.
#include "invoice_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/desktop/services.h"
#include "common/files/clock.h"
#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "components.h"
#include "customer.h"
#include "invoice_issue.h"
#include "invoice_settlement.h"
#include "job_file.h"
#include "job_money.h"
#include "reference_file.h"
#include "reference_lists.h"
#include "state.h"

namespace jobs {

namespace {

const std::string CAPTION = "error...CreateHtml...";
const std::string PAGE = "printdata\\htmlout.htm";
const std::string HEAD_PIECE = "printdata\\htmltop.txt";
const std::string FOOT_PIECE = "printdata\\htmlbottom.txt";

// The customer window's address and post code fields.
constexpr int ID_CUSTOMER_ADDRESS = 107;
constexpr int ID_CUSTOMER_POST_CODE = 108;

void report(const std::string& text) {
    common::message_box(nullptr, text, CAPTION, 0);
}

std::string cell_text(int row, int column) {
    std::string text;
    common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long{row},
                            long{column}, &text);
    return text;
}

std::vector<InvoicePageLine> invoice_lines() {
    const int rows = common::control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
    std::vector<InvoicePageLine> lines;
    for (int row = 0; row < rows; ++row) {
        lines.push_back({cell_text(row, 0), cell_text(row, 2), cell_text(row, 3),
                         unit_price_text(cell_text(row, 1)), cell_text(row, COLUMN_VAT_RATE)});
    }
    return lines;
}

// The day the invoice is dated: the day it was first printed, or today for its first print.
std::string invoice_date() {
    return invoice_day();
}

// The firm's VAT number is printed unless the office's pieces already show it.
bool pieces_show(const std::string& folder, const std::string& number) {
    auto bare = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    for (const std::string& piece : {HEAD_PIECE, FOOT_PIECE}) {
        std::string bytes;
        if (read_whole_file(folder + piece, bytes) &&
            bare(bytes).find(bare(number)) != std::string::npos)
            return true;
    }
    return false;
}

void take_rates(InvoicePageValues& v) {
    const JobFigures figures = job_figures_shown();
    for (const RateFigures& r : figures.by_rate)
        v.rates.push_back({vat_rate_label(r.rate), amount_text(r.net), amount_text(r.vat)});
}

// An invoice with payments on it: each deposit taken off at the rates of its day, the rows by
// rate and the totals of what this invoice charges, then what was paid and what is due.
void take_payments(InvoicePageValues& v) {
    if (job_money().payments.empty() || job_is_credit_note()) return;
    const InvoiceSettlement s = settle_invoice(job_on_screen(), settings.vat_categories,
                                               settings.discount_threshold, v.date);
    if (!s.deposits.empty()) {
        v.rates.clear();
        for (const RatePart& part : s.balance)
            v.rates.push_back(
                {vat_rate_label(part.rate), amount_text(part.net), amount_text(part.vat)});
        Pence vat = 0;
        for (const RatePart& part : s.balance) vat = sum_of(vat, part.vat);
        v.vat = amount_text(vat);
        v.total = amount_text(s.balance_gross);
    }
    for (const DepositFigures& d : s.deposits) {
        Pence net = 0;
        for (const RatePart& part : d.parts) net = sum_of(net, part.net);
        v.deposit_rows.push_back(
            {"Less deposit received " + d.payment.date + ", net of VAT", amount_text(-net)});
    }
    const Pence paid_since = sum_of(s.paid, -s.deposits_total);
    if (paid_since != 0) v.paid_rows.push_back({"Paid", amount_text(paid_since)});
    v.paid_rows.push_back(
        {s.due >= 0 ? "Balance due" : "Paid too much", amount_text(s.due >= 0 ? s.due : -s.due)});
}

// A full VAT invoice: the customer whenever the job has one, each line's rate, the rows by
// rate, the time of supply and the firm's VAT number.
void take_vat_invoice(InvoicePageValues& v) {
    v.by_line = true;
    v.heading = "VAT INVOICE";
    v.number = invoice_number(v.job_name);
    // A job has its customer while the customer window is open: closing it takes the customer
    // off the job.
    v.has_customer = v.customer_window_open;
    const std::string supplied = supplied_shown();
    v.supplied = supplied.empty() ? v.date : supplied;
    const std::string folder = common::program_folder();
    if (!settings.vat_number.empty() && !pieces_show(folder, settings.vat_number))
        v.vat_number = settings.vat_number;
    take_rates(v);
    take_payments(v);
}

// The figures as charged, worked out from the lines, carriage, discount and VAT rate as they
// stand now: a line added or a carriage typed a moment ago is on the page.
void take_figures(InvoicePageValues& v) {
    const InvoiceFigures figures = work_out_figures();
    v.items_total = figures.items_total;
    v.carriage = figures.carriage;
    v.discount = figures.discount_applied ? figures.discount : "0%";
    v.discount_amount = figures.discount_amount;
    v.net = figures.net;
    v.vat = figures.vat;
    v.total = figures.gross;
    v.vat_rate = vat_rate_label(figures.vat_rate);
}

InvoicePageValues values_shown() {
    InvoicePageValues v;
    v.customer_window_open = state.customer_window_open;
    if (v.customer_window_open) {
        v.customer_field_name = common::get_control_text(customer_window, ID_CUSTOMER_NAME);
        v.address = common::get_control_text(customer_window, ID_CUSTOMER_ADDRESS);
        v.post_code = common::get_control_text(customer_window, ID_CUSTOMER_POST_CODE);
    }
    v.customer_name = state.customer_name;
    v.job_name = state.job_name;
    v.date = invoice_date();
    v.credit_for = state.credit_for;
    v.lines = invoice_lines();
    take_figures(v);
    v.invoice_notes = common::get_control_text(components_window, ID_INVOICE_NOTES);
    v.spacer_height = settings.spacer_height;
    if (vat_by_line_shown()) take_vat_invoice(v);
    return v;
}

// The page is written as bytes, so that long template lines and long customer lines go in
// whole; every line ends with CR LF.
void write_lines(common::FileVar& page, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string text = line + "\r\n";
        common::write_bytes(page, text.data(), text.size());
    }
}

// Copies an office template piece into the page; false when it cannot be read.
bool copy_piece(common::FileVar& page, const std::string& path) {
    common::FileVar piece;
    if (common::open_file(piece, common::FileKind::Binary, path, "R") != 0) return false;
    std::string bytes;
    char buffer[4096];
    int got = 0;
    while ((got = common::read_bytes(piece, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    common::close_file(piece, common::FileKind::Binary);
    write_lines(page, template_piece_lines(bytes));
    return true;
}

// ---- a full VAT invoice: a draft, issued under a number, or the kept copy again ----

std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// An office piece as the page holds it; the piece that cannot be read is said and left out.
std::string piece_text(const std::string& path) {
    std::string bytes;
    if (!read_whole_file(path, bytes)) {
        report("problem READING file");
        return {};
    }
    return lines_text(template_piece_lines(bytes));
}

std::string page_text(const InvoicePageValues& values) {
    const std::string folder = common::program_folder();
    return piece_text(folder + HEAD_PIECE) + lines_text(invoice_body_lines(values)) +
           piece_text(folder + FOOT_PIECE);
}

// Writes the whole page, replacing the file only once it is complete.
bool write_page(const std::string& path, const std::string& bytes) {
    common::FileVar page;
    if (common::open_file(page, common::FileKind::Binary, path, "W") != 0) return false;
    common::write_bytes(page, bytes.data(), bytes.size());
    return common::close_file(page, common::FileKind::Binary) == 0;
}

void page_not_written(const std::string& why) {
    show_status("invoice page NOT written, " + why + " ...");
    report("problem WRITING file");
}

void print_draft(InvoicePageValues values) {
    values.heading =
        job_is_credit_note() ? "DRAFT CREDIT NOTE - NOT ISSUED" : "DRAFT - NOT A VAT INVOICE";
    values.number = "draft";
    const std::string named = common::native_path(common::program_folder() + PAGE);
    if (!write_page(common::program_folder() + PAGE, page_text(values)))
        return page_not_written("it cannot be made: " + named);
    show_status("draft page written: " + named + " ...");
}

// The kept copy is what was sent: printing an issued invoice again shows it.
void print_kept_copy() {
    const std::string kept = archived_page_path(state.issued_number, job_is_credit_note());
    std::string bytes;
    if (!read_whole_file(kept, bytes)) {
        show_status("the kept copy " + common::native_path(kept) + " cannot be read ...");
        report("problem READING file");
        return;
    }
    if (!write_page(common::program_folder() + PAGE, bytes))
        return page_not_written("it cannot be made: " +
                                common::native_path(common::program_folder() + PAGE));
    show_status("issued page written again from its kept copy: " + common::native_path(kept) +
                " ...");
}

void issue(InvoicePageValues values) {
    if (!state.job_loaded || state.job_file.empty()) {
        common::message_box(nullptr,
                            "An invoice is issued from a saved job: please save the job first.",
                            "Message...issue...", 0);
        show_status("invoice NOT issued: the job is not saved ...");
        return;
    }
    const bool credit = job_is_credit_note();
    values.heading = credit ? "CREDIT NOTE" : "VAT INVOICE";
    std::string bytes;
    std::string why;
    const long number = issue_next_number(
        credit,
        [&](const std::string& text, const std::string& path) {
            values.number = text;
            bytes = page_text(values);
            return write_page(path, bytes);
        },
        why);
    if (number == 0) {
        common::message_box(nullptr, "The invoice was NOT issued: " + why + ".",
                            "Message...issue...", 0);
        show_status("invoice NOT issued: " + why + " ...");
        return;
    }
    state.issued_number = values.number;
    state.issued = values.date;
    show_issued_state();
    const std::string kept = common::native_path(archived_page_path(values.number, credit));
    write_page(common::program_folder() + PAGE, bytes);
    // The job keeps its number, so that it is never issued twice.
    if (!SaveJob(state.job_file)) {
        common::message_box(nullptr,
                            (credit ? "Credit note " : "Invoice ") + values.number +
                                " is issued and kept as " + kept +
                                ", but the job could not be saved: please save it again.",
                            "Message...issue...", 0);
        return;
    }
    show_status((credit ? "credit note " : "invoice ") + values.number + " issued, kept as " +
                kept + " ...");
}

// Print of an invoice charged VAT by line: one question says whether it is issued now.
void print_vat_invoice() {
    if (job_is_issued()) return print_kept_copy();
    InvoicePageValues values = values_shown();
    const int answer = common::message_box(
        nullptr,
        "Issue it now? Yes gives it the next invoice number and keeps a copy, which is never "
        "changed. No prints a draft, which is no VAT invoice.",
        "Print...", common::MB_YESNOCANCEL | common::MB_ICONQUESTION);
    if (answer == common::IDYES) return issue(std::move(values));
    if (answer == common::IDNO) return print_draft(std::move(values));
    show_status("invoice page NOT written ...");
}

}  // namespace

std::string office_page_text(const std::vector<std::string>& body) {
    const std::string folder = common::program_folder();
    return piece_text(folder + HEAD_PIECE) + lines_text(body) + piece_text(folder + FOOT_PIECE);
}

bool write_office_page(const std::string& path, const std::string& bytes) {
    return write_page(path, bytes);
}

std::string printed_page_path() {
    return common::program_folder() + PAGE;
}

void CreateHtml() {
    if (vat_by_line_shown()) return print_vat_invoice();
    const std::string folder = common::program_folder();
    // The status bar names the page, so the office knows which file to open in the browser.
    const std::string named = common::native_path(folder + PAGE);
    common::FileVar page;
    // "W" writes beside the old page and replaces it only when the new one is complete.
    if (common::open_file(page, common::FileKind::Binary, folder + PAGE, "W") != 0) {
        show_status("invoice page NOT written, it cannot be made: " + named + " ...");
        report("problem WRITING file");
        return;
    }
    if (!copy_piece(page, folder + HEAD_PIECE)) report("problem READING file");
    const InvoicePageValues values = values_shown();
    write_lines(page, invoice_body_lines(values));
    if (!copy_piece(page, folder + FOOT_PIECE)) report("problem READING file");
    // A page that did not reach the disk has left the previous one in place: say so.
    if (common::close_file(page, common::FileKind::Binary) != 0) {
        show_status("invoice page NOT written, the disk did not take it: " + named + " ...");
        report("problem WRITING file");
        return;
    }
    // From its first print on, the invoice keeps its date: a reprint is the invoice sent.
    if (state.first_printed.empty()) state.first_printed = values.date;
    show_status("invoice page written: " + named + " ...");
}

}  // namespace jobs
