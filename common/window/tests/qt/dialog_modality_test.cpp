// How Qt holds an owner back while a dialog of its runs: only a dialog with an owner does, and
// only its owner.
#include <gtest/gtest.h>

#include <QWidget>

#include "common/testing/driver.h"
#include "common/window/window.h"
#include "native_window.h"

using namespace common;

namespace {

class QtDialogs : public ::testing::Test {
protected:
    common::testing::Driver driver;
    Window dialog;
};

TEST_F(QtDialogs, OnlyADialogWithAnOwnerHoldsItsOwnerBack) {
    Window frame;
    open_window(frame, 0, 0, 300, 200, 0, nullptr, "Frame", nullptr);
    declare_dialog(dialog, 0, 0, 200, 100, 0x80C80080, nullptr, "Help", nullptr);
    Qt::WindowModality without_owner = Qt::ApplicationModal;
    Qt::WindowModality with_owner = Qt::NonModal;
    driver.answer_dialog([&](Window& d) {
        without_owner = d.native->widget->windowModality();
        close_dialog(d, 1);
    });
    EXPECT_EQ(show_dialog_modal(dialog), 1);
    driver.answer_dialog([&](Window& d) {
        with_owner = d.native->widget->windowModality();
        EXPECT_EQ(d.native->widget->parentWidget(), frame.native->widget);
        close_dialog(d, 1);
    });
    EXPECT_EQ(show_dialog_modal(dialog, &frame), 1);
    EXPECT_EQ(without_owner, Qt::NonModal);
    EXPECT_EQ(with_owner, Qt::WindowModal);
}

}  // namespace
