// Files the user points the program at that are not there yet: a database is started empty and
// the user is told which one, and a log that does not exist yet is not opened but explained.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo::testing {
namespace {

using Texts = std::vector<std::string>;

class MissingFiles : public TodoFixture {
protected:
    void start_with_one_entry() {
        write_file(in_program_folder("todo.dat"),
                   database_bytes(
                       {{"Ring Mr Patel", " 1", "01-03-2026", "12-03-2026", "10:00", " 6"}}, 1));
        start();
    }
};

TEST_F(MissingFiles, ADatabaseMissingFromLineFiveIsStartedEmptyAndSaidSo) {
    start();  // the very first start makes its database without a word
    EXPECT_TRUE(shown("Message...start...").empty());
    EXPECT_TRUE(exists(in_program_folder("todo.dat")));

    const std::string mistyped = in_program_folder("tood.dat");
    write_file(in_program_folder("todo.ini"), settings_for(mistyped));
    start_again();
    EXPECT_EQ(shown("Message...start..."),
              Texts{"No data base found at \r\n " + mistyped +
                    " \r\n a new, empty data base is being started \r\n (the data base is named "
                    "on line 5 of todo.ini)"});
    // Zero exits means the program went on running on the empty database instead of quitting.
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(column(ID_TEXT_COLUMN).empty());
    EXPECT_TRUE(exists(mistyped));
    start_again();
    // The driver's records are not cleared between starts, so the count stays 1 only if this third
    // start showed no message.
    EXPECT_EQ(shown("Message...start...").size(), 1u) << "once made, it is found";
}

// A todo.ini of random bytes, or one whose data base is no file name, is recognised: the user is
// told and starts with the defaults (the damaged file kept aside), or does not start at all. No
// file is ever made under such a name.
TEST_F(MissingFiles, ADamagedSettingsFileIsRecognisedAndSetAside) {
    std::string garbage;
    // 151 is odd, so the first 256 values of i give each byte value exactly once; the file
    // therefore holds control and other non-text bytes.
    for (int i = 0; i < 600; ++i) garbage += char((i * 151 + 7) % 256);
    write_file(in_program_folder("todo.ini"), garbage);
    write_file(
        in_program_folder("todo.dat"),
        database_bytes({{"Ring Mr Patel", " 1", "01-03-2026", "12-03-2026", "10:00", " 6"}}, 1));
    driver.answer_message_box(common::IDNO);
    start();
    EXPECT_EQ(exits, 1) << "not started on what it cannot read";
    ASSERT_EQ(shown("Question...start...").size(), 1u);
    EXPECT_EQ(shown("Question...start...")[0].rfind(
                  "The settings file is damaged \r\n " +
                      as_the_system_names(in_program_folder("todo.ini")) +
                      " \r\n line 1 holds bytes that are not text",
                  0),
              0u)
        << shown("Question...start...")[0];
    EXPECT_EQ(read_file(in_program_folder("todo.ini")), garbage);

    fresh_state();
    exits = 0;
    driver.clear_records();
    // The counts are reset here so that the checks below concern this second start only.
    start();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(shown("Question...start...").size(), 1u);
    EXPECT_TRUE(shown("Message...start...").empty()) << "no data base is looked for at garbage";
    EXPECT_EQ(column(ID_TEXT_COLUMN), Texts{"Ring Mr Patel"});
    // The damaged bytes are moved aside unchanged, and the program goes on with the default
    // settings.
    EXPECT_EQ(read_file(in_program_folder("todo.ini.damaged")), garbage);
    type(ID_ENTRY_EDIT, "Order panels");
    click(ID_ADD);
    start_again();
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Mr Patel", "Order panels"}));
    // Records were last cleared before the second start, so a count of 1 means the saved settings
    // raised no new question.
    EXPECT_EQ(shown("Question...start...").size(), 1u) << "the settings saved since are sound";
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(program_folder))
        names.insert(file.path().filename().string());
    // Listing the folder shows that only these three files exist: no database was made under a
    // name taken from the garbage.
    EXPECT_EQ(names, (std::set<std::string>{"todo.dat", "todo.ini", "todo.ini.damaged"}));

    // A sound file whose data base line is no file name.
    write_file(in_program_folder("todo.ini"), settings_for(program_folder + "to<do>.dat"));
    driver.clear_records();
    start_again();
    ASSERT_EQ(shown("Question...start...").size(), 1u);
    EXPECT_NE(shown("Question...start...")[0].find("line 5 is no file name: " + program_folder +
                                                   "to<do>.dat"),
              std::string::npos);
    EXPECT_EQ(column(ID_TEXT_COLUMN), (Texts{"Ring Mr Patel", "Order panels"}));
    EXPECT_FALSE(exists(program_folder + "to<do>.dat"));
}

TEST_F(MissingFiles, TheDataBaseRequesterStartsANewDatabaseUnderANewName) {
    start_with_one_entry();
    const std::string fresh = current_folder + "office.dat";
    // The answer is queued before the tool is chosen, because the requester asks for it while the
    // command runs.
    driver.answer_file_requester(fresh);
    driver.choose_tool(main_dialog, ID_TOOL_BAR, CMD_DATA_BASE);
    EXPECT_EQ(shown("Message...Data base..."),
              Texts{"No data base found at \r\n " + fresh +
                    " \r\n a new, empty data base is being started"});
    EXPECT_TRUE(column(ID_TEXT_COLUMN).empty());
    EXPECT_EQ(state.settings.database_path, fresh);
    driver.type(main_dialog, ID_ENTRY_EDIT, "Order panels");
    driver.click(main_dialog, ID_ADD);
    start_again();
    EXPECT_EQ(column(ID_TEXT_COLUMN), Texts{"Order panels"}) << "the new one is kept";
    driver.answer_file_requester(in_program_folder("todo.dat"));
    driver.choose_tool(main_dialog, ID_TOOL_BAR, CMD_DATA_BASE);
    EXPECT_EQ(column(ID_TEXT_COLUMN), Texts{"Ring Mr Patel"});
    // Records are not cleared, so a count still at 1 means reopening an existing file showed no
    // message.
    EXPECT_EQ(shown("Message...Data base...").size(), 1u) << "an existing one is just opened";
}

TEST_F(MissingFiles, OpenLogBeforeThereIsALogSaysSo) {
    start_with_one_entry();
    driver.choose_tool(main_dialog, ID_TOOL_BAR, CMD_OPEN_LOG);
    // No log file exists yet, so no program is started to show one.
    EXPECT_TRUE(driver.started_programs().empty());
    EXPECT_EQ(shown("Message...Open log..."),
              Texts{"There is no log yet \r\n ToDoLog.txt is started when the first entry \r\n "
                    "is sent to the log"});
    EXPECT_TRUE(driver.messages().back().had_owner) << "over the main dialog";

    driver.select_row(main_dialog, ID_TEXT_COLUMN, 0);
    driver.choose_tool(main_dialog, ID_TOOL_BAR, CMD_SEND_TO_LOG);
    driver.choose_tool(main_dialog, ID_TOOL_BAR, CMD_OPEN_LOG);
    ASSERT_EQ(driver.started_programs().size(), 1u);
    EXPECT_EQ(driver.started_programs()[0].file,
              as_the_system_names(in_current_folder("ToDoLog.txt")));
}

}  // namespace
}  // namespace todo::testing
