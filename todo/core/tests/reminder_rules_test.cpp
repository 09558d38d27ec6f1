/*
 * Checks the reminder rules against fixed moments: date forms are matched to a Moment, an entry's
 * date and time are classified into a Timing, and status_after turns that Timing into the status
 * text a row shows. Most tests build their Moment with moment_at from a local instant, so they do
 * not depend on the real clock. The clock and time-zone overrides (set_clock, set_time_zone) are
 * process-wide, and each test that sets one resets it to nullopt afterwards so later tests see the
 * defaults. The remaining tests pin the message texts, their cut to 254 characters, the past
 * check, and the precomputed day windows against the zone's own answer.
 */
#include "reminder_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "common/files/clock.h"
#include "common/files/text.h"

namespace todo {
namespace {

// Tuesday 8 December 2026, at the given time of the wall clock.
Moment tuesday_8_december(int hour, int minute) {
    // 8 December 2026 is a Tuesday, the day the "--Tue" and "08--Dec" forms below rely on.
    return moment_at(common::instant_of_local({2026, 12, 8, hour, minute, 0}));
}

TEST(RemindMeDates, ExactDateMatchesOnlyTodayExactly) {
    const Moment now = tuesday_8_december(10, 0);
    EXPECT_TRUE(is_exact_date("08-12-2026", now));
    // An exact date needs the two-digit day: "8-12-2026" does not match.
    EXPECT_FALSE(is_exact_date("8-12-2026", now));
    EXPECT_FALSE(is_exact_date("09-12-2026", now));
    EXPECT_FALSE(is_exact_date("08-12-2025", now));
    // counted_today_forms counts only the forms that name today explicitly.
    EXPECT_EQ(counted_today_forms("08-12-2026", now), 1);
    EXPECT_TRUE(falls_on_today("08-12-2026", now));
    EXPECT_FALSE(falls_on_today("09-12-2026", now));
}

TEST(RemindMeDates, DayNameMatchesItsWeekdayInAnyCase) {
    const Moment tuesday = tuesday_8_december(10, 0);
    Moment wednesday = tuesday;
    wednesday.day_name = "wed";
    EXPECT_TRUE(is_day_name_date("--Tue", tuesday));
    EXPECT_TRUE(is_day_name_date("--TUE", tuesday));
    EXPECT_FALSE(is_day_name_date("--Tue", wednesday));
    EXPECT_EQ(counted_today_forms("--Tue", tuesday), 1);
    EXPECT_EQ(counted_today_forms("--Tue", wednesday), 0);
    EXPECT_FALSE(falls_on_today("--Tue", wednesday));
}

TEST(RemindMeDates, EveryDayFallsOnTodayButIsNotCounted) {
    const Moment now = tuesday_8_december(10, 0);
    EXPECT_TRUE(is_every_day_date("--Day"));
    EXPECT_TRUE(falls_on_today("--Day", now));
    // "--Day" makes every day today but is not counted, which keeps it apart from forms naming the
    // date.
    EXPECT_EQ(counted_today_forms("--Day", now), 0);
    EXPECT_FALSE(is_every_day_date("24-12-2004"));
}

TEST(RemindMeDates, DayAndMonthNeedsBothTheDayAndTheMonth) {
    const Moment now = tuesday_8_december(10, 0);
    EXPECT_TRUE(is_day_and_month_date("08--Dec", now));
    EXPECT_EQ(counted_today_forms("08--Dec", now), 1);
    EXPECT_FALSE(is_day_and_month_date("09--Dec", now));
    EXPECT_FALSE(is_day_and_month_date("08--Nov", now));
    EXPECT_FALSE(falls_on_today("09--Dec", now));
    // The date fields as a date-column selection fills them: nothing to match.
    EXPECT_FALSE(falls_on_today("", now));
    EXPECT_FALSE(falls_on_today("--", now));
}

TEST(RemindMeDates, MomentComesFromTheClockWithEnglishNames) {
    // moment_now reads the overridden clock; the override is removed before the checks, so no
    // expectation can leave it set for later tests.
    common::set_clock(common::ClockTime{2026, 12, 8, 7, 5, 30});
    const Moment now = moment_now();
    common::set_clock(std::nullopt);
    EXPECT_EQ(now.date, "08-12-2026");
    EXPECT_EQ(now.day, "08");
    EXPECT_EQ(now.day_name, "tue");
    EXPECT_EQ(now.month_name, "dec");
    EXPECT_EQ(now.hour, 7);
    EXPECT_EQ(now.minute, 5);
}

TEST(EntryClassification, AlarmLastsItsMinuteAndTheNextWithinTheHour) {
    // The alarm covers its set minute and the next: at 10:31 an entry for 10:30 still alarms, with
    // minutes_past 1.
    EXPECT_EQ(classify_entry("--Day", "10:30", tuesday_8_december(10, 30)).timing, Timing::Alarm);
    const Classification next = classify_entry("--Day", "10:30", tuesday_8_december(10, 31));
    EXPECT_EQ(next.timing, Timing::Alarm);
    EXPECT_EQ(next.minutes_past, 1);
    // At 10:45 the same hour is 15 minutes past, which gives WithinHour rather than Alarm.
    const Classification later = classify_entry("--Day", "10:30", tuesday_8_december(10, 45));
    EXPECT_EQ(later.timing, Timing::WithinHour);
    EXPECT_EQ(later.minutes_past, 15);
    // 10:59 alarms only during 10:59: at 11:00 the hours differ.
    EXPECT_EQ(classify_entry("--Day", "10:59", tuesday_8_december(10, 59)).timing, Timing::Alarm);
    EXPECT_EQ(classify_entry("--Day", "10:59", tuesday_8_december(11, 0)).timing,
              Timing::EarlierToday);
}

TEST(EntryClassification, HoursAndMinutesDecideTheStatus) {
    const Moment now = tuesday_8_december(10, 30);
    // With now at 10:30: an earlier hour is EarlierToday, a later hour LaterToday, and a later
    // minute in this hour ComingThisHour; another date is NotToday whatever the time.
    EXPECT_EQ(classify_entry("08-12-2026", "09:59", now).timing, Timing::EarlierToday);
    EXPECT_EQ(classify_entry("08-12-2026", "11:00", now).timing, Timing::LaterToday);
    EXPECT_EQ(classify_entry("08-12-2026", "10:31", now).timing, Timing::ComingThisHour);
    EXPECT_EQ(classify_entry("09-12-2026", "10:30", now).timing, Timing::NotToday);
    // A malformed time is worth 0: midnight, long past.
    EXPECT_EQ(classify_entry("--Day", "xx:yy", now).timing, Timing::EarlierToday);
}

TEST(EntryClassification, StatusCodes) {
    // Classification is timing, then minutes_past, then a third member left default.
    const Classification not_today{Timing::NotToday, 0, {}};
    // Not today, the exact text " 6" is kept and " 4" becomes " 5"; "6" without its space is not
    // kept and also becomes " 5".
    EXPECT_EQ(status_after(not_today, " 6", " 3"), " 6");
    EXPECT_EQ(status_after(not_today, " 4", " 3"), " 5");
    EXPECT_EQ(status_after(not_today, "6", " 3"), " 5");
    // A minute still to come keeps whatever the entry showed, inactive included.
    EXPECT_EQ(status_after({Timing::ComingThisHour, -5, {}}, " 6", " 3"), " 6");
    EXPECT_EQ(status_after({Timing::ComingThisHour, -5, {}}, " 4", " 3"), " 4");
    // From the same " 6": earlier today gives " 4", later today " 3", within the hour " 2", and an
    // alarm " 0".
    EXPECT_EQ(status_after({Timing::EarlierToday, 0, {}}, " 6", " 3"), " 4");
    EXPECT_EQ(status_after({Timing::LaterToday, 0, {}}, " 6", " 3"), " 3");
    EXPECT_EQ(status_after({Timing::WithinHour, 5, {}}, " 6", " 3"), " 2");
    EXPECT_EQ(status_after({Timing::Alarm, 0, {}}, " 6", " 3"), " 0");
    // Priority one shows " 1" whatever happens, even while its alarm fires.
    EXPECT_EQ(status_after({Timing::Alarm, 0, {}}, " 6", " 1"), " 1");
    EXPECT_EQ(status_after(not_today, " 6", " 1"), " 1");
    EXPECT_EQ(status_after({Timing::Alarm, 0, {}}, " 6", " 1.50"), " 0");
}

TEST(EntryClassification, CodeValuesAgreeWithNumberTexts) {
    // code_value must give what common::text_number gives for signs, fractions, padding, stray
    // characters and overlong digits.
    for (const char* text : {" 5", "5", " -3", "-", "--5", " 1.50", " 1.", "abc", " 12x", "  01",
                             " ", "", "\t7", "1234567890123", " 6 ", "+5", "- 5", "0.5.5"}) {
        EXPECT_EQ(code_value(text), common::text_number(text)) << '"' << text << '"';
    }
    EXPECT_TRUE(is_priority_one(" 1"));
    // "01" is priority one by value; " 11" is not.
    EXPECT_TRUE(is_priority_one("01"));
    EXPECT_FALSE(is_priority_one(" 11"));
    EXPECT_FALSE(is_priority_one(" 1.50"));
}

TEST(ReminderMessages, CountsInTheSummary) {
    // The number texts bring their own space: "ONE reminders: 2." not "ONE reminders:2.".
    EXPECT_EQ(summary_text(2, 0, 0), "Priority ONE reminders: 2. ");
    // With all counts zero the summary is empty, and an empty summary turns into the no-reminder
    // message.
    EXPECT_EQ(summary_text(0, 0, 0), "");
    EXPECT_EQ(reminder_message_of(""), "No Reminder today.");
}

TEST(ReminderMessages, SeveralAlarmsAreAllNamed) {
    // The count comes first, then the texts joined by "; ", then two trailing spaces.
    EXPECT_EQ(several_alarms_message({"Ring Bob", "Pay VAT", "Order cable"}),
              "<< THERE ARE 3 REMINDER ALARMS >> Ring Bob; Pay VAT; Order cable  ");
    EXPECT_EQ(alarm_texts({"Ring Bob", "Pay VAT"}), "Ring Bob; Pay VAT");
    // Two 200-character texts together exceed the field and are cut to 254.
    EXPECT_EQ(several_alarms_message({std::string(200, 'x'), std::string(200, 'y')}).size(), 254u);
}

// Only an exact date and time can be over for good.
TEST(EntryClassification, OnlyAnExactReminderWhoseAlarmIsOverIsPast) {
    const common::Instant now = common::instant_of_local({2026, 3, 10, 9, 30, 30});
    // At 09:30:30 the 09:28 alarm ran through 09:29 and is over; one for 09:29 still covers 09:30.
    EXPECT_TRUE(is_past("10-03-2026", "09:28", now));
    EXPECT_FALSE(is_past("10-03-2026", "09:29", now)) << "its alarm rings until 09:31";
    EXPECT_FALSE(is_past("10-03-2026", "09:31", now));
    // Any time on an earlier exact date is past, and any time on a later one is not.
    EXPECT_TRUE(is_past("09-03-2026", "23:59", now));
    EXPECT_FALSE(is_past("11-03-2026", "00:00", now));
    // Weekday, every-day and day-and-month forms, an impossible date and a one-digit day are never
    // past.
    for (const char* date : {"--Tue", "--Day", "10--Mar", "31-02-2026", "1-3-2026", ""}) {
        EXPECT_FALSE(is_past(date, "09:00", now)) << date;
    }
    // A time no clock shows gives no window, so it is never past.
    EXPECT_FALSE(is_past("10-03-2026", "25:77", now));
}

// The tick works a day's windows out once: by plain sums from midnight on an ordinary day, and
// minute by minute through the zone on a day the clocks change. Either way every minute's window
// is the one the zone gives it.
TEST(EntryClassification, DayWindowsAreTheZonesWindowsOnEveryKindOfDay) {
    // ordinary says whether DayWindows is expected to use plain sums from midnight for that day.
    struct Day {
        const char* zone;
        common::ClockTime day;
        bool ordinary;
    };
    const Day days[] = {
        {"Europe/London", {2026, 3, 10}, true},        // an ordinary Tuesday
        {"Europe/London", {2026, 3, 29}, false},       // 01:00 becomes 02:00
        {"Europe/London", {2026, 10, 25}, false},      // 02:00 becomes 01:00
        {"Australia/Lord_Howe", {2026, 4, 5}, false},  // half an hour back at 02:00
        {"America/Havana", {2026, 3, 8}, false},       // midnight itself is skipped
        {"UTC", {2026, 3, 29}, true},
    };
    for (const Day& day : days) {
        // set_time_zone returns false for a zone the system does not know.
        if (!common::set_time_zone(std::string(day.zone))) {
#ifdef _WIN32
            continue;  // Windows knows the office's zones by their IANA names, not every zone
#else
            ADD_FAILURE() << "no zone " << day.zone;
            continue;
#endif
        }
        // Built once per day; ordinary() reports which way its windows were worked out.
        DayWindows windows(day.day);
        EXPECT_EQ(windows.ordinary(), day.ordinary) << day.zone;
        int differ = 0;
        for (int minute = 0; minute < 24 * 60; ++minute) {
            char time[8];
            // Minute 605 becomes "10:05".
            std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
            const std::optional<AlarmWindow> kept = windows.of(time);
            const std::optional<AlarmWindow> zone = alarm_window(time, day.day);
            // Stops the test at the first minute that has no window either way.
            ASSERT_TRUE(kept && zone) << day.zone << " " << time;
            // One count for each minute whose start, end or hour bounds differ from the zone's.
            differ += kept->start != zone->start || kept->end != zone->end ||
                      kept->hour_start != zone->hour_start || kept->hour_end != zone->hour_end;
        }
        EXPECT_EQ(differ, 0) << day.zone;
        // Times outside 00:00-23:59 get no window.
        EXPECT_FALSE(windows.of("24:00")) << "no clock shows it";
        EXPECT_FALSE(windows.of("10:60"));
    }
    // Restores the default zone for later tests.
    common::set_time_zone(std::nullopt);
}

// The date forms are matched without lowered copies: in any case, anywhere in the text, and
// letters beyond ASCII are lowered as lower_text lowers them (never into a day's name).
TEST(RemindMeDates, FormsMatchAsTheirLoweredTextsDo) {
    const Moment now = tuesday_8_december(10, 0);
    for (const char* date :
         {"--TuE", "tue", "xTUEx", "--Tu", "", "T", "08--DEC", "08--Décembre", "8--Dec", "08-Dec",
          "--DAY", "Daily", "--D\xC1Y", "Tuesday 08--Dec", "08-12-2026", "08-12-2026 --Tue"}) {
        // The expected results are built from a lowered copy: one count for the whole text equal
        // to today's date, one for "tue" anywhere, and one for "dec" anywhere when the text starts
        // with "08". For example, "Tuesday 08--Dec" counts 1, because it does not start with "08".
        const std::string lowered = common::lower_text(date);
        const int counted =
            int(date == now.date) + int(lowered.find("tue") != std::string::npos) +
            int(lowered.find("dec") != std::string::npos && std::string(date).substr(0, 2) == "08");
        const DateMatch match = match_date(date, now);
        EXPECT_EQ(match.counted_forms, counted) << date;
        // Today also holds when "day" appears anywhere, so "Daily" is today with no counted form.
        EXPECT_EQ(match.today, counted > 0 || lowered.find("day") != std::string::npos) << date;
    }
}

TEST(ReminderMessages, LongTextsAreCutToAField) {
    const std::string long_text(400, 'x');
    // Each message is cut to a 254-character field, whatever it was built from.
    EXPECT_EQ(alarm_message(long_text).size(), 254u);
    EXPECT_EQ(within_hour_message(3, long_text, "Reminders today: 1. ").size(), 254u);
    EXPECT_EQ(past_alarms_message(1, long_text, "MISSED WHILE AWAY").size(), 254u);
}

}  // namespace
}  // namespace todo
