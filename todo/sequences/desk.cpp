/*
 * Drives the to-do program the way one person at one desk would, with the data base on a shared
 * folder that can vanish, another desktop saving to it, and the program being told to end and
 * started again. Each action records the rows shown before it, acts through the test driver, and
 * updates the person's view of the list. That view is kept as `meant_` (text to priority, date and
 * time), `coming_` (texts made elsewhere that may still turn up) and `chosen_` (the row the person
 * picked). Then `expect_only`, `check_saved_or_said` and `check` compare the screen, the data
 * base, the boxes and the notifications against that view. Every entry text is made unique by
 * `fresh_text`, so all the bookkeeping can be keyed by text.
 */
#include "desk.h"

#include <rapidcheck.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "common/files/clock.h"
#include "common/window/window.h"
#include "database_file.h"
#include "shared_list.h"
#include "state.h"

namespace todo::sequences {

namespace fs = std::filesystem;
using common::testing::VK_RETURN;

namespace {

// Plain substring test; used to look for phrases in window titles and box texts.
bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Builds eleven CRLF-ended lines, with the data base path on the fifth and the message-input path
// on the eleventh; the other lines are fixed.
std::string settings_lines(const std::string& database, const std::string& input) {
    return "\r\n\r\n 0\r\n 0\r\n" + database + "\r\n 0  0 ToDo: \r\nno\r\nno\r\n\r\nno\r\n" +
           input + "\r\n";
}

// Joins the texts with ", " in the set's sorted order, e.g. {"B", "A"} gives "A, B"; an empty set
// gives "".
std::string list_of(const std::set<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : ", ") + text;
    return all;
}

}  // namespace

// Both folders sit under the program folder, so the share can be taken away by renaming it without
// touching the program's own files.
Desk::Desk() : share_(program_folder + "share"), config_home_(program_folder + "config") {
    // Copies kept by an ending program go to this desk's own configuration folder.
    setenv("XDG_CONFIG_HOME", config_home_.c_str(), 1);
}

// Puts a share that is still renamed away back in place; the error_code overload keeps a failed
// rename from throwing out of the destructor.
Desk::~Desk() {
    std::error_code ignored;
    if (away_) fs::rename(share_ + ".away", share_, ignored);
}

std::string Desk::database() const {
    return share_ + "/todo.dat";
}

void Desk::open() {
    fs::create_directories(share_);
    const std::vector<Entry> three = {
        {"Ring Bob", " 1", "09-03-2026", "12-03-2027", "10:00", " 6"},
        {"Order rails", " 2", "09-03-2026", "13-03-2027", "11:00", " 6"},
        {"Invoice Clark", " 3", "09-03-2026", "14-03-2027", "12:00", " 6"}};
    // The three entries are also entered in `meant_` below, so the first check already compares
    // the screen with them.
    write_file(database(), database_bytes(three, 3));
    write_file(in_program_folder("weights.ini"), "");
    write_file(in_program_folder("todo.ini"),
               settings_lines(database(), in_program_folder("dropped.txt")));
    for (const Entry& e : three) meant_[e.text] = {e.priority, e.date, e.time};
    start();
    // Boxes shown during start-up are passed over; only boxes after this point must be foreseen.
    messages_seen_ = driver.messages().size();
    check("the start");
}

// ---- What the screen and the data base hold ---------------------------------------------------

std::vector<Desk::Row> Desk::rows_shown() {
    std::vector<Row> rows;
    for (const Entry& e : entries()) rows.push_back({e.text, e.priority, e.date, e.time});
    return rows;
}

// Gives "" when the text column has no selection, which matches a `chosen_` that is cleared.
std::string Desk::chosen_shown() {
    const int row = common::list_get_selected(dialog(), ID_TEXT_COLUMN);
    return row < 0 ? std::string() : common::list_get(dialog(), ID_TEXT_COLUMN, row);
}

// `readable` reports whether the file could be read at all; whether it was read whole is not used
// here.
std::vector<Desk::Row> Desk::rows_in_file(bool& readable) {
    std::vector<Entry> entries;
    bool whole = true;
    readable = read_database_file(database(), entries, whole);
    std::vector<Row> rows;
    for (const Entry& e : entries) rows.push_back({e.text, e.priority, e.date, e.time});
    return rows;
}

// The counter `next_` only grows, so no two texts made in one run are equal, which `check_list`
// relies on when it fails on doubles.
std::string Desk::fresh_text(const std::string& lead) {
    return lead + " " + std::to_string(next_++);
}

