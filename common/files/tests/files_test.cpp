// Text and record files: what reaches the disk byte for byte, what reads back, and that a
// rewrite never loses the old file.
#include "common/files/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/file_lock.h"
#include "common/files/file_names.h"
#include "common/files/file_problems.h"
#include "common/files/file_stamp.h"
#include "common/testing/child_process.h"
#include "common/testing/failing_disk.h"
#include "common/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using common::FileKind;
using common::FileVar;

// Shorthands for the kind every call is given; one value reaches the disk differently under each,
// as an int is " 1 " in text but its raw sizeof(int) bytes in binary.
constexpr FileKind TEXT = FileKind::Text;
constexpr FileKind BINARY = FileKind::Binary;

using FilesTest = ScratchFolderTest;

using Names = std::vector<std::string>;

// Text writes put a space on both sides of each number and end each string with CR LF, and
// write_value returns the bytes it added, so the four calls add 5 + 4 + 8 + 6 = 23 bytes, the
// length of the expected file.
TEST_F(FilesTest, MixedLineOfNumbersAndTextRoundTrips) {
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("mixed.txt"), "W"), 0);
    EXPECT_EQ(common::write_value(file, TEXT, 120), 5);
    EXPECT_EQ(common::write_value(file, TEXT, 45L), 4);
    EXPECT_EQ(common::write_value(file, TEXT, "ToDo: "), 8);
    // A double is written with two decimals, so 2.5 becomes " 2.50 ", six bytes with its spaces.
    EXPECT_EQ(common::write_value(file, TEXT, 2.5), 6);
    ASSERT_EQ(common::close_file(file, TEXT), 0);
    // close_file leaves the variable closed, so it can be opened again below.
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(bytes_of("mixed.txt"), " 120  45 ToDo: \r\n 2.50 ");

    ASSERT_EQ(common::open_file(file, TEXT, path("mixed.txt"), "R"), 0);
    int first = 0;
    long second = 0;
    std::string text;
    double fraction = 0;
    EXPECT_EQ(common::read_value(file, TEXT, first), 0);
    EXPECT_EQ(common::read_value(file, TEXT, second), 0);
    EXPECT_EQ(common::read_value(file, TEXT, text), 0);
    EXPECT_EQ(common::read_value(file, TEXT, fraction), 0);
    EXPECT_EQ(first, 120);
    EXPECT_EQ(second, 45);
    EXPECT_EQ(text, "ToDo: ");
    EXPECT_DOUBLE_EQ(fraction, 2.5);
    // Reading the number also consumed the space that ended it, so nothing is left and at_end is
    // true.
    EXPECT_TRUE(common::at_end(file, TEXT));
    // Reading past the end returns -1 and resets the target: the string comes back empty and the
    // int 0, never still holding the value read before.
    EXPECT_EQ(common::read_value(file, TEXT, text), -1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(common::read_value(file, TEXT, first), -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(common::close_file(file, TEXT), 0);
}

// A line ends at CR, and an LF right after that CR is part of the line end; an LF with no CR
// before it stays inside the line, and a lone CR still ends one.
TEST_F(FilesTest, TextLinesEndAtCarriageReturnOnly) {
    // CR LF, a lone LF inside a line, an empty line, a lone CR, a last line without a line end.
    put("lines.txt", "one\r\ntwo\nstill two\r\n\r\nthree\rfour");
    FileVar file;
    // Mode letters are accepted in either case: "r" here and "R" below both open for reading.
    ASSERT_EQ(common::open_file(file, TEXT, path("lines.txt"), "r"), 0);
    std::vector<std::string> lines;
    std::string line;
    while (common::read_value(file, TEXT, line) == 0) lines.push_back(line);
    EXPECT_EQ(lines, (Names{"one", "two\nstill two", "", "three", "four"}));
    // The failed read that ended the loop left line empty, not holding "four".
    EXPECT_EQ(line, "");
    common::close_file(file, TEXT);

    put("abc.txt", "abc");
    ASSERT_EQ(common::open_file(file, TEXT, path("abc.txt"), "R"), 0);
    // A last line with no line end still counts as content: at_end is false before it and reading
    // it returns 0.
    EXPECT_FALSE(common::at_end(file, TEXT));
    EXPECT_EQ(common::read_value(file, TEXT, line), 0);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(common::read_value(file, TEXT, line), -1);
    common::close_file(file, TEXT);
}

// Of the 300 x's only the first 254 are kept; the other 46 and the CR LF are skipped, so the next
// read starts at "next". A binary text field below gives back the same 254.
TEST_F(FilesTest, OverlongLineKeepsItsFirst254CharactersAndSkipsTheRest) {
    put("long.txt", std::string(300, 'x') + "\r\nnext\r\n");
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("long.txt"), "R"), 0);
    std::string line;
    EXPECT_EQ(common::read_value(file, TEXT, line), 0);
    EXPECT_EQ(line, std::string(254, 'x'));
    EXPECT_EQ(common::read_value(file, TEXT, line), 0);
    EXPECT_EQ(line, "next");
}

