/*
 * Drives the real job manager through the test driver the way one person would, and keeps beside
 * it what that person meant: the invoice lines, notes, customer and address on screen, the job
 * file in use, and what each saved job file and customer file should hold. Each action first sets
 * up what the program will ask for (a file requester answer, a question answer, a failing file
 * step, the captions of boxes it may show), then presses the tool or control, then updates the
 * meant state only as far as the program's reply allows. Every action ends in check, which
 * compares the boxes and questions since the last step, the screen, every saved file and the lock
 * files. Any mismatch ends the sequence with RC_FAIL naming the step. Seeds from the sequence are
 * taken modulo the current count of lines or saved jobs, so any seed picks something that exists.
 */
#include "desk.h"

#include <rapidcheck.h>

#include <cerrno>
#include <filesystem>

#include "common/files/file_lock.h"
#include "common/window/window.h"
#include "components.h"
#include "customer.h"
#include "customer_file.h"
#include "job_format.h"
#include "record_file.h"
#include "state.h"

namespace jobs::sequences {

namespace fs = std::filesystem;
using common::get_control_text;

namespace {

// The question dialog's button ids; answer_question hands one of them to driver.click.
constexpr int YES = 2;
constexpr int NO = 3;
// The customer window's address field; check_screen reads it back and customer_details types into
// it.
constexpr int ID_ADDRESS = 107;

// customer_details picks one of these with name % 3, so the seeds 0 to 2 name each of them once.
const char* const CUSTOMERS[] = {"Jo Smith", "A/B Roofing: Leeds", "Bo Lee"};

// Strips spaces and tabs from both ends, so "  x2 " gives "x2" and blank or empty text gives "".
// Cells from the list view and from the job file are compared only after this, so padding alone
// never counts as a mismatch.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string listed(const std::vector<MeantLine>& lines) {
    std::string all;
    for (const MeantLine& line : lines)
        all += (all.empty() ? "" : ", ") + line.item + " x" + line.number + " (" + line.notes + ")";
    return "[" + all + "]";
}

}  // namespace

// TearDown runs only when started is set, and clearing started afterwards keeps it from running a
// second time.
Desk::~Desk() {
    if (started) TearDown();
    started = false;
}

// messages_seen_ is taken after SetUp, so boxes shown while the program starts are not charged to
// the first step. The first check then holds the fresh screen to the defaults: no lines, notes
// "Invoice notes" and no customer window.
void Desk::open() {
    SetUp();
    messages_seen_ = driver.messages().size();
    check("the start");
}

// ---- What the screen and the files hold -------------------------------------------------------

Desk::Shown Desk::shown() {
    // Reads columns 0, 2 and 4 of each row (item, number and notes), trimmed and top row first,
    // the same order lines_ keeps. No other column is compared.
    Shown now;
    const int rows = common::control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
    for (int row = 0; row < rows; ++row) {
        std::string item, number, notes;
        common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long(row), 0L,
                                &item);
        common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long(row), 2L,
                                &number);
        common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long(row), 4L,
                                &notes);
        now.lines.push_back({trimmed(item), trimmed(number), trimmed(notes)});
    }
    now.notes = get_control_text(components_window, ID_INVOICE_NOTES);
    return now;
}

std::string Desk::fresh(const std::string& lead) {
    return lead + " " + std::to_string(next_++);
}

std::string Desk::fresh_job_file() {
    return job_file_of("job" + std::to_string(next_++));
}

std::string Desk::job_file_of(const std::string& job) const {
    return path_of("data/" + job + ".job");
}

// The customer counts only while the customer window is open; a closed window means the job is
// saved without one.
MeantJob Desk::on_screen() const {
    return {lines_, notes_, customer_open_ ? customer_ : std::string()};
}

void Desk::saved_now() {
    // Overwrites what this file is meant to hold. An address is kept only for a named customer,
    // because check_files looks customer files up by name.
    saved_[job_] = on_screen();
    if (customer_open_ && !customer_.empty()) kept_[customer_] = address_;
}

void Desk::took_the_job(const std::string& file) {
    job_ = file;
}

bool Desk::box_shown(const std::string& caption) const {
    // Only boxes shown since the last check count, so a box from an earlier step cannot satisfy
    // this one.
    const auto& shown_boxes = driver.messages();
    for (std::size_t i = messages_seen_; i < shown_boxes.size(); ++i)
        if (shown_boxes[i].caption == caption) return true;
    return false;
}

void Desk::answer_question(int button) {
    // questions_asked_ counts answers set up but not yet used; the callback takes one off when the
    // driver shows the question. If a step sets one up and no question comes, 1 remains and
    // check_boxes fails.
    ++questions_asked_;
    driver.answer_dialog([this, button](common::Window& question) {
        --questions_asked_;
        driver.click(question, button);
    });
}