// Looks only at boxes shown since the last check, and matches the caption by its start (rfind at
// 0).
bool Desk::box_shown(const std::string& caption_lead) const {
    const auto& shown = driver.messages();
    for (std::size_t i = messages_seen_; i < shown.size(); ++i)
        if (shown[i].caption.rfind(caption_lead, 0) == 0) return true;
    return false;
}

// ---- The checks ---------------------------------------------------------------------------------

void Desk::check_no_unforeseen_box(const std::string& step) {
    // A caption must be in `foreseen_` exactly; the set is cleared afterwards, so a foreseen box
    // counts only for the step that expected it.
    const auto& shown = driver.messages();
    for (std::size_t i = messages_seen_; i < shown.size(); ++i) {
        if (foreseen_.count(shown[i].caption) == 0)
            RC_FAIL("after \"" + step + "\" a box the person could not see coming took the keys: " +
                    shown[i].caption + " \"" + shown[i].text + "\"");
    }
    messages_seen_ = shown.size();
    foreseen_.clear();
}

// The notification's first line is the entry text. The key adds today's date and the row's date
// and time, so an entry rings at most once a day per due time. A changed time, or a new day, may
// ring again. Reports of alarms missed while away are not counted.
void Desk::check_each_alarm_rang_once(const std::string& step) {
    const auto& rung = driver.notifications();
    const std::vector<Row> rows = rows_shown();
    for (std::size_t i = notifications_seen_; i < rung.size(); ++i) {
        const std::string text = rung[i].text.substr(0, rung[i].text.find('\n'));
        if (text.rfind("Missed while away", 0) == 0) continue;
        // A text no longer in the list keeps only the text and today's date in its key.
        std::string key = text + "|" + common::date_text("dd'-'MM'-'yyyy");
        for (const Row& row : rows)
            if (row.text == text) key += "|" + row.date + "|" + row.time;
        if (++rings_[key] > 1)
            RC_FAIL("after \"" + step + "\" the alarm of \"" + text + "\" rang a second time");
    }
    notifications_seen_ = rung.size();
}

// Priorities are not compared here, since merging and sorting renumber them; only date and time
// must be as the person left them.
void Desk::check_list(const std::string& step) {
    std::map<std::string, int> seen;
    for (const Row& row : rows_shown()) {
        if (++seen[row.text] > 1) RC_FAIL("after \"" + step + "\" \"" + row.text + "\" is doubled");
        const auto meant = meant_.find(row.text);
        // A text nobody meant is allowed once if it was coming (a dropped line or another
        // desktop's entry); from then on it is part of `meant_`.
        if (meant == meant_.end()) {
            if (coming_.erase(row.text) == 0)
                RC_FAIL("after \"" + step + "\" the list shows \"" + row.text +
                        "\", which nobody made");
            meant_[row.text] = {row.priority, row.date, row.time};
            continue;
        }
        if (meant->second.date != row.date || meant->second.time != row.time)
            RC_FAIL("after \"" + step + "\" \"" + row.text + "\" is due " + row.date + " " +
                    row.time + ", not " + meant->second.date + " " + meant->second.time +
                    " as the person left it");
    }
    for (const auto& [text, meant] : meant_) {
        if (seen.count(text) == 0)
            RC_FAIL("after \"" + step + "\" \"" + text + "\" is lost from the list");
    }
    if (chosen_shown() != chosen_)
        RC_FAIL("after \"" + step + "\" the list shows \"" + chosen_shown() +
                "\" chosen, but the person chose \"" + chosen_ + "\"");
}

// With the share away, any change must show "NOT SAVED: " in the title, and the file is not
// compared. A title with that mark also skips the comparison.
void Desk::check_saved_or_said(const std::string& step, bool changed) {
    const std::string title = common::get_window_title(dialog());
    const bool not_saved = holds(title, "NOT SAVED: ");
    if (away_ && changed && !not_saved)
        RC_FAIL("after \"" + step +
                "\" with the share away the title does not say NOT SAVED: " + title);
    if (away_ || not_saved) return;
    // Shown as saved: the data base holds the list on screen, and what other desktops saved.
    bool readable = false;
    const std::vector<Row> in_file = rows_in_file(readable);
    RC_ASSERT(readable);
    std::set<std::string> file_texts, screen_texts;
    for (const Row& row : in_file) file_texts.insert(row.text);
    for (const Row& row : rows_shown()) screen_texts.insert(row.text);
    // Every row on screen must be in the file, and every row in the file must be on screen unless
    // it is still coming from elsewhere.
    for (const std::string& text : screen_texts)
        if (file_texts.count(text) == 0)
            RC_FAIL("after \"" + step + "\" \"" + text +
                    "\" is shown as saved but the data base lacks it");
    for (const std::string& text : file_texts)
        if (screen_texts.count(text) == 0 && coming_.count(text) == 0)
            RC_FAIL("after \"" + step + "\" the data base holds \"" + text +
                    "\", which the list does not show");
}