// Each int read skips to a number; the read that finds none at the end sets the number to 0 rather
// than leaving the 34 it held.
TEST_F(FilesTest, NumbersSkipWhatIsNotANumberAndConsumeTheirEnd) {
    put("numbers.txt", " 12 34 ");
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("numbers.txt"), "R"), 0);
    int number = 7;
    EXPECT_EQ(common::read_value(file, TEXT, number), 0);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(common::read_value(file, TEXT, number), 0);
    EXPECT_EQ(number, 34);
    EXPECT_EQ(common::read_value(file, TEXT, number), -1);
    EXPECT_EQ(number, 0);
    common::close_file(file, TEXT);

    // A point before the first digit is skipped; integers round to the nearest; the byte that
    // ends a number is consumed, so the following text starts after it.
    put("mixed.txt", "x.5 Price: -3.25;rest\r\n 2.5  -2.6 2.4 \r\n");
    ASSERT_EQ(common::open_file(file, TEXT, path("mixed.txt"), "R"), 0);
    double value = 0;
    std::string text;
    // Trace: the x and the point are skipped, 5 is read and the space after it consumed; "Price: "
    // is skipped, -3.25 is read and the ';' consumed, so the text read gets "rest" up to the CR
    // LF.
    EXPECT_EQ(common::read_value(file, TEXT, value), 0);
    EXPECT_DOUBLE_EQ(value, 5);
    EXPECT_EQ(common::read_value(file, TEXT, value), 0);
    EXPECT_DOUBLE_EQ(value, -3.25);
    EXPECT_EQ(common::read_value(file, TEXT, text), 0);
    EXPECT_EQ(text, "rest");
    int rounded = 0;
    long rounded_long = 0;
    // Reading into integers rounds to the nearest: 2.5 gives 3, -2.6 gives -3 into a long, and 2.4
    // gives 2.
    EXPECT_EQ(common::read_value(file, TEXT, rounded), 0);
    EXPECT_EQ(rounded, 3);
    EXPECT_EQ(common::read_value(file, TEXT, rounded_long), 0);
    EXPECT_EQ(rounded_long, -3);
    EXPECT_EQ(common::read_value(file, TEXT, rounded), 0);
    EXPECT_EQ(rounded, 2);
}

// The 60 nines are one run: the double gets the value of its first 39 digits, which as a double is
// 1e39, and the other 21 are consumed with the run, so the next read finds 5 and not more nines.
TEST_F(FilesTest, OverlongNumberRunReadsAsOneFiniteNumber) {
    put("digits.txt", std::string(60, '9') + " 5 ");
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("digits.txt"), "R"), 0);
    double big = 0;
    int clamped = 0;
    EXPECT_EQ(common::read_value(file, TEXT, big), 0);
    EXPECT_DOUBLE_EQ(big, 1e39);  // the first 39 digits
    EXPECT_EQ(common::read_value(file, TEXT, clamped), 0);
    EXPECT_EQ(clamped, 5);
}

// Opening a missing file for reading fails with 1, in text or binary, and the variable stays
// closed.
TEST_F(FilesTest, ModesOnExistingAndMissingFiles) {
    FileVar file;
    EXPECT_EQ(common::open_file(file, TEXT, path("missing.txt"), "R"), 1);
    EXPECT_EQ(common::open_file(file, BINARY, path("missing.dat"), "R+"), 1);
    EXPECT_FALSE(file.is_open());

    put("old.txt", "old\r\n");
    // "R+" is refused for text files; an unknown letter, the combined "RW" and an empty mode are
    // refused as well.
    EXPECT_EQ(common::open_file(file, TEXT, path("old.txt"), "R+"), 1);  // binary only
    EXPECT_EQ(common::open_file(file, TEXT, path("old.txt"), "X"), 1);
    EXPECT_EQ(common::open_file(file, TEXT, path("old.txt"), "RW"), 1);
    EXPECT_EQ(common::open_file(file, TEXT, path("old.txt"), ""), 1);

    ASSERT_EQ(common::open_file(file, TEXT, path("old.txt"), "a"), 0);
    // Append starts at the end: position 5 is the length of "old" plus CR LF.
    EXPECT_EQ(common::file_position(file), 5);
    common::write_value(file, TEXT, "new");
    common::close_file(file, TEXT);
    EXPECT_EQ(bytes_of("old.txt"), "old\r\nnew\r\n");

    // "A" on a missing file creates it, and an int written as text comes out as " 1 ".
    ASSERT_EQ(common::open_file(file, TEXT, path("created.txt"), "A"), 0);
    common::write_value(file, TEXT, 1);
    common::close_file(file, TEXT);
    EXPECT_EQ(bytes_of("created.txt"), " 1 ");

    // After "w" the open file reads as empty, so at_end is true before any write; the old bytes
    // are replaced only at close, as the rewrite test shows.
    ASSERT_EQ(common::open_file(file, TEXT, path("old.txt"), "w"), 0);
    EXPECT_TRUE(common::at_end(file, TEXT));  // emptied
    common::write_value(file, TEXT, "only");
    common::close_file(file, TEXT);
    EXPECT_EQ(bytes_of("old.txt"), "only\r\n");

    // "W" with no writes still leaves an empty file at close, and the listing shows that none of
    // these opens left a temporary behind.
    ASSERT_EQ(common::open_file(file, TEXT, path("fresh.txt"), "W"), 0);
    common::close_file(file, TEXT);
    EXPECT_TRUE(common::file_exists(path("fresh.txt")));
    EXPECT_EQ(bytes_of("fresh.txt"), "");
    EXPECT_EQ(listing(), (Names{"created.txt", "fresh.txt", "old.txt"}));
}

