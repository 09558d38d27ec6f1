// Dialogs built from their templates, modal and modeless, and the event values a handler
// reads around a nested modal dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>

#include "common/testing/driver.h"
#include "common/window/window.h"
#include "native_window.h"

using namespace common;

namespace {

// Sends the key press straight to the dialog's widget and returns once it is handled, without
// going through the desktop as the driver's key input does; no release follows.
void press_escape(Window& dialog) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.native->widget, &press);
}

// Each test gets its own driver and one dialog; answer_dialog queues a callback that runs while
// the next modal showing is waiting.
class Dialogs : public ::testing::Test {
protected:
    common::testing::Driver driver;
    Window dialog;
};

// The handler runs at EV_DIALOG_INIT, so the static's text is set before the answer reads it, and
// the click on control 2 closes with 6, which show_dialog_modal then returns.
TEST_F(Dialogs, ModalDialogInitialisesThenReturnsTheCloseResult) {
    std::vector<int> classes;
    declare_dialog(dialog, 0, 0, 250, 100, 0x80C80080, nullptr, "Question", [&](Window& d) {
        classes.push_back(event().event_class);
        if (event().event_class == EV_DIALOG_INIT) set_control_text(d, 1, "Really?");
        if (event().event_class == EV_CONTROL && event().control_id == 2) close_dialog(d, 6);
        return 0;
    });
    add_control(dialog, KIND_STATIC, "", 5, 15, 240, 20, 0x5000010B, 1);
    add_control(dialog, KIND_BUTTON, "Yes", 50, 45, 70, 20, 0x50000000, 2);
    EXPECT_FALSE(dialog.is_open());
    EXPECT_FALSE(has_control(dialog, 1));  // declared, not created
    std::string shown;
    // This callback runs inside show_dialog_modal, after the dialog's initialisation, so it sees
    // "Really?" rather than the empty caption from the template.
    driver.answer_dialog([&](Window& d) {
        shown = get_control_text(d, 1);
        driver.click(d, 2);
    });
    EXPECT_EQ(show_dialog_modal(dialog), 6);
    EXPECT_EQ(shown, "Really?");
    EXPECT_FALSE(dialog.is_open());
    ASSERT_GE(classes.size(), 2u);
    EXPECT_EQ(classes.front(), EV_DIALOG_INIT);
    // Nobody answers the second showing: it ends as the close box would, and is recorded.
    EXPECT_EQ(show_dialog_modal(dialog), 2);
    // Only the second showing is listed, because the first was answered; the entry is the dialog's
    // title.
    ASSERT_EQ(driver.unanswered_dialogs().size(), 1u);
    EXPECT_EQ(driver.unanswered_dialogs()[0], "Question");
    EXPECT_EQ(dialog.dialog_template.controls.size(), 2u);  // the template outlives showings
}

// The frame's handler reads event() after a nested modal dialog whose own EV_DIALOG_INIT ran in
// between, so the click's values must come back once show_dialog_modal returns.
TEST_F(Dialogs, EventValuesComeBackAfterANestedModalDialog) {
    Window frame;
    declare_dialog(dialog, 0, 0, 200, 80, 0x80C80080, nullptr, "Inner", [](Window& d) {
        // Closing during initialisation ends the showing with 4 before any answer is needed, which
        // is why no unanswered dialog is recorded here.
        if (event().event_class == EV_DIALOG_INIT) close_dialog(d, 4);
        return 0;
    });
    std::vector<int> seen_after;
    int inner_result = 0;
    open_window(frame, 0, 0, 300, 200, 0, nullptr, "Frame", [&](Window&) {
        if (event().event_class != EV_CONTROL) return 0;
        inner_result = show_dialog_modal(dialog);
        seen_after = {event().event_class, event().control_id, event().notify_code};
        return 0;
    });
    add_control(frame, KIND_BUTTON, "Open", 5, 5, 60, 20, 0, 11);
    driver.click(frame, 11);
    EXPECT_EQ(inner_result, 4);  // closed during its own initialisation
    EXPECT_EQ(seen_after, (std::vector<int>{EV_CONTROL, 11, 0}));
    EXPECT_EQ(event().event_class, 0);  // outside every handler: the empty event
    EXPECT_TRUE(driver.unanswered_dialogs().empty());
}

