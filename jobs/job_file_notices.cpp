// Saying why a job was not saved, what a job file held that could not be taken as it stood,
// and which texts a save cuts, each in one message the office can act on.
#include "job_file_notices.h"

#include "common/files/file_problems.h"
#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "invoice_issue.h"
#include "job_money.h"
#include "state.h"

namespace jobs {

namespace {

// Holds the texts last handed to keep_long_texts until forget_long_texts or forget_job_history
// clears them; long_texts_may_be_cut reads it to decide whether to ask before a save.
std::vector<std::string> long_texts_shown;

// Starts each item on a new line after a dash, so the list can follow the message's opening
// sentence directly; an empty list gives the empty text.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\r\n- " + item;
    return text;
}

}  // namespace

// The cause comes from common::file_problem for this path and error code, and goes to both the
// status bar and the message; it is returned so the caller can put it back on the status bar
// later.
std::string report_job_save_failure(const std::string& path, int error) {
    const std::string cause = common::file_problem(path, error);
    show_job_not_saved(cause);
    common::message_box(nullptr, "problem saving job ...\r\n" + cause, "Message...savre job...", 0);
    return cause;
}

void show_job_not_saved(const std::string& cause) {
    show_status("problem saving job: " + cause + " ...");
}

void tell_job_findings(const std::string& path, const std::vector<std::string>& findings) {
    if (findings.empty()) return;
    common::message_box(nullptr,
                        "The job file " + common::native_path(path) +
                            " was opened, but it is not as this program writes it:" +
                            listed(findings) + "\r\nPlease check the job before it goes out.",
                        "Message...opening job file...", 0);
}

void keep_long_texts(const std::vector<std::string>& long_texts) {
    long_texts_shown = long_texts;
}

bool long_texts_may_be_cut() {
    // With nothing kept there is nothing to cut, so no question is asked and the save goes ahead.
    if (long_texts_shown.empty()) return true;
    const int answer = common::message_box(
        nullptr,
        "A field keeps at most 254 characters, and saving this job cuts these texts from its "
        "file to that:" +
            listed(long_texts_shown) + "\r\nSave the job with them cut?",
        "Message...save job...", common::MB_OKCANCEL | common::MB_ICONQUESTION);
    // Only OK agrees to the cut; Cancel, or any other way the box ends, stops the save.
    return answer == common::IDOK;
}

void forget_long_texts() {
    long_texts_shown.clear();
}

// Clears the kept long texts, the printed and issued values and credit_for in state, and the job's
// payments and supplier's invoice, and then refreshes how the issued state is shown.
void forget_job_history() {
    forget_long_texts();
    state.first_printed.clear();
    state.issued_number.clear();
    state.issued.clear();
    state.credit_for.clear();
    forget_job_money();
    show_issued_state();
}

}  // namespace jobs
