// One desktop of the stress test, a process of its own: it runs the to-do program's database
// code (the lock, the merge, the save, the tick that takes in the others' saves) on a list of
// its own, making random additions, deletions, edits, priority moves and refreshes, and writes
// down each addition and deletion in its journal. Started by the stress test, each in its own
// home, with its own mount of the share and, where asked, its own clock and host name.
//
//   sharing_stress_desktop <database> <journal> <desktop> <operations> <seed>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "todo/core/database_file.h"
#include "todo/core/shared_list.h"

namespace {

std::string token_of(const todo::Entry& entry) {
    return entry.text.substr(0, entry.text.find(' '));
}

struct Tally {
    int adds = 0, deletes = 0, edits = 0, moves = 0, refreshes = 0, ticks = 0, failed_saves = 0;
};

// Reads the list again from the file (a start, a Refresh); false when the file cannot be had,
// and then what is shown stays.
bool read_again(const std::string& database, todo::SharedList& list,
                std::vector<todo::Entry>& shown) {
    std::vector<todo::Entry> entries;
    std::vector<todo::EntryId> ids;
    bool whole = true;
    if (!todo::read_database_file(database, entries, whole, &ids)) return false;
    shown = entries;
    list.read(database, shown, ids);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    const std::string database = argv[1];
    const int desktop = std::atoi(argv[3]);
    const int operations = std::atoi(argv[4]);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)));
    const auto pick = [&random](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    todo::SharedList list;
    std::vector<todo::Entry> shown;
    if (!read_again(database, list, shown)) list.read(database, shown);
    std::ofstream journal(argv[2]);
    Tally tally;
    const auto save = [&] {
        const todo::SaveOutcome outcome = list.save(shown);
        shown = outcome.list.entries;
        if (!outcome.saved) ++tally.failed_saves;
        return outcome.saved;
    };
    for (int op = 0; op < operations; ++op) {
        const int roll = int(random() % 100);
        if (roll < 30 || shown.empty()) {
            const std::string token = "d" + std::to_string(desktop) + "-" + std::to_string(op);
            shown.push_back({token + " to do", " " + std::to_string(shown.size() + 1), "11-12-2026",
                             "12-12-2026", "10:00", " 6"});
            journal << "add " << token << std::endl;
            ++tally.adds;
            save();
        } else if (roll < 45) {
            // As the program does before a row goes: the save then finds the deletion alone.
            list.note_shown(shown);
            const std::size_t row = pick(shown.size());
            journal << "del " << token_of(shown[row]) << std::endl;
            shown.erase(shown.begin() + long(row));
            ++tally.deletes;
            save();
        } else if (roll < 65) {
            // Changed in one way or two, and not saved: the next save or tick carries it.
            todo::Entry& entry = shown[pick(shown.size())];
            const int how = int(random() % 4);
            if (how != 1) entry.text = token_of(entry) + " changed " + std::to_string(op);
            if (how >= 1) entry.date = std::to_string(10 + random() % 18) + "-12-2026";
            if (how == 3) entry.time = std::to_string(10 + random() % 10) + ":30";
            ++tally.edits;
        } else if (roll < 80) {
            todo::Entry& entry = shown[pick(shown.size())];
            const int priority = std::atoi(entry.priority.c_str()) + (random() % 2 ? 1 : -1);
            entry.priority = " " + std::to_string(priority < 1 ? 1 : priority);
            ++tally.moves;
        } else if (roll < 92) {
            if (std::optional<todo::MergedList> merged = list.take_in(shown))
                shown = merged->entries;
            ++tally.ticks;
        } else {
            // Refresh: save, and read the list again from the file.
            if (save()) read_again(database, list, shown);
            ++tally.refreshes;
        }
    }
    // The last save waits, as the program's tick would, for a share that dropped to come back
    // and a lock to be let go of or judged left behind: two minutes at most.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!save() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    journal << "tally " << tally.adds << " " << tally.deletes << " " << tally.edits << " "
            << tally.moves << " " << tally.refreshes << " " << tally.ticks << " "
            << tally.failed_saves << std::endl;
    journal.close();
    return journal ? 0 : 1;
}
