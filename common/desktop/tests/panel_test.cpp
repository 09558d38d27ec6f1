// The panel icon and the desktop around a window: the real icons the layer makes (on a stand-in
// panel, never put on a screen), what their click and menu deliver, notifications and their
// answers, and windows brought to the front and hidden.
#include "common/desktop/panel.h"

#include <gtest/gtest.h>

#include "common/desktop/panel_hooks.h"
#include "common/testing/driver.h"
#include "common/window/window.h"

using namespace common;

namespace {

struct Delivered {
    int event_class;
    int control_id;
    int notify_code;
    long tag = 0;
    bool operator==(const Delivered&) const = default;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        open_window(window, 0, 0, 200, 100, 0, nullptr, "Reminders", [this](Window&) {
            const Event& e = event();
            if (e.event_class == EV_CONTROL || e.event_class == EV_PANEL_CLICK) {
                events.push_back({e.event_class, e.control_id, e.notify_code, long(e.first_param)});
            }
            return 0;
        });
    }
    void TearDown() override { close_window(window); }

    bool show_icon(const std::string& tooltip) {
        return show_panel_icon(window, 0, tooltip, {{80, "Show"}, {40, "Refresh"}, {3, "Done"}});
    }

    // A modal box over the window for the length of `while_shown`.
    void with_modal_box(const std::function<void(Window&)>& while_shown) {
        Window box;
        declare_dialog(box, 0, 0, 150, 60, 0x80C80080, nullptr, "Pause...",
                       [](Window&) { return 0; });
        bool shown_modal = false;
        driver.answer_dialog([&](Window& shown) {
            shown_modal = true;
            while_shown(shown);
            close_dialog(shown, 1);
        });
        show_dialog_modal(box, &window);
        ASSERT_TRUE(shown_modal);
    }

    // Activation reaches a window through the window system's own events, a pass or two later.
    void settle() {
        for (int pass = 0; pass < 3; ++pass) driver.process_events();
    }

    common::testing::Driver driver;
    Window window;
    std::vector<Delivered> events;
};

TEST_F(PanelTest, IconCarriesTooltipAndMenuAndGivesItsClicksToTheHandler) {
    ASSERT_TRUE(panel_available());
    ASSERT_TRUE(show_icon("No Reminder today."));
    EXPECT_TRUE(driver.has_panel_icon(window));
    EXPECT_EQ(driver.panel_tooltip(window), "No Reminder today.");
    EXPECT_EQ(driver.panel_menu(window), (std::vector<std::string>{"Show", "Refresh", "Done"}));

    set_panel_tooltip(window, "<< REMINDER ALARM >> Ring Bob £5 ");
    EXPECT_EQ(driver.panel_tooltip(window), "<< REMINDER ALARM >> Ring Bob £5 ");

    driver.click_panel_icon(window);
    driver.choose_panel_item(window, "Refresh");
    driver.choose_panel_item(window, "Done");
    EXPECT_EQ(events, (std::vector<Delivered>{{EV_PANEL_CLICK, 0, 0},
                                              {EV_CONTROL, 40, NOTIFY_CLICKED},
                                              {EV_CONTROL, 3, NOTIFY_CLICKED}}));
}

TEST_F(PanelTest, OneIconPerWindowAndItGoesWithTheWindow) {
    ASSERT_TRUE(show_icon("first"));
    ASSERT_TRUE(show_panel_icon(window, 0, "second", {{7, "Only"}}));
    driver.process_events();
    EXPECT_EQ(driver.panel_tooltip(window), "second");
    EXPECT_EQ(driver.panel_menu(window), (std::vector<std::string>{"Only"}));

    remove_panel_icon(window);
    EXPECT_FALSE(driver.has_panel_icon(window));
    set_panel_tooltip(window, "nobody to tell");  // no icon: nothing happens
    driver.choose_panel_item(window, "Only");
    EXPECT_TRUE(events.empty());

    ASSERT_TRUE(show_icon("third"));
    close_window(window);
    EXPECT_FALSE(driver.has_panel_icon(window));
    // A window opened again in the same record starts without the old icon.
    open_window(window, 0, 0, 200, 100, 0, nullptr, "Reminders", [](Window&) { return 0; });
    EXPECT_FALSE(driver.has_panel_icon(window));
}

