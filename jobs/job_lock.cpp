/*
 * Keeps a lock file beside the job file on screen, so that another desktop opening or saving over
 * that job is told who has it and since when. claim_job takes the lock, or asks how to open the
 * job when another desktop holds it, and parks the result in a pending claim. settle_job_claim
 * then releases that claim if the open failed, or makes it the job on screen and releases the lock
 * held before. keep_job_lock_alive renews the lock from a tick. job_saved_to moves the hold to a
 * file written under a new name. A lock that is not renewed for SILENT_FOR seconds counts as stale
 * and may be taken over.
 */
#include "job_lock.h"

#include <chrono>
#include <optional>

#include "changed_on_disk.h"
#include "common/files/file_lock.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "state.h"

namespace jobs {

namespace {

// How often the tick renews the lock of the job on screen, and how long a lock that nobody
// renews stands: a desktop that crashed keeps nobody out for longer than that.
constexpr auto RENEW_EVERY = std::chrono::seconds(20);
// Passed as the stale age to take_lock and lock_is_stale; at three times RENEW_EVERY (60 against
// 20 seconds), a desktop that keeps running renews its lock well before it looks abandoned.
constexpr long long SILENT_FOR = 60;

// Own: the job is held, or no lock could be made. ReadOnly: the user chose to read a job another
// desktop holds. Anyway: the job is open while another desktop holds it, either by the user's
// choice or because this desktop lost its lock.
enum class Access { Own, ReadOnly, Anyway };

struct JobHold {
    std::string path;
    Access access = Access::Own;
    // Set only when take_lock took the lock or found this process's own lock, so release and
    // refresh act only on a lock this program made, never on another desktop's.
    std::optional<common::LockHolder> lock;  // the lock file this program made
};

JobHold shown;                 // the job on screen
// Filled by claim_job and emptied by settle_job_claim; a new claim_job replaces any claim still
// pending.
std::optional<JobHold> asked;  // a job being opened
std::chrono::steady_clock::time_point last_renewed;

bool same_file(const std::string& one, const std::string& other) {
    // Both paths go through native_path, so two spellings that it renders alike count as the same
    // file.
    return common::native_path(one) == common::native_path(other);
}

void release(JobHold& hold) {
    // The hold is left without a lock either way, so a second release of the same hold does
    // nothing.
    if (hold.lock) common::release_lock(job_lock_path(hold.path), *hold.lock);
    hold.lock.reset();
}

std::string who_and_since(const common::LockHolder& holder) {
    // A holder that names no host is shown as "another desktop", since there is no user or time to
    // quote.
    if (holder.host.empty()) return "another desktop";
    return holder.user + " on " + holder.host + " since " + common::lock_time_text(holder.since);
}

// The question with three answers: its own small dialog, the buttons saying what they do.
constexpr int ID_TEXT = 1;
constexpr int ID_READ_ONLY = 2;
constexpr int ID_ANYWAY = 3;
constexpr int ID_CANCEL = 4;
common::Window open_question;
int open_answer = ID_CANCEL;

int handle_open_question(common::Window& dialog) {
    const common::Event& e = common::event();
    if (e.event_class == common::EV_DIALOG_INIT) common::centre_window(dialog);
    // Only the three buttons, ids 2 to 4, end the dialog with their id as the answer; the static
    // text (id 1) falls outside the range.
    if (e.event_class == common::EV_CONTROL && e.control_id >= ID_READ_ONLY &&
        e.control_id <= ID_CANCEL) {
        open_answer = e.control_id;
        common::close_dialog(dialog, 0);
    }
    if (e.event_class == common::EV_CLOSE) {
        // Closing the window counts as Cancel.
        open_answer = ID_CANCEL;
        common::close_dialog(dialog, 1);
    }
    return 0;
}

std::optional<Access> ask_how_to_open(const std::string& path, const common::LockHolder& holder) {
    // The dialog is declared again on each question, with the path and holder in its text.
    common::declare_dialog(open_question, 0, 0, 380, 120, 0x80C80080, nullptr,
                           "The Job is open on another desktop...", handle_open_question);
    const std::string text = "The job " + common::base_name(path) +
                             " is open: " + who_and_since(holder) +
                             ". Open it read-only, or open it anyway and change it there too?";
    common::add_control(open_question, common::KIND_STATIC, common::field_text(text), 10, 10, 360,
                        50, 0x50000000, ID_TEXT);
    common::add_control(open_question, common::KIND_BUTTON, "Read only", 20, 75, 100, 22,
                        0x50010000, ID_READ_ONLY);
    common::add_control(open_question, common::KIND_BUTTON, "Open anyway", 135, 75, 100, 22,
                        0x50010000, ID_ANYWAY);
    common::add_control(open_question, common::KIND_BUTTON, "Cancel", 250, 75, 100, 22, 0x50010000,
                        ID_CANCEL);
    // Reset before showing, so any ending that does not set an answer returns nullopt and the open
    // is cancelled.
    open_answer = ID_CANCEL;
    common::show_dialog_modal(open_question, &main_frame);
    if (open_answer == ID_READ_ONLY) return Access::ReadOnly;
    if (open_answer == ID_ANYWAY) return Access::Anyway;
    return std::nullopt;
}

// Another desktop's lock on a job file, when there is one that still stands.
std::optional<common::LockHolder> other_holder(const std::string& path) {
    const std::optional<common::LockHolder> holder = common::lock_holder(job_lock_path(path));
    if (!holder) return std::nullopt;
    // This process's own lock is not another desktop's lock, so it is ignored.
    if (holder->host == common::this_host() && holder->process == common::this_process())
        return std::nullopt;
    // Staleness is tested only for a lock that names a host; a lock with no host is always
    // reported as held.
    if (!holder->host.empty() && common::lock_is_stale(job_lock_path(path), *holder, SILENT_FOR))
        return std::nullopt;
    return holder;
}

bool agree(const std::string& question) {
    return common::message_box(nullptr, question, "The Job is open on another desktop...",
                               common::MB_YESNO | common::MB_ICONQUESTION) == common::IDYES;
}

}  // namespace

std::string job_lock_path(const std::string& job_file) {
    return job_file + ".lock";
}

bool claim_job(const std::string& path) {
    asked.reset();
    // The job already on screen and owned needs no new claim; nothing is left pending, so the
    // later settle_job_claim finds no claim and does nothing.
    if (same_file(path, shown.path) && shown.access == Access::Own) return true;
    const common::LockAttempt attempt = common::take_lock(job_lock_path(path), 0, SILENT_FOR);
    JobHold hold{path, Access::Own, std::nullopt};
    // Finding a lock that names this host and process means it is this program's own, so it is
    // kept as if just taken.
    const bool ours = attempt.holder.host == common::this_host() &&
                      attempt.holder.process == common::this_process();
    if (attempt.outcome == common::LockAttempt::Outcome::Taken ||
        (attempt.outcome == common::LockAttempt::Outcome::Held && ours)) {
        hold.lock = attempt.holder;
    } else if (attempt.outcome == common::LockAttempt::Outcome::Held) {
        const std::optional<Access> access = ask_how_to_open(path, attempt.holder);
        // A cancelled question is the only case that returns false. Choosing Read only gives a
        // ReadOnly hold with no lock, and may_save_job_to asks before that file is saved over.
        if (!access) return false;
        hold.access = *access;
    }
    // A folder where no lock file can be made: the job opens as it always did.
    asked = hold;
    return true;
}

void settle_job_claim(const std::string& path, bool opened) {
    if (!asked || !same_file(asked->path, path)) return;
    JobHold claim = *asked;
    asked.reset();
    if (!opened) {
        // The open failed: the lock taken for it is released, and the job on screen keeps its own
        // hold.
        release(claim);
        return;
    }
    release(shown);
    shown = claim;
    // Restarts the renewal clock, so the first refresh comes RENEW_EVERY after the job opens.
    last_renewed = std::chrono::steady_clock::now();
    note_file_seen(path);
}

void let_go_of_job() {
    release(shown);
    shown = JobHold{};
}

// Meant to run on every tick; a hold without a lock does nothing. With ticks every 5 seconds, for
// example, the lock is refreshed on the tick 20 seconds after the last renewal.
void keep_job_lock_alive() {
    if (!shown.lock) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_renewed < RENEW_EVERY) return;
    last_renewed = now;
    // Taken over while this desktop was silent (asleep, say): the job is then open elsewhere too.
    if (!common::refresh_lock(job_lock_path(shown.path), *shown.lock)) {
        // Once the lock is lost, the hold becomes Anyway with no lock, so release never removes
        // the lock file of the desktop that took it over.
        shown.lock.reset();
        shown.access = Access::Anyway;
    }
}

