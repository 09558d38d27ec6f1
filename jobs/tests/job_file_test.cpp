// The job commands New, Open, Save and SaveAs driven from the main frame's tool bar, and the
// job files they write and read.
#include "job_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <algorithm>

#include "common/files/files.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "components.h"
#include "customer.h"
#include "installation.h"
#include "job_manager_fixture.h"
#include "state.h"

namespace jobs {
namespace {

using common::control_command;
using common::get_check;
using common::get_control_text;
using Rows = std::vector<std::vector<std::string>>;

class JobFileTest : public testing::JobManagerTest {
protected:
    // The clock is fixed at 09-12-2026 13:05:09 so that the Date line a save writes matches
    // smith_job byte for byte.
    void SetUp() override {
        testing::JobManagerTest::SetUp();
        driver.set_clock(2026, 12, 9, 13, 5, 9);
    }
    void tool(int command) { driver.choose_tool(main_frame, ID_TOOL_BAR, command); }
    // Answers the next question and notes what it asked.
    void answer(int button) {
        // Registers a handler for the next dialog; it records the dialog's caption and the text of
        // its control 1, then clicks the control whose id is button.
        driver.answer_dialog([this, button](common::Window& d) {
            asked_caption = common::get_window_title(d);
            asked = get_control_text(d, 1);
            driver.click(d, button);
        });
    }
    std::string asked_caption, asked;
    std::string status() { return get_control_text(main_frame, ID_STATUS_BAR); }

    // Inserts the row straight into the list control, bypassing Add, so the cells hold exactly the
    // strings given, leading spaces included. The line count is held apart from the list and
    // checked by the tests, so it is raised by hand. Needs at least five cells.
    void add_row(const std::vector<std::string>& cells) {
        long row = control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT);
        control_command(components_window, ID_LINE_LIST, common::LV_INSERT_ROW, row, cells[0]);
        for (long column = 1; column < 5; ++column)
            control_command(components_window, ID_LINE_LIST, common::LV_SET_CELL, row, column,
                            cells[column]);
        ++state.invoice_line_count;
    }
    // Reads all five columns of every row, trimmed or not, as the list shows them.
    Rows rows() {
        Rows shown(control_command(components_window, ID_LINE_LIST, common::LV_ROW_COUNT));
        for (std::size_t row = 0; row < shown.size(); ++row)
            for (long column = 0; column < 5; ++column) {
                std::string cell;
                control_command(components_window, ID_LINE_LIST, common::LV_GET_CELL, long(row),
                                column, &cell);
                shown[row].push_back(cell);
            }
        return shown;
    }
    std::vector<std::string> list(int id) {
        std::vector<std::string> entries;
        for (int i = 0; i < common::list_count(installation_window, id); ++i)
            entries.push_back(common::list_get(installation_window, id, i));
        return entries;
    }
    // True only if some text was printed at exactly this x and y with exactly this text.
    bool printed(common::Window& w, int x, int y, const std::string& text) {
        auto texts = common::printed_texts(w);
        return std::any_of(texts.begin(), texts.end(), [&](const common::PrintedText& p) {
            return p.x == x && p.y == y && p.text == text;
        });
    }

