// The job description window: "Enquiry" starts afresh, "Payment" and "Invoice" choose the job
// kind, "Customer" and "Instalation" show and hide the customer and installation windows.
#include "description_window.h"

#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "components.h"
#include "customer.h"
#include "frame.h"
#include "installation.h"
#include "job_file.h"
#include "job_file_notices.h"
#include "job_money.h"
#include "state.h"

namespace jobs {
namespace {

// Every helper here works on the shared description window through this reference.
common::Window& window = description_window;

constexpr long DARK_RED = common::rgb(100, 0, 0);
constexpr long WHITE = common::rgb(255, 255, 255);
// Drawn at the same place as the job title; the trailing spaces are painted in the text background
// and cover what a longer title left there.
const std::string NO_JOB_LOADED = "No Job loaded" + common::spaces(9);

struct CheckBox {
    int id;
    const char* caption;
    int y;
};

// Boxes are 23 high and their tops 23 apart, so they stack without gaps.
constexpr CheckBox CHECK_BOXES[] = {{ID_ENQUIRY, "Enquiry", 60},
                                    {ID_PAYMENT, "Payment", 83},
                                    {ID_INVOICE, "Invoice", 106},
                                    {ID_CUSTOMER, "Customer", 129},
                                    {ID_INSTALATION, "Instalation", 152}};

bool checked(int id) {
    return common::get_check(window, id) == 1;
}

void draw_at(int x, int y, const std::string& text) {
    common::move_pen(window, x, y);
    common::print_text(window, text);
}

void delete_invoice_lines() {
    // The row count is read once and row 0 deleted that many times, as each delete moves the rest
    // up; the list ends empty.
    int rows = common::control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
    for (int i = 0; i < rows; ++i)
        common::control_command(components_window, ID_LINE_LIST, common::LV_DELETE_ROW,
                                common::CommandArg(0L));
    state.invoice_line_count = 0;
}

void start_enquiry() {
    // The user is always asked whether to keep the job, even when none was loaded.
    const bool loaded = state.job_loaded;
    // Marked loaded only for the offer, and put back as it was when nothing was saved.
    state.job_loaded = true;
    if (!OfferSaveJob()) {
        // Nothing was saved: the job stays on screen as it was, and the box unchecked.
        state.job_loaded = loaded;
        common::set_check(window, ID_ENQUIRY, 0);
        return;
    }
    // Only after a save: history, invoice lines, the installation window and the job's name and
    // file are all cleared, and Payment is enabled again.
    forget_job_history();
    delete_invoice_lines();
    common::set_check(window, ID_INSTALATION, 0);
    common::enable_control(window, ID_PAYMENT, true);
    CloseInstallationWindow();
    state.installation_window_open = false;
    state.job_loaded = false;
    draw_at(5, 30, NO_JOB_LOADED);
    state.job_name.clear();
    state.job_file.clear();
    state.installation_allowed = true;
}

void enquiry_clicked() {
    // The box has already changed when the click arrives, so checked means the user has just
    // checked it.
    if (checked(ID_ENQUIRY)) {
        start_enquiry();
        return;
    }
    common::message_box(&main_frame,
                        "Please SAVE the data, \r\n create a NEW job or OPEN an existing Job file.",
                        "Message...no Job loaded...", 0);
}

void invoice_clicked() {
    // Payment is set to the opposite of Invoice before SetJobKind reads them: unchecking Invoice
    // checks Payment.
    common::set_check(window, ID_PAYMENT, checked(ID_INVOICE) ? 0 : 1);
    SetJobKind();
}

void customer_clicked() {
    // The open flag keeps a second click from opening the window twice; after opening, the box is
    // still checked, so the second test does not close it.
    if (!state.customer_window_open && checked(ID_CUSTOMER)) {
        OpenCustomerWindow();
        state.customer_window_open = true;
    }
    if (state.customer_window_open && !checked(ID_CUSTOMER)) {
        common::close_window(customer_window);
        state.customer_window_open = false;
    }
}

void instalation_clicked() {
    if (!state.installation_window_open && checked(ID_INSTALATION)) {
        OpenInstallationWindow();
        state.installation_window_open = true;
    }
    if (state.installation_window_open && !checked(ID_INSTALATION)) {
        CloseInstallationWindow();
        // Closing the installation window allows installation again, as closing the customer
        // window does.
        state.installation_allowed = true;
        state.installation_window_open = false;
    }
}

int handle_description(common::Window& w) {
    const common::Event& e = common::event();
    // Closing this window clears only its own flag; the customer and installation windows are left
    // as they are.
    if (e.event_class == common::EV_CLOSE) {
        common::close_window(w);
        state.description_window_open = false;
        return 0;
    }
    if (e.event_class != common::EV_CONTROL) return 0;
    // Any control event is dispatched by id, without checking its notify code.
    switch (e.control_id) {
        case ID_ENQUIRY:
            enquiry_clicked();
            break;
        case ID_PAYMENT:
            SetJobKind();
            break;
        case ID_INVOICE:
            invoice_clicked();
            break;
        case ID_CUSTOMER:
            customer_clicked();
            break;
        case ID_INSTALATION:
            instalation_clicked();
            break;
        // These two ids are not among the check boxes.
        case ID_PAID:
            OpenPayments();
            break;
        case ID_BILL:
            OpenSupplierInvoice();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

void build_description_window() {
    show_status("opening window 5 job components ...");
    common::open_window(window, 2, 43, 210, 260, 0x800040, &main_frame, "Job discription",
                        handle_description);
    common::set_window_color(window, DARK_RED);
    common::set_text_background(window, DARK_RED);
    common::set_text_color(window, WHITE);
    common::set_font(window, "CENTURY_GOTHIC", 12, 600, 0xFF0000, 0);
    // Each box gets white text on dark red to match the window set just above.
    for (const CheckBox& box : CHECK_BOXES) {
        common::add_control(window, common::KIND_CHECK_BOX, box.caption, 5, box.y, 120, 23,
                            0x50000003, box.id);
        common::set_control_color(window, box.id, WHITE, DARK_RED);
    }
    // A fresh window starts with Invoice checked and Payment unchecked.
    common::set_check(window, ID_INVOICE, 1);
    add_money_buttons(window);
    draw_at(5, 3, "Job components");
    draw_at(6, 30, NO_JOB_LOADED);
    // The flag is set only after every control and label is in place.
    state.description_window_open = true;
}

void ShowJobTitle() {
    // Thirteen trailing spaces cover the end of a longer title, or the padded NO_JOB_LOADED, drawn
    // there before.
    draw_at(6, 30, "Job: " + state.job_name + common::spaces(13));
}

}  // namespace jobs
