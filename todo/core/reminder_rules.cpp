/*
 * Decides, for each entry's date and time texts, whether the entry falls on the current day and
 * where the current instant lies against its alarm window, and turns that into a status text and
 * message-line texts. moment_at builds a Moment once, with the date texts to match and a shared
 * DayWindows for that day. DayWindows computes windows by arithmetic on an even day, and caches
 * them per minute on a day whose clock changes. classify_time_today uses those windows, falling
 * back to hour-and-minute comparison for times no clock shows, and status_of maps the resulting
 * Timing to a status text.
 */
#include "reminder_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/files/clock.h"
#include "common/files/text.h"
#include "record.h"

namespace todo {

namespace {

// A text in lower case, made without allocating for the short texts of remind-me dates: the tick
// lowers every entry's date.
class Lowered {
public:
    explicit Lowered(const std::string& text) {
        // The table is built on first use and shared by every Lowered object.
        static const std::array<char, 256> lower = [] {
            std::array<char, 256> table{};
            for (int c = 0; c < 256; ++c) table[std::size_t(c)] = common::lower_char(char(c));
            return table;
        }();
        char* to =
            text.size() <= sizeof short_ ? short_ : (long_.resize(text.size()), long_.data());
        for (std::size_t i = 0; i < text.size(); ++i)
            to[i] = lower[static_cast<unsigned char>(text[i])];
        text_ = std::string_view(to, text.size());
    }
    Lowered(const Lowered&) = delete;
    Lowered& operator=(const Lowered&) = delete;
    // Whether it holds the part (given in lower case), as find_text finds it.
    bool holds(const std::string& part) const {
        const std::size_t length = part.size();
        // An empty part never matches, so an empty day or month name cannot make every date match.
        if (length == 0 || length > text_.size()) return false;
        for (std::size_t at = 0; at + length <= text_.size(); ++at) {
            // The first character is compared before the full compare, which skips most positions
            // cheaply.
            if (text_[at] == part[0] && text_.compare(at, length, part) == 0) return true;
        }
        return false;
    }

private:
    char short_[32];
    std::string long_;
    std::string_view text_;
};

// Matched as a part of the lowered date text, not as the whole text.
const std::string EVERY_DAY = "day";

}  // namespace

Moment moment_now() {
    return moment_at(common::clock_instant());
}

Moment moment_at(common::Instant instant) {
    Moment now;
    now.instant = instant;
    now.local = common::local_time_of(instant);
    // The quoted dashes are literal, giving dates such as "24-12-2004", which is_exact_date
    // compares whole.
    now.date = common::date_text_of(now.local, "dd'-'MM'-'yyyy");
    now.day = common::date_text_of(now.local, "dd");
    // Day and month names are lowered once here, since Lowered::holds expects its part in lower
    // case.
    now.day_name = common::lower_text(common::date_text_of(now.local, "ddd"));
    now.month_name = common::lower_text(common::date_text_of(now.local, "MMM"));
    now.hour = now.local.hour;
    now.minute = now.local.minute;
    // Shared, so that copies of a Moment use one cache of windows.
    now.windows = std::make_shared<DayWindows>(now.local);
    return now;
}

namespace {

// An alarm lasts its own minute and the next: 120 seconds.
constexpr common::Instant ALARM_MINUTES = 2 * 60;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The value of two characters of a time, as text_integer reads them; quickly for two digits,
// which is what the tick meets thousands of times.
long value_at(const std::string& time, std::size_t at) {
    if (time.size() >= at + 2 && is_digit(time[at]) && is_digit(time[at + 1])) {
        return (time[at] - '0') * 10 + (time[at + 1] - '0');
    }
    // Any other text, such as a single digit or a blank, goes through the general integer reader.
    return common::text_integer(common::mid_text(time, long(at) + 1, 2));
}

long hour_of(const std::string& time) {
    return value_at(time, 0);
}

long minute_of(const std::string& time) {
    // The minute starts at the fourth character, as in "09:30".
    return value_at(time, 3);
}

// A window of its minute and the next, cut at the end of its hour.
AlarmWindow window_in_hour(common::Instant start, common::Instant hour_start) {
    // Example: a start at 10:59 in the hour from 10:00 ends at 11:00, not 11:01, so a window never
    // runs into the next hour.
    return AlarmWindow{start, std::min(start + ALARM_MINUTES, hour_start + 3600), hour_start,
                       hour_start + 3600};
}

}  // namespace

std::optional<AlarmWindow> alarm_window(const std::string& time, const common::ClockTime& day) {
    const long hour = hour_of(time);
    const long minute = minute_of(time);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    const common::Instant start =
        common::instant_of_local({day.year, day.month, day.day, int(hour), int(minute), 0});
    const common::ClockTime shown = common::local_time_of(start);
    // The hour start is read from the clock shown at the start. On a day the clocks change, it is
    // where that wall-clock hour began, not hour*3600 after midnight.
    return window_in_hour(start, start - shown.minute * 60 - shown.second);
}

std::optional<AlarmWindow> repeated_window(const AlarmWindow& first) {
    constexpr common::Instant HOUR = 3600;
    const common::ClockTime shown = common::local_time_of(first.start);
    const common::ClockTime again = common::local_time_of(first.start + HOUR);
    // Only when the instant an hour later shows the same date, hour and minute has the wall clock
    // gone back an hour, so the time comes round a second time; otherwise there is no second
    // window.
    if (again.year != shown.year || again.month != shown.month || again.day != shown.day ||
        again.hour != shown.hour || again.minute != shown.minute) {
        return std::nullopt;
    }
    return window_in_hour(first.start + HOUR, first.hour_start + HOUR);
}

namespace {

// Whether the wall clock runs evenly through the day from its first instant: every hour, and the
// next midnight, shows where the day's first instant says it does.
bool runs_evenly(const common::ClockTime& day, common::Instant midnight) {
    for (int hour = 0; hour < 24; ++hour) {
        const common::ClockTime shown = common::local_time_of(midnight + hour * 3600LL);
        if (shown.day != day.day || shown.hour != hour || shown.minute != 0 || shown.second != 0)
            return false;
    }
    const common::ClockTime next = common::local_time_of(midnight + 24 * 3600LL);
    // The next midnight must fall on a new day at 00:00:00, which fails on a 23- or 25-hour day.
    return next.day != day.day && next.hour == 0 && next.minute == 0 && next.second == 0;
}

}  // namespace

DayWindows::DayWindows(const common::ClockTime& day) : day_(day) {
    midnight_ = common::instant_of_local({day.year, day.month, day.day, 0, 0, 0});
    ordinary_ = runs_evenly(day, midnight_);
    // Only an uneven day needs the 1440 cached slots; an ordinary day computes each window
    // directly.
    if (!ordinary_) windows_.resize(24 * 60);
}

std::optional<AlarmWindow> DayWindows::of(const std::string& time) {
    const long hour = hour_of(time);
    const long minute = minute_of(time);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    if (ordinary_) {
        const common::Instant hour_start = midnight_ + hour * 3600;
        // Example: "09:30" starts at midnight plus 9*3600 + 30*60 seconds and ends two minutes
        // later.
        return window_in_hour(hour_start + minute * 60, hour_start);
    }
    std::optional<AlarmWindow>& window = windows_[std::size_t(hour * 60 + minute)];
    // An empty slot is filled on first use; a time with no window leaves it empty, so it is
    // computed again on each call.
    if (!window) window = alarm_window(time, day_);
    return window;
}

namespace {

// The window of an exact date ("24-12-2004") and time; nothing for the other forms.
std::optional<AlarmWindow> exact_window(const std::string& date, const std::string& time) {
    // Only the dd-MM-yyyy layout counts, so any other date form gives no window here.
    if (date.size() != 10 || date[2] != '-' || date[5] != '-') return std::nullopt;
    const common::ClockTime day{int(common::text_integer(date.substr(6, 4))),
                                int(common::text_integer(date.substr(3, 2))),
                                int(common::text_integer(date.substr(0, 2)))};
    // A day beyond its month, such as 31-04, gives no window rather than rolling into the next
    // month.
    if (day.day < 1 || day.day > common::days_in_month(day.year, day.month)) return std::nullopt;
    return alarm_window(time, day);
}

}  // namespace

bool is_past(const std::string& date, const std::string& time, common::Instant now) {
    const std::optional<AlarmWindow> window = exact_window(date, time);
    if (!window) return false;
    const std::optional<AlarmWindow> second = repeated_window(*window);
    // A time that comes round twice is past only once its second window has ended.
    return (second ? second->end : window->end) <= now;
}

std::optional<AlarmWindow> second_pass_to_come(const std::string& date, const std::string& time,
                                               common::Instant now) {
    const std::optional<AlarmWindow> window = exact_window(date, time);
    // Only once the first window has ended, and only while the second has not yet ended.
    if (!window || window->end > now) return std::nullopt;
    const std::optional<AlarmWindow> second = repeated_window(*window);
    if (!second || second->end <= now) return std::nullopt;
    return second;
}

bool is_exact_date(const std::string& date, const Moment& now) {
    return date == now.date;
}

bool is_day_name_date(const std::string& date, const Moment& now) {
    return Lowered(date).holds(now.day_name);
}

bool is_every_day_date(const std::string& date) {
    return Lowered(date).holds(EVERY_DAY);
}

bool is_day_and_month_date(const std::string& date, const Moment& now) {
    return Lowered(date).holds(now.month_name) && common::left_text(date, 2) == now.day;
}

DateMatch match_date(const std::string& date, const Moment& now) {
    const Lowered lowered(date);
    const bool exact = is_exact_date(date, now);
    const bool day_name = lowered.holds(now.day_name);
    // The date must begin with today's two-digit day and also hold today's lowered month name.
    const bool day_and_month = date.compare(0, 2, now.day) == 0 && lowered.holds(now.month_name);
    DateMatch match;
    // counted_forms leaves the every-day form out, while today includes it.
    match.counted_forms = int(exact) + int(day_name) + int(day_and_month);
    match.today = exact || day_name || day_and_month || lowered.holds(EVERY_DAY);
    return match;
}

int counted_today_forms(const std::string& date, const Moment& now) {
    return match_date(date, now).counted_forms;
}

bool falls_on_today(const std::string& date, const Moment& now) {
    return match_date(date, now).today;
}

Classification classify_entry(const std::string& date, const std::string& time, const Moment& now) {
    if (!falls_on_today(date, now)) return Classification{};
    return classify_time_today(time, now);
}

namespace {

// A time no clock shows is read as the columns give it: its hour and minute against the clock's.
// It never alarms: its hour is never the clock's, or its minute never comes.
Classification classify_by_hour_and_minute(const std::string& time, const Moment& now) {
    Classification result;
    const long hour = hour_of(time);
    if (hour < now.hour) {
        result.timing = Timing::EarlierToday;
    } else if (hour > now.hour) {
        result.timing = Timing::LaterToday;
    } else {
        // Example: with the clock at 10:05 and a time of "10:03", minutes_past is 2, which gives
        // WithinHour.
        result.minutes_past = static_cast<int>(now.minute - minute_of(time));
        if (result.minutes_past < 0) {
            result.timing = Timing::ComingThisHour;
        } else if (result.minutes_past <= 1) {
            result.timing = Timing::Alarm;
        } else {
            result.timing = Timing::WithinHour;
        }
    }
    return result;
}

}  // namespace

// On an ordinary day this is the hour-and-minute comparison exactly: the hour the entry rings in
// is its own hour, and its window its minute and the next within it.
Classification classify_time_today(const std::string& time, const Moment& now) {
    Classification result;
    // A Moment without windows computes the window from its own local date.
    result.window = now.windows ? now.windows->of(time) : alarm_window(time, now.local);
    if (!result.window) return classify_by_hour_and_minute(time, now);
    return classify_in_window(*result.window, now.instant);
}

Classification classify_in_window(const AlarmWindow& window, common::Instant at) {
    Classification result;
    result.window = window;
    // Whole minutes since the start; the value is reset to -1 when the instant is before the start
    // in the same hour.
    result.minutes_past = int((at - window.start) / 60);
    // Example: for a window 10:30–10:32 in the hour 10:00–11:00, 09:50 is LaterToday, 10:15
    // ComingThisHour, 10:31 Alarm, 10:45 WithinHour and 11:10 EarlierToday.
    if (at < window.hour_start) {
        result.timing = Timing::LaterToday;
    } else if (at < window.start) {
        result.timing = Timing::ComingThisHour;
        result.minutes_past = -1;
    } else if (at < window.end) {
        result.timing = Timing::Alarm;
    } else if (at < window.hour_end) {
        result.timing = Timing::WithinHour;
    } else {
        result.timing = Timing::EarlierToday;
    }
    return result;
}

double code_value(const std::string& text) {
    std::int64_t whole = 0;
    // Plain whole numbers skip the general text reader.
    return whole_number(text, whole) ? double(whole) : common::text_number(text);
}

bool is_priority_one(const std::string& priority) {
    return code_value(priority) == 1;
}

std::string status_after(const Classification& classification, const std::string& old_status,
                         const std::string& priority) {
    return status_of(classification, old_status, is_priority_one(priority));
}

std::string status_of(const Classification& classification, const std::string& old_status,
                      bool priority_one) {
    // Priority one overrides every timing.
    if (priority_one) return " 1";
    switch (classification.timing) {
        case Timing::NotToday:
            // Status " 6" is kept on a day the entry does not fall on; any other status becomes "
            // 5".
            return old_status == " 6" ? " 6" : " 5";
        case Timing::EarlierToday:
            return " 4";
        case Timing::LaterToday:
            return " 3";
        case Timing::ComingThisHour:
            // Before the alarm in its own hour, the status stays as it was.
            return old_status;
        case Timing::WithinHour:
            return " 2";
        case Timing::Alarm:
            return " 0";
    }
    // Reached only for a Timing value outside the listed cases.
    return old_status;
}

std::string summary_text(int priority_one, int today, int old_active) {
    std::string summary;
    if (priority_one > 0) {
        summary += "Priority ONE reminders:" + common::number_text(priority_one) + ". ";
    }
    // Each part appears only when its count is above zero, so three zeros give "", which
    // reminder_message_of shows as "No Reminder today.".
    if (today > 0) summary += "Reminders today:" + common::number_text(today) + ". ";
    if (old_active > 0) {
        summary += "Active Old reminders:" + common::number_text(old_active) + ". ";
    }
    return common::field_text(summary);
}

std::string reminder_message_of(const std::string& summary) {
    return summary.empty() ? "No Reminder today." : summary;
}

std::string alarm_message(const std::string& entry_text) {
    return common::field_text("<< REMINDER ALARM >> " + entry_text + "  ");
}

std::string alarm_texts(const std::vector<std::string>& entry_texts) {
    std::string joined;
    // The texts are joined with "; " and nothing comes before the first.
    for (const std::string& text : entry_texts) joined += (joined.empty() ? "" : "; ") + text;
    return common::field_text(joined);
}

std::string several_alarms_message(const std::vector<std::string>& entry_texts) {
    return common::field_text("<< THERE ARE" + common::number_text(double(entry_texts.size())) +
                              " REMINDER ALARMS >> " + alarm_texts(entry_texts) + "  ");
}

std::string within_hour_message(int minutes_past, const std::string& entry_text,
                                const std::string& summary) {
    return common::field_text("Reminder" + common::number_text(minutes_past) +
                              " minutes old: " + entry_text + "  " + summary);
}

std::string several_within_hour_message(int count_before, const std::string& summary) {
    // The total shown is one more than count_before, counting this entry too.
    return common::field_text("There are" + common::number_text(count_before + 1) +
                              " reminders within the hour. " + summary);
}

std::string past_alarms_message(int count, const std::string& entry_text, const std::string& when) {
    if (count == 1) {
        return common::field_text("<< REMINDER ALARM " + when + " >> " + entry_text + "  ");
    }
    if (count > 1) {
        // Several alarms show only their count and the "when" text, with no entry text, and this
        // line is returned without field_text.
        return "<< THERE ARE" + common::number_text(count) + " REMINDER ALARMS " + when + " >> ";
    }
    // A count of zero or less gives "", which missed_message returns when there are none.
    return "";
}

}  // namespace todo
