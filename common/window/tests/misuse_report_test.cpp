// A program's misuse of a file variable reaches the office as an "Error" message box once the
// window layer has started.
#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/testing/driver.h"
#include "common/testing/scratch_folder.h"

namespace {

using common::FileKind;
using common::FileVar;

constexpr FileKind TEXT = FileKind::Text;

using MisuseReport = ScratchFolderTest;

}  // namespace

// The driver records the message boxes the misuses raise instead of showing them, so they can be
// counted below.
TEST_F(MisuseReport, MisusedFileKindIsReportedAndDoesNothing) {
    common::testing::Driver driver;
    // Every call given this kind reports a misuse and leaves the file as it was.
    const auto wrong = static_cast<FileKind>(0);
    put("a.txt", "a\r\n");
    FileVar file;
    // A refused open returns 1 and opens nothing; with the correct kind below, open_file returns
    // 0.
    EXPECT_EQ(common::open_file(file, wrong, path("a.txt"), "R"), 1);
    EXPECT_FALSE(file.is_open());

    ASSERT_EQ(common::open_file(file, TEXT, path("a.txt"), "R"), 0);
    EXPECT_TRUE(common::at_end(file, wrong));
    // The wrong-kind close only reports the misuse, so the file opened above stays open.
    common::close_file(file, wrong);
    EXPECT_TRUE(file.is_open());

    ASSERT_EQ(driver.messages().size(), 3u);
    EXPECT_EQ(driver.messages()[0].text, "Runtime error (OPENFILE): file variable expected");
    EXPECT_EQ(driver.messages()[1].text, "Runtime error (EOF): file variable expected");
    EXPECT_EQ(driver.messages()[2].text, "Runtime Error: Invalid file variable");
    for (const auto& message : driver.messages()) EXPECT_EQ(message.caption, "Error");
}
