// The "Payments" and "Supplier's invoice" dialogs. What they hold goes into the job file at the
// next save, as the lines of the job windows do.
#include "job_money.h"

#include "common/files/clock.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "customer.h"
#include "deposit_receipt.h"
#include "invoice_issue.h"
#include "invoice_numbers.h"
#include "invoice_page.h"
#include "invoice_settlement.h"
#include "job_file.h"
#include "job_findings.h"
#include "reference_lists.h"
#include "state.h"
#include "vat_rate.h"

namespace jobs {

// Both dialogs are declared on first use, when they have no controls yet, and are reused after
// that.
common::Window payments_dialog;
common::Window supplier_invoice_dialog;

namespace {

using namespace common;

// The payments and supplier's invoice of the job on screen. The dialogs edit it in place, and it
// reaches the job file only when the job is saved.
JobMoney money;

// The customer window's address and post code fields, which a receipt prints.
constexpr int ID_CUSTOMER_ADDRESS = 107;
constexpr int ID_CUSTOMER_POST_CODE = 108;

std::string trimmed(const std::string& text) {
    return trim_left(trim_right(text));
}

std::string today() {
    // Day, month and four-digit year joined by dashes, the dd-mm-yyyy form named in the date
    // refusals.
    return date_text("dd'-'MM'-'yyyy");
}

std::string payment_row(const PaymentReceived& p) {
    // Rows are listed in the order of money.payments, so a list row index is also a payments
    // index, which delete and receipt rely on.
    std::string row = p.date + "   " + money_text(p.amount) + "   " + p.how;
    if (!p.receipt.empty()) row += "   (receipt " + p.receipt + ")";
    return row;
}

// What was paid, and what is still due on the invoice issued (or to be issued today).
void show_summary() {
    const JobRecord job = job_on_screen();
    // Before an invoice is issued, today stands in as the issue day, so the summary shows what
    // would be due on an invoice issued now.
    const std::string issue_day = !state.issued.empty() ? state.issued : today();
    const InvoiceSettlement s =
        settle_invoice(job, settings.vat_categories, settings.discount_threshold, issue_day);
    std::string text = "Paid " + money_text(s.paid) + " of " + money_text(s.job_total) + "; ";
    // A negative due is an overpayment and is shown as a positive amount: a due of -500 shows
    // "paid too much:" with money_text(500).
    text += s.due >= 0 ? "due " + money_text(s.due) : "paid too much: " + money_text(-s.due);
    if (!s.deposits.empty())
        text += " (" + std::to_string(s.deposits.size()) + " deposit" +
                (s.deposits.size() > 1 ? "s" : "") + ")";
    set_control_text(payments_dialog, ID_PAY_SUMMARY, text);
}

void show_payments() {
    // Deletes row 0 as many times as the list has rows, emptying it before it is filled again.
    for (int n = list_count(payments_dialog, ID_PAY_LIST); n > 0; --n)
        list_delete(payments_dialog, ID_PAY_LIST, 0);
    for (const PaymentReceived& p : money.payments)
        list_add(payments_dialog, ID_PAY_LIST, payment_row(p));
    show_summary();
}

void add_payment() {
    const std::string date = trimmed(get_control_text(payments_dialog, ID_PAY_DATE));
    const std::string amount = get_control_text(payments_dialog, ID_PAY_AMOUNT);
    // payment_refusal checks the typed date and amount; any text it returns stops the add and is
    // shown as the reason.
    const std::string refused = payment_refusal(date, amount);
    if (!refused.empty()) {
        message_box(&payments_dialog, refused, "Message...Payments...", 0);
        return;
    }
    // A new payment has no receipt number; that is set only once a receipt is printed for it.
    money.payments.push_back({date, read_typed_amount(amount).pence,
                              trimmed(get_control_text(payments_dialog, ID_PAY_HOW)), ""});
    // Amount and how are cleared; the date is left for the next payment.
    set_control_text(payments_dialog, ID_PAY_AMOUNT, "");
    set_control_text(payments_dialog, ID_PAY_HOW, "");
    show_payments();
    // The payment lives only in money until the job is saved.
    show_status("payment added: save the job to keep it ...");
}

void delete_payment() {
    const int row = list_get_selected(payments_dialog, ID_PAY_LIST);
    // No selection (a negative row) or a row beyond the payments deletes nothing.
    if (row < 0 || row >= static_cast<int>(money.payments.size())) {
        show_status("no payment selected: nothing deleted ...");
        return;
    }
    money.payments.erase(money.payments.begin() + row);
    show_payments();
}

// The deposit a payment is, on the invoice as it stands; none for a payment on or after the tax
// point.
std::optional<DepositFigures> deposit_of(const PaymentReceived& paid) {
    // Settles with state.issued as it stands, unlike show_summary, which puts today in its place.
    // A payment is matched by date, amount and how, so two payments alike in all three match the
    // same first deposit.
    const InvoiceSettlement s = settle_invoice(job_on_screen(), settings.vat_categories,
                                               settings.discount_threshold, state.issued);
    for (const DepositFigures& d : s.deposits)
        if (d.payment.date == paid.date && d.payment.amount == paid.amount &&
            d.payment.how == paid.how)
            return d;
    return std::nullopt;
}

std::string receipt_text(const std::string& number, const DepositFigures& deposit) {
    ReceiptValues v;
    v.number = number;
    v.vat_number = settings.vat_number;
    v.customer_name = state.customer_name;
    // With the customer window closed, the receipt's address and post code stay empty.
    if (state.customer_window_open) {
        v.address = get_control_text(customer_window, ID_CUSTOMER_ADDRESS);
        v.post_code = get_control_text(customer_window, ID_CUSTOMER_POST_CODE);
    }
    v.job_name = state.job_name;
    v.deposit = deposit;
    return office_page_text(deposit_receipt_lines(v));
}

void refuse(const std::string& text) {
    message_box(&payments_dialog, text, "Message...Receipt...", 0);
}

// A receipt printed again is its kept copy.
void print_receipt_again(const std::string& number) {
    // The kept copy is found by the receipt's number in the archive folder and read whole in 64
    // KiB chunks; a file that cannot be opened, or is empty, leaves bytes empty.
    const std::string kept = archive_folder() + archived_receipt_in_archive(std::stol(number));
    std::string bytes;
    FileVar file;
    if (open_file(file, FileKind::Binary, kept, "R") == 0) {
        char chunk[65536];
        for (int got = 0; (got = read_bytes(file, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(got));
        close_file(file, FileKind::Binary);
    }
    // When nothing was read, the write is not attempted and the reprint is refused.
    if (bytes.empty() || !write_office_page(printed_page_path(), bytes)) {
        refuse("The kept receipt " + native_path(kept) + " could not be printed again.");
        return;
    }
    show_status("receipt " + number + " written again from its kept copy ...");
}

void print_receipt() {
    const int row = list_get_selected(payments_dialog, ID_PAY_LIST);
    if (row < 0 || row >= static_cast<int>(money.payments.size())) {
        show_status("no payment selected: no receipt printed ...");
        return;
    }
    PaymentReceived& paid = money.payments[static_cast<std::size_t>(row)];
    // A payment that has a receipt number is reprinted from its kept copy and never numbered
    // again.
    if (!paid.receipt.empty()) return print_receipt_again(paid.receipt);
    // Numbering needs a job that is loaded and has a file, since the number is saved into that
    // file at the end.
    if (!state.job_loaded || state.job_file.empty())
        return refuse("A receipt is numbered from a saved job: please save the job first.");
    const std::optional<DepositFigures> deposit = deposit_of(paid);
    if (!deposit)
        return refuse("The payment of " + paid.date +
                      " was received on or after the invoice's time of supply: it is no deposit, "
                      "and the invoice shows it.");
    std::string bytes, why;
    // take_document_number hands the number's text and an archive path to the callback, which
    // builds the receipt and writes it as the kept copy; the same bytes are kept for printing. A
    // result of 0 means no number was taken, with why saying why.
    const long number = take_document_number(
        {invoice_numbers_file(), archive_folder()},
        [](long n) { return archived_receipt_in_archive(n); },
        [&](const std::string& text, const std::string& path) {
            bytes = receipt_text(text, *deposit);
            return write_office_page(path, bytes);
        },
        why);
    if (number == 0) return refuse("The receipt was NOT numbered: " + why + ".");
    // Set before the save, so the saved job records that this payment has its receipt, and the
    // next press reprints it.
    paid.receipt = invoice_number_text(number);
    write_office_page(printed_page_path(), bytes);
    // The job is saved straight after numbering. If the save fails, the number stays on the
    // payment in memory and the kept copy exists, so saving again records it.
    if (!SaveJob(state.job_file))
        return refuse("Receipt " + paid.receipt +
                      " is kept, but the job could not be saved: please save it again.");
    show_payments();
    show_status("receipt " + paid.receipt + " written and kept ...");
}

int payments_handler(Window&) {
    const Event& e = event();
    switch (e.event_class) {
        case EV_DIALOG_INIT:
            centre_window(payments_dialog);
            // The date field is reset to today each time the dialog opens; the list and summary
            // are rebuilt from money.
            set_control_text(payments_dialog, ID_PAY_DATE, today());
            show_payments();
            set_focus(payments_dialog, ID_PAY_AMOUNT);
            break;
        case EV_CLOSE:
            close_dialog(payments_dialog, 0);
            break;
        case EV_CONTROL:
            // The control ids differ, so at most one of these acts on an event.
            if (e.control_id == ID_PAY_ADD) add_payment();
            if (e.control_id == ID_PAY_DELETE) delete_payment();
            if (e.control_id == ID_PAY_RECEIPT) print_receipt();
            if (e.control_id == ID_PAY_CLOSE) close_dialog(payments_dialog, 0);
            break;
        default:
            break;
    }
    return 0;
}

void declare_payments_dialog() {
    declare_dialog(payments_dialog, 0, 0, 460, 260, 0x80CA0080, nullptr, "Payments",
                   payments_handler);
    add_control(payments_dialog, KIND_LIST_BOX, "", 10, 10, 440, 110, 0x50A00001, ID_PAY_LIST);
    // The captions have ids 1 to 3, which the handler does not look at.
    add_control(payments_dialog, KIND_STATIC, "Date", 10, 133, 60, 20, 0x50000000, 1);
    add_control(payments_dialog, KIND_EDIT, "", 10, 153, 100, 23, 0x50800000, ID_PAY_DATE);
    add_control(payments_dialog, KIND_STATIC, "Amount", 120, 133, 80, 20, 0x50000000, 2);
    add_control(payments_dialog, KIND_EDIT, "", 120, 153, 100, 23, 0x50800000, ID_PAY_AMOUNT);
    add_control(payments_dialog, KIND_STATIC, "How paid", 230, 133, 100, 20, 0x50000000, 3);
    add_control(payments_dialog, KIND_EDIT, "", 230, 153, 220, 23, 0x50800000, ID_PAY_HOW);
    add_control(payments_dialog, KIND_STATIC, "", 10, 186, 440, 20, 0x50000000, ID_PAY_SUMMARY);
    add_control(payments_dialog, KIND_BUTTON, "Add", 10, 220, 80, 24, 0x50000001, ID_PAY_ADD);
    add_control(payments_dialog, KIND_BUTTON, "Delete selected", 100, 220, 120, 24, 0x50000000,
                ID_PAY_DELETE);
    add_control(payments_dialog, KIND_BUTTON, "Receipt", 230, 220, 80, 24, 0x50000000,
                ID_PAY_RECEIPT);
    add_control(payments_dialog, KIND_BUTTON, "Close", 370, 220, 80, 24, 0x50000000, ID_PAY_CLOSE);
}

// ---- the supplier's invoice ----

void fill_supplier_invoice() {
    Window& d = supplier_invoice_dialog;
    // The rates are read before the early return, although only a new invoice uses them.
    const std::vector<int> rates = offered_vat_rates(settings);
    // A kept invoice fills every field.
    if (money.supplier_invoice) {
        const SupplierInvoice& bill = *money.supplier_invoice;
        set_control_text(d, ID_BILL_NUMBER, bill.number);
        set_control_text(d, ID_BILL_DATE, bill.date);
        set_control_text(d, ID_BILL_NET, money_text(bill.net));
        set_control_text(d, ID_BILL_VAT, money_text(bill.vat));
        set_control_text(d, ID_BILL_RATE, trim_left(vat_rate_number_text(bill.rate)));
        return;
    }
    // For a new invoice only the date (today) and the rate are set: the first offered rate, or 20
    // when settings offer none.
    set_control_text(d, ID_BILL_DATE, today());
    set_control_text(d, ID_BILL_RATE,
                     rates.empty() ? "20" : trim_left(vat_rate_number_text(rates.front())));
}

std::optional<SupplierInvoice> typed_supplier_invoice(std::string& refused) {
    Window& d = supplier_invoice_dialog;
    SupplierInvoice bill;
    bill.number = trimmed(get_control_text(d, ID_BILL_NUMBER));
    bill.date = trimmed(get_control_text(d, ID_BILL_DATE));
    const TypedAmount net = read_typed_amount(get_control_text(d, ID_BILL_NET));
    const TypedAmount vat = read_typed_amount(get_control_text(d, ID_BILL_VAT));
    const std::optional<int> rate = read_vat_rate(get_control_text(d, ID_BILL_RATE));
    // The checks run in this order and only the first failure is reported; the bill's amounts and
    // rate are filled in only after all of them pass.
    if (bill.number.empty())
        refused = "The supplier's invoice number is missing.";
    else if (!is_date_text(bill.date))
        refused = "The date \"" + bill.date + "\" is not a date (dd-mm-yyyy).";
    else if (net.reading != Reading::Number)
        refused = "The net amount \"" + get_control_text(d, ID_BILL_NET) + "\" is not an amount.";
    else if (vat.reading != Reading::Number)
        refused = "The VAT \"" + get_control_text(d, ID_BILL_VAT) + "\" is not an amount.";
    else if (!rate)
        refused = "The VAT rate \"" + get_control_text(d, ID_BILL_RATE) + "\" is not a rate.";
    if (!refused.empty()) return std::nullopt;
    bill.net = net.pence;
    bill.vat = vat.pence;
    bill.rate = *rate;
    return bill;
}

int supplier_invoice_handler(Window&) {
    const Event& e = event();
    switch (e.event_class) {
        case EV_DIALOG_INIT:
            centre_window(supplier_invoice_dialog);
            fill_supplier_invoice();
            set_focus(supplier_invoice_dialog, ID_BILL_NUMBER);
            break;
        case EV_CLOSE:
            close_dialog(supplier_invoice_dialog, 0);
            break;
        case EV_CONTROL:
            if (e.control_id == ID_BILL_CANCEL) close_dialog(supplier_invoice_dialog, 0);
            if (e.control_id == ID_BILL_OK) {
                std::string refused;
                std::optional<SupplierInvoice> bill = typed_supplier_invoice(refused);
                if (!bill) {
                    message_box(&supplier_invoice_dialog, refused,
                                "Message...Supplier's invoice...", 0);
                    break;
                }
                // Replaces any invoice kept before. The dialog closes only on a valid entry; a
                // refused one leaves it open with the text as typed.
                money.supplier_invoice = bill;
                show_status("supplier's invoice kept: save the job to keep it ...");
                close_dialog(supplier_invoice_dialog, 1);
            }
            break;
        default:
            break;
    }
    return 0;
}

void declare_supplier_invoice_dialog() {
    Window& d = supplier_invoice_dialog;
    declare_dialog(d, 0, 0, 360, 230, 0x80CA0080, nullptr, "Supplier's invoice",
                   supplier_invoice_handler);
    const struct {
        const char* caption;
        int id;
    } fields[] = {{"Number", ID_BILL_NUMBER},
                  {"Date", ID_BILL_DATE},
                  {"Net", ID_BILL_NET},
                  {"VAT", ID_BILL_VAT},
                  {"VAT rate %", ID_BILL_RATE}};
    int y = 12;
    for (const auto& f : fields) {
        // Each caption's id is its field's id plus 100: Number 721 gets caption 821, so captions
        // never clash with the fields or buttons.
        add_control(d, KIND_STATIC, f.caption, 10, y + 3, 100, 20, 0x50000000, f.id + 100);
        add_control(d, KIND_EDIT, "", 120, y, 220, 23, 0x50800000, f.id);
        // Rows are 30 apart from y = 12; after the five rows y is 162, so the buttons sit at 170
        // in a dialog 230 high.
        y += 30;
    }
    add_control(d, KIND_BUTTON, "OK", 120, y + 8, 80, 24, 0x50000001, ID_BILL_OK);
    add_control(d, KIND_BUTTON, "Cancel", 260, y + 8, 80, 24, 0x50000000, ID_BILL_CANCEL);
}

}  // namespace

JobMoney& job_money() {
    // A reference to the one JobMoney, so the caller's changes are the job's changes.
    return money;
}

void forget_job_money() {
    // Empties both the payments and the supplier's invoice in one assignment.
    money = JobMoney{};
}

void add_money_buttons(Window& description) {
    // The two buttons stack at x 130, 23 high, at y 83 and 106.
    add_control(description, KIND_BUTTON, "Bill", 130, 83, 70, 23, 0x50000000, ID_BILL);
    add_control(description, KIND_BUTTON, "Paid", 130, 106, 70, 23, 0x50000000, ID_PAID);
}

void OpenPayments() {
    // A checked ID_PAYMENT box marks a payment job, which keeps a supplier's invoice, not payments
    // received.
    if (get_check(description_window, ID_PAYMENT) == 1) {
        message_box(&main_frame,
                    "Payments received are kept on invoices; a payment job keeps the supplier's "
                    "invoice it pays (\"Bill\").",
                    "Message...Payments...", 0);
        return;
    }
    if (!payments_dialog.dialog_template.controls.size()) declare_payments_dialog();
    show_dialog_modal(payments_dialog, &main_frame);
}

void OpenSupplierInvoice() {
    // The other side of OpenPayments: only a job with ID_PAYMENT checked keeps a supplier's
    // invoice.
    if (get_check(description_window, ID_PAYMENT) != 1) {
        message_box(&main_frame,
                    "A supplier's invoice is kept on a payment job; an invoice keeps the payments "
                    "received on it (\"Paid\").",
                    "Message...Supplier's invoice...", 0);
        return;
    }
    if (!supplier_invoice_dialog.dialog_template.controls.size()) declare_supplier_invoice_dialog();
    show_dialog_modal(supplier_invoice_dialog, &main_frame);
}

}  // namespace jobs