// Open asks first whether to save the job on screen: a job with a file, or lines never saved.
// A job without a file is not saved there (that would ask for a name first).
void Desk::offer_to_save(bool save_first) {
    // Nothing on screen can be lost (no file and no lines), so Open asks nothing and no answer is
    // set up.
    if (job_.empty() && lines_.empty()) return;
    // Yes is given only when saving was chosen and the job has a file; otherwise No, and nothing
    // on screen counts as saved.
    const bool saving = save_first && !job_.empty();
    answer_question(saving ? YES : NO);
    if (saving) saved_now();
}

// ---- The checks -------------------------------------------------------------------------------

void Desk::check_boxes(const std::string& step) {
    const auto& shown_boxes = driver.messages();
    for (std::size_t i = messages_seen_; i < shown_boxes.size(); ++i)
        if (foreseen_.count(shown_boxes[i].caption) == 0)
            RC_FAIL("after \"" + step + "\" a box the person could not see coming: " +
                    shown_boxes[i].caption + " \"" + shown_boxes[i].text + "\"");
    messages_seen_ = shown_boxes.size();
    foreseen_.clear();
    if (driver.unanswered_dialogs().size() != unanswered_seen_)
        RC_FAIL("after \"" + step + "\" a question came that the person did not expect: \"" +
                driver.unanswered_dialogs().back() + "\"");
    if (questions_asked_ != 0) {
        questions_asked_ = 0;
        RC_FAIL("after \"" + step + "\" the question the person expected was never asked");
    }
}

void Desk::check_screen(const std::string& step) {
    const Shown now = shown();
    if (now.lines != lines_)
        RC_FAIL("after \"" + step + "\" the invoice shows " + listed(now.lines) +
                ", but the person left it " + listed(lines_));
    if (now.notes != notes_)
        RC_FAIL("after \"" + step + "\" the invoice notes read \"" + now.notes + "\", not \"" +
                notes_ + "\"");
    if (state.customer_window_open != customer_open_)
        RC_FAIL("after \"" + step + "\" the customer window is " +
                (state.customer_window_open ? "open" : "closed"));
    if (!customer_open_) return;
    const std::string name = get_control_text(customer_window, ID_CUSTOMER_NAME);
    const std::string address = get_control_text(customer_window, ID_ADDRESS);
    if (name != customer_ || address != address_)
        RC_FAIL("after \"" + step + "\" the customer window shows \"" + name + "\", \"" + address +
                "\", not \"" + customer_ + "\", \"" + address_ + "\"");
}

void Desk::check_files(const std::string& step) {
    // Every file ever saved is read again after each step, so a later save that spoils an earlier
    // file is caught too. The same three cells as on screen are compared, trimmed.
    for (const auto& [file, meant] : saved_) {
        std::vector<std::string> lines;
        JobRecord job;
        if (!read_record_file(file, lines) || !read_job_lines(lines, job))
            RC_FAIL("after \"" + step + "\" the saved job " + file + " cannot be read");
        std::vector<MeantLine> in_file;
        for (const InvoiceCells& cells : job.invoice_lines)
            in_file.push_back({trimmed(cells[0]), trimmed(cells[2]), trimmed(cells[4])});
        // A job without a customer reads as "" here, to match MeantJob.
        const std::string customer = job.has_customer ? job.customer_name : std::string();
        if (in_file != meant.lines || job.invoice_notes != meant.notes ||
            customer != meant.customer)
            RC_FAIL("after \"" + step + "\" " + fs::path(file).filename().string() + " holds " +
                    listed(in_file) + " \"" + job.invoice_notes + "\" for \"" + customer +
                    "\", not what was saved: " + listed(meant.lines) + " \"" + meant.notes +
                    "\" for \"" + meant.customer + "\"");
    }
    for (const auto& [customer, address] : kept_) {
        std::vector<std::string> lines;
        if (!read_record_file(customer_file_to_read(customer), lines))
            RC_FAIL("after \"" + step + "\" the customer file of \"" + customer + "\" is missing");
        const CustomerFieldsRead read = read_customer_lines(lines);
        // Field 7 of the customer lines has to be present and equal to the address last kept for
        // that customer.
        if (!read[7] || *read[7] != address)
            RC_FAIL("after \"" + step + "\" the customer file of \"" + customer +
                    "\" lost the address \"" + address + "\"");
    }
}

