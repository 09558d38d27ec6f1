// Saving a job from the job windows into its job file and loading one back into them.
#include "job_file.h"

#include "common/desktop/services.h"
#include "common/files/clock.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "components.h"
#include "customer.h"
#include "frame.h"
#include "installation.h"
#include "invoice_issue.h"
#include "job_file_notices.h"
#include "job_lock.h"
#include "job_money.h"
#include "record_file.h"
#include "state.h"

namespace jobs {

namespace {

using namespace common;

// The invoice list's columns: item, each, number, price all, notes, and each line's VAT rate and
// category, kept for a job charged VAT by line.
constexpr int kListColumns = LINE_LIST_COLUMNS;

bool checked(int id) {
    return get_check(description_window, id) == 1;
}

int invoice_rows() {
    return control_command(components_window, ID_LINE_LIST, LV_ROW_COUNT);
}

std::vector<InvoiceCells> invoice_lines_shown() {
    std::vector<InvoiceCells> lines(static_cast<std::size_t>(std::max(0, invoice_rows())));
    for (std::size_t row = 0; row < lines.size(); ++row)
        for (int column = 0; column < kListColumns; ++column)
            control_command(components_window, ID_LINE_LIST, LV_GET_CELL, long(row), long(column),
                            &lines[row][column]);
    return lines;
}

void fill_installation(JobRecord& job) {
    job.has_installation = true;
    for (int i = 0; i < SURVEY_FIELD_COUNT; ++i)
        job.survey[i] = get_control_text(installation_window, ID_FIRST_SURVEY_FIELD + i);
    int done = list_count(installation_window, ID_PROCESS_DONE);
    for (int row = 0; row < done; ++row)
        job.done_steps.push_back(list_get(installation_window, ID_PROCESS_DONE, row));
}

JobRecord job_shown() {
    JobRecord job;
    job.job_name = state.job_name;
    job.date = date_text("dd'-'MM'-'yyyy");
    job.time = time_text();
    job.payment = checked(ID_PAYMENT);
    job.invoice = checked(ID_INVOICE);
    job.has_customer = checked(ID_CUSTOMER);
    // The tick copies the name once a second; a name typed just now must not be missed.
    if (state.customer_window_open)
        state.customer_name = get_control_text(customer_window, ID_CUSTOMER_NAME);
    job.customer_name = state.customer_name;
    job.installation_locked = checked(ID_INSTALATION);
    job.invoice_lines = invoice_lines_shown();
    state.invoice_line_count = static_cast<int>(job.invoice_lines.size());
    // The charges as they apply this moment (a discount the total no longer allows is none).
    work_out_figures();
    JobCharges charges = job_charges();
    job.carriage = charges.carriage;
    job.discount = charges.discount;
    if (charges.by_line) {
        job.vat_by_line_home = charges.home;
        if (!charges.supplied.empty()) job.supplied = charges.supplied;
    } else {
        // A job at one rate keeps its lines as it always did.
        job.vat_rate = charges.vat_rate;
        for (InvoiceCells& cells : job.invoice_lines)
            cells[CELL_VAT_RATE] = cells[CELL_VAT_CATEGORY] = "";
    }
    if (!state.first_printed.empty()) job.first_printed = state.first_printed;
    if (!state.issued_number.empty()) job.issued_number = state.issued_number;
    if (!state.issued.empty()) job.issued = state.issued;
    if (!state.credit_for.empty()) job.credit_for = state.credit_for;
    job.invoice_notes = get_control_text(components_window, ID_INVOICE_NOTES);
    if (state.installation_window_open) fill_installation(job);
    job.payments = job_money().payments;
    job.supplier_invoice = job_money().supplier_invoice;
    return job;
}

void clear_invoice_list() {
    for (int rows = invoice_rows(); rows > 0; --rows)
        control_command(components_window, ID_LINE_LIST, LV_DELETE_ROW, 0L);
    state.invoice_line_count = 0;
}

void show_invoice_lines(const std::vector<InvoiceCells>& lines) {
    clear_invoice_list();
    forget_line_rates_shown();
    for (const InvoiceCells& cells : lines) {
        long row = state.invoice_line_count++;
        // A text longer than a field keeps is cut where it enters one; the save names it.
        control_command(components_window, ID_LINE_LIST, LV_INSERT_ROW, row, field_text(cells[0]));
        for (int column = 1; column < kListColumns; ++column)
            control_command(components_window, ID_LINE_LIST, LV_SET_CELL, row, long(column),
                            field_text(cells[column]));
    }
}

void show_customer(const JobRecord& job) {
    if (!job.has_customer) {
        if (state.customer_window_open) {
            close_window(customer_window);
            state.customer_window_open = false;
        }
        set_check(description_window, ID_CUSTOMER, 0);
        return;
    }
    set_check(description_window, ID_CUSTOMER, 1);
    if (!state.customer_window_open) OpenCustomerWindow();
    // Nothing of the customer shown before stays: not an address, a post code or a map.
    ClearCustomer();
    if (LoadCustomer(customer_file_to_read(job.customer_name))) return;
    // The job stays this customer's: a later Save must not point it at whatever name the
    // window showed before.
    set_control_text(customer_window, ID_CUSTOMER_NAME, job.customer_name);
    state.customer_name = job.customer_name;
    state.unread_customer = job.customer_name;
}

// Each step recorded as done leaves "Jobs todo" once, at its first entry.
void move_done_steps(const std::vector<std::string>& done_steps) {
    for (const std::string& step : done_steps) {
        int count = list_count(installation_window, ID_PROCESS_TODO);
        for (int row = 0; row < count; ++row) {
            if (list_get(installation_window, ID_PROCESS_TODO, row) != step) continue;
            list_delete(installation_window, ID_PROCESS_TODO, row);
            list_add(installation_window, ID_PROCESS_DONE, step);
            break;
        }
    }
}

void show_installation(const JobRecord& job) {
    if (state.installation_window_open) CloseInstallationWindow();
    if (!job.has_installation) {
        set_check(description_window, ID_INSTALATION, 0);
        return;
    }
    OpenInstallationWindow();
    set_check(description_window, ID_INSTALATION, 1);
    for (int i = 0; i < SURVEY_FIELD_COUNT; ++i)
        set_control_text(installation_window, ID_FIRST_SURVEY_FIELD + i, field_text(job.survey[i]));
    move_done_steps(job.done_steps);
    set_control_text(installation_window, ID_PROCESS_TODO, job.survey[SURVEY_FIELD_COUNT - 1]);
}

}  // namespace

JobRecord job_on_screen() {
    return job_shown();
}

bool SaveJob(const std::string& path) {
    show_status("saving job ...");
    // Another desktop's work is not written over without the user's word.
    if (!may_save_job_to(path)) {
        show_message("NOT Saved     ");
        show_status("job NOT saved ...");
        return false;
    }
    if (!long_texts_may_be_cut()) {
        show_message("NOT Saved     ");
        show_status("job NOT saved ...");
        return false;
    }
    int error = 0;
    const bool saved =
        write_record_file(path, job_file_lines(job_shown()), &error) == WriteResult::Written;
    std::string cause;
    if (saved) {
        forget_long_texts();
        job_saved_to(path);
        state.job_file = path;
        show_message("Saved...     ");
        show_status("saved ...");
    } else {
        // The "Saved" of an earlier save must not stand beside this failure.
        show_message("NOT Saved     ");
        cause = report_job_save_failure(path, error);
    }
    if (!state.customer_window_open) return saved;
    SaveCustomer();
    // The customer's "Saved" must not read as if the job had been saved too.
    if (!saved) {
        show_message("NOT Saved     ");
        show_job_not_saved(cause);
    }
    return saved;
}

void LoadJob(const std::string& path) {
    show_status("loading job ...");
    // The file is read whole before anything on screen changes, so a file that cannot be read
    // leaves the job shown as it was.
    std::vector<std::string> lines;
    JobRecord job;
    if (!read_record_file(path, lines) || !read_job_lines(lines, job)) {
        message_box(nullptr, "Unable to open the Job file", "Error...opening job file...", 0);
        show_status("problem loading job ...");
        state.job_loaded = false;
        return;
    }
    ShowJobTitle();
    if (job.has_invoice_notes)
        set_control_text(components_window, ID_INVOICE_NOTES, field_text(job.invoice_notes));
    set_check(description_window, ID_ENQUIRY, 0);
    set_check(description_window, ID_PAYMENT, job.payment ? 1 : 0);
    SetJobKind();
    show_customer(job);
    show_installation(job);
    show_invoice_lines(job.invoice_lines);
    // A file from before rates were kept was charged 17.5 %, and reprints so.
    set_job_charges({job.carriage.value_or(default_carriage_text()), job.discount.value_or("0%"),
                     job.vat_rate.value_or(OLD_VAT_RATE), job.vat_by_line_home.has_value(),
                     job.vat_by_line_home.value_or(true), job.supplied.value_or("")});
    state.first_printed = job.first_printed.value_or("");
    state.issued_number = job.issued_number.value_or("");
    state.issued = job.issued.value_or("");
    state.credit_for = job.credit_for.value_or("");
    job_money() = {job.payments, job.supplier_invoice};
    show_issued_state();
    keep_long_texts(job.long_texts);
    state.job_loaded = true;
    state.job_file = path;
    move_pen(components_window, 495, 170);
    print_text(components_window, "Total =");
    // The figures of the job opened show at once, not from the next tick.
    work_out_figures();
    tell_job_findings(path, job.findings);
}

bool SaveJobAs(const std::string& path) {
    const std::string name = state.job_name;
    state.job_name = job_name_from_path(path);
    bool saved = SaveJob(path);
    // A job not saved keeps its name and title: nothing was written under the new one.
    if (!saved) {
        state.job_name = name;
        return false;
    }
    if (state.job_loaded) {
        if (state.installation_window_open) state.installation_allowed = false;
        ShowJobTitle();
    } else {
        ShowJobTitle();
        state.job_loaded = true;
        set_check(description_window, ID_ENQUIRY, 0);
    }
    return saved;
}

bool OfferSaveJob() {
    // Lines on screen outside a job file were never saved: they are asked about too.
    if (!state.job_loaded && invoice_rows() == 0) return true;
    ask("The Job might have changed...", "Save changes to the Job: " + state.job_name);
    // Escape or the close box: nothing is saved, and nothing that was to follow happens.
    if (state.answer == ANSWER_CANCEL) return false;
    if (state.answer != ANSWER_YES) return true;
    std::string path = state.job_name.empty() ? ask_save_path("Save Job File")
                                              : job_file_to_replace(state.job_name);
    if (path.empty()) {
        show_status("job NOT saved ...");
        return false;
    }
    // What was to follow (clearing the windows, closing) waits for a save that failed.
    return SaveJobAs(path);
}

std::string job_file_to_replace(const std::string& job_name) {
    std::string path = default_job_file(job_name);
    if (native_path(path) == native_path(state.job_file) || !file_exists(path)) return path;
    // Another job's file by that name (one opened from another folder has its name only).
    ask("Hang on i have a message...", "The file exists replace?");
    return state.answer == ANSWER_YES ? path : std::string();
}

std::string default_job_file(const std::string& job_name) {
    return common::program_folder() + "data\\" + job_name + ".job";
}

}  // namespace jobs
