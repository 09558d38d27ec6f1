// Program starts, sounds and the program folder, through the driver's hooks.
#include "common/desktop/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testing/driver.h"
#include "common/window/hooks.h"
#include "common/window/window.h"

using namespace common;

namespace {

// Checks the real program folder, then what the driver records and overrides, then that the real
// folder returns once the driver is gone.
TEST(Services, ProgramsAndSoundsAreRecordedAndTheFolderEndsWithASeparator) {
    // Taken before any driver exists, so the last check can compare against it.
    std::string real = program_folder();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), char(std::filesystem::path::preferred_separator));
    {
        common::testing::Driver driver;
        start_program("notepad.exe", "ToDoLog.txt");
        play_sound("alarm.wav");
        stop_sound();
        ASSERT_EQ(driver.started_programs().size(), 1u);
        EXPECT_EQ(driver.started_programs()[0].file, "notepad.exe");
        EXPECT_EQ(driver.started_programs()[0].parameters, "ToDoLog.txt");
        // The stop is recorded too, as a second entry with play false.
        ASSERT_EQ(driver.sounds().size(), 2u);
        EXPECT_EQ(driver.sounds()[0].path, "alarm.wav");
        EXPECT_TRUE(driver.sounds()[0].play);
        EXPECT_FALSE(driver.sounds()[1].play);
        // A non-empty hook folder wins over the real one; clearing it before the driver ends
        // restores the real folder.
        layer_hooks().program_folder = "/tmp/office/";
        EXPECT_EQ(program_folder(), "/tmp/office/");
        layer_hooks().program_folder.clear();
    }
    // Without the driver a missing sound plays nothing and says nothing.
    play_sound("/nonexistent/alarm.wav");
    stop_sound();
    EXPECT_EQ(program_folder(), real);
}

}  // namespace
