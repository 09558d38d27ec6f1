// Drawing into the back buffer, images by handle, and the tool bar made from an image strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/testing/driver.h"
#include "common/testing/screen_check.h"
#include "common/window/window.h"
#include "picture_files.h"

using namespace common;
using common::testing::pixel;

using common::testing::tool_button_rects;

namespace {

// A folder of its own for a test's pictures, in the system's temporary folder.
std::string scratch_folder() {
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() /
                  ("layer_drawing_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

long red_part(long colour) {
    return colour & 0xFF;
}

long green_part(long colour) {
    return (colour >> 8) & 0xFF;
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scratch_folder();
        open_window(window, 0, 0, 300, 200, 0, nullptr, "Drawing", [this](Window&) {
            if (event().event_class == EV_CONTROL) commands.push_back(event().control_id);
            return 0;
        });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A strip of `count` 24 x 23 images; image i is filled with grey 128, 192 or 223 by turns.
    std::string write_strip(int count) {
        std::string path = folder + "/toolbar.bmp";
        picture_files::write(path, picture_files::bitmap(24 * count, 23, [](int x, int) {
                                 const int greys[] = {128, 192, 223};
                                 const int g = greys[(x / 24) % 3];
                                 return rgb(g, g, g);
                             }));
        return path;
    }

    // A vertical bar as the to-do program makes it: two buttons round a separator, 90 x 15
    // buttons with 80 x 2 pictures, placed by the program.
    bool make_todo_bar(int strip_handle, const std::string& strip_file) {
        if (!create_tool_bar(window, strip_handle, strip_file, 71, {3, 0, 16}, TOOLBAR_VERTICAL))
            return false;
        control_command(window, 71, TB_LABELS, std::string("Finnished|Cancel"));
        control_command(window, 71, TB_BUTTON_SIZE, 90L, 15L);
        control_command(window, 71, TB_IMAGE_SIZE, 80L, 2L);
        set_rect(window, 200, 23, 90, 150, 71);
        control_command(window, 71, TB_LAYOUT);
        return true;
    }

    common::testing::Driver driver;
    Window window;
    std::string folder;
    std::vector<int> commands;
};

TEST_F(Drawing, PrintedTextsAreOpaqueAndRecorded) {
    set_window_color(window, rgb(0, 0, 0));
    EXPECT_EQ(pixel(window, 150, 100), rgb(0, 0, 0));
    set_text_color(window, rgb(255, 255, 255));
    set_text_background(window, rgb(0, 0, 255));
    move_pen(window, 10, 20);
    print_text(window, "Job 42\r\n");
    move_pen(window, 10, 60);
    print_text(window, "\xA3 12.50");
    auto texts = printed_texts(window);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Job 42");  // the line end is dropped
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 20);
    EXPECT_EQ(texts[1].text, "\xA3 12.50");
    EXPECT_EQ(pixel(window, 10, 20), rgb(0, 0, 255));  // the text's own background
    EXPECT_EQ(pixel(window, 5, 20), rgb(0, 0, 0));
    set_window_color(window, rgb(0, 128, 0));  // erases everything drawn
    EXPECT_TRUE(printed_texts(window).empty());
    EXPECT_EQ(pixel(window, 10, 20), rgb(0, 128, 0));
}

TEST_F(Drawing, RectanglesFollowTheMinusOneRules) {
    set_window_color(window, rgb(255, 255, 255));
    draw_rect(window, 10, 10, 20, 10, rgb(255, 0, 0), rgb(0, 255, 0));
    EXPECT_EQ(pixel(window, 10, 10), rgb(255, 0, 0));
    EXPECT_EQ(pixel(window, 29, 19), rgb(255, 0, 0));
    EXPECT_EQ(pixel(window, 30, 20), rgb(255, 255, 255));  // width and height are exact
    EXPECT_EQ(pixel(window, 15, 15), rgb(0, 255, 0));
    draw_rect(window, 50, 10, 20, 10, rgb(255, 0, 0), -1);
    EXPECT_EQ(pixel(window, 55, 15), rgb(255, 255, 255));  // outline only
    set_text_color(window, rgb(0, 0, 255));
    draw_rect(window, 90, 10, 20, 10, -1, -1);
    EXPECT_EQ(pixel(window, 90, 10), rgb(0, 0, 255));  // in the text colour
    EXPECT_EQ(pixel(window, 95, 15), rgb(255, 255, 255));
}

TEST_F(Drawing, AWindowWithoutBackBufferDrawsNothing) {
    Window plain;
    open_window(plain, 0, 0, 100, 100, WF_NO_BACK_BUFFER, nullptr, "", nullptr);
    print_text(plain, "lost");
    draw_rect(plain, 0, 0, 10, 10, 0, 0);
    EXPECT_TRUE(printed_texts(plain).empty());
    EXPECT_EQ(common::testing::back_buffer_size(plain), std::make_pair(0, 0));
}

// Each window used to hold a screen-sized picture from the start: megabytes for a window that
// draws nothing. The buffer now comes with the first drawing and is as large as it needs to be.
TEST_F(Drawing, TheBackBufferComesWithTheFirstDrawingAndHoldsWhatIsDrawn) {
    set_window_color(window, rgb(0, 0, 128));
    EXPECT_EQ(common::testing::back_buffer_size(window), std::make_pair(0, 0));
    EXPECT_EQ(pixel(window, 150, 100), rgb(0, 0, 128));  // painted in its colour all the same
    draw_rect(window, 10, 10, 20, 20, rgb(255, 0, 0), rgb(255, 0, 0));
    EXPECT_EQ(common::testing::back_buffer_size(window), std::make_pair(300, 200));
    EXPECT_EQ(pixel(window, 150, 100), rgb(0, 0, 128));
    draw_rect(window, 280, 190, 60, 40, rgb(0, 255, 0), rgb(0, 255, 0));  // past the corner
    EXPECT_EQ(common::testing::back_buffer_size(window), std::make_pair(340, 230));
    EXPECT_EQ(pixel(window, 15, 15), rgb(255, 0, 0));  // what was drawn before stays
    EXPECT_EQ(pixel(window, 330, 220), rgb(0, 255, 0));
}

TEST_F(Drawing, ImagesLoadShowAndFree) {
    int before = image_count();
    EXPECT_EQ(load_image(folder + "/missing.jpg", IMAGE_PICTURE), 0);
    EXPECT_EQ(load_image(folder + "/garbage.gif", IMAGE_PICTURE), 0);
    EXPECT_EQ(load_image("StartPic", IMAGE_PICTURE), 0);  // names a picture no program keeps
    picture_files::write(folder + "/StartPic.jpg", picture_files::red_jpeg());
    // Program texts may join paths with backslashes.
    std::string windows_path = folder + "\\StartPic.jpg";
    int handle = load_image(windows_path, IMAGE_PICTURE);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(image_count(), before + 1);
    show_image(window, handle, IMAGE_PICTURE, 5, 180, 195, 70);
    long shown = pixel(window, 100, 210);
    EXPECT_NEAR(red_part(shown), 200, 12);
    EXPECT_NEAR(green_part(shown), 10, 12);
    set_window_icon(window, handle);
    EXPECT_TRUE(common::testing::has_window_icon(window));
    delete_image(handle, IMAGE_PICTURE);
    EXPECT_EQ(image_count(), before);
    show_image(window, handle, IMAGE_PICTURE, 0, 0, 10, 10);  // a freed handle draws nothing

    // Read by the kind the name gives, whatever its case, and by the content where the name
    // gives the wrong kind.
    picture_files::write(folder + "/PANEL.JPG", picture_files::red_jpeg());
    picture_files::write(folder + "/roof.jpg", picture_files::red_png());
    picture_files::write(folder + "/strip.bmp",
                         picture_files::bitmap(4, 4, [](int, int) { return rgb(200, 10, 10); }));
    for (const char* name : {"/PANEL.JPG", "/roof.jpg", "/strip.bmp"}) {
        SCOPED_TRACE(name);
        int loaded = load_image(folder + name, IMAGE_PICTURE);
        ASSERT_NE(loaded, 0);
        show_image(window, loaded, IMAGE_PICTURE, 0, 0, 4, 4);
        EXPECT_NEAR(red_part(pixel(window, 2, 2)), 200, 12);
        delete_image(loaded, IMAGE_PICTURE);
    }
}

TEST_F(Drawing, GreyShadesMapToTheThreeDColours) {
    std::string strip = write_strip(3);
    int handle = load_image(strip, IMAGE_BITMAP | IMAGE_MAP_3D_COLOURS);
    ASSERT_NE(handle, 0);
    show_image(window, handle, IMAGE_BITMAP, 0, 0, 72, 23);
    const common::testing::ThreeDColours desktop = common::testing::three_d_colours();
    EXPECT_EQ(pixel(window, 5, 5), desktop.shadow);
    EXPECT_EQ(pixel(window, 30, 5), desktop.face);
    EXPECT_EQ(pixel(window, 55, 5), desktop.light);
    int unmapped = load_image(strip, IMAGE_BITMAP);
    show_image(window, unmapped, IMAGE_BITMAP, 0, 0, 72, 23);
    EXPECT_EQ(pixel(window, 5, 5), rgb(128, 128, 128));
    delete_image(handle, 0);
    delete_image(unmapped, 0);
}

TEST_F(Drawing, ToolBarButtonsLabelsTooltipsAndCommands) {
    std::string strip = write_strip(6);
    std::vector<int> ids = {2, 3, 4, 5, 0, 6, 7, 0, 0, 0};
    ASSERT_NE(create_tool_bar(window, 0, strip, 98, ids, TOOLBAR_TOP), 0);
    EXPECT_EQ(create_tool_bar(window, 0, strip, 98, ids, TOOLBAR_TOP), 0);  // id taken
    EXPECT_EQ(
        control_command(window, 98, TB_LABELS, std::string("New|Open|Save|SaveAs|Print|Help||")),
        1);
    EXPECT_EQ(control_command(window, 98, TB_TOOLTIP, 6L, std::string("Print the invoice")), 1);
    EXPECT_EQ(control_command(window, 98, TB_TOOLTIP, 99L, std::string("nobody")), 0);
    EXPECT_EQ(control_command(window, 98, TB_LAYOUT), 1);
    EXPECT_EQ(tool_bar_label(window, 98, 2), "New");
    EXPECT_EQ(tool_bar_label(window, 98, 6), "Print");  // separators take no label
    EXPECT_EQ(tool_bar_label(window, 98, 7), "Help");
    EXPECT_EQ(tool_bar_tooltip(window, 98, 6), "Print the invoice");
    EXPECT_EQ(tool_bar_tooltip(window, 98, 2), "");
    // Along the top, as wide as the window, the six buttons side by side and a separator's
    // gap between "SaveAs" and "Print".
    Rect bar = common::testing::client_rect(window, 98);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.width, common::testing::client_rect(window, 0).width);
    std::vector<Rect> buttons = tool_button_rects(window, 98);
    ASSERT_EQ(buttons.size(), 6u);
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].top, buttons[0].top);
        EXPECT_GE(buttons[i].left, buttons[i - 1].left + buttons[i - 1].width);
    }
    EXPECT_GT(buttons[4].left - (buttons[3].left + buttons[3].width),
              buttons[3].left - (buttons[2].left + buttons[2].width));
    driver.choose_tool(window, 98, 4);
    driver.choose_tool(window, 98, 7);
    driver.choose_tool(window, 98, 0);   // a separator is no command
    driver.choose_tool(window, 98, 42);  // nor is an unknown id
    EXPECT_EQ(commands, (std::vector<int>{4, 7}));
    EXPECT_EQ(control_command(window, 98, 77), 0);
}

