/*
 * Keeps one shared record, for the whole run, of the alarms that rang and still wait for an
 * answer, the numbers given to their notifications, the keys already answered and the pending
 * snoozes. ring queues an alarm, and number_for_answers numbers it for its notification.
 * answer_alarm, entry_dealt_with and all_dealt_with pull waiting alarms out through take_waiting
 * and pass them to settle, which marks their keys done and trims old state. snoozed_ring turns a
 * pending snooze into a ring with its own key once its time comes.
 */
#include "alarm_answers.h"

#include <algorithm>
#include <map>

namespace todo {

namespace {

// How long a snoozed ring lasts past its due time.
constexpr common::Instant ALARM_SECONDS = 2 * 60;
// An answered key is remembered for two days after its answer, then forgotten by forget_old.
constexpr common::Instant KEPT_FOR = 2 * 24 * 60 * 60;
// Caps on the numbered notifications and the waiting alarms; forget_old drops the oldest beyond
// them.
constexpr std::size_t NUMBERS_KEPT = 200;
constexpr std::size_t WAITING_KEPT = 200;

// A pending extra ring of one entry, matched to it by date, time and text.
struct Snooze {
    std::string date, time, text;
    common::Instant due = 0;
    // Set on the first tick at or after `due` and fixed from then on.
    std::optional<common::Instant> rings_until;  // from its first ring
};

// An alarm that rang and has no answer yet, with the number of its notification (0 for none).
struct Waiting {
    AlarmOfEntry alarm;
    long number = 0;
};

struct Answers {
    long last_number = 0;
    std::vector<Waiting> waiting;                 // in the order they rang
    // Ordered by number, and numbers only grow, so the first element is always the oldest.
    std::map<long, AlarmOfEntry> numbered;        // alarms that rang, for their notifications
    std::map<std::string, common::Instant> done;  // by key, when answered
    std::vector<Snooze> snoozes;
};
// The single state behind every function here; forget_alarm_answers resets it.
Answers answers;

bool same_entry(const Snooze& snooze, const AlarmOfEntry& alarm) {
    return snooze.date == alarm.date && snooze.time == alarm.time && snooze.text == alarm.text;
}

// The due time is part of the key, so each snoozed ring of the same entry gets its own done key.
std::string key_of(const Snooze& snooze) {
    return "snooze\x1f" + std::to_string(snooze.due) + '\x1f' + snooze.date + '\x1f' + snooze.time +
           '\x1f' + snooze.text;
}

std::vector<Waiting>::iterator waiting_with_key(const std::string& key) {
    return std::find_if(answers.waiting.begin(), answers.waiting.end(),
                        [&key](const Waiting& waiting) { return waiting.alarm.key == key; });
}

// Takes the alarms that `settled` picks out of the waiting ones, oldest first.
template <typename Picked>
std::vector<Waiting> take_waiting(Picked settled) {
    std::vector<Waiting> taken;
    // The alarms left behind keep their ringing order, and the taken ones come out in that same
    // order.
    std::erase_if(answers.waiting, [&](const Waiting& waiting) {
        if (!settled(waiting)) return false;
        taken.push_back(waiting);
        return true;
    });
    return taken;
}

void forget_old(common::Instant now) {
    // For example, with now at 200000, a key answered before 27200 (now minus 172800) is dropped.
    std::erase_if(answers.done, [now](const auto& done) { return done.second < now - KEPT_FOR; });
    while (answers.numbered.size() > NUMBERS_KEPT) answers.numbered.erase(answers.numbered.begin());
    if (answers.waiting.size() > WAITING_KEPT) {
        // Keeps the newest: with 205 waiting, the first 5 are erased.
        answers.waiting.erase(answers.waiting.begin(),
                              answers.waiting.end() - std::ptrdiff_t(WAITING_KEPT));
    }
}

// Marks the alarms done (a snooze rings each once more) and gives their numbers.
std::vector<long> settle(const std::vector<Waiting>& settled, bool snooze, common::Instant now) {
    std::vector<long> numbers;
    for (const Waiting& waiting : settled) {
        const AlarmOfEntry& alarm = waiting.alarm;
        answers.done[alarm.key] = now;
        // Dropping the entry's earlier snooze first means a new snooze replaces it rather than
        // adding a second.
        std::erase_if(answers.snoozes,
                      [&alarm](const Snooze& snooze) { return same_entry(snooze, alarm); });
        if (snooze) {
            answers.snoozes.push_back(
                {alarm.date, alarm.time, alarm.text, now + SNOOZE_SECONDS, {}});
        }
        // Number 0 means the alarm was never given a notification, so there is nothing to report
        // for it.
        if (waiting.number != 0) numbers.push_back(waiting.number);
    }
    forget_old(now);
    return numbers;
}

}  // namespace

void ring(const AlarmOfEntry& alarm) {
    // A window that rings on every tick is queued only once, and never again after its answer.
    if (is_done(alarm.key) || waiting_with_key(alarm.key) != answers.waiting.end()) return;
    answers.waiting.push_back({alarm, 0});
}

long number_for_answers(const AlarmOfEntry& alarm) {
    // Numbers start at 1, so 0 stays free to mean "no notification" or "every waiting alarm". The
    // alarm is numbered even when it is not waiting.
    answers.numbered[++answers.last_number] = alarm;
    const auto waiting = waiting_with_key(alarm.key);
    if (waiting != answers.waiting.end()) waiting->number = answers.last_number;
    return answers.last_number;
}

bool any_alarm_waiting() {
    return !answers.waiting.empty();
}

bool is_done(const std::string& key) {
    return answers.done.count(key) != 0;
}

bool any_snoozes() {
    return !answers.snoozes.empty();
}

std::optional<SnoozedRing> snoozed_ring(const std::string& date, const std::string& time,
                                        const std::string& text, common::Instant now) {
    for (auto snooze = answers.snoozes.begin(); snooze != answers.snoozes.end(); ++snooze) {
        if (snooze->date != date || snooze->time != time || snooze->text != text) continue;
        if (now < snooze->due) return std::nullopt;
        if (!snooze->rings_until)
            snooze->rings_until = std::max(snooze->due + ALARM_SECONDS, now + 1);
        const std::string key = key_of(*snooze);
        if (now >= *snooze->rings_until || is_done(key)) {
            // Returns right away because the erase invalidates the iterator.
            answers.snoozes.erase(snooze);
            return std::nullopt;
        }
        return SnoozedRing{key, snooze->due};
    }
    return std::nullopt;
}

std::vector<long> answer_alarm(int command, long number, common::Instant now) {
    if (command != CMD_DONE && command != CMD_SNOOZE) return {};
    const auto numbered = answers.numbered.find(number);
    // An unknown or forgotten number answers nothing. With number 0 the lambda short-circuits and
    // never dereferences `numbered`.
    if (number != 0 && numbered == answers.numbered.end()) return {};
    const std::vector<Waiting> answered = take_waiting([&](const Waiting& waiting) {
        // Matching by key takes every waiting alarm of the same window.
        return number == 0 || waiting.alarm.key == numbered->second.key;
    });
    return settle(answered, command == CMD_SNOOZE, now);
}

std::vector<long> entry_dealt_with(const std::string& date, const std::string& time,
                                   const std::string& text, common::Instant now) {
    const std::vector<Waiting> settled = take_waiting([&](const Waiting& waiting) {
        const AlarmOfEntry& alarm = waiting.alarm;
        return alarm.date == date && alarm.time == time && alarm.text == text;
    });
    // Snoozes are dropped here, and settle is told not to add one.
    std::erase_if(answers.snoozes, [&](const Snooze& snooze) {
        return snooze.date == date && snooze.time == time && snooze.text == text;
    });
    return settle(settled, false, now);
}

std::vector<long> all_dealt_with(common::Instant now) {
    // Cleared first, and settle is passed false, so no snooze survives a clear.
    answers.snoozes.clear();
    return settle(take_waiting([](const Waiting&) { return true; }), false, now);
}

void forget_alarm_answers() {
    // This also resets last_number, so numbering starts again at 1.
    answers = Answers{};
}

}  // namespace todo