// A failed open leaves the file the variable already held open, so reading from it still yields
// "kept".
TEST_F(FilesTest, FailedOpenKeepsTheFileTheVariableHeld) {
    put("kept.txt", "kept\r\n");
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("kept.txt"), "R"), 0);
    EXPECT_EQ(common::open_file(file, TEXT, path("missing.txt"), "R"), 1);
    ASSERT_TRUE(file.is_open());
    std::string line;
    EXPECT_EQ(common::read_value(file, TEXT, line), 0);
    EXPECT_EQ(line, "kept");
}

// Until close a reader sees the old bytes; close puts the new file in place, and the listing shows
// nothing left beside it.
TEST_F(FilesTest, RewriteReplacesTheOldFileOnlyWhenClosed) {
    put("job.txt", "old\r\n");
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("job.txt"), "W"), 0);
    common::write_value(file, TEXT, "new");
    EXPECT_EQ(bytes_of("job.txt"), "old\r\n");  // a reader still sees the whole old file
    EXPECT_EQ(common::close_file(file, TEXT), 0);
    EXPECT_EQ(bytes_of("job.txt"), "new\r\n");
    EXPECT_EQ(listing(), (Names{"job.txt"}));

    {
        FileVar forgotten;  // a file nobody closes is committed when its variable goes
        ASSERT_EQ(common::open_file(forgotten, TEXT, path("job.txt"), "W"), 0);
        common::write_value(forgotten, TEXT, "newer");
    }
    EXPECT_EQ(bytes_of("job.txt"), "newer\r\n");
    EXPECT_EQ(listing(), (Names{"job.txt"}));

    // Moving a variable moves the open file; the target is written once.
    FileVar first;
    ASSERT_EQ(common::open_file(first, TEXT, path("moved.txt"), "W"), 0);
    FileVar second = std::move(first);
    common::write_value(second, TEXT, "moved");
    // Closing the moved-from variable returns 0 and commits nothing; only closing second writes
    // moved.txt.
    EXPECT_EQ(common::close_file(first, TEXT), 0);
    EXPECT_EQ(common::close_file(second, TEXT), 0);
    EXPECT_EQ(bytes_of("moved.txt"), "moved\r\n");
}

TEST_F(FilesTest, FailedRewriteLeavesTheOldFileAndNoTemporaryFile) {
    // The target is a folder: the new file could never take its place, so it is refused at
    // once (and a copy onto it fails).
    fs::create_directory(path("folder"));
    put("folder/inside.txt", "inside");
    put("job.txt", "job");
    FileVar file;
    EXPECT_EQ(common::open_file(file, TEXT, path("folder"), "W"), 1);
    EXPECT_FALSE(common::file_copy(path("job.txt"), path("folder"), false));
    // job.txt is removed only so the listing below checks that neither the refused open nor the
    // failed copy left a temporary.
    fs::remove(path("job.txt"));
    EXPECT_TRUE(fs::is_directory(path("folder")));
    EXPECT_EQ(bytes_of("folder/inside.txt"), "inside");
    EXPECT_EQ(listing(), (Names{"folder"}));

    // A folder that never existed cannot be written into at all.
    EXPECT_EQ(common::open_file(file, TEXT, path("none/job.txt"), "W"), 1);
    // Appending into a missing folder fails too, and neither call creates the folder, as the
    // listing shows.
    EXPECT_EQ(common::open_file(file, TEXT, path("none/job.txt"), "A"), 1);
    EXPECT_EQ(listing(), (Names{"folder"}));
}

// A share unmounted while a file in it is written: the save fails and leaves nothing.
TEST_F(FilesTest, FolderThatGoesAwayWhileWritingFailsTheSave) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows does not let a folder go while a file in it is open; a rename that "
                    "fails is FileSafety.RewriteThatFailsAtAnyStepKeepsTheOldFileWhole";
