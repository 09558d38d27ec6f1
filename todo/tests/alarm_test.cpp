// The alarm action and the "Alarm Action" dialog, with programs and sounds recorded.
#include "alarm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/window/hooks.h"
#include "state.h"
#include "todo_fixture.h"

namespace todo {
namespace {

class AlarmTest : public testing::TodoFixture {
protected:
    void SetUp() override {
        // Program starts and sounds in one sequence, so their order shows.
        common::layer_hooks().start_program = [this](const std::string& file,
                                                     const std::string& parameters) {
            actions.push_back("run " + file + "|" + parameters);
        };
        common::layer_hooks().sound = [this](const std::string& path, bool play) {
            actions.push_back((play ? "play " : "stop ") + path);
            return sound_heard;
        };
    }
    common::Window& alarm() { return alarm_dialog; }
    void open_dialog() {
        start();
        choose_tool(CMD_ALARM_ACTION);
        ASSERT_TRUE(alarm().is_open());
    }
    std::string edit(int id) { return common::get_control_text(alarm(), id); }
    void fields_and_add(const std::string& text, const std::string& hours,
                        const std::string& minutes) {
        type(ID_ENTRY_EDIT, text);
        type(ID_HOURS_FIELD, hours);
        type(ID_MINUTES_FIELD, minutes);
        click(ID_ADD);
    }

