// What only the Windows desktop answers: a notification's answers kept in the panel menu until
// given, the icon and the task bar, sounds named by their short paths, programs started by names
// in the office's letters, and the office folders of Documents and of the machine's registry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/desktop/panel.h"
#include "common/desktop/panel_hooks.h"
#include "common/desktop/services.h"
#include "common/files/file_names.h"
#include "common/files/office_folder_choice.h"
#include "common/testing/driver.h"
#include "common/testing/environment.h"
#include "common/testing/scratch_folder.h"
#include "common/window/window.h"
#include "desktop_side.h"
#include "native_window.h"
#include "panel_icon.h"
#include "sound_command.h"

// After the API headers: they need its types.
#include <mmsystem.h>

using namespace common;
namespace fs = std::filesystem;

namespace {

class DesktopWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        open_window(window, 0, 0, 200, 100, 0, nullptr, "Reminders", [this](Window&) {
            if (event().event_class == EV_CONTROL)
                answers.push_back({event().control_id, long(event().first_param)});
            return 0;
        });
        folder = common::testing::make_scratch_folder("kez-desktop-");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        close_window(window);
        common::testing::remove_scratch_folder(folder);
    }
    // Notifications go to the layer's own panel, not to the driver's record.
    void notify_through_panel() { panel_hooks().notification = nullptr; }

    common::testing::Driver driver;
    Window window;
    std::vector<std::pair<int, long>> answers;
    std::string folder;
};

// A balloon carries no buttons: its answers wait in the icon's menu, named with its text, until
// one is given, even after a modal box kept the first choice from the window.
TEST_F(DesktopWin32, NotificationAnswersWaitInThePanelMenuUntilOneIsGiven) {
    ASSERT_TRUE(show_panel_icon(window, 0, "tip", {{80, "Show"}, {81, "Done"}}));
    notify_through_panel();
    notify_desktop(window, "Reminder", "Ring Bob & Sons", {{81, "Done"}, {82, "Snooze 10 minutes"}},
                   7);
    notify_desktop(window, "Reminder", std::string(60, 'x'), {{81, "Done"}}, 8);
    const std::string long_name = std::string(37, 'x') + "...";
    EXPECT_EQ(
        driver.panel_menu(window),
        (std::vector<std::string>{"Show", "Done", "Ring Bob & Sons: Done",
                                  "Ring Bob & Sons: Snooze 10 minutes", long_name + ": Done"}));

    Window box;
    declare_dialog(box, 0, 0, 150, 60, 0x80C80080, nullptr, "Pause...", [](Window&) { return 0; });
    driver.answer_dialog([&](Window& shown) {
        driver.choose_panel_item(window, "Ring Bob & Sons: Snooze 10 minutes");
        close_dialog(shown, 1);
    });
    show_dialog_modal(box, &window);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(driver.panel_menu(window).size(), 5u) << "still answerable after the box";

    driver.choose_panel_item(window, "Ring Bob & Sons: Snooze 10 minutes");
    EXPECT_EQ(answers, (std::vector<std::pair<int, long>>{{82, 7}}));
    EXPECT_EQ(driver.panel_menu(window),
              (std::vector<std::string>{"Show", "Done", long_name + ": Done"}));
    enable_panel_item(window, 81, false);  // greys the window's own line, not an answer
    EXPECT_FALSE(driver.panel_item_enabled(window, "Done"));
    EXPECT_TRUE(driver.panel_item_enabled(window, long_name + ": Done"));
    driver.choose_panel_item(window, long_name + ": Done");
    EXPECT_EQ(answers, (std::vector<std::pair<int, long>>{{82, 7}, {81, 8}}));
}

// An answer that ends the program's window takes the icon and its lines with it.
TEST_F(DesktopWin32, AnAnswerMayCloseItsWindow) {
    window.handler = [](Window& w) {
        if (event().event_class == EV_CONTROL) close_window(w);
        return 0;
    };
    ASSERT_TRUE(show_panel_icon(window, 0, "tip", {}));
    notify_through_panel();
    notify_desktop(window, "Reminder", "Ring Bob", {{81, "Done"}}, 7);
    driver.choose_panel_item(window, "Ring Bob: Done");
    EXPECT_FALSE(window.is_open());
    EXPECT_FALSE(driver.has_panel_icon(window));
}

TEST_F(DesktopWin32, IconHasAnImageAndAMinimisedWindowIsNotInFront) {
    ASSERT_TRUE(show_panel_icon(window, 0, "tip", {}));
    PanelIcon* icon = panel_icon_of(window);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->image, nullptr) << "a window without an icon still shows something";
    EXPECT_FALSE(icon->on_screen) << "the driver's panel is a stand-in";

    bring_to_front(window);
    driver.process_events();
    ShowWindow(window.native->hwnd, SW_MINIMIZE);
    driver.process_events();
    EXPECT_FALSE(is_in_front(window));
    bring_to_front(window);
    driver.process_events();
    EXPECT_FALSE(IsIconic(window.native->hwnd));
    EXPECT_TRUE(is_in_front(window));
}