// The box check runs first because it moves `messages_seen_` on for the steps after it.
void Desk::check(const std::string& step) {
    check_no_unforeseen_box(step);
    check_each_alarm_rang_once(step);
    check_list(step);
}

// Rows other than the one changed or removed must keep their date and time. `merged` is true when
// the count is off from what this step explains. For example, 3 rows before and one added expects
// 4; a 5th means another desktop's entry came in, and priorities may then shift.
void Desk::expect_only(const std::vector<Row>& before, const std::string& changed,
                       const std::string& added, const std::string& removed) {
    std::map<std::string, Row> now;
    for (const Row& row : rows_shown()) now[row.text] = row;
    const bool merged =
        now.size() + (removed.empty() ? 0 : 1) != before.size() + (added.empty() ? 0 : 1);
    for (const Row& row : before) {
        if (row.text == changed || row.text == removed) continue;
        const auto it = now.find(row.text);
        if (it == now.end()) RC_FAIL("\"" + row.text + "\" went, though the person never chose it");
        const Row& after = it->second;
        if (after.date != row.date || after.time != row.time ||
            (!merged && after.priority != row.priority))
            RC_FAIL("\"" + row.text + "\" changed (" + row.priority + " " + row.date + " " +
                    row.time + " to" + after.priority + " " + after.date + " " + after.time +
                    "), though the person never chose it");
    }
}

// ---- The person's actions -----------------------------------------------------------------------

void Desk::choose(int column_id, int row_seed) {
    // `row_seed % size` keeps any seed in range; with an empty list nothing is chosen and only the
    // checks run.
    const std::vector<Row> rows = rows_shown();
    if (!rows.empty()) {
        const int row = row_seed % int(rows.size());
        // The created column pauses the program's timer and says so in a box, as it always did.
        if (column_id == ID_CREATED_COLUMN) foresee_boxes({"Pause..."});
        // `chosen_` follows the row only when the selection actually moves to it.
        if (common::list_get_selected(dialog(), column_id) != row)
            chosen_ = rows[std::size_t(row)].text;
        driver.select_row(dialog(), column_id, row);
    }
    check("choose a row");
}

// The new entry's date and time are read from the fields before the press, since the add takes
// them from there.
void Desk::add(bool by_enter) {
    const std::string text = fresh_text("Entry");
    const std::vector<Row> before = rows_shown();
    type(ID_ENTRY_EDIT, text);
    const std::string date = this->text(ID_DAY_FIELD) + "-" + this->text(ID_MONTH_FIELD) + "-" +
                             this->text(ID_THIRD_FIELD);
    const std::string time = this->text(ID_HOURS_FIELD) + ":" + this->text(ID_MINUTES_FIELD);
    foresee_boxes({"Question...Add...", "Message...Add..."});
    if (by_enter) {
        driver.press_key(dialog(), ID_ENTRY_EDIT, VK_RETURN);
    } else {
        click(ID_ADD);
    }
    // A question box or a message saying "is not added" both mean the entry was refused, and
    // `meant_` is left alone.
    bool refused = box_shown("Question...Add...");
    for (std::size_t i = messages_seen_; i < driver.messages().size(); ++i)
        if (holds(driver.messages()[i].text, "is not added")) refused = true;
    if (!refused) {
        long highest = 0;
        // `atol` skips the leading space of " 3"; with priorities 1 to 3 before, the new entry is
        // meant to get " 4".
        for (const Row& row : before) highest = std::max(highest, std::atol(row.priority.c_str()));
        meant_[text] = {" " + std::to_string(highest + 1), date, time};
        const std::vector<Row> after = rows_shown();
        // Judged only when exactly one row came and it is last; otherwise a merge may have
        // renumbered it.
        if (after.size() == before.size() + 1 && after.back().text == text &&
            after.back().priority != meant_[text].priority)
            RC_FAIL("\"" + text + "\" was added with priority" + after.back().priority +
                    ", not one more than the highest");
    }
    expect_only(before, "", text, "");
    check_saved_or_said("type and Add", !refused);
    check(by_enter ? "type and press Enter" : "type and press Add");
}