bool may_save_job_to(const std::string& path) {
    // Saving over the file that was opened read-only always asks, naming the holder if their lock
    // still stands.
    if (same_file(path, shown.path) && shown.access == Access::ReadOnly) {
        const std::optional<common::LockHolder> holder = other_holder(path);
        const std::string who = holder ? who_and_since(*holder) : "another desktop";
        if (!agree("The job " + common::base_name(path) + " was opened read-only: it is open on " +
                   who + ".\r\n\r\nSave over it all the same?"))
            return false;
    } else if (!same_file(path, shown.path)) {
        if (const std::optional<common::LockHolder> holder = other_holder(path)) {
            if (!agree("The job " + common::base_name(path) + " is open: " +
                       who_and_since(*holder) + ".\r\n\r\nSave over it all the same?"))
                return false;
        }
    }
    // Whatever was agreed, may_write_over has the last word, given the file and its lock path.
    return may_write_over(path, job_lock_path(path));
}

void job_saved_to(const std::string& path) {
    note_file_seen(path);
    // A save to the file already on screen changes nothing about its hold.
    if (same_file(path, shown.path)) return;
    release(shown);
    // A file written under a new name: the old hold is released. If another desktop holds the new
    // file, it stays Anyway with no lock; if the lock was taken, it becomes Own with that lock;
    // any other outcome gives Own without a lock.
    shown = JobHold{path, Access::Anyway, std::nullopt};
    const common::LockAttempt attempt = common::take_lock(job_lock_path(path), 0, SILENT_FOR);
    if (attempt.outcome != common::LockAttempt::Outcome::Held) shown.access = Access::Own;
    if (attempt.outcome == common::LockAttempt::Outcome::Taken) shown.lock = attempt.holder;
    last_renewed = std::chrono::steady_clock::now();
}

bool job_is_read_only() {
    return shown.access == Access::ReadOnly;
}

}  // namespace jobs
