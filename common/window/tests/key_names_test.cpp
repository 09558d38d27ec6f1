// Every key name the programs and their tests use, and every name the one reader of key names
// accepts, pressed through the real windows: a bound key reaches its command on each backend,
// and the keys a person moves about with do on each backend what they do on the office's
// desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/driver.h"
#include "common/window/window.h"

using namespace common;

namespace {

class KeysPressed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(open_window(window, 10, 10, 420, 300, 0, nullptr, "Keys",
                              [this](Window&) {
                                  if (event().event_class == EV_CONTROL &&
                                      event().control_id >= FIRST_COMMAND)
                                      commands.push_back(event().control_id);
                                  return 0;
                              }),
                  1);
        add_control(window, KIND_CHECK_BOX, "Box", 5, 5, 100, 20, 0x50010003, BOX);
        add_control(window, KIND_EDIT, "", 5, 30, 200, 22, 0x50810080, FIELD);
        add_control(window, KIND_LIST_BOX, "", 5, 60, 200, 120, 0x50B10141, LIST);
    }
    static constexpr int BOX = 1, FIELD = 2, LIST = 3, FIRST_COMMAND = 100;
    common::testing::Driver driver;
    Window window;
    std::vector<int> commands;
};

// The keys the job manager binds to its tool bar, and every letter, digit and function key with
// the keys held that a binding may name, bound at once and pressed one after another.
TEST_F(KeysPressed, EveryBoundKeyReachesItsCommand) {
    std::vector<std::string> names = {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "F1"};
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (c != 'N' && c != 'O' && c != 'S' && c != 'P') names.push_back(std::string("Ctrl+") + c);
        if (c != 'S') names.push_back(std::string("Ctrl+Shift+") + c);
    }
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("Ctrl+") + c);
    for (int f = 2; f <= 12; ++f) names.push_back("F" + std::to_string(f));
    names.insert(names.end(), {"shift+f3", "Ctrl+F5", "Ctrl+Del", "Ctrl+Insert", "Ctrl+Home",
                               "Ctrl+End", "Ctrl+Shift+PgDown"});
    std::vector<int> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int command = FIRST_COMMAND + static_cast<int>(i);
        ASSERT_EQ(bind_key(window, names[i], command), 1) << names[i];
        expected.push_back(command);
    }
    set_focus(window, BOX);
    for (const std::string& name : names) driver.press_keys(window, name);
    driver.process_events();
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(get_check(window, BOX), 0);

    // Keys bound again, in another spelling, go to the new command only.
    commands.clear();
    ASSERT_EQ(bind_key(window, "ctrl + shift + s", FIRST_COMMAND + 500), 1);
    driver.press_keys(window, "Ctrl+Shift+S");
    driver.process_events();
    EXPECT_EQ(commands, (std::vector<int>{FIRST_COMMAND + 500}));
    EXPECT_EQ(window.key_bindings.size(), names.size());
}

TEST_F(KeysPressed, NamesNoKeyHasAreRefusedOnEveryBackend) {
    for (const char* wrong : {"", "Ctrl+", "Ctrl+Nothing", "F0", "F25", "Hyper+S", "Ctrl+S+T"})
        EXPECT_EQ(bind_key(window, wrong, FIRST_COMMAND), 0) << wrong;
    EXPECT_EQ(bind_key(window, "Ctrl+S", 0), 0);
    EXPECT_EQ(bind_key(window, "Ctrl+S", 0x10000), 0);
    EXPECT_TRUE(window.key_bindings.empty());
}

// The names a person's keys go by in the tests: Tab and Shift+Tab move the keyboard, Space
// checks, the arrows, Home, End and the page keys move through a list, and Backspace, Delete,
// Left and Right edit a field.
TEST_F(KeysPressed, TheKeysAPersonMovesWithDoWhatTheySay) {
    for (int i = 0; i < 40; ++i) list_add(window, LIST, "row " + std::to_string(i));
    set_focus(window, BOX);
    driver.press_keys(window, "Space");
    EXPECT_EQ(get_check(window, BOX), 1);
    driver.press_keys(window, "Tab");
    EXPECT_EQ(driver.focused_control(window), FIELD);
    driver.press_keys(window, "Shift+Tab");
    EXPECT_EQ(driver.focused_control(window), BOX);

    set_control_text(window, FIELD, "abcd");
    set_focus(window, FIELD);
    for (const char* key : {"End", "Backspace", "Home", "Delete", "Right", "Del", "Left"})
        driver.press_keys(window, key);
    EXPECT_EQ(get_control_text(window, FIELD), "b");

    list_set_selected(window, LIST, 0);
    set_focus(window, LIST);
    driver.press_keys(window, "Down");
    EXPECT_EQ(list_get_selected(window, LIST), 1);
    driver.press_keys(window, "Up");
    EXPECT_EQ(list_get_selected(window, LIST), 0);
    driver.press_keys(window, "End");
    EXPECT_EQ(list_get_selected(window, LIST), 39);
    driver.press_keys(window, "Home");
    EXPECT_EQ(list_get_selected(window, LIST), 0);
    driver.press_keys(window, "PgDown");
    const int page = list_get_selected(window, LIST);
    EXPECT_GT(page, 1);
    driver.press_keys(window, "PgUp");
    EXPECT_EQ(list_get_selected(window, LIST), 0);
}

}  // namespace