void Desk::change_selected() {
    const std::string text = fresh_text("Changed");
    const std::vector<Row> before = rows_shown();
    type(ID_ENTRY_EDIT, text);
    click(ID_CHANGE_SELECTED);
    // With nothing chosen, the message line must say so and no row may change.
    if (chosen_.empty()) {
        if (this->text(ID_MESSAGE_LINE).rfind("No entry is chosen", 0) != 0)
            RC_FAIL("\"Change selected\" with nothing chosen said nothing");
        expect_only(before, "", "", "");
    } else {
        // The renamed entry keeps the old entry's priority, date and time under its new text, and
        // stays chosen.
        meant_[text] = meant_[chosen_];
        meant_.erase(chosen_);
        expect_only(before, chosen_, text, "");
        chosen_ = text;
    }
    check_saved_or_said("type and press Change selected", !chosen_.empty());
    check("type and press Change selected");
}

void Desk::delete_chosen() {
    const std::vector<Row> before = rows_shown();
    const std::string gone = chosen_;
    // The program acts on the selection, so `chosen_` says what should go; afterwards nothing is
    // chosen.
    choose_tool(CMD_DELETE);
    if (!gone.empty()) meant_.erase(gone);
    chosen_.clear();
    expect_only(before, "", "", gone);
    check_saved_or_said("Delete", !gone.empty());
    check("Delete");
}

void Desk::priority_step(bool up) {
    const std::vector<Row> before = rows_shown();
    click(up ? ID_INCREASE_PRIORITY : ID_DECREASE_PRIORITY);
    bool changed = false;  // "+" on priority 1 changes nothing, and saves nothing
    if (!chosen_.empty()) {
        // The meant priority is first refreshed from the screen before the press, because merges
        // and sorts may have renumbered it since.
        for (const Row& row : before)
            if (row.text == chosen_) meant_[chosen_].priority = row.priority;
        for (const Row& row : rows_shown()) {
            if (row.text != chosen_) continue;
            const long old = std::atol(meant_[chosen_].priority.c_str());
            // "+" lowers the number toward 1 and stops there, "-" raises it. For example, 3 with
            // "+" gives 2, and 1 with "+" stays 1, so nothing needs saving.
            const long expected = up ? (old > 1 ? old - 1 : old) : old + 1;
            changed = expected != old;
            if (std::atol(row.priority.c_str()) != expected)
                RC_FAIL("\"" + std::string(up ? "+" : "-") + "\" gave \"" + chosen_ +
                        "\" priority" + row.priority);
            meant_[chosen_].priority = row.priority;
        }
    }
    expect_only(before, chosen_, "", "");
    check_saved_or_said(up ? "+" : "-", changed);
    check(up ? "press +" : "press -");
}

void Desk::switch_reminder() {
    const std::vector<Row> before = rows_shown();
    click(ID_SWITCH_REMINDER);
    expect_only(before, chosen_, "", "");
    check_saved_or_said("+/-", !chosen_.empty());
    check("press +/-");
}

void Desk::sort() {
    const std::vector<Row> before = rows_shown();
    // Sorting counts as a change, so a share that is away must show NOT SAVED afterwards.
    choose_tool(CMD_PRIORITY);
    expect_only(before, "", "", "");
    check_saved_or_said("Priority", true);
    check("press Priority (sort)");
}

// These buttons only fill the date and time fields, so no row may change and nothing is saved.
void Desk::date_or_time_button(int button_id) {
    const std::vector<Row> before = rows_shown();
    click(button_id);
    expect_only(before, "", "", "");
    check("a date or time button");
}

void Desk::change_date() {
    const std::vector<Row> before = rows_shown();
    const std::string date =
        text(ID_DAY_FIELD) + "-" + text(ID_MONTH_FIELD) + "-" + text(ID_THIRD_FIELD);
    foresee_boxes({"Question...Change...", "Message...Change..."});
    click(ID_CHANGE_DATE);
    bool refused = box_shown("Question...Change...");
    for (std::size_t i = messages_seen_; i < driver.messages().size(); ++i)
        if (holds(driver.messages()[i].text, "is not changed")) refused = true;
    if (chosen_.empty()) {
        if (text(ID_MESSAGE_LINE).rfind("No entry is chosen", 0) != 0)
            RC_FAIL("the date's \"Change\" with nothing chosen said nothing");
    } else if (!refused) {
        // The date is taken as meant only when a row was chosen and the change was not refused.
        meant_[chosen_].date = date;
    }
    expect_only(before, chosen_, "", "");
    check_saved_or_said("the date's Change", !chosen_.empty() && !refused);
    check("press the date's Change");
}