    // A job with a customer, two lines, notes, a survey and one step done.
    void fill_smith_job() {
        driver.check(description_window, ID_CUSTOMER, true);
        driver.type(customer_window, ID_CUSTOMER_NAME, "Jo Smith");
        add_row({"Solar panel 80W", " 249.99", " 4", " 999.96", "south roof"});
        add_row({"Inverter 1000W", " 120", " 1", " 120", ""});
        driver.type(components_window, ID_INVOICE_NOTES, "Paid on delivery");
        driver.check(description_window, ID_INSTALATION, true);
        // Installation control 101 is written as "data code: 101 value: 4"; the multi-line text of
        // 110 is written with its CRLF inside the value.
        driver.type(installation_window, 101, "4");
        driver.type(installation_window, 110, "Scaffold\r\nneeded");
        driver.type(installation_window, ID_PROCESS_TODO, "Site survey");
        // The click on 113 moves the survey into the done steps, which the file keeps under
        // "Process data:".
        driver.click(installation_window, 113);
    }
    // The exact bytes Save must write. Cells typed with leading spaces are written trimmed ("
    // 249.99" becomes "each: 249.99"); the fifth column goes after "vat:"; and codes 100 to 111
    // all appear, including those the test never typed.
    const std::string smith_job =
        "Job Number:Smith roof\r\n"
        "Date: 09-12-2026 Time: 13:05:09\r\n"
        "Job type, money out payment or money in invoice: INVOICE\r\n"
        "Customer: Jo Smith\r\n"
        "Instalation: LOCKED\r\n"
        "Start of invoice data:\r\n"
        " itum: Solar panel 80W each: 249.99 units: 4 alltotal: 999.96 vat: south roof "
        "fulltotal:  notes: \r\n"
        " itum: Inverter 1000W each: 120 units: 1 alltotal: 120 vat:  fulltotal:  notes: \r\n"
        "EndOID:\r\n"
        "Carrage: 0\r\n"
        "Discount: 0%\r\n"
        "VAT rate: 17.50\r\n"
        "Invoice notes: Paid on delivery\r\n"
        "Instalation data start:\r\n"
        "data code: 100 value: Stand alone with batteries\r\n"
        "data code: 101 value: 4\r\n"
        "data code: 102 value: 12\r\n"
        "data code: 103 value: SW\r\n"
        "data code: 104 value: 56\r\n"
        "data code: 105 value: 5mtr\r\n"
        "data code: 106 value: slate\r\n"
        "data code: 107 value: good\r\n"
        "data code: 108 value: in house\r\n"
        "data code: 109 value: not shaded till afternoon\r\n"
        "data code: 110 value: Scaffold\r\nneeded\r\n"
        "data code: 111 value: \r\n"
        "IDEnd:\r\n"
        "Process data:\r\n"
        "Site survey\r\n"
        "EndOPD:\r\n";
};

TEST_F(JobFileTest, SaveWritesTheJobByteForByteAndTheCustomerToo) {
    fill_smith_job();
    driver.answer_file_requester(path_of("data/Smith roof.job"));
    // A job with no file yet makes Save ask for one, with open 0 marking a save requester.
    tool(CMD_SAVE);
    ASSERT_EQ(driver.requesters().size(), 1u);
    EXPECT_EQ(driver.requesters()[0].title, "Save Job File");
    EXPECT_EQ(driver.requesters()[0].open, 0);
    EXPECT_EQ(driver.requesters()[0].filter, "Kez Job Files (*.job)|*.job");
    EXPECT_EQ(read_file("data/Smith roof.job"), smith_job);
    // The customer is kept in a file of its own, named after the customer with a .kez extension.
    EXPECT_TRUE(file_exists("data/Jo Smith.kez"));
    EXPECT_EQ(state.job_name, "Smith roof");
    EXPECT_TRUE(state.job_loaded);
    EXPECT_EQ(state.invoice_line_count, 2);
    EXPECT_EQ(get_check(description_window, ID_ENQUIRY), 0);
    // The title is padded with spaces and printed at 6, 30.
    EXPECT_TRUE(printed(description_window, 6, 30, "Job: Smith roof             "));
    EXPECT_EQ(status(), "saved ...");
    EXPECT_EQ(common::timer_period(main_frame, 1), 1000);

    // The next Save goes to the job's own file without asking.
    driver.set_clock(2026, 12, 10, 8, 0, 0);
    // The second Save writes to the job's own file without a requester, and the Date line takes
    // the new clock.
    tool(CMD_SAVE);
    EXPECT_EQ(driver.requesters().size(), 1u);
    EXPECT_NE(read_file("data/Smith roof.job").find("Date: 10-12-2026 Time: 08:00:00\r\n"),
              std::string::npos);
    EXPECT_FALSE(state.installation_allowed);
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(JobFileTest, OpenRestoresTheJobInItsSavedOrder) {
    write_file("data/Smith roof.job", smith_job);
    write_file("data/Jo Smith.kez", "name:Jo Smith\r\naddress:1 Way\r\n");
    // A row left from before must not survive the open.
    add_row({"left over", "", "", "", ""});
    driver.answer_file_requester(path_of("data/Smith roof.job"));
    tool(CMD_OPEN);
    EXPECT_EQ(driver.requesters()[0].title, "Open Job File");
    EXPECT_EQ(driver.requesters()[0].filter, "Job text files (*.job)|*.job");
    EXPECT_EQ(driver.requesters()[0].open, 1);
    // Leading spaces written in the file are not shown again: " 249.99" loads as "249.99".
    EXPECT_EQ(rows(), (Rows{{"Solar panel 80W", "249.99", "4", "999.96", "south roof"},
                            {"Inverter 1000W", "120", "1", "120", ""}}));
    EXPECT_EQ(state.invoice_line_count, 2);
    EXPECT_EQ(get_control_text(components_window, ID_INVOICE_NOTES), "Paid on delivery");
    EXPECT_EQ(get_check(description_window, ID_INVOICE), 1);
    EXPECT_EQ(get_check(description_window, ID_PAYMENT), 0);
    EXPECT_EQ(get_check(description_window, ID_ENQUIRY), 0);
    EXPECT_EQ(get_check(description_window, ID_CUSTOMER), 1);
    EXPECT_TRUE(state.customer_window_open);
    // The customer file is read on open: control 107 shows its address line.
    EXPECT_EQ(get_control_text(customer_window, 107), "1 Way");
    EXPECT_EQ(get_check(description_window, ID_INSTALATION), 1);
    EXPECT_TRUE(state.installation_window_open);
    EXPECT_EQ(get_control_text(installation_window, 101), "4");
    EXPECT_EQ(get_control_text(installation_window, 110), "Scaffold\r\nneeded");
    EXPECT_EQ(list(ID_PROCESS_DONE), (std::vector<std::string>{"Site survey"}));
    // The to-do list holds the steps not yet done; the survey, recorded as done, is absent from
    // it.
    EXPECT_EQ(list(ID_PROCESS_TODO),
              (std::vector<std::string>{"Order parts", "Fit array", "Connect inverter",
                                        "Commission system"}));
    EXPECT_EQ(state.job_name, "Smith roof");
    EXPECT_TRUE(state.job_loaded);
    EXPECT_FALSE(state.installation_allowed);
    EXPECT_TRUE(driver.messages().empty());

    // Saved again unchanged, the file is the same file.
    tool(CMD_SAVE);
    // An open followed by a save with no changes must give the identical file.
    EXPECT_EQ(read_file("data/Smith roof.job"), smith_job);
}

TEST_F(JobFileTest, KindAndCustomerComeOnlyFromTheirOwnLines) {
    // The job type says INVOICE while the item text starts with PAYMENT, and the customer line is
    // "NA: Holdings"; only the type and customer lines may decide the kind and the customer.
    write_file("data/odd.job",
               "Job Number:odd\r\nJob type, money out payment or money in invoice: INVOICE\r\n"
               "Customer: NA: Holdings\r\nStart of invoice data:\r\n"
               " itum: PAYMENT terminal each: 1 units: 1 alltotal: 1 vat:  fulltotal:  notes: "
               "\r\nEndOID:\r\n");
    // Never written by the program: its file would be "NA%3A Holdings.kez".
    write_file("data/NA: Holdings.kez", "name:x\r\n");
    // LoadJob is called directly, skipping the open requester and the question about saving.
    LoadJob(path_of("data/odd.job"));
    EXPECT_TRUE(printed(components_window, 495, 170, "Total ="));
    EXPECT_EQ(get_check(description_window, ID_PAYMENT), 0);
    EXPECT_EQ(get_check(description_window, ID_CUSTOMER), 1);
    EXPECT_TRUE(state.customer_window_open);
    ASSERT_EQ(driver.messages().size(), 1u);
    // The customer's colon is escaped as %3A in the file name, so the unescaped file written above
    // is never read and the message names the escaped path.
    EXPECT_EQ(driver.messages()[0].text,
              "Unable to open file please try again later\r\n" +
                  common::native_path(path_of("data/NA%3A Holdings.kez")));

    driver.check(description_window, ID_INSTALATION, true);
    // A PAYMENT job whose customer is "NA:" unchecks the customer and closes both the customer
    // window and the installation window checked just before.
    write_file("data/pay.job",
               "Job Number:pay\r\nJob type, money out payment or money in invoice: PAYMENT\r\n"
               "Customer: NA:\r\nStart of invoice data:\r\nEndOID:\r\n");
    LoadJob(path_of("data/pay.job"));
    EXPECT_EQ(get_check(description_window, ID_PAYMENT), 1);
    EXPECT_EQ(get_check(description_window, ID_INVOICE), 0);
    EXPECT_EQ(get_check(description_window, ID_CUSTOMER), 0);
    EXPECT_FALSE(state.customer_window_open);
    EXPECT_FALSE(state.installation_window_open);
    EXPECT_EQ(get_check(description_window, ID_INSTALATION), 0);
}

TEST_F(JobFileTest, AJobOutsideTheDataFolderIsNamedByItsFileAndSavedIntoTheDataFolder) {
    // The Job Number line inside disagrees with the file name; the name comes from the file.
    write_file("elsewhere/Lee barn.job", "Job Number:whatever\r\nCustomer: NA:\r\n");
    driver.answer_file_requester(path_of("elsewhere/Lee barn.job"));
    tool(CMD_OPEN);
    EXPECT_EQ(state.job_name, "Lee barn");
    // Save asks for no file and writes data/Lee barn.job, leaving the file opened elsewhere
    // untouched.
    tool(CMD_SAVE);
    EXPECT_EQ(driver.requesters().size(), 1u);
    // The first 22 characters show the number line rewritten with the file's name, followed by the
    // start of the Date line.
    EXPECT_EQ(read_file("data/Lee barn.job").substr(0, 22), "Job Number:Lee barn\r\nD");
    EXPECT_EQ(read_file("elsewhere/Lee barn.job"), "Job Number:whatever\r\nCustomer: NA:\r\n");
}

TEST_F(JobFileTest, NewAsksBeforeResettingAndNoChangesNothing) {
    add_row({"kept", "1", "1", "1", ""});
    driver.check(description_window, ID_INSTALATION, true);
    // Declining the reset question keeps the row and the open installation window.
    answer(3);
    tool(CMD_NEW);
    EXPECT_EQ(asked_caption, "The data might have changed...");
    EXPECT_EQ(asked, "All windows will be reset, press YES to continue");
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(state.installation_window_open);

    answer(2);
    tool(CMD_NEW);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(state.invoice_line_count, 0);
    EXPECT_FALSE(state.installation_window_open);
    EXPECT_EQ(get_check(description_window, ID_INSTALATION), 0);
    // After the reset, the notes box shows its placeholder text "Invoice notes".
    EXPECT_EQ(get_control_text(components_window, ID_INVOICE_NOTES), "Invoice notes");
    EXPECT_TRUE(printed(description_window, 6, 30, "No Job loaded         "));
    EXPECT_EQ(common::timer_period(main_frame, 1), 1000);
}

TEST_F(JobFileTest, NewOfAJobWithAFileOffersToSaveIt) {
    add_row({"panel", "1", "1", "1", ""});
    driver.answer_file_requester(path_of("data/J1.job"));
    tool(CMD_SAVE);
    const std::string saved = read_file("data/J1.job");
    add_row({"rail", "1", "1", "1", ""});
    // Declining to save still resets: the file keeps its earlier content, and the job is unloaded.
    answer(3);
    tool(CMD_NEW);
    EXPECT_EQ(asked_caption, "The Job might have changed...");
    EXPECT_EQ(asked, "Do you want to save changes to the Job: J1");
    EXPECT_EQ(read_file("data/J1.job"), saved) << "not saved";
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(state.job_loaded);
    EXPECT_EQ(state.job_name, "");

    add_row({"panel", "1", "1", "1", ""});
    // Marks J1 as the loaded job by hand, so New offers to save it; accepting writes the new row
    // to data/J1.job.
    state.job_loaded = true;
    state.job_name = "J1";
    answer(2);
    tool(CMD_NEW);
    EXPECT_NE(read_file("data/J1.job").find(" itum: panel "), std::string::npos);
}

TEST_F(JobFileTest, OpenOffersToSaveAndAFileThatCannotBeReadChangesNothing) {
    add_row({"panel", "1", "1", "1", ""});
    driver.answer_file_requester(path_of("data/J1.job"));
    tool(CMD_SAVE);
    driver.check(description_window, ID_INSTALATION, true);
    std::string saved = read_file("data/J1.job");

    // The length is given explicitly because the literal holds NUL bytes, which would end the
    // string early if it were read as a C string.
    write_file("data/junk.job", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    // The save question is declined, so J1 stays as saved; the unreadable file then changes
    // nothing, and J1, its row and the installation window remain.
    answer(3);
    driver.answer_file_requester(path_of("data/junk.job"));
    tool(CMD_OPEN);
    EXPECT_EQ(asked_caption, "The Job might have changed...");
    EXPECT_EQ(asked, "Save changes to the Job: J1");
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].text, "Unable to open the Job file");
    EXPECT_EQ(driver.messages()[0].caption, "Error...opening job file...");
    EXPECT_EQ(status(), "problem loading job ...");
    EXPECT_EQ(state.job_name, "J1");
    EXPECT_TRUE(state.job_loaded);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(state.installation_window_open);

    // Cancelled: nothing opened, and the job is still J1.
    answer(3);
    // An empty answer acts as a cancelled requester.
    driver.answer_file_requester("");
    tool(CMD_OPEN);
    EXPECT_EQ(status(), "job NOT opend ...");
    EXPECT_EQ(state.job_name, "J1");
    EXPECT_EQ(read_file("data/J1.job"), saved);
    EXPECT_EQ(common::timer_period(main_frame, 1), 1000);
}

TEST_F(JobFileTest, CancelledSaveRequestersSaveNothing) {
    driver.answer_file_requester("");
    tool(CMD_SAVE);
    EXPECT_EQ(status(), "job NOT saved ...");
    driver.answer_file_requester("");
    tool(CMD_SAVE_AS);
    EXPECT_EQ(driver.requesters().back().title, "Save As Job File");
    EXPECT_EQ(status(), "job NOT saved ...");
    EXPECT_FALSE(state.job_loaded);
    EXPECT_TRUE(driver.messages().empty());

    // Closing the program offers to save a job with a file; a cancelled requester saves nothing.
    state.job_loaded = true;
    state.job_name = "";
    answer(2);
    driver.answer_file_requester("");
    OfferSaveJob();
    EXPECT_EQ(status(), "job NOT saved ...");
    EXPECT_TRUE(driver.messages().empty());
}

TEST_F(JobFileTest, AFailedSaveKeepsTheOldJobFileAndSaysSo) {
    write_file("data/J1.job", "Job Number:J1\r\n");
    // A 200-character item makes the job larger than the 64-byte limit set below.
    add_row({std::string(200, 'x'), "1", "1", "1", ""});
#ifdef _WIN32
    // Windows has no limit on a file's size for a process: the disk refuses the write instead.
    driver.fail_file_step(common::testing::FileStep::Write, 1, EFBIG);
    SaveJob(path_of("data/J1.job"));
    driver.stop_failing_files();
#else
    // Without this, writing past RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default;
    // ignored, the write fails with EFBIG instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    SaveJob(path_of("data/J1.job"));
    // Restores the old limit at once so later writes in the run are not cut at 64 bytes.
    setrlimit(RLIMIT_FSIZE, &old_limit);
#endif
    // The old file is kept whole, so the failed write did not touch it.
    EXPECT_EQ(read_file("data/J1.job"), "Job Number:J1\r\n");
    ASSERT_EQ(driver.messages().size(), 1u);
    // The cause ends with the system's own text for EFBIG.
    EXPECT_EQ(driver.messages()[0].text,
              "problem saving job ...\r\nthe system says: File too large");
    EXPECT_EQ(driver.messages()[0].caption, "Message...savre job...");
    EXPECT_FALSE(driver.messages()[0].had_owner);
    EXPECT_EQ(status(), "problem saving job: the system says: File too large ...");
}

TEST_F(JobFileTest, DamagedJobFilesLoadWhatTheyHold) {
    // Empty: not a job.
    write_file("data/empty.job", "");
    // An empty file is not a job: it gives one message and leaves no job loaded.
    LoadJob(path_of("data/empty.job"));
    EXPECT_EQ(driver.messages().size(), 1u);
    EXPECT_FALSE(state.job_loaded);

    // LF line ends, a long cell, no "EndOID:" and no line end at the very end; one line cut
    // short, which is left out and named.
    write_file("data/unix.job",
               "Job Number:unix\nCustomer: NA:\nStart of invoice data:\n"
               " itum: " +
                   std::string(300, 'a') +
                   " each: 2 units: 3 alltotal: 6\n"
                   " itum: second each: 1\nInvoice notes: cut here");
    LoadJob(path_of("data/unix.job"));
    // The first message came from the empty file; the second lists what was wrong with this one.
    ASSERT_EQ(driver.messages().size(), 2u);
    EXPECT_NE(driver.messages()[1].text.find("line 5 is not a whole invoice line"),
              std::string::npos);
    ASSERT_EQ(rows().size(), 1u);
    // The 300-character item is cut to 254 characters on load.
    EXPECT_EQ(rows()[0][0], std::string(254, 'a'));
    EXPECT_EQ(rows()[0][2], "3");
    EXPECT_EQ(get_control_text(components_window, ID_INVOICE_NOTES), "cut here");
    EXPECT_TRUE(state.job_loaded);
    EXPECT_EQ(state.invoice_line_count, 1);

    // A missing file is reported and the loaded lines stay.
    LoadJob(path_of("data/missing.job"));
    EXPECT_EQ(driver.messages().size(), 3u);
    EXPECT_EQ(rows().size(), 1u);
}

TEST(JobFormat, JobNameIsTheFileBaseNameWhereverTheFileIs) {
    // Sets the program folder that default_job_file builds on.
    common::layer_hooks().program_folder = "/office/kez/";
    EXPECT_EQ(job_name_from_path("/office/kez/data\\Smith roof.job"), "Smith roof");
    EXPECT_EQ(job_name_from_path("/office/kez/data/Smith roof.job"), "Smith roof");
    // Only the final ".job" is removed, so "Lee.v2.job" gives "Lee.v2"; both slash and backslash
    // end the folder part.
    EXPECT_EQ(job_name_from_path("/home/jo/old jobs/Lee.v2.job"), "Lee.v2");
    EXPECT_EQ(job_name_from_path("D:\\x.job"), "x");
    // The default file joins the program folder, "data\\", the name and ".job".
    EXPECT_EQ(default_job_file("Lee"), "/office/kez/data\\Lee.job");
}

}  // namespace
}  // namespace jobs
