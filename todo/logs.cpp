#include "logs.h"

#include <cerrno>
#include <vector>

#include "common/files/clock.h"
#include "common/files/file_problems.h"
#include "common/files/files.h"
#include "common/files/text.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "database.h"
#include "desktop.h"
#include "entries.h"
#include "entry_editing.h"
#include "state.h"

namespace todo {

using common::FileKind;

std::string log_line(const std::string& created, const std::string& date, const std::string& today,
                     const std::string& text) {
    return created + " " + date + "  " + today + " " + text;
}

std::string added_note_line(const std::string& text, const std::string& created,
                            const std::string& priority, const std::string& date,
                            const std::string& time) {
    return common::field_text(text + " " + created + " " + priority + " " + date + " " + time +
                              " ");
}

namespace {

// Added-entries lines that could not be written while the folder the program works in could
// not be reached (a share that is away): they wait and are written once it is back.
std::vector<std::string> waiting_notes;
std::string why_not_written;  // "" when the last line was written

bool append_line(const std::string& file, const std::string& line) {
    common::FileVar note;
    bool written = common::open_file(note, FileKind::Text, file, "A") == 0;
    if (written) {
        common::write_value(note, FileKind::Text, line);
        written = common::close_file(note, FileKind::Text) == 0;  // a failed write tells here
    }
    why_not_written =
        written ? std::string() : common::file_problem(common::full_path(file), errno);
    return written;
}

// The folder the program works in is a share that is away: a box then would take the keys of a
// person typing on, and the share coming back mends it. Any other failure is a box, as ever.
bool share_away() {
    return why_not_written.find("cannot be reached") != std::string::npos;
}

}  // namespace

bool send_to_log() {
    const int row = chosen_row();
    const Entry entry = entry_at(row);
    // An entry whose line did not reach the log stays in the list: nothing is lost.
    if (!append_line("ToDoLog.txt", log_line(entry.created, entry.date,
                                             common::date_text("dd'-'MM'-'yyyy"), entry.text))) {
        if (share_away()) {
            field_refused("Unable to write to log - " + why_not_written +
                          " - the entry stays in the list");
            return false;
        }
        common::message_box(&main_dialog, "Unable to write to log", "Error...sub SendToLog...", 0);
        return true;
    }

    if (row >= 0) {
        row_dealt_with(row);  // its alarm, if it rings, is answered
        note_before_deleting();
        delete_entry(row);
        forget_choice();
        state.entry_count -= 1;
    } else {
        common::message_box(&main_dialog, "Problem deleting entry", "Error!", 0);
    }
    return true;
}

void append_added_note(const std::string& line) {
    waiting_notes.push_back(line);
    append_waiting_notes();
}

void append_waiting_notes() {
    while (!waiting_notes.empty()) {
        if (append_line("AddFile.txt", waiting_notes.front())) {
            waiting_notes.erase(waiting_notes.begin());
            continue;
        }
        if (share_away()) return;  // written once the share is back
        waiting_notes.clear();
        common::message_box(nullptr, "Problem adding note to backup text file",
                            "error...AddToTxtFile...", 0);
        return;
    }
}

}  // namespace todo