void Desk::change_time() {
    const std::vector<Row> before = rows_shown();
    const std::string time = text(ID_HOURS_FIELD) + ":" + text(ID_MINUTES_FIELD);
    foresee_boxes({"Question...Change...", "Message...Change..."});
    click(ID_CHANGE_TIME);
    bool refused = box_shown("Question...Change...");
    for (std::size_t i = messages_seen_; i < driver.messages().size(); ++i)
        if (holds(driver.messages()[i].text, "is not changed")) refused = true;
    // Unlike the date's Change, no message is required when nothing is chosen.
    if (!chosen_.empty() && !refused) meant_[chosen_].time = time;
    expect_only(before, chosen_, "", "");
    check_saved_or_said("the time's Change", !chosen_.empty() && !refused);
    check("press the time's Change");
}

void Desk::send_to_log() {
    const std::vector<Row> before = rows_shown();
    const std::string gone = chosen_;
    // With nothing chosen it logs an empty line and says it deleted nothing, as it always did.
    if (gone.empty()) foresee_boxes({"Error!"});
    choose_tool(CMD_SEND_TO_LOG);
    // With the share away, the entry must stay and `chosen_` is kept; the step ends before the
    // save check because nothing changed.
    if (away_ && !gone.empty()) {
        // The log is on the share too: the entry stays, and the message line says why.
        if (text(ID_MESSAGE_LINE).rfind("Unable to write to log", 0) != 0)
            RC_FAIL("\"Send to log\" with the share away said nothing: " + text(ID_MESSAGE_LINE));
        expect_only(before, "", "", "");
        check("Send to log (the share away)");
        return;
    }
    if (!gone.empty()) meant_.erase(gone);
    chosen_.clear();
    expect_only(before, "", "", gone);
    check_saved_or_said("Send to log", !gone.empty());
    check("Send to log");
}

void Desk::refresh() {
    const std::vector<Row> before = rows_shown();
    choose_tool(CMD_REFRESH);
    // A reload ends the run and starts it again, which clears the selection. Without a reload,
    // only a missing share excuses the refusal.
    if (state.reload) {
        end_and_maybe_reload();
        chosen_.clear();
    } else if (!away_) {
        RC_FAIL("Refresh neither reloaded nor said why: " + common::get_window_title(dialog()));
    }
    check_saved_or_said("Refresh", true);
    check("press Refresh");
}

void Desk::drop_line() {
    const std::string text = fresh_text("Dropped");
    // The line is not in the list yet; a later tick takes it in, so it is marked as coming.
    write_file(in_program_folder("dropped.txt"), text + "\r\n");
    coming_.insert(text);
    check("a line dropped into the message-input file");
}

void Desk::other_desktop_saves() {
    // The other desktop reaches the share whatever this one's mount does.
    const std::string path = (away_ ? share_ + ".away" : share_) + "/todo.dat";
    std::vector<Entry> shown;
    std::vector<EntryId> ids;
    bool whole = true;
    // An unreadable data base means the other desktop saves nothing, and the step ends without a
    // check.
    if (!read_database_file(path, shown, whole, &ids)) return;
    SharedList other;
    other.read(path, shown, ids);
    long highest = 0;
    for (const Entry& e : shown) highest = std::max(highest, std::atol(e.priority.c_str()));
    const std::string text = fresh_text("Other");
    // The other desktop gives its entry one more than the highest priority it read, as an add
    // would.
    shown.push_back(
        {text, " " + std::to_string(highest + 1), "10-03-2026", "15-03-2027", "09:00", " 6"});
    // Only a successful save makes the entry expected on this desk.
    if (other.save(shown).saved) coming_.insert(text);
    check("another desktop saves an entry of its own");
}

void Desk::share_goes() {
    // Renaming makes the share's files vanish for this program. The log and added-entries note are
    // then failed with ENOTCONN through the driver, since their paths are not under the renamed
    // folder.
    if (!away_) fs::rename(share_, share_ + ".away");
    away_ = true;
    // The program works in the office folder too, as it does when started on a share: the log
    // and the added-entries note, named relative to it, cannot be written either.
    driver.fail_file_step(common::testing::FileStep::Flush, 1, ENOTCONN, true, "AddFile.txt");
    driver.fail_file_step(common::testing::FileStep::Write, 1, ENOTCONN, true, "ToDoLog.txt");
    check("the share drops");
}

