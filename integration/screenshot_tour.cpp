// Walks both programs through the windows a person meets, with realistic content, on a real X
// display, and saves each window as the screen shows it (cropped from the display with
// ImageMagick's import; on Windows, where import cannot be started, read from the screen and
// saved as a PPM picture for the script to turn into PNG). Run by scripts/screenshot.sh under
// Xvfb at 96 dpi:
//   screenshot_tour <program folder with the office's files> <picture folder> [name ending]
// With a name ending ("-150") every picture's name carries it ("jobs-start-150.png"), for the
// pictures taken at another scaling of the screen.
// The test driver answers the file requester and message boxes and fires the timers, so the
// walk is the same on every run; the clock is fixed at Thursday 10 December 2026, 09:30.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/testing/driver.h"
#include "common/testing/screen_check.h"
#include "common/window/hooks.h"
#include "common/window/window.h"
#include "jobs/frame.h"
#include "jobs/help.h"
#include "jobs/state.h"
#include "todo/desktop.h"
#include "todo/startup.h"
#include "todo/state.h"

namespace {

std::string pictures;
std::string name_ending;  // before ".png"
int failures = 0;

std::string picture_path(const std::string& name) {
    return pictures + "/" + name.substr(0, name.size() - 4) + name_ending + ".png";
}

// Lets the display draw what the programs just did.
void settle() {
    for (int i = 0; i < 25; ++i) {
        common::wait_events(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

#ifdef _WIN32
// A picture as a binary PPM picture beside the PNG name it stands for.
bool save_shot(const common::testing::Shot& shown, const std::string& png_path) {
    std::ofstream out(png_path.substr(0, png_path.size() - 4) + ".ppm", std::ios::binary);
    out << "P6\n" << shown.width << " " << shown.height << "\n255\n";
    for (long colour : shown.pixels) {
        const char rgb[3] = {char(colour & 0xFF), char((colour >> 8) & 0xFF),
                             char((colour >> 16) & 0xFF)};
        out.write(rgb, 3);
    }
    return shown.width > 0 && bool(out);
}

bool save_screen(const common::Rect& r, const std::string& png_path) {
    return save_shot(common::testing::screen_area(r), png_path);
}
#else
bool save_screen(const common::Rect& r, const std::string& path) {
    std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                          std::to_string(r.height) + "+" + std::to_string(r.left) + "+" +
                          std::to_string(r.top) + " +repage '" + path + "'";
    return std::system(command.c_str()) == 0;
}
#endif

void snap(common::Window& window, const std::string& name) {
    settle();
#ifdef _WIN32
    const common::Rect r = common::testing::frame_on_screen(window);
#else
    const common::Rect r = common::get_rect(window);
#endif
    const std::string path = picture_path(name);
    if (!save_screen(r, path)) {
        std::fprintf(stderr, "could not save %s\n", path.c_str());
        ++failures;
        return;
    }
    std::printf("saved %s (%d x %d)\n", path.c_str(), r.width, r.height);
}

void snap_open(common::Window& window, const std::string& name) {
    if (window.is_open()) {
        snap(window, name);
    } else {
        std::fprintf(stderr, "%s: the window did not open\n", name.c_str());
        ++failures;
    }
}

void job_manager_tour(common::testing::Driver& driver, const std::string& folder) {
    jobs::start_up();
    snap(jobs::main_frame, "jobs-start.png");

    driver.answer_file_requester(folder + "data/inv0042.job");
    driver.choose_tool(jobs::main_frame, jobs::ID_TOOL_BAR, jobs::CMD_OPEN);
    driver.check(jobs::description_window, jobs::ID_CUSTOMER, true);
    driver.check(jobs::description_window, jobs::ID_INSTALATION, true);
    driver.fire_timer(jobs::main_frame, 1);
    driver.fire_timer(jobs::main_frame, 1);
    snap(jobs::main_frame, "jobs-job.png");

    driver.answer_dialog([&](common::Window& question) {
        snap(question, "jobs-question.png");
        driver.click(question, 3);  // No
    });
    jobs::ask("The Job might have changed...", "Save changes to the Job: " + jobs::state.job_name);

    driver.answer_dialog([&](common::Window& help) { snap(help, "jobs-help.png"); });
    jobs::toggle_help();
    jobs::clean_up();
}

#ifdef _WIN32
void snap_screen(const std::string& name) {
    settle();
    const std::string path = picture_path(name);
    if (!save_screen(common::testing::whole_screen(), path)) {
        std::fprintf(stderr, "could not save %s\n", path.c_str());
        ++failures;
        return;
    }
    std::printf("saved %s (the whole desktop)\n", path.c_str());
}

// The to-do program on the desktop's own panel: its icon, an alarm's notification (the icon's
// balloon) and the icon's menu, on the whole of wine's virtual desktop with its task bar.
void panel_tour(common::testing::Driver& driver) {
    driver.give_desktop_back();
    todo::put_icon_in_panel();
    snap_screen("todo-tray.png");
    todo::notify_reminder("Call Mrs Clark about the inverter warranty", 1);
    // Wine's panel shows a balloon two seconds after it is asked for.
    for (int i = 0; i < 6; ++i) settle();
    snap_screen("todo-notification.png");
    const common::Rect screen = common::testing::whole_screen();
    const common::testing::Shot shown = common::testing::screen_with_panel_menu(
        todo::main_dialog, screen.width - 40, screen.height - 14);
    if (shown.pixels.empty()) {
        std::fprintf(stderr, "todo-tray-menu.png: the icon is not on the panel\n");
        ++failures;
        return;
    }
    save_shot(shown, picture_path("todo-tray-menu.png"));
}
#endif

void add_entry(common::testing::Driver& driver, const std::string& text, const std::string& day,
               const std::string& hours, const std::string& minutes) {
    common::Window& dialog = todo::main_dialog;
    driver.type(dialog, todo::ID_ENTRY_EDIT, text);
    driver.type(dialog, todo::ID_DAY_FIELD, day);
    driver.type(dialog, todo::ID_MONTH_FIELD, "12");
    driver.type(dialog, todo::ID_THIRD_FIELD, "2026");
    driver.type(dialog, todo::ID_HOURS_FIELD, hours);
    driver.type(dialog, todo::ID_MINUTES_FIELD, minutes);
    driver.click(dialog, todo::ID_ADD);
}

void todo_tour(common::testing::Driver& driver) {
    todo::exit_hook = [] { std::fprintf(stderr, "the to-do program asked to end\n"); };
    todo::start_cycle();
    if (!todo::main_dialog.is_open()) {
        ++failures;
        return;
    }
    add_entry(driver, "Order panels for the Smith job", "11", "14", "00");
    add_entry(driver, "Book scaffold for 7 Caf\xE9 Row", "14", "08", "00");
    add_entry(driver, "Send invoice inv0042 to John Smith", "10", "16", "30");
    add_entry(driver, "Call Mrs Clark about the inverter warranty", "10", "09", "30");
    driver.fire_timer(todo::main_dialog, todo::REMINDER_TIMER);  // this minute's alarm
    snap(todo::main_dialog, "todo-main.png");

    // Both dialogs are modeless; each is shown alone over the main dialog.
    driver.choose_tool(todo::main_dialog, todo::ID_TOOL_BAR, todo::CMD_ALARM_ACTION);
    snap_open(todo::alarm_dialog, "todo-alarm-action.png");
    common::close_dialog(todo::alarm_dialog, 0);
    driver.choose_tool(todo::main_dialog, todo::ID_TOOL_BAR, todo::CMD_NN_WEIGHTS);
    snap_open(todo::weights_dialog, "todo-weights.png");
    common::close_dialog(todo::weights_dialog, 0);
#ifdef _WIN32
    panel_tour(driver);
#endif
    todo::end_cycle();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <program folder> <picture folder> [name ending]\n",
                     argv[0]);
        return 2;
    }
    if (argc == 4) name_ending = argv[3];
    std::string folder = argv[1];
    if (folder.back() != '/') folder += '/';
    pictures = argv[2];
    common::init_layer(argc, argv);
    common::layer_hooks().program_folder = folder;
    std::error_code moved;
    std::filesystem::current_path(folder, moved);  // the to-do program's own files go beside it
    if (moved) return 1;
    common::testing::Driver driver;
    driver.set_clock(2026, 12, 10, 9, 30, 0);
    job_manager_tour(driver, folder);
    todo_tour(driver);
    return failures == 0 ? 0 : 1;
}
