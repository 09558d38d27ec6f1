// The fixture's program folder: a temporary folder with the office's files, and the job
// manager started on it.
#include "job_manager_fixture.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/files/file_names.h"
#include "common/testing/scratch_folder.h"
#include "common/window/hooks.h"
#include "frame.h"
#include "state.h"

namespace jobs::testing {
namespace {

namespace fs = std::filesystem;

// An 8 x 8 blue JPEG.
constexpr unsigned char JPEG_BYTES[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c, 0x0a, 0x10,
    0x0e, 0x0d, 0x0e, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23,
    0x25, 0x1d, 0x28, 0x3a, 0x33, 0x3d, 0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40,
    0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6d, 0x51, 0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d,
    0x71, 0x79, 0x70, 0x64, 0x78, 0x5c, 0x65, 0x67, 0x63, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x11, 0x12,
    0x12, 0x18, 0x15, 0x18, 0x2f, 0x1a, 0x1a, 0x2f, 0x63, 0x42, 0x38, 0x42, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0xff, 0xc0,
    0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xff, 0xc4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4,
    0x00, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x05, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01,
    0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x98, 0x02, 0xa2, 0x9f, 0xff, 0xd9,
};

// Appends the lowest `count` bytes of `value`, least significant first, as the bitmap header
// needs; for example 54 with a count of 4 gives the bytes 0x36 0x00 0x00 0x00. A count of 2 writes
// a 16-bit field, and bits above the written bytes are dropped.
void put_le(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Every line, the last included, ends with CR LF, so {"a", "b"} gives "a\r\nb\r\n" and an empty
// list gives an empty text.
std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

// Copies every byte of the array. The bytes are binary, so the string is built from the array's
// bounds and not read as a C string.
std::string jpeg_picture() {
    return std::string(std::begin(JPEG_BYTES), std::end(JPEG_BYTES));
}

// Builds a bottom-up 24-bit BMP: a 14-byte file header, a 40-byte info header, then 23 rows of 240
// pixels. A row is 240 × 3 = 720 bytes, already a multiple of 4, so no row padding is added. The
// pixels take 720 × 23 = 16560 bytes, and the file takes 16614.
std::string tool_bar_bitmap() {
    constexpr int width = 240, height = 23, row_bytes = width * 3;  // 720: a multiple of 4
    constexpr int pixel_bytes = row_bytes * height;
    std::string bmp = "BM";
    // File size: both headers (54 bytes) plus the pixels.
    put_le(bmp, 54 + pixel_bytes, 4);
    // The two 16-bit reserved fields, written as one 4-byte zero.
    put_le(bmp, 0, 4);
    // Offset of the pixels, just after the two headers.
    put_le(bmp, 54, 4);
    put_le(bmp, 40, 4);
    put_le(bmp, width, 4);
    put_le(bmp, height, 4);
    // One colour plane and 24 bits a pixel.
    put_le(bmp, 1, 2);
    put_le(bmp, 24, 2);
    // No compression, then the size of the pixel data.
    put_le(bmp, 0, 4);
    put_le(bmp, pixel_bytes, 4);
    // Horizontal and vertical resolution, in pixels per metre.
    put_le(bmp, 2835, 4);
    put_le(bmp, 2835, 4);
    // Colours used and colours important: zero, as a 24-bit bitmap has no palette.
    put_le(bmp, 0, 4);
    put_le(bmp, 0, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Dark grey at x = 0, 24, …, 216 and on the top and bottom rows outlines ten
            // 24-pixel-wide images; every other pixel is lighter grey.
            bool frame = x % 24 == 0 || y == 0 || y == height - 1;
            unsigned char grey = frame ? 0x80 : 0xC0;
            // Equal blue, green and red bytes give a grey pixel.
            bmp.append(3, static_cast<char>(grey));
        }
    return bmp;
}

// The pound sign is the single byte 163, as the files are not UTF-8. The settings join the help
// file names onto program_folder, so it must end with "/".
std::map<std::string, std::string> office_files(const std::string& program_folder) {
    const std::string pound = "\xA3";
    return {
        {"data/KezDatabaseINI.ini",
         crlf_lines({"space:20", "carrage:0", "messagefile:" + program_folder + "help_question.txt",
                     "messageinput:" + program_folder + "help_answer.txt", "discountat:500"})},
        {"data/KezPriceList.dat",
         crlf_lines({"Solar panel 80W\tmonocrystalline\t" + pound + "249.99",
                     "Inverter 1000W\tpure sine\t" + pound + "120",
                     "Battery 100Ah\t" + pound + "89.50 ", "Mounting kit\t" + pound + "45",
                     "Survey visit"})},
        {"data/CostPriceList.dat",
         crlf_lines({"Solar panel 80W\t" + pound + "150", "Inverter 1000W\t" + pound + "80",
                     "Fixing bolts\t" + pound + "0.25"})},
        {"data/ImageFileNames.dat", crlf_lines({"panel", "inverter"})},
        {"data/panel.jpg", jpeg_picture()},
        {"data/inverter.jpg", jpeg_picture()},
        {"data/ProcessList.dat", crlf_lines({"Site survey", "Order parts", "Fit array",
                                             "Connect inverter", "Commission system"})},
        {"data/JobTypeList.dat",
         crlf_lines({"Stand alone with batteries", "Grid connected", "Solar water heating"})},
        {"printdata/htmltop.txt", crlf_lines({"<html><head><title>Invoice</title></head><body>"})},
        {"printdata/htmlbottom.txt", crlf_lines({"</body></html>"})},
        {"StartPic.jpg", jpeg_picture()},
        {"toolbar.bmp", tool_bar_bitmap()},
    };
}

// The order matters: the folder is filled, the hooks point at it, prepare_data may change the
// files, and only then does the job manager start and read them. A failed ASSERT returns from
// SetUp before "/" is added; TearDown still runs and finds the folder empty.
void JobManagerTest::SetUp() {
    folder = common::testing::make_scratch_folder("kez-jobs-");
    ASSERT_FALSE(folder.empty()) << "no scratch folder in the temporary folder";
    folder += "/";
    write_office_files(folder);
    common::layer_hooks().program_folder = folder;
    common::layer_hooks().manual_timers = true;
    prepare_data();
    // started is set only once start_up has returned, so TearDown calls clean_up only for a job
    // manager that really started.
    if (start_job_manager) {
        jobs::start_up();
        started = true;
    }
}

// The error_code overload keeps remove_all from throwing, so a file still held open cannot make
// TearDown fail.
void JobManagerTest::TearDown() {
    if (started) jobs::clean_up();
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
}

// Existing files are truncated and rewritten. Binary mode keeps the CR LF line ends and byte 163
// exactly as given.
void write_office_files(const std::string& program_folder) {
    for (const auto& [relative, bytes] : office_files(program_folder)) {
        fs::path path = program_folder + relative;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
}

void JobManagerTest::write_file(const std::string& relative, const std::string& bytes) const {
    fs::path path = path_of(relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file leaves the stream failed, and the iterator range is then empty, giving "".
std::string JobManagerTest::read_file(const std::string& relative) const {
    std::ifstream in(path_of(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool JobManagerTest::file_exists(const std::string& relative) const {
    return fs::exists(path_of(relative));
}

// Removing a file that is not there is no error.
void JobManagerTest::remove_file(const std::string& relative) const {
    std::error_code ignored;
    fs::remove(path_of(relative), ignored);
}

void JobManagerTest::tick() {
    driver.fire_timer(jobs::main_frame, 1);
}

void JobManagerTest::tool(int command) {
    driver.choose_tool(jobs::main_frame, jobs::ID_TOOL_BAR, command);
}

// The text of the question's control 1 is recorded before the click, since the click closes the
// dialog.
void JobManagerTest::answer(int button) {
    driver.answer_dialog([this, button](common::Window& question) {
        asked.push_back(common::get_control_text(question, 1));
        driver.click(question, button);
    });
}

#ifdef _WIN32
namespace {

// What a person without the right to a folder cannot do there: add files or folders, or rename
// or delete what it holds (its files refuse deleting by an entry they inherit).
constexpr DWORD FOLDER_CHANGES = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;

// CURRENT_USER is the special trustee name for the account the process runs as, so no account name
// or SID is looked up.
EXPLICIT_ACCESSW entry_for_this_user(DWORD rights, ACCESS_MODE mode, DWORD inheritance) {
    EXPLICIT_ACCESSW entry{};
    entry.grfAccessPermissions = rights;
    entry.grfAccessMode = mode;
    entry.grfInheritance = inheritance;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    entry.Trustee.ptstrName = const_cast<wchar_t*>(L"CURRENT_USER");
    return entry;
}

// Adds the denying entries, or takes every entry of this user's away again (a scratch folder
// has only those it inherits otherwise); Windows passes the change on to the files inside.
bool deny_folder_changes(const std::wstring& folder, bool on) {
    // GetNamedSecurityInfoW allocates the descriptor, and old_list points into it, so only the
    // descriptor and new_list are freed afterwards.
    PACL old_list = nullptr, new_list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &old_list, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // The first entry covers the folder itself. The second is inherit-only with object
    // inheritance, so it reaches only the files inside and denies deleting them.
    EXPLICIT_ACCESSW entries[] = {
        entry_for_this_user(FOLDER_CHANGES, on ? DENY_ACCESS : REVOKE_ACCESS, NO_INHERITANCE),
        entry_for_this_user(DELETE, DENY_ACCESS, OBJECT_INHERIT_ACE | INHERIT_ONLY_ACE)};
    // When turning off, only the first entry is passed; with REVOKE_ACCESS it removes this user's
    // entries instead of adding any.
    bool ok = SetEntriesInAclW(on ? 2 : 1, entries, old_list, &new_list) == ERROR_SUCCESS;
    ok = ok && SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT,
                                     DACL_SECURITY_INFORMATION, nullptr, nullptr, new_list,
                                     nullptr) == ERROR_SUCCESS;
    LocalFree(new_list);
    LocalFree(descriptor);
    return ok;
}

// Whether a lock holds: a file cannot be opened for writing, a folder takes no new file.
bool refuses_writing(const std::wstring& name, bool folder) {
    // For a folder, a new probe file is created with CREATE_NEW and delete-on-close, so a probe
    // that succeeds leaves nothing behind. For a file, the existing file is opened for writing.
    const std::wstring target = folder ? name + L"\\kez-lock-probe" : name;
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              folder ? CREATE_NEW : OPEN_EXISTING,
                              folder ? FILE_FLAG_DELETE_ON_CLOSE : 0, nullptr);
    // Any failure to open counts as a refusal.
    if (file == INVALID_HANDLE_VALUE) return true;
    CloseHandle(file);
    return false;
}

}  // namespace
#endif

bool set_immutable(const std::string& path, bool on) {
#ifdef _WIN32
    // Windows' own ways: a file marked read-only, a folder whose list denies this user changes.
    // Wine keeps both as Unix permissions, which the superuser passes, so the lock is tried.
    const std::wstring name = common::platform_path(path).native();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    const bool set =
        folder ? deny_folder_changes(name, on)
               : SetFileAttributesW(name.c_str(), on ? attributes | FILE_ATTRIBUTE_READONLY
                                                     : attributes & ~FILE_ATTRIBUTE_READONLY);
    // When undoing, or when the marking itself failed, the result is returned without probing.
    if (!set || !on) return set;
    // If the probe still writes, the mark does not hold (as under wine run by the superuser). It
    // is then taken off again and false is returned, leaving the path as it was.
    if (refuses_writing(name, folder)) return true;
    set_immutable(path, false);
    return false;
#elif defined(__linux__)
    // Opening read-only works for folders too. The immutable flag is read, changed and written
    // back through the file system's attribute ioctls. Setting it needs the CAP_LINUX_IMMUTABLE
    // capability, and a file system without these flags fails the ioctl, giving false.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
#else
    (void)path, (void)on;
    return false;
#endif
}

// On Windows only the read-only attribute is set, with no probe; elsewhere the immutable flag
// stands in.
bool set_read_only(const std::string& path, bool on) {
#ifdef _WIN32
    const std::wstring name = common::platform_path(path).native();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return SetFileAttributesW(name.c_str(), on ? attributes | FILE_ATTRIBUTE_READONLY
                                               : attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
#else
    return set_immutable(path, on);
#endif
}

}  // namespace jobs::testing
