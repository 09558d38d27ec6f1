// One person at a to-do desktop, for the sequences: the real program through the test driver,
// the office share (a folder that can go away from this desktop while the other desktops still
// reach it), another desktop that saves into the same data base, the message-input file, the
// clock, and what the person meant the list to be. After every step the desk checks that the
// screen, the data base and what was shown agree with what the person meant.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "todo_fixture.h"

namespace todo::sequences {

// What the person meant one entry to be. The fields of an entry another desktop or the
// message-input file made are taken from the screen the first time it shows it.
struct MeantEntry {
    std::string priority, date, time;
};

class Desk : public todo::testing::TodoFixture {
public:
    Desk();
    ~Desk() override;
    void TestBody() override {}

    void open();  // the program starts on a data base of three entries

    // ---- the person's actions (each checks what follows from it) ----
    void choose(int column_id, int row_seed);
    void add(bool by_enter);
    void change_selected();
    void delete_chosen();
    void priority_step(bool up);
    void switch_reminder();
    void sort();
    void date_or_time_button(int button_id);
    void change_date();
    void change_time();
    void send_to_log();
    void refresh();
    void drop_line();
    void other_desktop_saves();
    void share_goes();
    void share_comes_back();
    void told_to_end_and_started_again();
    void clock_moves_on(int minutes);
    void tick_now();

private:
    struct Row {
        std::string text, priority, date, time;
    };
    std::vector<Row> rows_shown();
    std::string chosen_shown();  // the text column's chosen row's text, "" for none
    std::string fresh_text(const std::string& lead);
    std::string database() const;
    std::vector<Row> rows_in_file(bool& readable);
    // A person's action on the list: nothing but `changed` may differ afterwards (apart from
    // what `added` and `removed` say).
    void expect_only(const std::vector<Row>& before, const std::string& changed,
                     const std::string& added, const std::string& removed);
    // What is checked after every step.
    void check(const std::string& step);
    void check_no_unforeseen_box(const std::string& step);
    void check_each_alarm_rang_once(const std::string& step);
    void check_list(const std::string& step);
    void check_saved_or_said(const std::string& step, bool share_seen_back);
    void foresee_boxes(std::set<std::string> captions) { foreseen_ = std::move(captions); }
    bool box_shown(const std::string& caption_lead) const;

    std::map<std::string, MeantEntry> meant_;  // by text: every text is the person's own
    std::string chosen_;                       // the text of the entry the person chose
    std::set<std::string> coming_;             // made elsewhere, not yet on this screen
    std::set<std::string> kept_aside_;         // in a copy kept when the program was ended
    std::string share_;
    bool away_ = false;
    int next_ = 1;
    std::set<std::string> foreseen_;  // captions of boxes the step's action may open
    std::size_t messages_seen_ = 0;
    std::size_t notifications_seen_ = 0;
    std::map<std::string, int> rings_;  // text, date, time and day of each alarm rung
    std::string config_home_;
};

}  // namespace todo::sequences
