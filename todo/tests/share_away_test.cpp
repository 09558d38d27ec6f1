// The office share away while a person works on: no box stands in the way of the keys, the title
// and the message line say the list is not saved and why, the work stays on screen, and it is
// saved once the share is back. Told to end meanwhile, the program never waits on a box: it keeps
// its work on this computer and the next start says where.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "common/files/user_folders.h"
#include "common/window/window.h"
#include "database_file.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo::testing {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

Entry entry(const std::string& text, const std::string& priority) {
    return {text, priority, "09-03-2026", "12-03-2026", "10:00", " 6"};
}

class ShareAway : public TodoFixture {
protected:
    // The data base in a share folder of its own; the program's folder (its settings, its
    // backups) stays on this computer.
    void start_on_share() {
        fs::create_directory(share);
        write_file(database(), database_bytes({entry("Ring Bob", " 1"), entry("Order rails", " 2"),
                                               entry("Invoice Clark", " 3")},
                                              3));
        write_file(in_program_folder("todo.ini"), settings_for(database()));
        start();
        tick();
        driver.clear_records();  // no weights.ini: said at the start, nothing to do with this
    }
    std::string database() const { return share + "/todo.dat"; }
    void share_goes() { fs::rename(share, share + ".away"); }
    void share_comes_back() { fs::rename(share + ".away", share); }
    Texts in_file() {
        std::vector<Entry> entries;
        bool whole = true;
        read_database_file(database(), entries, whole);
        Texts texts;
        for (const Entry& e : entries) texts.push_back(e.text);
        return texts;
    }
    // Typed as a person types: into whatever has the keyboard, a box included.
    void type_on(int id, const std::string& text) { driver.desktop_type(dialog(), id, text); }
    std::string title() { return common::get_window_title(dialog()); }

    std::string share = program_folder + "share";
};

// Before, every Add or Change opened "Problem saving data": Space pressed its OK, the rest of
// the text landed in the entry before, and Return pressed "Change selected" on another row.
TEST_F(ShareAway, TypingOnWhileTheShareIsAwayLosesNoKeyAndNoEntry) {
    start_on_share();
    share_goes();
    type_on(ID_ENTRY_EDIT, "Offline add one");
    driver.desktop_keys(dialog(), "Return");
    type_on(ID_ENTRY_EDIT, "Offline add two");
    driver.desktop_click(dialog(), ID_ADD);
    tick();
    select_row(ID_TEXT_COLUMN, 1);
    type_on(ID_ENTRY_EDIT, "Order rails and clamps");
    driver.desktop_click(dialog(), ID_CHANGE_SELECTED);
    type_on(ID_ENTRY_EDIT, "Offline add three");
    driver.desktop_keys(dialog(), "Return");
    for (const auto& shown : driver.messages())
        ADD_FAILURE() << "a box: " << shown.caption << ": " << shown.text;
    EXPECT_EQ(column(ID_TEXT_COLUMN),
              (Texts{"Ring Bob", "Order rails and clamps", "Invoice Clark", "Offline add one",
                     "Offline add two", "Offline add three"}));
    const std::string folder = as_the_system_names(share);
    EXPECT_NE(title().find(" - NOT SAVED: the folder " + folder + " cannot be reached"),
              std::string::npos)
        << title();
    EXPECT_EQ(text(ID_MESSAGE_LINE).rfind("Problem saving data - the folder " + folder, 0), 0u)
        << text(ID_MESSAGE_LINE);
    tick();
    EXPECT_NE(title().find("NOT SAVED"), std::string::npos) << "still away: " << title();

    share_comes_back();
    tick();
    EXPECT_EQ(in_file(), column(ID_TEXT_COLUMN));
    EXPECT_EQ(title().find("NOT SAVED"), std::string::npos) << title();
    EXPECT_EQ(text(ID_MESSAGE_LINE), "Saved: the list on screen is in the data base again");
    EXPECT_TRUE(driver.messages().empty());
}

// Told to end (the termination signal at shutdown, the session ending) while the share is away:
// before, a box "Problem saving data" held the program until someone pressed OK.
TEST_F(ShareAway, ToldToEndItNeverWaitsOnABoxAndKeepsItsWork) {
    const auto started = fs::file_time_type::clock::now() - std::chrono::seconds(2);
    start_on_share();
    share_goes();
    type(ID_ENTRY_EDIT, "Typed before the shutdown");
    click(ID_ADD);
#if defined(_WIN32)
    EXPECT_TRUE(driver.end_session(dialog(), true));
#else
    std::raise(SIGTERM);
    driver.process_events();
#endif
    EXPECT_FALSE(state.run) << "the program ends";
    for (const auto& shown : driver.messages())
        ADD_FAILURE() << "a box: " << shown.caption << ": " << shown.text;

    // The next start, with the share back, says where the work was kept.
    share_comes_back();
    start_again();
    const std::string told =
        "The list on screen when the program was last told to end could "
        "not be saved (the folder " +
        as_the_system_names(share) + " cannot be reached); a copy of it is kept in ";
    ASSERT_EQ(text(ID_MESSAGE_LINE).rfind(told, 0), 0u) << text(ID_MESSAGE_LINE);
    Texts kept;
    for (const std::string& folder : {program_folder, common::user_config_folder() + "backups"}) {
        std::error_code none;
        for (const auto& file : fs::directory_iterator(folder, none))
            if (file.path().filename().string().rfind("todo-unsaved-", 0) == 0 &&
                fs::last_write_time(file.path()) > started)
                kept.push_back(file.path().string());
    }
    ASSERT_EQ(kept.size(), 1u);
    std::vector<Entry> copy;
    bool whole = true;
    ASSERT_TRUE(read_database_file(kept[0], copy, whole));
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy.back().text, "Typed before the shutdown");
    tick();
    EXPECT_NE(text(ID_MESSAGE_LINE).find("todo-unsaved-"), std::string::npos)
        << "it stays until the person types on";
    start_again();
    EXPECT_EQ(text(ID_MESSAGE_LINE).find("told to end"), std::string::npos) << "said once";
}

}  // namespace
}  // namespace todo::testing