// The job on screen is announced by its lock, and only it: another desktop opening it is told.
void Desk::check_locks(const std::string& step) {
    if (!job_.empty()) {
        const std::optional<common::LockHolder> holder = common::lock_holder(job_ + ".lock");
        // The lock of the job on screen has to name this host and this process.
        if (!holder || holder->host != common::this_host() ||
            holder->process != common::this_process())
            RC_FAIL("after \"" + step + "\" the job on screen, " +
                    fs::path(job_).filename().string() +
                    ", has no lock of this desktop's: another desktop would open it unwarned");
    }
    // With an error_code, a missing data folder gives an empty walk instead of an exception.
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(path_of("data"), none)) {
        const std::string name = entry.path().string();
        // Names shorter than ".lock" or not ending in it are skipped.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".lock") != 0) continue;
        // Only the lock of the job on screen may exist; any other lock file fails the step.
        if (!job_.empty() && fs::equivalent(entry.path(), job_ + ".lock", none)) continue;
        RC_FAIL("after \"" + step +
                "\" a lock stands for a job not on screen: " + entry.path().filename().string());
    }
}

void Desk::check(const std::string& step) {
    // RC_FAIL stops at the first mismatch, so unexpected boxes are reported before the screen
    // difference they may explain.
    check_boxes(step);
    check_screen(step);
    check_files(step);
    check_locks(step);
}

// ---- The person's actions -----------------------------------------------------------------------

void Desk::new_job(bool save_first) {
    // Asked under the job's name when it has a file, otherwise before the windows are reset.
    const bool saving = save_first && !job_.empty();
    // An answer is set up on every New, even with nothing on screen, so check_boxes fails if New
    // asks nothing: Yes when there is no job file or saving was chosen, No otherwise. The customer
    // fields are left as they were.
    answer_question(job_.empty() || saving ? YES : NO);
    if (saving) saved_now();
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_NEW);
    lines_.clear();
    notes_ = "Invoice notes";
    job_.clear();
    check(save_first ? "New, saving the job first" : "New");
}

void Desk::open_saved(int job_seed, bool save_first) {
    // With nothing saved, the step is only a check.
    if (saved_.empty()) return check("nothing saved to open");
    auto chosen = saved_.begin();
    // Counts round the saved files in name order: seed 5 with 2 saved jobs picks the second.
    std::advance(chosen, job_seed % int(saved_.size()));
    const std::string file = chosen->first;
    offer_to_save(save_first);
    driver.answer_file_requester(file);
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_OPEN);
    const MeantJob job = saved_[file];
    lines_ = job.lines;
    notes_ = job.notes;
    customer_open_ = !job.customer.empty();
    customer_ = job.customer;
    // The address last saved for that customer, which is what the customer file holds.
    address_ = customer_open_ ? kept_[job.customer] : std::string();
    took_the_job(file);
    check("Open " + fs::path(file).filename().string());
}

// A name typed without ".job" (on Windows the requester gives it so), or a file that cannot be
// read: the job on screen stays, and the failure is said.
void Desk::open_failing(bool no_extension) {
    std::string file = path_of("data/unreadable.job");
    if (no_extension) {
        // With a saved job, its path minus ".job" (4 characters), so ".../job3.job" becomes
        // ".../job3"; with none, "data/nosuch" stays whole.
        file = saved_.empty() ? path_of("data/nosuch") : saved_.begin()->first;
        file = file.substr(0, file.size() - (saved_.empty() ? 0 : 4));
    } else {
        // A directory under a ".job" name exists on disk but cannot be read as a job file.
        fs::create_directories(file);
    }
    offer_to_save(false);
    driver.answer_file_requester(file);
    // foresee_boxes only permits the box; the box_shown call below demands that it appeared.
    foresee_boxes({"Error...opening job file..."});
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_OPEN);
    if (!box_shown("Error...opening job file..."))
        RC_FAIL("Open of " + file + ", which cannot be read, said nothing");
    check("Open " + fs::path(file).filename().string() + ", which cannot be read");
}

void Desk::save() {
    if (job_.empty()) {
        // A job without a file asks for a name on Save; the desk gives a fresh one, and that file
        // becomes the job on screen.
        took_the_job(fresh_job_file());
        driver.answer_file_requester(job_);
    }
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE);
    saved_now();
    check("Save");
}

void Desk::save_as() {
    const std::string file = fresh_job_file();
    driver.answer_file_requester(file);
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE_AS);
    took_the_job(file);
    saved_now();
    check("Save As " + fs::path(file).filename().string());
}

// The disk refuses to put the job file in place (the share drops during the save): the file
// keeps what it held, the person is told, and the customer, written after it, is saved.
void Desk::failed_save() {
    const std::string file = job_.empty() ? fresh_job_file() : job_;
    if (job_.empty()) driver.answer_file_requester(file);
    // The failure is set up just before Save and stopped right after it, so only this save meets
    // the refused disk.
    driver.fail_file_step(common::testing::FileStep::Rename, 1, EIO);
    foresee_boxes({"Message...savre job..."});
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_SAVE);
    driver.stop_failing_files();
    if (!box_shown("Message...savre job...")) RC_FAIL("a save the disk refused said nothing of it");
    // The message field must not start with "Saved" after a refused save.
    if (get_control_text(main_frame, ID_MESSAGE_FIELD).rfind("Saved", 0) == 0)
        RC_FAIL("a save the disk refused reads \"Saved\"");
    // saved_ is left alone, since the job file keeps its old content, but the customer written
    // after it counts as saved.
    if (customer_open_ && !customer_.empty()) kept_[customer_] = address_;
    check("Save, refused by the disk");
}

