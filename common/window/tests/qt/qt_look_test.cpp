// What the Qt backend draws in a style of its own: a tool bar too short for its buttons shows
// its overflow arrow, and the to-do program's 20-pixel fields get a thin frame with room for
// their two digits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "../picture_files.h"
#include "common/testing/driver.h"
#include "common/window/window.h"
#include "native_window.h"

using namespace common;

namespace {

class QtLook : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() / "layer_qt_look").string();
        std::filesystem::create_directories(folder);
        ASSERT_EQ(open_window(window, 0, 0, 300, 200, 0, nullptr, "Look", nullptr), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write_strip(int count) {
        std::string path = folder + "/toolbar.bmp";
        picture_files::write(path, picture_files::bitmap(24 * count, 23, [](int, int) {
                                 return rgb(192, 192, 192);
                             }));
        return path;
    }

    common::testing::Driver driver;
    Window window;
    std::string folder;
};

// The overflow arrows are read only when first drawn: a bar too short for its buttons must
// still show one.
TEST_F(QtLook, ToolBarTooShortForItsButtonsShowsItsOverflowArrow) {
    std::string strip = write_strip(6);
    ASSERT_NE(create_tool_bar(window, 0, strip, 71, {2, 3, 4, 5, 6, 7}, TOOLBAR_VERTICAL), 0);
    control_command(window, 71, TB_BUTTON_SIZE, 90L, 30L);
    set_rect(window, 200, 0, 90, 100, 71);
    control_command(window, 71, TB_LAYOUT);
    auto* bar = qobject_cast<QToolBar*>(control_widget(window, 71));
    ASSERT_NE(bar, nullptr);
    bar->resize(90, 100);
    QApplication::processEvents();
    auto* arrow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isVisible());
    EXPECT_FALSE(arrow->icon().isNull());
    QImage drawn = arrow->grab().toImage();
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 100;
    }
    EXPECT_GT(dark, 3) << "the arrow button is drawn without its arrow";
}

// The to-do window's date and time fields are 20 pixels wide: a frame of one pixel in the mid
// colour round the field's base colour, and the two digits inside it. A disabled field keeps
// those colours; only its text turns grey.
TEST_F(QtLook, NarrowFieldsHaveAThinFrameAndRoomForTwoDigits) {
    add_control(window, KIND_EDIT, "12", 10, 10, 20, 20, 0x10000, 1);
    QWidget* field = control_widget(window, 1);
    const QRgb mid = field->palette().color(QPalette::Active, QPalette::Mid).rgb();
    const QRgb base = field->palette().color(QPalette::Active, QPalette::Base).rgb();
    for (bool enabled : {true, false}) {
        enable_control(window, 1, enabled);
        QImage drawn = field->grab().toImage();
        ASSERT_EQ(drawn.size(), QSize(20, 20));
        for (int i = 0; i < 20; ++i) {
            for (QPoint edge : {QPoint(i, 0), QPoint(i, 19), QPoint(0, i), QPoint(19, i)}) {
                ASSERT_EQ(drawn.pixel(edge), mid) << "frame at " << edge.x() << "," << edge.y();
            }
        }
        EXPECT_EQ(drawn.pixel(1, 1), base);
        EXPECT_EQ(drawn.pixel(18, 18), base);
        int inked_columns = 0;
        for (int x = 1; x < 19; ++x) {
            bool inked = false;
            for (int y = 1; y < 19; ++y) inked |= drawn.pixel(x, y) != base;
            inked_columns += inked;
        }
        EXPECT_GE(inked_columns, 6) << "the digits are not drawn inside the frame";
    }
}

}  // namespace
