#include "message_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/file_lock.h"
#include "common/testing/scratch_folder.h"

namespace todo {
namespace {

namespace fs = std::filesystem;

class MessageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = common::testing::make_scratch_folder("todo-messages-");
        ASSERT_FALSE(folder.empty());
        dir = common::testing::path_in(folder, "");
    }
    void TearDown() override { common::testing::remove_scratch_folder(dir); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string dir;
};

TEST(MessageFileLayout, PrefixLineOrInputPathAndAlarm) {
    const std::string composed = message_file_line("ToDo: ", "Reminders today: 1. ");
    EXPECT_EQ(composed, "ToDo:  Reminders today: 1. ");
    EXPECT_EQ(message_file_lines("no", composed, "in.txt", "Ring Bob"),
              std::vector<std::string>{composed});
    const std::vector<std::string> tuned{"in.txt", "Ring Bob"};
    EXPECT_EQ(message_file_lines("yes", composed, "in.txt", "Ring Bob"), tuned);
    // Anything but "no" means the tuned layout, as a hand-edited settings file may say.
    EXPECT_EQ(message_file_lines("", composed, "in.txt", "Ring Bob"), tuned);
    EXPECT_EQ(message_file_line("ToDo: ", std::string(300, 'm')).size(), 254u);
}

// Every line that is not blank is an entry: lines dropped by several programs before a tick
// came are all kept.
TEST(MessageInputLayout, EveryLineIsAnEntry) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(entry_texts_of_input({"Ring Bob", "", "  \t", "Caf\xC3\xA9", "Caf\xE9"}),
              (Texts{"Ring Bob", "Caf\xE9", "Caf\xE9"}));
    EXPECT_EQ(entry_texts_of_input({}), Texts{});
    EXPECT_EQ(entry_texts_of_input({std::string(300, 'q')}).front().size(), 254u);
}

TEST_F(MessageFilesTest, MessageFileIsWrittenWholeWithLineEnds) {
    ASSERT_TRUE(write_message_file(dir + "ToDoMessage.txt", {"in.txt", "Ring Bob"}));
    EXPECT_EQ(read("ToDoMessage.txt"), "in.txt\r\nRing Bob\r\n");
    ASSERT_TRUE(write_message_file(dir + "ToDoMessage.txt", {"ToDo:  No Reminder today."}));
    EXPECT_EQ(read("ToDoMessage.txt"), "ToDo:  No Reminder today.\r\n");
    EXPECT_FALSE(write_message_file(dir + "no-such-folder/ToDoMessage.txt", {"x"}));
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "ToDoMessage.txt");
}

TEST_F(MessageFilesTest, InputIsClaimedReadAndDeleted) {
    const std::string path = dir + "question.txt";
    std::vector<std::string> text = {"untouched"};
    EXPECT_EQ(take_message_input(path, text), InputTaken::None);  // nothing waiting
    EXPECT_EQ(text, std::vector<std::string>{"untouched"});

    write("question.txt", "Ring Bob\r\nsecond line\r\n");
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    EXPECT_EQ(text, (std::vector<std::string>{"Ring Bob", "second line"}));
    EXPECT_FALSE(fs::exists(path));  // claimed before it was read
    // Another program drops its next line while the first is still being taken in.
    write("question.txt", "Order panels\r\n");
    finish_message_input(path, InputTaken::Claimed);
    EXPECT_FALSE(fs::exists(claimed_input_path(path)));
    ASSERT_TRUE(fs::exists(path));
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    EXPECT_EQ(text, std::vector<std::string>{"Order panels"});
    finish_message_input(path, InputTaken::Claimed);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(MessageFilesTest, ClaimedFileLeftBehindIsTakenFirst) {
    const std::string path = dir + "question.txt";
    write("question.txt.taking", "Left from before\r\n");
    // Claimed by an earlier version a while ago: not being read by anyone now.
    fs::last_write_time(dir + "question.txt.taking",
                        fs::file_time_type::clock::now() - std::chrono::minutes(5));
    write("question.txt", "Newer line");
    std::vector<std::string> text;
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    EXPECT_EQ(text, std::vector<std::string>{"Left from before"});
    finish_message_input(path, InputTaken::Claimed);
    // A last line needs no line end, once it has lain unchanged a while.
    EXPECT_EQ(take_message_input(path, text), InputTaken::None);
    common::let_lock_watch_time_pass(std::chrono::seconds(10));
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    EXPECT_EQ(text, std::vector<std::string>{"Newer line"});
}

// A program writes its line slowly: the file is claimed while the line is half written (or not
// at all), and the rest lands in the claimed file. The line is taken whole once it is ended;
// nothing is deleted before.
TEST_F(MessageFilesTest, ALineStillBeingWrittenIsTakenWhole) {
    const std::string path = dir + "question.txt";
    write("question.txt", "");
    std::vector<std::string> text = {"untouched"};
    EXPECT_EQ(take_message_input(path, text), InputTaken::None);
    EXPECT_TRUE(fs::exists(claimed_input_path(path))) << "claimed, and waiting";
    std::ofstream(claimed_input_path(path), std::ios::app) << "Ring Mrs ";
    EXPECT_EQ(take_message_input(path, text), InputTaken::None);
    common::let_lock_watch_time_pass(std::chrono::seconds(5));
    std::ofstream(claimed_input_path(path), std::ios::app) << "Baker\r\n";
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    EXPECT_EQ(text, std::vector<std::string>{"Ring Mrs Baker"});
}

// Other programs end their lines with LF alone; each is an entry all the same, however long
// the file.
TEST_F(MessageFilesTest, LinesEndedTheWayOtherProgramsEndThem) {
    const std::string path = dir + "question.txt";
    std::string many;
    for (int i = 0; i < 100; ++i) many += "Question " + std::to_string(i) + "\n";
    write("question.txt", "Ring Bob\nPay VAT\rOrder cable\r\n" + many);
    std::vector<std::string> text;
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    ASSERT_EQ(text.size(), 103u);
    EXPECT_EQ((std::vector<std::string>(text.begin(), text.begin() + 4)),
              (std::vector<std::string>{"Ring Bob", "Pay VAT", "Order cable", "Question 0"}));
    EXPECT_EQ(text.back(), "Question 99");
}

TEST_F(MessageFilesTest, BlankLinesAreNoEntries) {
    const std::string path = dir + "question.txt";
    write("question.txt", "\r\nsecond\r\n \r\n");
    std::vector<std::string> text = {"x"};
    ASSERT_EQ(take_message_input(path, text), InputTaken::Claimed);
    EXPECT_EQ(text, std::vector<std::string>{"second"});
    write("empty.txt", "");
    common::let_lock_watch_time_pass(std::chrono::seconds(10));
    EXPECT_EQ(take_message_input(dir + "empty.txt", text), InputTaken::None) << "just seen";
    common::let_lock_watch_time_pass(std::chrono::seconds(10));
    ASSERT_EQ(take_message_input(dir + "empty.txt", text), InputTaken::Claimed);
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace todo