TEST_F(Drawing, VerticalToolBarStaysWhereTheProgramPutsIt) {
    std::string strip = write_strip(2);
    int handle = load_image(strip, IMAGE_BITMAP | IMAGE_MAP_3D_COLOURS);
    ASSERT_TRUE(make_todo_bar(handle, ""));
    Rect bar = common::testing::client_rect(window, 71);
    EXPECT_EQ(bar.left, 200);
    EXPECT_EQ(bar.top, 23);
    EXPECT_EQ(tool_bar_label(window, 71, 16), "Cancel");
    // One button a row, each as wide as asked.
    std::vector<Rect> buttons = tool_button_rects(window, 71);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1].left, buttons[0].left);
    EXPECT_GT(buttons[1].top, buttons[0].top);
    EXPECT_GE(buttons[1].width, 90);
    driver.choose_tool(window, 71, 16);
    EXPECT_EQ(commands, (std::vector<int>{16}));
    delete_image(handle, 0);
}

// Classic sizes: picture over label in about 40 pixels, each button as wide as its picture or
// label needs, so the job manager's six buttons end before its message field at x 270.
TEST_F(Drawing, ToolBarButtonsAreAsSmallAsPictureAndLabelAllow) {
    std::string strip = write_strip(6);
    ASSERT_NE(create_tool_bar(window, 0, strip, 98, {2, 3, 4, 5, 0, 6, 7, 0, 0, 0}, TOOLBAR_TOP),
              0);
    control_command(window, 98, TB_LABELS, std::string("New|Open|Save|SaveAs|Print|Help||"));
    control_command(window, 98, TB_LAYOUT);
    const std::vector<std::string> labels = {"New", "Open", "Save", "SaveAs", "Print", "Help"};
    std::vector<Rect> buttons = tool_button_rects(window, 98);
    ASSERT_EQ(buttons.size(), labels.size());
    int right = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int label = common::testing::text_width(window, 98, labels[i]);
        EXPECT_GE(buttons[i].width, std::max(24, label)) << labels[i];
        EXPECT_LE(buttons[i].width, std::max(24, label) + 8) << labels[i];
        EXPECT_GE(buttons[i].height, 23 + 10) << "room for the picture and a line under it";
        EXPECT_LE(buttons[i].height, 42);
        right = std::max(right, buttons[i].left + buttons[i].width);
    }
    EXPECT_LE(right, 270);
    EXPECT_LE(common::testing::client_rect(window, 98).height, 43);
}