TEST_F(PanelTest, WithoutAPanelNothingIsMade) {
    driver.set_panel_present(false);
    EXPECT_FALSE(panel_available());
    EXPECT_FALSE(show_icon("No Reminder today."));
    EXPECT_FALSE(driver.has_panel_icon(window));
    driver.click_panel_icon(window);
    EXPECT_TRUE(events.empty());
}

// While a modal box holds the program back its tool bar takes no command, and neither does the
// panel menu nor the icon.
TEST_F(PanelTest, MenuAndClickWaitForAModalBox) {
    ASSERT_TRUE(show_icon("tip"));
    with_modal_box([&](Window&) {
        driver.choose_panel_item(window, "Done");
        driver.click_panel_icon(window);
    });
    EXPECT_TRUE(events.empty());
    driver.choose_panel_item(window, "Done");
    driver.click_panel_icon(window);
    EXPECT_EQ(events,
              (std::vector<Delivered>{{EV_CONTROL, 3, NOTIFY_CLICKED}, {EV_PANEL_CLICK, 0, 0}}));
}

TEST_F(PanelTest, WindowComesToTheFrontAndHides) {
    bring_to_front(window);
    settle();
    EXPECT_TRUE(is_visible(window));
    EXPECT_TRUE(is_in_front(window));

    hide_window(window);
    settle();
    EXPECT_FALSE(is_visible(window));
    EXPECT_FALSE(is_in_front(window));
    EXPECT_TRUE(window.is_open());  // hidden, not closed

    bring_to_front(window);
    settle();
    EXPECT_TRUE(is_visible(window));

    // Another window in front: this one is shown but not in front.
    Window other;
    open_window(other, 50, 50, 100, 100, 0, nullptr, "Other", [](Window&) { return 0; });
    bring_to_front(other);
    settle();
    EXPECT_TRUE(is_in_front(other));
    EXPECT_FALSE(is_in_front(window));
    close_window(other);
    Window closed;
    EXPECT_FALSE(is_in_front(closed));
    bring_to_front(closed);  // a closed window: nothing to do
    hide_window(closed);
}

TEST_F(PanelTest, NotificationsAreRecordedByTheDriver) {
    notify_desktop("Reminder", "Ring Bob");
    notify_desktop("Reminder", "Missed while away: Pay VAT");
    ASSERT_EQ(driver.notifications().size(), 2u);
    EXPECT_EQ(driver.notifications()[0].title, "Reminder");
    EXPECT_EQ(driver.notifications()[0].text, "Ring Bob");
    EXPECT_EQ(driver.notifications()[1].text, "Missed while away: Pay VAT");
    driver.clear_records();
    EXPECT_TRUE(driver.notifications().empty());
}

// Answers chosen in a notification reach its window with the tag it was shown with; none that it
// did not offer, none behind a modal box, none once its window has closed.
TEST_F(PanelTest, NotificationAnswersReachTheirWindowWithTheirTag) {
    notify_desktop(window, "Reminder", "Ring Bob", {{81, "Done"}, {82, "Snooze 10 minutes"}}, 7);
    notify_desktop(window, "Reminder", "Pay VAT", {{81, "Done"}, {82, "Snooze 10 minutes"}}, 8);
    ASSERT_EQ(driver.notifications().size(), 2u);
    EXPECT_EQ(driver.notifications()[0].answers,
              (std::vector<std::string>{"Done", "Snooze 10 minutes"}));
    driver.answer_notification(1, "Snooze 10 minutes");
    driver.answer_notification(0, "Done");
    driver.answer_notification(0, "Refresh");  // not one of its answers
    EXPECT_EQ(events, (std::vector<Delivered>{{EV_CONTROL, 82, NOTIFY_CLICKED, 8},
                                              {EV_CONTROL, 81, NOTIFY_CLICKED, 7}}));

    with_modal_box([&](Window&) { driver.answer_notification(0, "Done"); });
    EXPECT_EQ(events.size(), 2u) << "not given behind a modal box";
    close_window(window);
    driver.answer_notification(1, "Done");
    EXPECT_EQ(events.size(), 2u) << "nor to a window that has closed";
}