void Desk::print() {
    driver.choose_tool(main_frame, ID_TOOL_BAR, CMD_PRINT);
    check("Print");
}

void Desk::add_line(int item, int number) {
    driver.select_row(components_window, ID_ITEM, item);
    const std::string item_text = get_control_text(components_window, ID_ITEM);
    driver.type(components_window, ID_NUMBER, std::to_string(number));
    const std::string notes = fresh("Line");
    driver.type(components_window, ID_LINE_NOTES, notes);
    foresee_boxes({"Message...Add..."});
    driver.click(components_window, ID_ADD);
    // A line counts only when Add showed no box and an item was chosen; it goes in at the top, as
    // the list shows it.
    if (!box_shown("Message...Add...") && !item_text.empty())
        lines_.insert(lines_.begin(), {item_text, std::to_string(number), notes});
    check("choose " + item_text + ", type " + std::to_string(number) + " and " + notes +
          ", and press Add");
}

void Desk::change_line(int row_seed, int item, int number) {
    if (lines_.empty()) return check("no line to change");
    // Counts round the lines: seed 7 with 3 lines picks row 1.
    const int row = row_seed % int(lines_.size());
    driver.select_row(components_window, ID_LINE_LIST, row);
    driver.select_row(components_window, ID_ITEM, item);
    const std::string item_text = get_control_text(components_window, ID_ITEM);
    driver.type(components_window, ID_NUMBER, std::to_string(number));
    const std::string notes = fresh("Changed");
    driver.type(components_window, ID_LINE_NOTES, notes);
    foresee_boxes({"Message...Change selected..."});
    driver.click(components_window, ID_CHANGE_SELECTED);
    // The changed line comes back at the top of the list.
    if (!box_shown("Message...Change selected...")) {
        lines_.erase(lines_.begin() + row);
        lines_.insert(lines_.begin(), {item_text, std::to_string(number), notes});
    }
    check("choose line " + std::to_string(row) + ", change it to " + notes +
          " and press Change selected");
}

void Desk::delete_line(int row_seed) {
    if (lines_.empty()) return check("no line to delete");
    const int row = row_seed % int(lines_.size());
    driver.select_row(components_window, ID_LINE_LIST, row);
    driver.click(components_window, ID_DELETE_SELECTED);
    // Deleting is expected to succeed without a box, so the meant line goes at once.
    lines_.erase(lines_.begin() + row);
    check("choose line " + std::to_string(row) + " and press Delete selected");
}

void Desk::type_invoice_notes() {
    notes_ = fresh("Notes");
    driver.type(components_window, ID_INVOICE_NOTES, notes_);
    check("type the invoice notes " + notes_);
}

void Desk::type_carriage(int pounds) {
    driver.type(components_window, ID_CARRIAGE, std::to_string(pounds));
    check("type the carriage " + std::to_string(pounds));
}

void Desk::choose_discount(int entry) {
    driver.select_row(components_window, ID_DISCOUNT, entry);
    check("choose discount entry " + std::to_string(entry));
}

void Desk::customer_details(int name) {
    if (!customer_open_) {
        // Checking Customer opens the customer window; the desk expects an empty name and
        // "Address" in the address field before typing.
        driver.check(description_window, ID_CUSTOMER, true);
        customer_open_ = true;
        customer_.clear();
        address_ = "Address";
    }
    customer_ = CUSTOMERS[name % 3];
    address_ = fresh("Street");
    driver.type(customer_window, ID_CUSTOMER_NAME, customer_);
    driver.type(customer_window, ID_ADDRESS, address_);
    check("type the customer " + customer_ + " at " + address_);
}

// Another desktop opens the job on screen: it finds this desktop's lock, and is told.
void Desk::other_desktop_opens() {
    if (!job_.empty()) {
        const common::LockAttempt attempt = common::take_lock(job_ + ".lock", 0, 60);
        if (attempt.outcome != common::LockAttempt::Outcome::Held)
            RC_FAIL("another desktop opening " + fs::path(job_).filename().string() +
                    " finds no lock: it opens the job unwarned");
    }
    check("another desktop opens the job on screen");
}

void Desk::tick_now() {
    tick();
    check("a second passes (a tick)");
}

}  // namespace jobs::sequences