// The to-do bar asks for 90 x 15 buttons with 80 x 2 pictures: the buttons keep that size,
// the strip is cut 80 pixels at a time, and the label is drawn below the picture inside it.
// "Send to log" over "Open log", as high as the to-do program asks: the "g" of a label showed
// cut by the button below. A label's letters are as high there as in a button twice as high.
TEST_F(Drawing, ALabelShowsWholeInAButtonAsLowAsTheProgramAsks) {
    // The to-do program's strip: 23 pixels high, cut 80 x 2.
    const int strip = load_image(write_strip(11), IMAGE_BITMAP | IMAGE_MAP_3D_COLOURS);
    auto ink_height = [this, strip](int id, long button_height, int x) {
        create_tool_bar(window, strip, "", id, {3, 16, 0, 5, 4, 40, 0, 45, 49, 0, 55},
                        TOOLBAR_VERTICAL);
        control_command(window, id, TB_LABELS,
                        std::string("Finnished|Cancel|Delete|Clear All|Refresh|Send to log|"
                                    "Open log|Alarm action"));
        control_command(window, id, TB_BUTTON_SIZE, 90L, button_height);
        control_command(window, id, TB_IMAGE_SIZE, 80L, 2L);
        set_rect(window, x, 0, 90, 200, id);
        control_command(window, id, TB_LAYOUT);
        const common::testing::Shot shown = common::testing::shot(window);
        const Rect button = tool_button_rects(window, id).at(5);  // "Send to log"
        int top = -1, bottom = -1;
        for (int y = button.top; y < button.top + button.height; ++y) {
            for (int x = button.left; x < button.left + button.width; ++x) {
                if (common::testing::lightness(shown.at(x, y)) >= 100) continue;
                if (top < 0) top = y;
                bottom = y;
            }
        }
        return top < 0 ? 0 : bottom - top + 1;
    };
    const int in_low_button = ink_height(71, 15, 10);
    const int in_high_button = ink_height(72, 30, 150);
    EXPECT_GE(in_high_button, 6) << "\"log\" is drawn";
    EXPECT_EQ(in_low_button, in_high_button);
}