// Answers that only take note of what the user said are given behind a question as well, from
// the notification and from the panel menu; a notification withdrawn gives no answer any more.
TEST_F(PanelTest, AnswersTakenWhileAskingPassTheQuestionAndWithdrawnOnesGoQuiet) {
    const std::vector<PanelMenuItem> answers = {{81, "Done", true}, {82, "Snooze", true}};
    ASSERT_TRUE(show_panel_icon(window, 0, "tip", {{40, "Refresh"}, {81, "Done", true}}));
    const unsigned first = notify_desktop(window, "Reminder", "Ring Bob", answers, 7,
                                          NotificationStays::UntilAnswered);
    const unsigned second = notify_desktop(window, "Reminder", "Pay VAT", answers, 8);
    EXPECT_NE(first, second);
    ASSERT_EQ(driver.notifications().size(), 2u);
    EXPECT_TRUE(driver.notifications()[0].stays_until_answered);
    EXPECT_FALSE(driver.notifications()[1].stays_until_answered);

    with_modal_box([&](Window&) {
        driver.answer_notification(0, "Snooze");
        driver.choose_panel_item(window, "Done");
        driver.choose_panel_item(window, "Refresh");  // a command: it waits for the box
    });
    EXPECT_EQ(events, (std::vector<Delivered>{{EV_CONTROL, 82, NOTIFY_CLICKED, 7},
                                              {EV_CONTROL, 81, NOTIFY_CLICKED, 0}}));

    withdraw_notification(second);
    EXPECT_TRUE(driver.notifications()[1].withdrawn);
    EXPECT_FALSE(driver.notifications()[0].withdrawn);
    driver.answer_notification(1, "Done");
    EXPECT_EQ(events.size(), 2u) << "a withdrawn notification answers nothing";
    withdraw_notification(second);  // gone already: nothing happens
    withdraw_notification(0);
}

TEST_F(PanelTest, MenuLinesAreGreyedAndAttentionIsAskedOnlyOutOfSight) {
    ASSERT_TRUE(show_icon("tip"));
    enable_panel_item(window, 3, false);
    EXPECT_FALSE(driver.panel_item_enabled(window, "Done"));
    EXPECT_TRUE(driver.panel_item_enabled(window, "Refresh"));
    driver.choose_panel_item(window, "Done");
    EXPECT_TRUE(events.empty());
    enable_panel_item(window, 3, true);
    driver.choose_panel_item(window, "Done");
    EXPECT_EQ(events, (std::vector<Delivered>{{EV_CONTROL, 3, NOTIFY_CLICKED}}));

    bring_to_front(window);
    settle();
    ASSERT_TRUE(is_in_front(window));
    ask_for_attention(window);
    EXPECT_EQ(driver.attention_asked(window), 0);
    hide_window(window);
    settle();
    ask_for_attention(window);
    EXPECT_EQ(driver.attention_asked(window), 1);
}

TEST(PanelDriver, TakesThePanelHooksAndGivesThemBack) {
    {
        common::testing::Driver driver;
        EXPECT_TRUE(panel_hooks().panel_stand_in);
        EXPECT_TRUE(static_cast<bool>(panel_hooks().notification));
        EXPECT_TRUE(static_cast<bool>(panel_hooks().attention));
        driver.set_panel_present(false);
    }
    EXPECT_FALSE(panel_hooks().panel_stand_in);
    EXPECT_FALSE(panel_hooks().panel_missing);
    EXPECT_FALSE(static_cast<bool>(panel_hooks().notification));
    EXPECT_FALSE(static_cast<bool>(panel_hooks().attention));
}

}  // namespace
