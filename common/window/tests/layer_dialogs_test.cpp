// Message boxes and file requesters as far as every backend shares them: the driver's answers
// and records, where a box goes, and what a filter holds.
#include "layer_dialogs.h"

#include <gtest/gtest.h>

#include "common/testing/driver.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"

using namespace common;

namespace {

TEST(MessageBox, PlacedOverItsOwnerInsideTheWorkArea) {
    Rect area{0, 0, 800, 600};
    EXPECT_EQ(message_box_place(200, 100, {100, 100, 400, 300}, area), (Rect{200, 200, 200, 100}));
    EXPECT_EQ(message_box_place(200, 100, area, area), (Rect{300, 250, 200, 100}));
    // An owner hanging off the left and top: the box comes back to the edge.
    EXPECT_EQ(message_box_place(200, 100, {-500, -400, 100, 100}, area), (Rect{0, 0, 200, 100}));
    // And off the right and bottom: pulled back inside.
    EXPECT_EQ(message_box_place(200, 100, {750, 580, 100, 100}, area), (Rect{600, 500, 200, 100}));
    // Bigger than the area: the left and top edges win.
    EXPECT_EQ(message_box_place(900, 700, area, area), (Rect{0, 0, 900, 700}));
    // A work area that does not start at the screen's corner (a task bar on the left).
    EXPECT_EQ(message_box_place(200, 100, {0, 0, 100, 100}, {60, 0, 740, 600}),
              (Rect{60, 0, 200, 100}));
}

TEST(FileRequester, AnOpenRequesterAddsTheExtensionItsFilterNames) {
    EXPECT_EQ(requester_extension(1, "Job text files (*.job)|*.job", ""), "job");
    EXPECT_EQ(requester_extension(1, "Kez Files (*.kez)|*.kez|All|*.*||", ""), "kez");
    EXPECT_EQ(requester_extension(1, "Pictures|*.jpg;*.gif|", ""), "jpg");
    // The program's own choice stands, and a save requester adds only that.
    EXPECT_EQ(requester_extension(1, "Job|*.job|", "txt"), "txt");
    EXPECT_EQ(requester_extension(0, "Job|*.job|", ""), "");
    // Patterns that name no one extension add none.
    for (const char* filter : {"All|*.*|", "All|*|", "Some|inv*.job|", "Any|*.j?b|", ""})
        EXPECT_EQ(requester_extension(1, filter, ""), "") << filter;
}

TEST(MessageBox, TheDriverAnswersAndRecords) {
    common::testing::Driver driver;
    Window owner;
    open_window(owner, 0, 0, 100, 100, 0, nullptr, "", nullptr);
    driver.answer_message_box(IDNO);
    EXPECT_EQ(message_box(&owner, "Save first?", "ask", MB_YESNO), IDNO);
    // Unanswered boxes take their first button.
    EXPECT_EQ(message_box(nullptr, "Saved", "Message...", 0), IDOK);
    EXPECT_EQ(message_box(nullptr, "q", "c", MB_YESNO), IDYES);
    EXPECT_EQ(message_box(nullptr, "q", "c", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(message_box(nullptr, "q", "c", MB_ABORTRETRYIGNORE), IDABORT);
    EXPECT_EQ(message_box(nullptr, "q", "c", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(message_box(nullptr, "q", "c", MB_OKCANCEL), IDOK);
    ASSERT_EQ(driver.messages().size(), 7u);
    EXPECT_EQ(driver.messages()[0].text, "Save first?");
    EXPECT_EQ(driver.messages()[0].caption, "ask");
    EXPECT_EQ(driver.messages()[0].flags, MB_YESNO);
    EXPECT_TRUE(driver.messages()[0].had_owner);
    EXPECT_FALSE(driver.messages()[1].had_owner);
}

TEST(FileRequester, FiltersAreReadAsPairs) {
    auto pairs = [](const std::string& filter) {
        std::vector<std::string> flat;
        for (const FilterPiece& piece : filter_pieces(filter)) {
            flat.push_back(piece.description);
            flat.push_back(piece.patterns);
        }
        return flat;
    };
    EXPECT_EQ(pairs("Dat Files (*.dat)|*.dat||"),
              (std::vector<std::string>{"Dat Files (*.dat)", "*.dat"}));
    EXPECT_EQ(pairs("Customer|*.kez|All files (*.*)|*.*|"),
              (std::vector<std::string>{"Customer", "*.kez", "All files (*.*)", "*.*"}));
    EXPECT_EQ(pairs("Sounds (*.wav;*.mp3)|*.wav;*.mp3"),
              (std::vector<std::string>{"Sounds (*.wav;*.mp3)", "*.wav;*.mp3"}));
    EXPECT_TRUE(pairs("").empty());
    EXPECT_TRUE(pairs("lonely").empty());  // a description without a pattern
}

TEST(FileRequester, CancelledGivesTheEmptyTextAndAnswersComeInOrder) {
    common::testing::Driver driver;
    driver.answer_file_requester("/data/one.job");
    driver.answer_file_requester("");
    EXPECT_EQ(file_requester("Open job", nullptr, 1, "Job|*.job|", "job", 0, "data\\"),
              "/data/one.job");
    EXPECT_EQ(file_requester("Save job", nullptr, 0, "Job|*.job|", "job", 0, ""), "");
    EXPECT_EQ(file_requester("Unanswered", nullptr, 1, "", "", 0, ""), "");
    ASSERT_EQ(driver.requesters().size(), 3u);
    EXPECT_EQ(driver.requesters()[0].title, "Open job");
    EXPECT_EQ(driver.requesters()[0].open, 1);
    EXPECT_EQ(driver.requesters()[0].filter, "Job|*.job|");
    EXPECT_EQ(driver.requesters()[0].default_extension, "job");
    EXPECT_EQ(driver.requesters()[0].initial_folder, "data\\");
    EXPECT_EQ(driver.requesters()[1].open, 0);
}

}  // namespace