    std::vector<std::string> actions;
    bool sound_heard = true;  // false: a PC with no sound device
};

TEST_F(AlarmTest, ActionRunsTheProgramFirstThenTheSound) {
    state.settings.program_path = "C:\\Windows\\alarm.scr";
    state.settings.sound_path = "C:\\My Sounds\\bell.wav";
    state.settings.run_program = 1;
    state.settings.play_sound = 1;
    state.sound_play = 0;
    alarm_action();
    EXPECT_EQ(actions, (std::vector<std::string>{"run C:\\Windows\\alarm.scr|",
                                                 "play C:\\My Sounds\\bell.wav"}));
    EXPECT_EQ(state.sound_play, 1);

    actions.clear();
    state.settings.run_program = 0;
    alarm_action();
    EXPECT_EQ(actions, std::vector<std::string>{"play C:\\My Sounds\\bell.wav"});
    actions.clear();
    state.settings.run_program = 1;
    state.settings.play_sound = 0;
    alarm_action();
    EXPECT_EQ(actions, std::vector<std::string>{"run C:\\Windows\\alarm.scr|"});
}

TEST_F(AlarmTest, DialogShowsTheSettingsAndOkTakesThemOver) {
    write_file(in_program_folder("todo.ini"),
               "go.exe\r\nbell.wav\r\n 1\r\n 0\r\n" + in_program_folder("todo.dat") +
                   "\r\n 0  0 ToDo: \r\nyes\r\nno\r\n\r\nno\r\n\r\n");
    open_dialog();
    EXPECT_EQ(common::get_check(alarm(), 2), 1);
    EXPECT_EQ(common::get_check(alarm(), 5), 0);
    EXPECT_EQ(edit(3), "go.exe");
    EXPECT_EQ(edit(6), "bell.wav");

    driver.check(alarm(), 2, false);
    driver.check(alarm(), 5, true);
    driver.type(alarm(), 3, "other.exe");
    driver.type(alarm(), 6, "gong.mp3");
    write_file(in_current_folder("gong.mp3"), "");
    driver.click(alarm(), 8);
    EXPECT_FALSE(alarm().is_open());
    EXPECT_EQ(state.settings.run_program, 0);
    EXPECT_EQ(state.settings.play_sound, 1);
    EXPECT_EQ(state.settings.program_path, "other.exe");
    EXPECT_EQ(state.settings.sound_path, "gong.mp3");
    // Saved at once with the database.
    EXPECT_EQ(read_file(in_program_folder("todo.ini")).substr(0, 29),
              "other.exe\r\ngong.mp3\r\n 0\r\n 1\r\n");
}

TEST_F(AlarmTest, CancelAndCloseBoxTakeNothingOver) {
    open_dialog();
    driver.check(alarm(), 2, true);
    driver.type(alarm(), 3, "typed.exe");
    driver.click(alarm(), 9);
    EXPECT_FALSE(alarm().is_open());
    EXPECT_EQ(state.settings.run_program, 0);
    EXPECT_EQ(state.settings.program_path, "");

    choose_tool(CMD_ALARM_ACTION);
    driver.check(alarm(), 5, true);
    driver.close_box(alarm());
    EXPECT_FALSE(alarm().is_open());
    EXPECT_EQ(state.settings.play_sound, 0);
}

TEST_F(AlarmTest, BrowseTakesThePathAtOnceAndPlayUsesIt) {
    open_dialog();
    state.settings.sound_path = "old.wav";
    driver.answer_file_requester("/home/office/sounds/new bell.wav");
    driver.click(alarm(), 7);
    ASSERT_EQ(driver.requesters().size(), 1u);
    EXPECT_EQ(driver.requesters()[0].title, "Open Audio file");
    EXPECT_EQ(driver.requesters()[0].filter,
              "Mp3 Files (*.mp3)|*.mp3|Karaoke Files(*.kar)|*.kar|Midi files (*.mid)|*.mid|"
              "Wave Files(*.wav)|*.wav||");
    EXPECT_EQ(driver.requesters()[0].initial_folder, "C:\\");
    EXPECT_EQ(driver.requesters()[0].open, 1);
    EXPECT_EQ(edit(6), "/home/office/sounds/new bell.wav");

    driver.click(alarm(), 10);  // "P"
    driver.click(alarm(), 11);  // "S"
    EXPECT_EQ(actions,
              (std::vector<std::string>{"play /home/office/sounds/new bell.wav", "stop "}));
    EXPECT_EQ(state.sound_play, 0);

    // "Cancel" keeps what "Browse" took over.
    driver.click(alarm(), 9);
    EXPECT_EQ(state.settings.sound_path, "/home/office/sounds/new bell.wav");
}

// A PC with no sound device plays nothing: the first sound that cannot be heard is said, by
// "P" in a message and by an alarm on its message line, and no later one nags again.
TEST_F(AlarmTest, NoSoundIsSaidOnceWhetherByPlayOrByTheAlarm) {
    sound_heard = false;
    const std::string bell = in_current_folder("bell.wav");
    write_file(bell, "RIFF");
    state.settings.sound_path = bell;
    state.settings.play_sound = 1;
    open_dialog();
    driver.click(alarm(), 10);  // "P"
    driver.click(alarm(), 10);
    EXPECT_EQ(shown("Message...Alarm action..."),
              std::vector<std::string>{"No sound could be played on this PC \r\n " + bell});
    EXPECT_EQ(alarm_action(), "") << "said once already";
    driver.click(alarm(), 9);

    state.no_sound_told = false;  // another run: the alarm is the first to find it
    EXPECT_EQ(alarm_action(), "no sound could be played on this PC");
    EXPECT_EQ(alarm_action(), "");
    // A sound that is heard, or one that is missing (named as missing), says nothing of the PC.
    state.no_sound_told = false;
    sound_heard = true;
    EXPECT_EQ(alarm_action(), "");
    sound_heard = false;
    std::filesystem::remove(bell);
    EXPECT_EQ(alarm_action(), "the alarm sound " + bell + " cannot be found");
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "play " + bell), 7);
}

// A requester cancelled keeps the path as it was, and the dialog keeps showing it.
TEST_F(AlarmTest, CancelledRequesterKeepsThePath) {
    open_dialog();
    state.settings.program_path = "go.exe";
    common::set_control_text(alarm(), 3, "go.exe");
    driver.answer_file_requester("");
    driver.click(alarm(), 4);
    ASSERT_EQ(driver.requesters().size(), 1u);
    EXPECT_EQ(driver.requesters()[0].title, "Open file to run");
    EXPECT_EQ(driver.requesters()[0].filter,
              "All Files (*.*)|*.*|Program Files (*.exe)|*.exe|Screensaver Files (*.scr)|*.scr|");
    EXPECT_EQ(state.settings.program_path, "go.exe");
    EXPECT_EQ(edit(3), "go.exe");
}