#endif
    // The folder is removed while a rewrite into it is still open; close must then report 1 and
    // must not make the folder again.
    fs::create_directory(path("gone"));
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("gone/job.txt"), "W"), 0);
    common::write_value(file, TEXT, "lost");
    fs::remove_all(path("gone"));
    EXPECT_EQ(common::close_file(file, TEXT), 1);
    EXPECT_FALSE(fs::exists(path("gone")));
    EXPECT_EQ(listing(), Names{});
}

// Every write to /dev/full fails for lack of space; text writes are buffered, so the loss shows
// only when the buffer goes out, and close returns 1.
TEST_F(FilesTest, WriteThatNeverReachedTheDiskIsReportedWhenClosing) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no device that is always full (/dev/full is Linux's); "
                        "WriteOnAFullDiskIsReportedWhenClosing fails the disk by fault injection";
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, "/dev/full", "A"), 0);
    common::write_value(file, TEXT, "lost line");
    EXPECT_EQ(common::close_file(file, TEXT), 1);

    // Also when the failure showed while the file was still in use (moving and reading write
    // out the buffer).
    ASSERT_EQ(common::open_file(file, TEXT, "/dev/full", "A"), 0);
    common::write_value(file, TEXT, "lost line");
    // The failure met while the buffer goes out on this seek is kept, and close still reports it.
    common::file_position(file, 0);
    EXPECT_EQ(common::close_file(file, TEXT), 1);
    ASSERT_EQ(common::open_file(file, TEXT, "/dev/full", "A"), 0);
    common::write_value(file, TEXT, "lost line");
    common::at_end(file, TEXT);
    EXPECT_EQ(common::close_file(file, TEXT), 1);
}

// The same promise where no device is always full: the disk fills while the file is written.
TEST_F(FilesTest, WriteOnAFullDiskIsReportedWhenClosing) {
    // Each round fails the first write with ENOSPC and reaches close in a different way: plainly,
    // after a seek, and after at_end. Each time close returns 1 and the log is back to its one
    // line.
    common::testing::FailingDisk disk;
    put("ToDoLog.txt", "first\r\n");
    for (int moves = 0; moves < 3; ++moves) {
        SCOPED_TRACE(moves);
        disk.fail_file_step(common::testing::FileStep::Write, 1, ENOSPC);
        FileVar file;
        ASSERT_EQ(common::open_file(file, TEXT, path("ToDoLog.txt"), "A"), 0);
        common::write_value(file, TEXT, "lost line");
        if (moves == 1) common::file_position(file, 0);
        if (moves == 2) common::at_end(file, TEXT);
        EXPECT_EQ(common::close_file(file, TEXT), 1);
        EXPECT_EQ(bytes_of("ToDoLog.txt"), "first\r\n");
        disk.stop_failing_files();
    }
}

TEST_F(FilesTest, RewriteKeepsThePermissionsOfTheFileItReplaces) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no modes to keep; ReadOnlyFileIsNeverWrittenOver is the "
                    "promise there";
