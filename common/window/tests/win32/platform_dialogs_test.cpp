// The platform's own message boxes and file requesters, answered from a timer inside their own
// modal loop with the keys a person presses, so nothing waits for a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/testing/child_process.h"
#include "native_window.h"
#include "windows_api.h"
// after the API headers: the requester's own control numbers
#include <dlgs.h>

using namespace common;

namespace {

// What to do with the dialog that comes up next, and whether it was seen at all.
std::function<void(HWND)> pending_answer;
bool answered = false;

BOOL CALLBACK find_shown_dialog(HWND hwnd, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (IsWindowVisible(hwnd) && std::wstring(name) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answer_when_shown(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_shown_dialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr || !pending_answer) return;  // not up yet: the next tick looks again
    KillTimer(nullptr, timer);
    answered = true;
    auto answer = std::move(pending_answer);
    pending_answer = nullptr;
    answer(dialog);
}

// The dialog that comes up next gets `answer` once it is on the screen.
void when_shown(std::function<void(HWND)> answer) {
    answered = false;
    pending_answer = std::move(answer);
    SetTimer(nullptr, 0, 20, answer_when_shown);
}

// A key pressed and let go where the keyboard is, as the dialog's own loop receives it.
void press(UINT key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

// Another program on the desktop: a plain window of its own, up until the process is stopped.
const common::testing::ChildPart other_program{
    "another program's window", [](const common::testing::ChildArguments&) -> int {
        HWND window =
            CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300,
                            200, 300, 200, nullptr, nullptr, nullptr, nullptr);
        MSG msg{};
        while (window != nullptr && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        return 0;
    }};

HWND window_titled(const wchar_t* title) {
    HWND found = nullptr;
    for (int wait = 0; wait < 100 && found == nullptr; ++wait) {
        found = FindWindowW(nullptr, title);
        if (found == nullptr) Sleep(50);
    }
    return found;
}

void run_pending() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST(PlatformMessageBox, EscapeAndTheCloseBoxAnswerCancel) {
    when_shown([](HWND) { press(VK_ESCAPE); });
    EXPECT_EQ(message_box(nullptr, "Save the changes?", "Question", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_TRUE(answered);
    when_shown([](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); });
    EXPECT_EQ(message_box(nullptr, "Print the page?", "Question", MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(answered);
}

TEST(PlatformMessageBox, ReturnPressesTheFocusedButton) {
    // The first button has the keyboard; Tab moves it to the second.
    when_shown([](HWND) { press(VK_RETURN); });
    EXPECT_EQ(message_box(nullptr, "Delete the entry?", "Question", MB_YESNO), IDYES);
    when_shown([](HWND) {
        press(VK_TAB);
        press(VK_RETURN);
    });
    EXPECT_EQ(message_box(nullptr, "Delete the entry?", "Question", MB_YESNO), IDNO);
    // Flags 0 are one OK button, which Return presses.
    when_shown([](HWND) { press(VK_RETURN); });
    EXPECT_EQ(message_box(nullptr, "Saved", "Message", 0), IDOK);
}

TEST(PlatformMessageBox, TheBoxStandsInsideTheWorkArea) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    when_shown([&](HWND box) {
        GetWindowRect(box, &frame);
        PostMessageW(box, WM_CLOSE, 0, 0);
    });
    message_box(nullptr, "A question", "Question", MB_OKCANCEL);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    EXPECT_GT(frame.right - frame.left, 0);
}

// With another program's window on the desktop, the window a box spoke for is the active one
// again once it is answered, so the keys pressed next reach it.
TEST(PlatformMessageBox, TheWindowItSpokeForIsActiveAgainAfterwards) {
    common::testing::ChildProcess other("another program's window");
    ASSERT_NE(window_titled(L"Another program"), nullptr);
    Window frame;
    ASSERT_EQ(open_window(frame, 20, 20, 400, 300, 0, nullptr, "Kez Job Manager", nullptr), 1);
    HWND own = frame.native->hwnd;
    SetForegroundWindow(own);
    run_pending();
    ASSERT_EQ(GetForegroundWindow(), own);
    for (Window* owner : {&frame, static_cast<Window*>(nullptr)}) {
        when_shown([](HWND) { press(VK_RETURN); });
        message_box(owner, "Unable to open the Job file", "Error...", 0);
        EXPECT_TRUE(answered);
        run_pending();
        EXPECT_EQ(GetForegroundWindow(), own) << (owner ? "owned box" : "box of its own");
        EXPECT_EQ(GetActiveWindow(), own);
    }
    close_window(frame);
}

TEST(PlatformFileRequester, EscapeCancelsToEmptyAndChoosingANameMakesNoFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string fresh = (folder / "layer_requester_test_new.job").string();
    std::filesystem::remove(fresh);
    when_shown([](HWND) { press(VK_ESCAPE); });
    EXPECT_EQ(file_requester("Open", nullptr, 1, "Job|*.job|", "job", 0, folder.string()), "");
    EXPECT_TRUE(answered);
    // A name typed without its extension and Save pressed: the default extension is added.
    when_shown([](HWND dialog) {
        SetDlgItemTextW(dialog, cmb13, L"layer_requester_test_new");
        SetDlgItemTextW(dialog, edt1, L"layer_requester_test_new");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string chosen =
        file_requester("Save", nullptr, 0, "Job|*.job|", "job", 0, folder.string());
    EXPECT_EQ(std::filesystem::path(chosen).filename(), "layer_requester_test_new.job");
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "choosing a name makes no file";
}

TEST(PlatformFileRequester, ANameTypedWithoutItsExtensionOpensTheFileOfThatKind) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path job = folder / "layer_requester_inv0042.job";
    { std::ofstream(job) << "job\r\n"; }
    // The program names no default extension for opening: its filter's one is taken.
    when_shown([](HWND dialog) {
        SetDlgItemTextW(dialog, cmb13, L"layer_requester_inv0042");
        SetDlgItemTextW(dialog, edt1, L"layer_requester_inv0042");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::string chosen = file_requester(
        "Open Job File", nullptr, 1, "Job text files (*.job)|*.job", "", 0, folder.string());
    EXPECT_TRUE(answered);
    EXPECT_EQ(std::filesystem::path(chosen).filename(), job.filename());
    std::filesystem::remove(job);
}

}  // namespace