// The media control interface reads a path up to its first space, and an office PC's code page
// need not hold the office's letters: the file is named by its short path.
TEST_F(DesktopWin32, SoundsAreNamedByTheirShortPaths) {
    const std::string sound = common::testing::path_in(folder,
                                                       "my alarm \xA3"
                                                       "5.wav");
    common::testing::put_bytes(sound, "RIFF");
    const std::wstring command = sound_open_command(sound);
    ASSERT_EQ(command.rfind(L"open \"", 0), 0u);
    const std::wstring named = command.substr(6, command.find(L'"', 6) - 6);
    EXPECT_EQ(named.find(L' '), std::wstring::npos) << std::string(named.begin(), named.end());
    EXPECT_EQ(GetFileAttributesW(named.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u)
        << "the short path names the file";
    EXPECT_EQ(sound_open_command(common::testing::path_in(folder, "missing.wav")), L"");
    EXPECT_EQ(sound_open_command(folder), L"") << "a folder is no sound";
    play_sound(common::testing::path_in(folder, "missing.wav"));  // nothing, and nothing said
}

// The shell's "open" takes a name in the office's letters whole (a pound sign is 0xA3 in the
// office's texts, another letter in other code pages).
TEST_F(DesktopWin32, ProgramsAreStartedByTheirWholeNames) {
    const std::string program = common::testing::path_in(folder,
                                                         "start \xA3"
                                                         "5.cmd");
    const std::string started = common::testing::path_in(folder, "started.txt");
    common::testing::put_bytes(program, "@echo %1> \"" + started + "\"\r\n");
    layer_hooks().start_program = nullptr;  // the real thing
    start_program(program, "yes");
    std::string seen;
    for (int wait = 0; wait < 100 && seen.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seen = common::testing::bytes_in(started);
    }
    EXPECT_EQ(seen.substr(0, 3), "yes");
}

// A list of a kind no program is set for opens in Notepad, as the log does; what cannot be
// opened at all gives false, for the program to say so.
TEST_F(DesktopWin32, ADocumentWithNoProgramForItsKindOpensInNotepad) {
    const std::string list = common::testing::path_in(folder, "ProcessList.kezlist");
    common::testing::put_bytes(list, "Site survey\r\nFit array\r\n");
    layer_hooks().start_program = nullptr;  // the real thing
    EXPECT_TRUE(start_program(list, ""));
    // Notepad names the file in its caption once it has read it.
    HWND notepad = nullptr;
    std::wstring title;
    for (int wait = 0; wait < 100 && title.find(L"ProcessList") == std::wstring::npos; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        notepad = FindWindowW(L"Notepad", nullptr);
        wchar_t caption[200] = {};
        if (notepad != nullptr) GetWindowTextW(notepad, caption, 200);
        title = caption;
    }
    ASSERT_NE(notepad, nullptr) << "Notepad shows the list";
    EXPECT_NE(title.find(L"ProcessList"), std::wstring::npos) << std::string(title.begin(), title.end());
    PostMessageW(notepad, WM_CLOSE, 0, 0);
    EXPECT_FALSE(start_program(common::testing::path_in(folder, "gone.kezlist"), ""));
}

// A PC with no sound device plays nothing, and says so by the result; one with a device plays.
TEST_F(DesktopWin32, ASoundNobodyCanHearIsNotTakenAsPlayed) {
    const std::string sound = common::testing::path_in(folder, "bell.wav");
    // A tenth of a second of silence: 8 kHz, 8 bits, mono.
    std::string wave =
        "RIFF" + std::string("\x44\x03\0\0", 4) + "WAVEfmt " +
        std::string("\x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 20) + "data" +
        std::string("\x20\x03\0\0", 4) + std::string(800, '\x80');
    common::testing::put_bytes(sound, wave);
    layer_hooks().sound = nullptr;  // the real thing
    const bool device = waveOutGetNumDevs() > 0;
    EXPECT_EQ(play_sound(sound), device) << (device ? "a sound device" : "no sound device");
    stop_sound();
    EXPECT_FALSE(play_sound(common::testing::path_in(folder, "missing.wav")));
}

// A first start of an installed copy works in Documents\Kez Office; an administrator may name one
// folder for every user of the machine in the registry; a user's own setting wins over it.
TEST_F(DesktopWin32, OfficeFolderComesFromDocumentsOrTheMachinesRegistry) {
    const std::string documents = user_data_folder();
    ASSERT_FALSE(documents.empty());
    EXPECT_TRUE(fs::is_directory(platform_path(documents))) << documents;
    const std::string programs = common::testing::path_in(folder, "Kez Office");
    fs::create_directories(platform_path(programs) / "template");
    EXPECT_EQ(office::choose_office_folder("", "", programs, documents).folder,
              documents + "\\Kez Office");

    common::testing::ScopedEnvironment environment;
    environment.set("KEZ_OFFICE_FOLDER", std::nullopt);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kez Office", 0, nullptr, 0,
                              KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << "the test needs to write the machine's registry";
    const std::wstring shared = L"\\\\server\\office \u00A3";
    RegSetValueExW(key, L"OfficeFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(shared.c_str()),
                   DWORD((shared.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(office_folder_setting(), "\\\\server\\office \xA3");
    environment.set("KEZ_OFFICE_FOLDER", "D:\\Mine");
    EXPECT_EQ(office_folder_setting(), "D:\\Mine") << "the user's own setting wins";
    RegDeleteValueW(key, L"OfficeFolder");
    RegCloseKey(key);
    environment.set("KEZ_OFFICE_FOLDER", std::nullopt);
    EXPECT_EQ(office_folder_setting(), "");
}

}  // namespace