#endif
    put("settings.ini", "a\r\n");
    // The old file gets owner read and write only; the replacement made by the rewrite must carry
    // the same mode, compared under perms::all so only the permission bits count.
    fs::permissions(path("settings.ini"), fs::perms::owner_read | fs::perms::owner_write);
    FileVar file;
    ASSERT_EQ(common::open_file(file, TEXT, path("settings.ini"), "W"), 0);
    common::write_value(file, TEXT, "b");
    ASSERT_EQ(common::close_file(file, TEXT), 0);
    EXPECT_EQ(fs::status(path("settings.ini")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// An eight-byte record: its size sets where each record number lands, record n starting at byte (n
// - 1) * 8.
struct Entry {
    char text[8];
};

// Entry e{} zero-fills the field, and at most 7 bytes are copied, so "untouched" (9 letters) keeps
// only its first 7.
Entry entry(const char* text) {
    Entry e{};
    // Longer texts are cut to the field, leaving its zero byte.
    std::memcpy(e.text, text, std::min(std::strlen(text), sizeof e.text - 1));
    return e;
}

// Records count from 1: record 6 is bytes 40 to 47, so writing it makes the file 48 bytes, and
// numbers 0 and below are refused with 0.
TEST_F(FilesTest, RecordsByNumber) {
    FileVar file;
    ASSERT_EQ(common::open_file(file, BINARY, path("todo.dat"), "W"), 0);
    for (const char* text : {"one", "two", "three"}) {
        Entry e = entry(text);
        EXPECT_EQ(common::write_bytes(file, &e, sizeof e), 8);
    }
    Entry e = entry("six");
    EXPECT_EQ(common::write_record(file, 6, &e, sizeof e), 8);  // extends the file
    EXPECT_EQ(common::write_record(file, 0, &e, sizeof e), 0);
    EXPECT_EQ(common::write_record(file, -1, &e, sizeof e), 0);
    ASSERT_EQ(common::close_file(file, BINARY), 0);
    EXPECT_EQ(fs::file_size(path("todo.dat")), 48u);

    ASSERT_EQ(common::open_file(file, BINARY, path("todo.dat"), "R+"), 0);
    Entry read = entry("untouched");
    // Reading a record fills the buffer and returns the size read.
    EXPECT_EQ(common::read_record(file, 2, &read, sizeof read), 8);
    EXPECT_STREQ(read.text, "two");
    EXPECT_EQ(common::read_record(file, 6, &read, sizeof read), 8);
    EXPECT_STREQ(read.text, "six");
    EXPECT_EQ(common::read_record(file, 5, &read, sizeof read), 8);
    EXPECT_STREQ(read.text, "");  // the gap reads as zero bytes

    read = entry("kept");
    // Record 7 is past the end of a 48-byte file; it, record 0 and record 2^60 all return 0 and
    // leave the buffer still "kept".
    EXPECT_EQ(common::read_record(file, 7, &read, sizeof read), 0);
    EXPECT_EQ(common::read_record(file, 0, &read, sizeof read), 0);
    EXPECT_EQ(common::read_record(file, std::int64_t{1} << 60, &read, sizeof read), 0);
    EXPECT_STREQ(read.text, "kept");

    Entry changed = entry("TWO");
    // Rewriting record 2 changes bytes 8 to 15 in place; the file stays 48 bytes and record 3
    // keeps "three".
    EXPECT_EQ(common::write_record(file, 2, &changed, sizeof changed), 8);
    ASSERT_EQ(common::close_file(file, BINARY), 0);
    std::string bytes = bytes_of("todo.dat");
    EXPECT_EQ(bytes.size(), 48u);
    EXPECT_STREQ(bytes.data() + 8, "TWO");
    EXPECT_STREQ(bytes.data() + 16, "three");
}

// Positions and record numbers are 64 bits on every platform: a record file past 2 GB (or 4 GB)
// is read and written where its records are, and a record number whose place no file can have is
// refused on both, moving nothing.
TEST_F(FilesTest, PositionsAndRecordsPastTwoGigabytes) {
    // far_record starts at (5 GB / 8 + 1 - 1) * 8 = 5 GB, past the 3 GB file, so writing it
    // extends the file to 5 GB + 8, where the position is left.
    constexpr std::int64_t GB = std::int64_t{1} << 30;
    put("big.dat", "head");
    fs::resize_file(common::platform_path(path("big.dat")), 3 * GB);  // sparse: takes no room
    FileVar file;
    ASSERT_EQ(common::open_file(file, BINARY, path("big.dat"), "R+"), 0);
    const std::int64_t far_record = 5 * GB / 8 + 1;  // starts at 5 GB
    Entry far = entry("far");
    EXPECT_EQ(common::write_record(file, far_record, &far, sizeof far), 8);
    EXPECT_EQ(common::file_position(file), 5 * GB + 8);
    Entry read = entry("none");
    EXPECT_EQ(common::read_record(file, far_record, &read, sizeof read), 8);
    EXPECT_STREQ(read.text, "far");
    read = entry("kept");
    EXPECT_EQ(common::read_record(file, far_record + 1, &read, sizeof read), 0) << "past the end";
    // INT64_MAX / 4 records of 8 bytes would start near twice INT64_MAX, a place no 64-bit
    // position can hold, so the read and the write both return 0 and the buffer stays "kept".
    EXPECT_EQ(common::read_record(file, INT64_MAX / 4, &read, sizeof read), 0);
    EXPECT_EQ(common::write_record(file, INT64_MAX / 4, &far, sizeof far), 0);
    EXPECT_STREQ(read.text, "kept");
    // Writing 4 bytes that end at 3 GB leaves the size at 5 GB + 8, as the stamp shows.
    common::file_position(file, 3 * GB - 4);
    EXPECT_EQ(common::file_position(file), 3 * GB - 4);
    EXPECT_EQ(common::write_bytes(file, "tail", 4), 4);
    ASSERT_EQ(common::close_file(file, BINARY), 0);
    EXPECT_EQ(common::file_stamp(path("big.dat")).size, std::uint64_t(5 * GB + 8));

    // An append starts at the end; one that fails is taken back to the length it had.
    common::testing::FailingDisk disk;
    // The append opens at 5 GB + 8, its one write fails for lack of space and close returns 1,
    // after which the size is what it was.
    disk.fail_file_step(common::testing::FileStep::Write, 1, ENOSPC);
    ASSERT_EQ(common::open_file(file, TEXT, path("big.dat"), "A"), 0);
    EXPECT_EQ(common::file_position(file), 5 * GB + 8);
    common::write_value(file, TEXT, "lost line");
    EXPECT_EQ(common::close_file(file, TEXT), 1);
    EXPECT_EQ(common::file_stamp(path("big.dat")).size, std::uint64_t(5 * GB + 8));
    // Reading the tail back shows the earlier write below 3 GB survived the failed append.
    ASSERT_EQ(common::open_file(file, BINARY, path("big.dat"), "R"), 0);
    common::file_position(file, 3 * GB - 4);
    char tail[4] = {};
    EXPECT_EQ(common::read_bytes(file, tail, 4), 4);
    EXPECT_EQ(std::string(tail, 4), "tail");
    common::close_file(file, BINARY);
    fs::remove(common::platform_path(path("big.dat")));
}

// In append mode a write goes where the position is: after reading AAAA it lands at byte 4, not at
// the end, giving AAAAxxxxCCCCDD.
TEST_F(FilesTest, ReadingThenWritingOnOneFileWritesWhereReadingStopped) {
    put("data.bin", "AAAABBBBCCCC");
    FileVar file;
    ASSERT_EQ(common::open_file(file, BINARY, path("data.bin"), "A"), 0);
    EXPECT_TRUE(common::at_end(file, BINARY));
    common::file_position(file, 0);
    EXPECT_FALSE(common::at_end(file, BINARY));
    char four[4];
    EXPECT_EQ(common::read_bytes(file, four, 4), 4);
    EXPECT_EQ(common::write_bytes(file, "xxxx", 4), 4);
    EXPECT_FALSE(common::at_end(file, BINARY));
    EXPECT_EQ(common::file_position(file), 8);
    EXPECT_EQ(common::read_bytes(file, four, 4), 4);
    EXPECT_EQ(std::string(four, 4), "CCCC");
    EXPECT_TRUE(common::at_end(file, BINARY));
    EXPECT_EQ(common::write_bytes(file, "DD", 2), 2);  // the end was reached; writing goes on
    EXPECT_TRUE(common::at_end(file, BINARY));
    // DD made the file 14 bytes, so position 12 is no longer the end: at_end is false and a 4-byte
    // read gets only 2.
    common::file_position(file, 12);
    EXPECT_FALSE(common::at_end(file, BINARY));
    EXPECT_EQ(common::read_bytes(file, four, 4), 2);
    common::close_file(file, BINARY);
    EXPECT_EQ(bytes_of("data.bin"), "AAAAxxxxCCCCDD");
}

// An int is written as its raw sizeof(int) bytes and a double as 8, and a string fills a fixed
// 255-byte field, so the file is sizeof(int) + 8 + 255 bytes.
TEST_F(FilesTest, BinaryValuesKeepTheirBytes) {
    FileVar file;
    ASSERT_EQ(common::open_file(file, BINARY, path("values.bin"), "W"), 0);
    EXPECT_EQ(common::write_value(file, BINARY, 258), static_cast<int>(sizeof(int)));
    EXPECT_EQ(common::write_value(file, BINARY, 1.25), 8);
    EXPECT_EQ(common::write_value(file, BINARY, std::string(300, 'z')), 255);  // a text field
    common::close_file(file, BINARY);
    EXPECT_EQ(fs::file_size(path("values.bin")), sizeof(int) + 8 + 255);

    ASSERT_EQ(common::open_file(file, BINARY, path("values.bin"), "R"), 0);
    int whole = 0;
    double fraction = 0;
    std::string text;
    EXPECT_EQ(common::read_value(file, BINARY, whole), 0);
    EXPECT_EQ(common::read_value(file, BINARY, fraction), 0);
    EXPECT_EQ(common::read_value(file, BINARY, text), 0);
    EXPECT_EQ(whole, 258);
    EXPECT_EQ(fraction, 1.25);
    EXPECT_EQ(text, std::string(254, 'z'));
    // After the last field, reading returns -1.
    EXPECT_EQ(common::read_value(file, BINARY, whole), -1);
}

// A FileVar never opened acts as an empty, closed file: at_end is true, writes and record calls
// return 0, reads -1, position is 0, and close returns 0.
TEST_F(FilesTest, NoFileMeansNothingHappens) {
    FileVar none;
    std::string text = "before";
    int number = 3;
    EXPECT_TRUE(common::at_end(none, TEXT));
    EXPECT_EQ(common::write_value(none, TEXT, "x"), 0);
    EXPECT_EQ(common::read_value(none, TEXT, text), -1);
    EXPECT_EQ(common::read_value(none, TEXT, number), -1);
    EXPECT_EQ(common::read_record(none, 1, &number, sizeof number), 0);
    EXPECT_EQ(common::write_record(none, 1, &number, sizeof number), 0);
    EXPECT_EQ(common::file_position(none), 0);
    EXPECT_EQ(common::close_file(none, TEXT), 0);
}

TEST_F(FilesTest, CopyDeleteRenameAndExists) {
    put("todo.dat", "database");
    put("todo.bak", "old backup");
    // With the last argument true an existing target is refused and left as it was; with false it
    // is replaced, and with true a missing target is simply created.
    EXPECT_FALSE(common::file_copy(path("todo.dat"), path("todo.bak"), true));
    EXPECT_EQ(bytes_of("todo.bak"), "old backup");
    EXPECT_TRUE(common::file_copy(path("todo.dat"), path("todo.bak"), false));
    EXPECT_EQ(bytes_of("todo.bak"), "database");
    EXPECT_TRUE(common::file_copy(path("todo.dat"), path("new.bak"), true));
    EXPECT_FALSE(common::file_copy(path("missing.dat"), path("other.bak"), false));
    // Copying a file onto itself fails and leaves it unchanged.
    EXPECT_FALSE(common::file_copy(path("todo.dat"), path("todo.dat"), false));
    EXPECT_EQ(bytes_of("todo.dat"), "database");

    // file_rename replaces an existing target; renaming a name that no longer exists returns
    // false.
    EXPECT_TRUE(common::file_rename(path("new.bak"), path("todo.bak")));  // replaces
    EXPECT_FALSE(common::file_exists(path("new.bak")));
    EXPECT_FALSE(common::file_rename(path("new.bak"), path("x.bak")));

    EXPECT_TRUE(common::file_delete(path("todo.bak")));
    // The second delete of the same name returns false, and file_delete refuses a folder.
    EXPECT_FALSE(common::file_delete(path("todo.bak")));
    EXPECT_FALSE(common::file_exists(path("todo.bak")));
    EXPECT_TRUE(common::file_exists(path("todo.dat")));
    fs::create_directory(path("folder"));
    EXPECT_FALSE(common::file_delete(path("folder")));
    EXPECT_TRUE(fs::exists(path("folder")));
    EXPECT_EQ(listing(), (Names{"folder", "todo.dat"}));  // no copy left a temporary file
}

TEST_F(FilesTest, OfficePathsWorkWithEitherSeparator) {
    fs::create_directory(path("data"));
    FileVar file;
    // Backslashes and a doubled separator are accepted in the path given, and the file lands in
    // data/Smith.kez.
    ASSERT_EQ(common::open_file(file, TEXT, dir_ + "\\data\\\\Smith.kez", "W"), 0);
    common::write_value(file, TEXT, "Smith");
    ASSERT_EQ(common::close_file(file, TEXT), 0);
    EXPECT_EQ(bytes_of("data/Smith.kez"), "Smith\r\n");
    EXPECT_TRUE(common::file_exists(dir_ + "/data//Smith.kez"));

#ifdef _WIN32
    // On Windows separators become backslashes and runs collapse to one, except the leading pair
    // that names a share.
    EXPECT_EQ(common::native_path("data/a.job"), "data\\a.job");
    EXPECT_EQ(common::native_path("C:\\kez\\\\data\\/x.dat"), "C:\\kez\\data\\x.dat");
    EXPECT_EQ(common::native_path("//server//kez/a"), "\\\\server\\kez\\a") << "a share's pair";
    EXPECT_EQ(common::native_path("printdata\\htmlout.htm"), "printdata\\htmlout.htm");
#else
    // Elsewhere separators become slashes and every run collapses, the leading one included, so
    // //tmp//a is /tmp/a; a drive letter stays as plain text.
    EXPECT_EQ(common::native_path("data\\a.job"), "data/a.job");
    EXPECT_EQ(common::native_path("C:\\kez\\\\data\\/x.dat"), "C:/kez/data/x.dat");
    EXPECT_EQ(common::native_path("//tmp//a"), "/tmp/a");
    EXPECT_EQ(common::native_path("printdata\\htmlout.htm"), "printdata/htmlout.htm");
#endif
    EXPECT_EQ(common::native_path(""), "");

    // base_name drops the folder under either separator and only the last extension: z.tar.gz
    // gives z.tar, a name without a point is kept, and a path ending in a separator gives an empty
    // name.
    EXPECT_EQ(common::base_name("data\\a.job"), "a");
    EXPECT_EQ(common::base_name("/home/kez/data/Mr Jones.kez"), "Mr Jones");
    EXPECT_EQ(common::base_name("x/y/z.tar.gz"), "z.tar");
    EXPECT_EQ(common::base_name("noext"), "noext");
    EXPECT_EQ(common::base_name("folder\\"), "");
}

// Names holding the office's letters beyond ASCII, "’" and "€" among them (Windows-1252 keeps
// them where Latin-1 has control characters), reach the disk as the platform spells them, and
// every file call finds the same file under them: saved, read, appended to, stamped, copied,
// renamed, deleted, and a killed writer's temporary beside one tidied away.
TEST_F(FilesTest, NamesWithTheOfficesOwnLettersAreSavedFoundAndTidied) {
    // Each case pairs the name as the office spells it, one byte per letter, with the native name
    // expected on disk: wide characters on Windows, UTF-8 bytes elsewhere.
    struct Name {
        std::string office;
        fs::path::string_type on_disk;
    };
#ifdef _WIN32
    const std::vector<Name> names = {{"O\x92"
                                      "Brien.job",
                                      L"O\u2019Brien.job"},
                                     {"Caf\xE9 \x80.job", L"Caf\u00E9 \u20AC.job"},
                                     {"\xA3"
                                      "5 \x96 list.dat",
                                      L"\u00A3"
                                      "5 \u2013 list.dat"}};
#else
    const std::vector<Name> names = {{"O\x92"
                                      "Brien.job",
                                      "O\xE2\x80\x99"
                                      "Brien.job"},
                                     {"Caf\xE9 \x80.job", "Caf\xC3\xA9 \xE2\x82\xAC.job"},
                                     {"\xA3"
                                      "5 \x96 list.dat",
                                      "\xC2\xA3"
                                      "5 \xE2\x80\x93 list.dat"}};
#endif
    const std::string killed = std::to_string(common::testing::ended_process());
    for (const Name& name : names) {
        SCOPED_TRACE(name.office);
        const std::string job = path(name.office);
        // A temporary named for this host and an ended process is left beside the job; the rewrite
        // must remove it, so afterwards the folder holds only the job.
        put(name.office + ".~" + common::this_host() + "." + killed + ".1", "half a save");
        FileVar file;
        ASSERT_EQ(common::open_file(file, TEXT, job, "W"), 0);
        common::write_value(file, TEXT,
                            "\xA3"
                            "5");
        ASSERT_EQ(common::close_file(file, TEXT), 0);
        std::vector<fs::path::string_type> on_disk;
        // listing() reports office spellings, as the check after this loop shows, so the native
        // spelling is read straight from the folder.
        for (const auto& entry : fs::directory_iterator(common::platform_path(dir_)))
            on_disk.push_back(entry.path().filename().native());
        EXPECT_EQ(on_disk, std::vector<fs::path::string_type>{name.on_disk});
        EXPECT_EQ(listing(), Names{name.office});
        EXPECT_EQ(bytes_of(name.office),
                  "\xA3"
                  "5\r\n")
            << "contents stay as bytes";

        EXPECT_TRUE(common::file_exists(job));
        // Four bytes: the pound sign's single byte, the 5 and CR LF; the contents are not
        // converted to the name's encoding.
        EXPECT_EQ(common::file_stamp(job).size, 4u);
        ASSERT_EQ(common::open_file(file, TEXT, job, "A"), 0);
        common::write_value(file, TEXT, "more");
        ASSERT_EQ(common::close_file(file, TEXT), 0);
        ASSERT_EQ(common::open_file(file, TEXT, job, "R"), 0);
        std::string line;
        EXPECT_EQ(common::read_value(file, TEXT, line), 0);
        EXPECT_EQ(line,
                  "\xA3"
                  "5");
        common::close_file(file, TEXT);

        // The copy, rename and deletes take office spellings too, and each must find the same
        // native files.
        EXPECT_TRUE(common::file_copy(job, job + ".bak", false));
        EXPECT_TRUE(common::file_rename(job + ".bak", path("old " + name.office)));
        EXPECT_EQ(bytes_of("old " + name.office),
                  "\xA3"
                  "5\r\nmore\r\n");
        EXPECT_TRUE(common::file_delete(job));
        EXPECT_TRUE(common::file_delete(path("old " + name.office)));
        EXPECT_FALSE(common::file_exists(job));
        EXPECT_EQ(listing(), Names{});
    }
}

// A read-only file is never written over, whichever way it is opened for writing, and the
// reason named is that it is read-only.
TEST_F(FilesTest, ReadOnlyFileIsNeverWrittenOver) {
    // When the user may write any file, clearing the write bit stops nothing, so these checks
    // could not hold.
    if (common::testing::may_write_any_file()) GTEST_SKIP() << "this user may write any file";
    put("todo.ini", "kept\r\n");
    put("other.ini", "other\r\n");
    fs::permissions(path("todo.ini"), fs::perms::owner_read | fs::perms::group_read);
    FileVar file;
    EXPECT_EQ(common::open_file(file, TEXT, path("todo.ini"), "W"), 1);
    EXPECT_EQ(common::open_file(file, TEXT, path("todo.ini"), "A"), 1);
    EXPECT_EQ(common::open_file(file, BINARY, path("todo.ini"), "R+"), 1);
    EXPECT_FALSE(common::file_copy(path("other.ini"), path("todo.ini"), false));
    // file_problem turns EACCES on this path into a message that names the file as read-only.
    EXPECT_EQ(common::file_problem(path("todo.ini"), EACCES),
              "the file " + path("todo.ini") + " is read-only");
    ASSERT_EQ(common::open_file(file, TEXT, path("todo.ini"), "R"), 0) << "reading is allowed";
    common::close_file(file, TEXT);
    EXPECT_EQ(bytes_of("todo.ini"), "kept\r\n");
    EXPECT_EQ(listing(), (Names{"other.ini", "todo.ini"}));
    // Owner write is given back, so the file is an ordinary one again when the test ends.
    fs::permissions(path("todo.ini"), fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