// A control added while the dialog is shown only goes into its template and appears on the next
// show_dialog, which builds every control again from the template.
TEST_F(Dialogs, ControlsAddedToAnOpenDialogComeWithTheNextShowing) {
    declare_dialog(dialog, 10, 10, 300, 200, 0x80CA0080, nullptr, "Weights",
                   [](Window&) { return 0; });
    add_control(dialog, KIND_EDIT, "0.5", 5, 5, 60, 20, 0, 1);
    show_dialog(dialog);
    ASSERT_TRUE(dialog.is_open());
    EXPECT_TRUE(dialog.modeless);
    EXPECT_EQ(get_control_text(dialog, 1), "0.5");
    add_control(dialog, KIND_EDIT, "later", 5, 30, 60, 20, 0, 2);
    EXPECT_FALSE(has_control(dialog, 2));
    close_dialog(dialog, 0);
    EXPECT_FALSE(dialog.is_open());
    show_dialog(dialog);
    EXPECT_EQ(get_control_text(dialog, 2), "later");
    EXPECT_EQ(get_control_text(dialog, 1), "0.5");  // rebuilt from the template, not kept
    close_dialog(dialog, 0);
}

TEST_F(Dialogs, CloseBoxOfAModelessDialogOnlyAsks) {
    int closes = 0;
    // The handler adds one to closes on each EV_CLOSE and, through the comma operator, always
    // returns 0; it never closes the dialog itself.
    declare_dialog(dialog, 0, 0, 200, 100, 0xCA0000, nullptr, "Main",
                   [&](Window&) { return closes += event().event_class == EV_CLOSE, 0; });
    show_dialog(dialog);
    driver.close_box(dialog);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(dialog.is_open());
    // The Escape goes to the modeless dialog's widget and must neither close it nor reach the
    // handler as a close.
    press_escape(dialog);  // a stray key closes nothing
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(dialog.is_open());
    close_dialog(dialog, 0);
}

// The close box ends a modal showing with 2 and still delivers EV_CLOSE once; the handler's own
// close_dialog(d, 2) in reply changes neither the result nor the count.
TEST_F(Dialogs, CloseBoxOfAModalDialogEndsItWithTwoAndStillTellsTheHandler) {
    int closes = 0;
    declare_dialog(dialog, 0, 0, 200, 100, 0x80C80080, nullptr, "Ask", [&](Window& d) {
        if (event().event_class == EV_CLOSE) {
            ++closes;
            close_dialog(d, 2);  // the handler closing again does no harm
        }
        return 0;
    });
    driver.answer_dialog([&](Window& d) { driver.close_box(d); });
    EXPECT_EQ(show_dialog_modal(dialog), 2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog.is_open());
    // Escape answers a modal dialog as its close box does.
    driver.answer_dialog([&](Window& d) { press_escape(d); });
    EXPECT_EQ(show_dialog_modal(dialog), 2);
    EXPECT_EQ(closes, 2);
}

TEST_F(Dialogs, OnlyADialogWithAnOwnerHoldsItsOwnerBack) {
    Window frame;
    open_window(frame, 0, 0, 300, 200, 0, nullptr, "Frame", nullptr);
    declare_dialog(dialog, 0, 0, 200, 100, 0x80C80080, nullptr, "Help", nullptr);
    // Both start at the value the checks below reject, so an answer callback that never ran fails
    // the test.
    Qt::WindowModality without_owner = Qt::ApplicationModal;
    Qt::WindowModality with_owner = Qt::NonModal;
    driver.answer_dialog([&](Window& d) {
        without_owner = d.native->widget->windowModality();
        close_dialog(d, 1);
    });
    EXPECT_EQ(show_dialog_modal(dialog), 1);
    driver.answer_dialog([&](Window& d) {
        with_owner = d.native->widget->windowModality();
        // With an owner the dialog's widget is a child of the owner's widget, which is what
        // WindowModal blocks.
        EXPECT_EQ(d.native->widget->parentWidget(), frame.native->widget);
        close_dialog(d, 1);
    });
    EXPECT_EQ(show_dialog_modal(dialog, &frame), 1);
    EXPECT_EQ(without_owner, Qt::NonModal);
    EXPECT_EQ(with_owner, Qt::WindowModal);
}