// A ticked choice that cannot act is said when it is chosen, and the dialog stays to mend it;
// the tick's alarm says it again, on the message line and in the notification.
TEST_F(AlarmTest, AChoiceThatCannotActIsSaidWhenChosenAndWhenTheAlarmTriesIt) {
    open_dialog();
    driver.check(alarm(), 2, true);
    driver.click(alarm(), 8);
    EXPECT_TRUE(alarm().is_open()) << "\"Run progam\" is not left ticked with no program";
    ASSERT_EQ(shown("Message...Alarm action...").size(), 1u);
    EXPECT_EQ(shown("Message...Alarm action...")[0],
              "\"Run progam\" is ticked, but no program is chosen \r\n choose one with "
              "\"Browse\", or untick it, and press OK");
    EXPECT_EQ(state.settings.run_program, 0);
    driver.type(alarm(), 3, in_current_folder("gone.exe"));
    driver.check(alarm(), 5, true);
    driver.type(alarm(), 6, "gone.wav");
    driver.click(alarm(), 8);
    ASSERT_EQ(shown("Message...Alarm action...").size(), 2u);
    EXPECT_EQ(shown("Message...Alarm action...")[1],
              "The program " + in_current_folder("gone.exe") +
                  " cannot be found \r\n The sound gone.wav cannot be found \r\n choose one "
                  "with \"Browse\", or untick it, and press OK");
    write_file(in_current_folder("gone.exe"), "");
    write_file(in_current_folder("gone.wav"), "");
    driver.click(alarm(), 8);
    EXPECT_FALSE(alarm().is_open());
    EXPECT_EQ(state.settings.run_program, 1);

    // The files go before the alarm: it still tries them, and says it could not.
    std::filesystem::remove(in_current_folder("gone.exe"));
    std::filesystem::remove(in_current_folder("gone.wav"));
    driver.check(dialog(), ID_SHOW_OUTPUT_CHECK, false);
    fields_and_add("Ring Bob", "09", "31");
    driver.set_clock(2026, 3, 10, 9, 31, 0);
    tick();
    const std::string problem = "(the alarm program " + in_current_folder("gone.exe") +
                                " cannot be found; the alarm sound gone.wav cannot be found)";
    EXPECT_EQ(text(ID_MESSAGE_LINE), "<< REMINDER ALARM >> Ring Bob  " + problem);
    ASSERT_EQ(driver.notifications().size(), 1u);
    EXPECT_EQ(driver.notifications()[0].text, "Ring Bob\n" + problem);
    EXPECT_EQ(actions, (std::vector<std::string>{"run " + in_current_folder("gone.exe") + "|",
                                                 "play gone.wav"}));
}

}  // namespace
}  // namespace todo

namespace todo::testing {
namespace {

// Each alarm rings once: Refresh in its minute (a reload of the whole program) rang it again six
// seconds later, and so did "Finnished" and a new start in the same minute.
class AlarmOnce : public TodoFixture {};

TEST_F(AlarmOnce, RefreshOrANewStartInTheAlarmsMinuteDoesNotRingItAgain) {
    driver.set_clock(2026, 3, 10, 16, 11, 50);
    write_file(in_program_folder("todo.dat"),
               database_bytes({{"Ring Bob", " 2", "01-03-2026", "10-03-2026", "16:12", " 6"},
                               {"Pay VAT", " 3", "01-03-2026", "10-03-2026", "16:13", " 6"}},
                              2));
    start();
    tick();
    driver.set_clock(2026, 3, 10, 16, 12, 2);
    tick();
    ASSERT_EQ(driver.notifications().size(), 1u);
    EXPECT_EQ(column(ID_STATUS_COLUMN)[0], " 0");
    choose_tool(CMD_REFRESH);
    ASSERT_TRUE(end_and_maybe_reload());
    driver.set_clock(2026, 3, 10, 16, 12, 8);
    tick();
    EXPECT_EQ(driver.notifications().size(), 1u) << "not again after Refresh";
    choose_tool(CMD_FINNISHED);
    EXPECT_FALSE(state.run);
    driver.set_clock(2026, 3, 10, 16, 12, 40);
    start_again();
    tick();
    EXPECT_EQ(driver.notifications().size(), 1u) << "not again after a new start";
    // The next alarm rings as ever, once.
    driver.set_clock(2026, 3, 10, 16, 13, 1);
    tick();
    tick();
    ASSERT_EQ(driver.notifications().size(), 2u);
    EXPECT_EQ(driver.notifications()[1].text, "Pay VAT");
}

}  // namespace
}  // namespace todo::testing
