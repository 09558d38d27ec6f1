// The platform's own message boxes and file requesters, answered from a timer inside their own
// modal loop with the keys a person presses, so nothing waits for a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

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

}  // namespace