void Desk::share_comes_back() {
    if (away_) fs::rename(share_ + ".away", share_);
    away_ = false;
    driver.stop_failing_files();
    // One tick after the share returns must be enough to save and to clear the NOT SAVED mark.
    tick();
    const std::string title = common::get_window_title(dialog());
    if (holds(title, "NOT SAVED"))
        RC_FAIL("a tick after the share came back the title still says " + title);
    check_saved_or_said("the share comes back and a tick", false);
    check("the share comes back, and a tick");
}

void Desk::told_to_end_and_started_again() {
    // Read before the share is restored below, because the checks after the restart depend on it.
    const bool could_not_save = away_;
    const std::set<std::string> on_screen = [this] {
        std::set<std::string> texts;
        for (const Row& row : rows_shown()) texts.insert(row.text);
        return texts;
    }();
    // The signal is only acted on when the driver processes events; the run flag must be off
    // afterwards.
    std::raise(SIGTERM);
    driver.process_events();
    if (state.run) RC_FAIL("told to end (SIGTERM), the program goes on");
    check_no_unforeseen_box("told to end (SIGTERM)");
    // The next start comes once the share is back.
    if (away_) fs::rename(share_ + ".away", share_);
    away_ = false;
    driver.stop_failing_files();
    start_again();
    chosen_.clear();
    if (could_not_save) {
        const std::string line = text(ID_MESSAGE_LINE);
        if (line.rfind("The list on screen when the program was last told to end could not be "
                       "saved",
                       0) != 0)
            RC_FAIL("the start after an end that could not save says nothing of it: " + line);
        // The copy kept on this computer holds every entry the screen showed.
        fs::path newest;
        std::error_code none;
        for (const auto& file : fs::directory_iterator(config_home_ + "/kez-office/backups", none))
            if (file.path().filename().string().rfind("todo-unsaved-", 0) == 0 &&
                (newest.empty() || fs::last_write_time(file) > fs::last_write_time(newest)))
                newest = file.path();
        std::vector<Entry> kept;
        bool whole = true;
        if (newest.empty() || !read_database_file(newest.string(), kept, whole))
            RC_FAIL("no copy of the list that could not be saved was kept");
        std::map<std::string, Entry> kept_by_text;
        for (const Entry& e : kept) kept_by_text[e.text] = e;
        // Every text on screen at the end must be in the kept copy. Kept entries still meant must
        // carry the date and time the person left them.
        for (const std::string& text : on_screen)
            if (kept_by_text.count(text) == 0)
                RC_FAIL("\"" + text + "\" is neither saved nor in the copy kept at the end");
        for (const auto& [text, meant] : meant_) {
            const auto copy = kept_by_text.find(text);
            if (copy != kept_by_text.end() &&
                (copy->second.date != meant.date || copy->second.time != meant.time))
                RC_FAIL("the copy kept at the end holds \"" + text + "\" as it was not left");
        }
        // What the data base lacks now, or holds as it was before, is in that copy: the person
        // has it there. The list on screen is the data base's.
        std::map<std::string, MeantEntry> now;
        for (const Row& row : rows_shown()) now[row.text] = {row.priority, row.date, row.time};
        // Entries the restarted list lacks were kept aside in the copy; the restarted list becomes
        // the new `meant_`, and texts now shown stop being coming.
        for (const auto& [text, meant] : meant_)
            if (now.count(text) == 0) kept_aside_.insert(text);
        for (const auto& [text, meant] : now) coming_.erase(text);
        meant_ = now;
    }
    check("told to end (SIGTERM) and started again" +
          (kept_aside_.empty() ? std::string() : " (kept aside: " + list_of(kept_aside_) + ")"));
}

void Desk::clock_moves_on(int minutes) {
    // `60LL` makes the product a long long before it is added, e.g. 90 minutes moves the clock
    // 5400 seconds.
    driver.set_clock_instant(common::clock_instant() + minutes * 60LL);
    tick();
    check_saved_or_said("the clock moves on", false);
    check("the clock moves on " + std::to_string(minutes) + " minutes, and a tick");
}

void Desk::tick_now() {
    tick();
    check_saved_or_said("a tick", false);
    check("a tick");
}

}  // namespace todo::sequences
