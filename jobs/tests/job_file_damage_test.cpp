// Failures and damage said plainly: a save that fails names its cause and changes no title, a
// damaged or hand-edited job file opens with what can be loaded and a word on what was found,
// texts a save would cut are named first, and a line priced by hand keeps no field captions.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "common/window/window.h"
#include "components.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::get_control_text;
using jobs::testing::set_immutable;

class JobFileDamageTest : public testing::JobManagerTest {
protected:
    // Clears the immutable flag on every path this test locked before the base teardown runs, so
    // no file or folder stays locked after the test.
    void TearDown() override {
        for (const std::string& path : locked) set_immutable(path, false);
        JobManagerTest::TearDown();
    }
    // Records the full path only when set_immutable succeeds, so TearDown unlocks just what was
    // locked; a false return lets the caller skip on a system that cannot lock files.
    bool lock(const std::string& relative) {
        if (!set_immutable(path_of(relative), true)) return false;
        locked.push_back(path_of(relative));
        return true;
    }
    int rows() {
        return common::control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
    }
    // Reads one cell through LV_GET_CELL, which writes into the string passed by pointer; row and
    // column go as long.
    std::string cell(int row, int column) {
        std::string value;
        common::control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long{row},
                                long{column}, &value);
        return value;
    }
    // The job title is the text printed at y 30 in the description window; if several texts are
    // printed there, the last one found is returned.
    std::string title() {
        std::string last;
        for (const common::PrintedText& t : common::printed_texts(description_window))
            if (t.y == 30) last = t.text;
        return last;
    }
    // A path as messages name it: with the platform's own separators.
    std::string shown(const std::string& relative) {
        return common::native_path(path_of(relative));
    }
    // Returns an empty string when no message has been shown, so a comparison fails instead of
    // reading past an empty list.
    std::string last_message() {
        return driver.messages().empty() ? "" : driver.messages().back().text;
    }
    // Adds two mounting kits through the item, number and Add controls, as a user would, so the
    // job has a line to save.
    void add_line() {
        driver.type(components_window, ID_ITEM, "Mounting kit");
        driver.type(components_window, ID_NUMBER, "2");
        driver.click(components_window, ID_ADD);
    }
    // Full paths locked in this test, unlocked in TearDown.
    std::vector<std::string> locked;
};

TEST_F(JobFileDamageTest, AFailedSaveNamesItsCauseAndLeavesTheTitle) {
    add_line();
    const std::string title_before = title();
    // Makes a write step for full.job fail with ENOSPC, which the message below turns into "the
    // disk is full".
    driver.fail_file_step(common::testing::FileStep::Write, 1, ENOSPC, false, "full.job");
    driver.answer_file_requester(path_of("data/full.job"));
    tool(CMD_SAVE_AS);
    // Stops the injected failure so that the next Save As fails only on its unreachable folder.
    driver.stop_failing_files();
    EXPECT_EQ(last_message(), "problem saving job ...\r\nthe disk is full");

    // The folder "gone" is never created, so this save fails on the folder rather than the file.
    driver.answer_file_requester(path_of("gone/job.job"));
    tool(CMD_SAVE_AS);
    EXPECT_EQ(last_message(),
              "problem saving job ...\r\nthe folder " + shown("gone") + " cannot be reached");
    // The status bar carries the same cause on one line, joined by ": " and ended by " ...", where
    // the message puts a line break.
    EXPECT_EQ(get_control_text(main_frame, ID_STATUS_BAR),
              "problem saving job: the folder " + shown("gone") + " cannot be reached ...");
    // A failed Save As takes no new name: the title, job name and loaded flag are as before the
    // first attempt.
    EXPECT_EQ(title(), title_before);
    EXPECT_EQ(state.job_name, "");
    EXPECT_FALSE(state.job_loaded);

    // A folder and a file the user may not change, as the file system refuses them.
    std::filesystem::create_directories(path_of("ro"));
    write_file("data/ro02.job", "Job Number:ro02\r\n");
    // Where the file system will not lock files, the rest of the test cannot be checked and is
    // skipped.
    if (!lock("ro") || !lock("data/ro02.job")) GTEST_SKIP() << "cannot lock files here";
    driver.answer_file_requester(path_of("ro/ro01.job"));
    tool(CMD_SAVE_AS);
    // A locked folder and a locked file give different causes: one that the user may not write
    // there, the other that the file is read-only.
    EXPECT_EQ(last_message(), "problem saving job ...\r\nthe folder " + shown("ro") +
                                  " does not let this user write there");
    driver.answer_file_requester(path_of("data/ro02.job"));
    tool(CMD_SAVE_AS);
    EXPECT_EQ(last_message(),
              "problem saving job ...\r\nthe file " + shown("data/ro02.job") + " is read-only");
    EXPECT_EQ(title(), title_before);
    EXPECT_EQ(state.job_name, "");
    EXPECT_FALSE(state.job_loaded);
}