TEST_F(Drawing, ToolBarKeepsTheButtonSizeTheProgramAsksFor) {
    std::string path = folder + "/wide.bmp";
    picture_files::write(path, picture_files::bitmap(160, 23, [](int x, int) {
                             return x < 80 ? rgb(0, 0, 255) : rgb(255, 0, 0);
                         }));
    ASSERT_TRUE(make_todo_bar(0, path));
    std::vector<Rect> buttons = tool_button_rects(window, 71);
    ASSERT_EQ(buttons.size(), 2u);
    for (const Rect& button : buttons) {
        EXPECT_EQ(button.width, 90);
        EXPECT_EQ(button.height, 15);
    }
    EXPECT_LE(buttons[1].top + buttons[1].height, 23 + 15 + 8 + 15);  // one separator between
    // Each button as drawn: its piece of the strip on top, dark label pixels under it.
    common::testing::Shot shown = common::testing::shot(window);
    auto picture_row = [&](const Rect& button) {
        std::vector<long> row;
        for (int x = button.left; x < button.left + button.width; ++x)
            for (int y = button.top; y < button.top + 4; ++y) row.push_back(shown.at(x, y));
        return row;
    };
    auto holds = [](const std::vector<long>& pixels, long colour) {
        return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
    };
    EXPECT_TRUE(holds(picture_row(buttons[0]), rgb(0, 0, 255)));
    EXPECT_TRUE(holds(picture_row(buttons[1]), rgb(255, 0, 0)));
    int dark = 0;
    for (int y = buttons[1].top + 3; y < buttons[1].top + buttons[1].height; ++y) {
        for (int x = buttons[1].left; x < buttons[1].left + buttons[1].width; ++x)
            dark += common::testing::lightness(shown.at(x, y)) < 100;
    }
    EXPECT_GT(dark, 15);  // "Cancel"
}

}  // namespace
