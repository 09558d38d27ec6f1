// The "Payments" and "Supplier's invoice" dialogs. What they hold goes into the job file at the
// next save, as the lines of the job windows do.
#include "job_money.h"

#include "common/files/clock.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "invoice_settlement.h"
#include "job_file.h"
#include "job_findings.h"
#include "reference_lists.h"
#include "state.h"
#include "vat_rate.h"

namespace jobs {

common::Window payments_dialog;
common::Window supplier_invoice_dialog;

namespace {

using namespace common;

JobMoney money;

std::string trimmed(const std::string& text) {
    return trim_left(trim_right(text));
}

std::string today() {
    return date_text("dd'-'MM'-'yyyy");
}

std::string payment_row(const PaymentReceived& p) {
    return p.date + "   " + money_text(p.amount) + "   " + p.how;
}

// What was paid, and what is still due on the invoice issued (or to be issued today).
void show_summary() {
    const JobRecord job = job_on_screen();
    const std::string issue_day = !state.issued.empty() ? state.issued : today();
    const InvoiceSettlement s =
        settle_invoice(job, settings.vat_categories, settings.discount_threshold, issue_day);
    std::string text = "Paid " + money_text(s.paid) + " of " + money_text(s.job_total) + "; ";
    text += s.due >= 0 ? "due " + money_text(s.due) : "paid too much: " + money_text(-s.due);
    if (!s.deposits.empty())
        text += " (" + std::to_string(s.deposits.size()) + " deposit" +
                (s.deposits.size() > 1 ? "s" : "") + ")";
    set_control_text(payments_dialog, ID_PAY_SUMMARY, text);
}

void show_payments() {
    for (int n = list_count(payments_dialog, ID_PAY_LIST); n > 0; --n)
        list_delete(payments_dialog, ID_PAY_LIST, 0);
    for (const PaymentReceived& p : money.payments)
        list_add(payments_dialog, ID_PAY_LIST, payment_row(p));
    show_summary();
}

void add_payment() {
    const std::string date = trimmed(get_control_text(payments_dialog, ID_PAY_DATE));
    const std::string amount = get_control_text(payments_dialog, ID_PAY_AMOUNT);
    const std::string refused = payment_refusal(date, amount);
    if (!refused.empty()) {
        message_box(&payments_dialog, refused, "Message...Payments...", 0);
        return;
    }
    money.payments.push_back({date, read_typed_amount(amount).pence,
                              trimmed(get_control_text(payments_dialog, ID_PAY_HOW))});
    set_control_text(payments_dialog, ID_PAY_AMOUNT, "");
    set_control_text(payments_dialog, ID_PAY_HOW, "");
    show_payments();
    show_status("payment added: save the job to keep it ...");
}

void delete_payment() {
    const int row = list_get_selected(payments_dialog, ID_PAY_LIST);
    if (row < 0 || row >= static_cast<int>(money.payments.size())) {
        show_status("no payment selected: nothing deleted ...");
        return;
    }
    money.payments.erase(money.payments.begin() + row);
    show_payments();
}

int payments_handler(Window&) {
    const Event& e = event();
    switch (e.event_class) {
        case EV_DIALOG_INIT:
            centre_window(payments_dialog);
            set_control_text(payments_dialog, ID_PAY_DATE, today());
            show_payments();
            set_focus(payments_dialog, ID_PAY_AMOUNT);
            break;
        case EV_CLOSE:
            close_dialog(payments_dialog, 0);
            break;
        case EV_CONTROL:
            if (e.control_id == ID_PAY_ADD) add_payment();
            if (e.control_id == ID_PAY_DELETE) delete_payment();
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
    add_control(payments_dialog, KIND_BUTTON, "Close", 370, 220, 80, 24, 0x50000000, ID_PAY_CLOSE);
}

// ---- the supplier's invoice ----

void fill_supplier_invoice() {
    Window& d = supplier_invoice_dialog;
    const std::vector<int> rates = offered_vat_rates(settings);
    if (money.supplier_invoice) {
        const SupplierInvoice& bill = *money.supplier_invoice;
        set_control_text(d, ID_BILL_NUMBER, bill.number);
        set_control_text(d, ID_BILL_DATE, bill.date);
        set_control_text(d, ID_BILL_NET, money_text(bill.net));
        set_control_text(d, ID_BILL_VAT, money_text(bill.vat));
        set_control_text(d, ID_BILL_RATE, trim_left(vat_rate_number_text(bill.rate)));
        return;
    }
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
        add_control(d, KIND_STATIC, f.caption, 10, y + 3, 100, 20, 0x50000000, f.id + 100);
        add_control(d, KIND_EDIT, "", 120, y, 220, 23, 0x50800000, f.id);
        y += 30;
    }
    add_control(d, KIND_BUTTON, "OK", 120, y + 8, 80, 24, 0x50000001, ID_BILL_OK);
    add_control(d, KIND_BUTTON, "Cancel", 260, y + 8, 80, 24, 0x50000000, ID_BILL_CANCEL);
}

}  // namespace

JobMoney& job_money() {
    return money;
}

void forget_job_money() {
    money = JobMoney{};
}

void add_money_buttons(Window& description) {
    add_control(description, KIND_BUTTON, "Bill", 130, 83, 70, 23, 0x50000000, ID_BILL);
    add_control(description, KIND_BUTTON, "Paid", 130, 106, 70, 23, 0x50000000, ID_PAID);
}

void OpenPayments() {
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