TEST_F(JobFileDamageTest, ADamagedFileOpensWithWhatCanBeLoadedAndSaysWhatWasFound) {
    write_file("data/edited.job",
               "Job Number:edited\r\nCustomer: NA:\r\nStart of invoice data:\r\n"
               " itum: Caf\xC3\xA9 sign each: 75.00 units: 2 alltotal: 175 vat:  fulltotal:  "
               "notes: \r\n"
               " itum: Solar panel 80W each: 249.99 units: 2 allto\r\n"
               "Carrage: abc\r\nDiscount: 10%\r\nInvoice notes: \r\n");
    driver.answer_file_requester(path_of("data/edited.job"));
    tool(CMD_OPEN);
    ASSERT_EQ(rows(), 1);
    // The UTF-8 é comes back as the single byte 0xE9, its Windows-1252 form.
    EXPECT_EQ(cell(0, 0), "Caf\xE9 sign");
    // The stored total of 175 is replaced by the 2 × 75.00 = 150 the line makes.
    EXPECT_EQ(cell(0, 3), " 150");
    EXPECT_EQ(get_control_text(components_window, ID_CARRIAGE), " 0");
    // Every finding is gathered into one message, and the open still goes ahead.
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].caption, "Message...opening job file...");
    EXPECT_EQ(driver.messages()[0].text,
              "The job file " + shown("data/edited.job") +
                  " was opened, but it is not as this program writes it:\r\n"
                  "- line 4 of the file are UTF-8 text, not the office's Windows-1252; their "
                  "letters are read as UTF-8\r\n"
                  "- line 5 is not a whole invoice line and was left out: \"itum: Solar panel "
                  "80W each: 249.99 units: 2 allto\"\r\n"
                  "- the end of the invoice lines (\"EndOID:\") is missing before line 6\r\n"
                  "- the carriage \"abc\" is not an amount; it is read as 0\r\n"
                  "- the invoice line \"Caf\xE9 sign\" says 175 for 2 at 75.00, which make 150; "
                  "it is charged 150\r\n"
                  "Please check the job before it goes out.");
    // Nothing after the missing end line became an invoice row, and the discount is its own.
    EXPECT_EQ(get_control_text(components_window, ID_DISCOUNT), "0%");  // 150 is below 500
}

TEST_F(JobFileDamageTest, TextsASaveWouldCutAreNamedBeforeTheSave) {
    // Both texts are longer than the 254 characters a field keeps: 400 for the item, 300 for the
    // notes.
    const std::string notes(300, 'n'), item(400, 'i');
    write_file("data/long.job",
               "Job Number:long\r\nCustomer: NA:\r\nStart of invoice data:\r\n itum: " + item +
                   " each: 1 units: 1 alltotal: 1 vat:  fulltotal:  notes: \r\nEndOID:\r\n"
                   "Invoice notes: " +
                   notes + "\r\n");
    driver.answer_file_requester(path_of("data/long.job"));
    tool(CMD_OPEN);
    // Opening asks nothing: long texts load whole, and the limit is applied only on saving.
    EXPECT_TRUE(driver.messages().empty());
    const std::string before = read_file("data/long.job");

    // Cancelling the question leaves the file byte for byte as it was and reports the job as not
    // saved.
    driver.answer_message_box(common::IDCANCEL);
    tool(CMD_SAVE);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].text,
              "A field keeps at most 254 characters, and saving this job cuts these texts from "
              "its file to that:\r\n- the item of invoice line 1 (400 characters)\r\n"
              "- the invoice notes (300 characters)\r\nSave the job with them cut?");
    EXPECT_EQ(read_file("data/long.job"), before);
    EXPECT_EQ(get_control_text(main_frame, ID_STATUS_BAR), "job NOT saved ...");

    driver.answer_message_box(common::IDOK);
    tool(CMD_SAVE);
    const std::string saved = read_file("data/long.job");
    // Each text is cut to exactly 254 characters and the rest of the line follows unchanged.
    EXPECT_NE(saved.find(" itum: " + std::string(254, 'i') + " each: 1 "), std::string::npos);
    EXPECT_NE(saved.find("Invoice notes: " + std::string(254, 'n') + "\r\n"), std::string::npos);
    // Once cut and saved, nothing more is asked.
    tool(CMD_SAVE);
    // There are two messages, the cancelled question and the accepted one; the third save asks
    // nothing, because the texts are now within the limit.
    EXPECT_EQ(driver.messages().size(), 2u);
}

TEST_F(JobFileDamageTest, APaymentLinePricedByHandKeepsNoFieldCaptions) {
    driver.check(description_window, ID_PAYMENT, true);
    // With the calculation off, the amount is typed directly rather than worked out from price and
    // quantity.
    driver.check(components_window, ID_CALC, false);
    driver.type(components_window, ID_ITEM, "Roof ladder hire");
    driver.type(components_window, ID_LINE_AMOUNT, "25");
    driver.click(components_window, ID_ADD);
    ASSERT_EQ(rows(), 1);
    // With only an amount typed, the line shows the amount as each, 1 unit, and " 25" with a
    // leading space in the total column.
    EXPECT_EQ(cell(0, 1), "25");
    EXPECT_EQ(cell(0, 2), "1");
    EXPECT_EQ(cell(0, 3), " 25");
    // Price and quantity typed that make the amount are kept as typed.
    driver.type(components_window, ID_EACH, "0.25");
    driver.type(components_window, ID_NUMBER, "100");
    driver.click(components_window, ID_ADD);
    EXPECT_EQ(cell(0, 1), "0.25");
    EXPECT_EQ(cell(0, 2), "100");
}

}  // namespace
}  // namespace jobs
