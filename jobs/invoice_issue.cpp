// Invoice numbers under the office's lock, the kept copies, and an issued job's protection.
#include "invoice_issue.h"

#include <vector>

#include "common/desktop/services.h"
#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "components.h"
#include "frame.h"
#include "invoice_charges.h"
#include "invoice_numbers.h"
#include "job_lock.h"
#include "job_money.h"
#include "state.h"

namespace jobs {

namespace {

// The controls of what an issued invoice charges.
constexpr int CHARGE_CONTROLS[] = {ID_CARRIAGE, ID_VAT_RATE, ID_LINE_CATEGORY, ID_HOME,
                                   ID_SUPPLIED};

}  // namespace

std::string invoice_numbers_file() {
    return archive_folder() + "InvoiceNumbers.txt";
}

std::string archive_folder() {
    return common::program_folder() + "archive\\";
}

// std::stol needs the number to start with digits; otherwise it throws std::invalid_argument.
std::string archived_page_path(const std::string& number, bool credit_note) {
    return archive_folder() + archived_page_in_archive(std::stol(number), credit_note);
}

// The numbers file and the archive folder go together to take_invoice_number; its result and why
// come back unchanged.
long issue_next_number(bool credit_note, const KeepPage& keep, std::string& why) {
    return take_invoice_number({invoice_numbers_file(), archive_folder()}, credit_note, keep, why);
}

// Being issued and being a credit note follow only from these strings being non-empty; no separate
// flag is kept.
bool job_is_issued() {
    return !state.issued_number.empty();
}

bool job_is_credit_note() {
    return !state.credit_for.empty();
}

void show_issued_state() {
    for (int id : CHARGE_CONTROLS) common::enable_control(components_window, id, !job_is_issued());
    // Discount is switched off for an issued job but is not switched back on here.
    if (job_is_issued()) common::enable_control(components_window, ID_DISCOUNT, false);
}

void refuse_issued_change() {
    const std::string what = job_is_credit_note() ? "Credit note " : "Invoice ";
    const std::string said = what + state.issued_number + " was issued on " + state.issued +
                             ": its lines, charges and rates are kept as they were sent.";
    show_status(what + state.issued_number + " is issued: nothing was changed ...");
    if (job_is_credit_note()) {
        common::message_box(&components_window, said, "Message...issued...", 0);
        return;
    }
    const int answer =
        common::message_box(&components_window, said + "\r\nMake a credit note for it?",
                            "Message...issued...", common::MB_YESNO | common::MB_ICONQUESTION);
    // A credit note gets only the message; an invoice also gets a Yes/No offer, and Yes makes its
    // credit note.
    if (answer == common::IDYES) make_credit_note();
}

void make_credit_note() {
    // Number and issue date are copied first, because they are cleared below before credit_for is
    // built from them.
    const std::string number = state.issued_number;
    const std::string issued = state.issued;
    // The credit note is charged at the invoice's rates: the invoice's time of supply.
    JobCharges charges = job_charges();
    if (charges.supplied.empty()) charges.supplied = issued;
    // Charges are read from the window before the job is released, so the credit note keeps the
    // invoice's carriage, rate and home setting.
    let_go_of_job();
    state.issued_number.clear();
    state.issued.clear();
    state.first_printed.clear();
    state.credit_for = number + " of " + issued;
    forget_job_money();  // what was paid on the invoice is not the credit note's
    state.job_name = state.job_name + " credit";
    // Clearing the file and the loaded flag leaves the credit note as a job no longer tied to the
    // invoice's file.
    state.job_file.clear();
    state.job_loaded = false;
    set_job_charges(charges);
    // Issued number is cleared by now, so this re-enables the charge controls for the credit note.
    show_issued_state();
    ShowJobTitle();
    work_out_figures();
    show_status("credit note for invoice " + state.credit_for +
                ": take out the lines not credited, save it and print it to issue it ...");
}

}  // namespace jobs
