// The money that moves on a job besides its lines: the payments received on an invoice (a
// deposit among them), entered in the "Payments" dialog that "Paid" in the job description
// window opens, and the supplier's invoice a payment job pays, entered in the "Supplier's
// invoice" dialog that "Bill" opens. Both are kept with the job and saved in its file.
#pragma once

#include <optional>
#include <vector>

#include "common/window/window.h"
#include "job_payments.h"

namespace jobs {

extern common::Window payments_dialog;
extern common::Window supplier_invoice_dialog;

inline constexpr int ID_PAID = 126;  // job description window
inline constexpr int ID_BILL = 128;

inline constexpr int ID_PAY_LIST = 701;
inline constexpr int ID_PAY_DATE = 702;
inline constexpr int ID_PAY_AMOUNT = 703;
inline constexpr int ID_PAY_HOW = 704;
inline constexpr int ID_PAY_ADD = 705;
inline constexpr int ID_PAY_DELETE = 706;
inline constexpr int ID_PAY_CLOSE = 707;
inline constexpr int ID_PAY_SUMMARY = 708;
inline constexpr int ID_PAY_RECEIPT = 709;

inline constexpr int ID_BILL_NUMBER = 721;
inline constexpr int ID_BILL_DATE = 722;
inline constexpr int ID_BILL_NET = 723;
inline constexpr int ID_BILL_VAT = 724;
inline constexpr int ID_BILL_RATE = 725;
inline constexpr int ID_BILL_OK = 726;
inline constexpr int ID_BILL_CANCEL = 727;

struct JobMoney {
    std::vector<PaymentReceived> payments;
    std::optional<SupplierInvoice> supplier_invoice;
};
// The money of the job on screen.
JobMoney& job_money();
// A new job, an enquiry or a credit note starts without any.
void forget_job_money();

// The buttons of the job description window, and the dialogs they open.
void add_money_buttons(common::Window& description);
void OpenPayments();
void OpenSupplierInvoice();

}  // namespace jobs
