// The panel icon as Qt holds it: an image even for a window without one, the menu's own click
// left to the menu, and a box or window brought back from the task bar.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "common/desktop/panel.h"
#include "common/testing/driver.h"
#include "common/window/window.h"
#include "native_window.h"
#include "panel_icon.h"

using namespace common;

namespace {

TEST(PanelIconQt, IconHasAnImageAndTheMenuClickIsTheMenus) {
    common::testing::Driver driver;
    Window window;
    int clicks = 0;
    open_window(window, 0, 0, 200, 100, 0, nullptr, "Reminders", [&](Window&) {
        if (event().event_class == EV_PANEL_CLICK) ++clicks;
        return 0;
    });
    ASSERT_TRUE(show_panel_icon(window, 0, "tip", {{3, "Done"}}));
    QSystemTrayIcon* icon = panel_icon_of(window);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->icon().isNull());  // a window without an icon still shows something
    emit icon->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(clicks, 0);
    close_window(window);
}

// A click on the icon brings a box waiting for an answer forward, even from the task bar,
// instead of putting the window away under it; a minimised window is not in front, and
// coming to the front restores it.
TEST(PanelIconQt, ClickBringsAWaitingBoxBackAndMinimisedIsNotInFront) {
    common::testing::Driver driver;
    Window window;
    open_window(window, 0, 0, 200, 100, 0, nullptr, "Reminders", [](Window&) { return 0; });
    ASSERT_TRUE(show_panel_icon(window, 0, "tip", {}));
    QMessageBox box(QMessageBox::Information, "Pause...", "halted");
    bool box_shown_after_click = false;
    QTimer::singleShot(0, [&] {
        box.showMinimized();
        driver.click_panel_icon(window);
        box_shown_after_click = box.isVisible() && !box.isMinimized();
        box.done(QMessageBox::Ok);
    });
    box.exec();
    EXPECT_TRUE(box_shown_after_click);

    window.native->widget->showMinimized();
    for (int pass = 0; pass < 3; ++pass) driver.process_events();
    EXPECT_FALSE(is_in_front(window));
    bring_to_front(window);
    for (int pass = 0; pass < 3; ++pass) driver.process_events();
    EXPECT_FALSE(window.native->widget->isMinimized());
    close_window(window);
}

}  // namespace