// Input given through the desktop while a dialog holds its owner back reaches only the dialog,
// where Return presses the button that has the keyboard, or else the default button.
TEST_F(Dialogs, AModalDialogTakesAllInputAndReturnPressesTheButtonWithTheKeyboard) {
    Window frame;
    int frame_clicks = 0;
    open_window(frame, 0, 0, 300, 200, 0, nullptr, "Frame", [&](Window&) {
        if (event().event_class == EV_CONTROL && event().control_id == 6) ++frame_clicks;
        return 0;
    });
    add_control(frame, KIND_EDIT, "", 10, 10, 100, 23, 0x50800000, 5);
    add_control(frame, KIND_BUTTON, "Add", 10, 40, 60, 23, 0x50000000, 6);
    declare_dialog(dialog, 0, 0, 250, 100, 0x80C80080, nullptr, "Question", [](Window& d) {
        if (event().event_class == EV_CONTROL) close_dialog(d, event().control_id == 2 ? 6 : 7);
        return 0;
    });
    // BS_DEFPUSHBUTTON makes "Yes" the default, so Return presses it when no other button has the
    // keyboard; the handler maps control 2 to 6 and any other control to 7.
    add_control(dialog, KIND_BUTTON, "Yes", 50, 45, 70, 20, 0x50000000 | BS_DEFPUSHBUTTON, 2);
    add_control(dialog, KIND_BUTTON, "No", 125, 45, 70, 20, 0x50000000, 3);
    // The desktop_ calls aim at the frame while the dialog is up and must all be blocked: the
    // field stays empty and "Add" counts no click; only the Return given to the dialog gets
    // through.
    driver.answer_dialog([&](Window& d) {
        driver.desktop_type(frame, 5, "typed");
        driver.desktop_click(frame, 6);
        driver.desktop_keys(frame, "Return");
        driver.press_keys(d, "Return");
    });
    EXPECT_EQ(show_dialog_modal(dialog, &frame), 6);
    EXPECT_EQ(get_control_text(frame, 5), "");
    EXPECT_EQ(frame_clicks, 0);
    // Tabbed to "No", Return presses "No".
    driver.answer_dialog([&](Window& d) {
        // Tab moves the keyboard from "Yes" to "No", so the following Return presses control 3 and
        // the showing ends with 7.
        driver.press_keys(d, "Tab");
        driver.press_keys(d, "Return");
    });
    EXPECT_EQ(show_dialog_modal(dialog, &frame), 7);
    // The frame takes the same input once the dialog is answered.
    driver.desktop_type(frame, 5, "typed");
    // Once the dialog is answered the same desktop input reaches the frame, which shows the
    // earlier blocking came from the dialog.
    driver.desktop_click(frame, 6);
    EXPECT_EQ(get_control_text(frame, 5), "typed");
    EXPECT_EQ(frame_clicks, 1);
}

// The declared place and size are taken as pixels, not dialog units: the widget is exactly 303 by
// 176 at 40, 30; centring uses the frame, caption included, against the screen's available area.
TEST_F(Dialogs, DialogPlacedInPixelsAndCentredOverTheWorkArea) {
    declare_dialog(dialog, 40, 30, 303, 176, 0x80C80080, nullptr, "Alarm Action", nullptr);
    show_dialog(dialog);
    QWidget* widget = dialog.native->widget;
    EXPECT_EQ(widget->size(), QSize(303, 176));
    EXPECT_EQ(widget->pos(), QPoint(40, 30));
    EXPECT_EQ(get_window_title(dialog), "Alarm Action");
    centre_window(dialog);
    QRect area = widget->screen()->availableGeometry();
    QRect frame = widget->frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_GE(frame.top(), area.top());
    close_window(dialog);  // closing a dialog as a window works too
    EXPECT_FALSE(dialog.is_open());
}

// The owner given to declare_dialog ties the modeless dialog to the frame, so closing the frame
// closes it too.
TEST_F(Dialogs, ClosingTheOwnerClosesItsModelessDialog) {
    Window frame;
    open_window(frame, 0, 0, 300, 200, 0, nullptr, "Frame", nullptr);
    declare_dialog(dialog, 0, 0, 200, 100, 0x80C80080, &frame, "Owned", nullptr);
    show_dialog(dialog);
    ASSERT_TRUE(dialog.is_open());
    close_window(frame);
    EXPECT_FALSE(dialog.is_open());
}

}  // namespace
