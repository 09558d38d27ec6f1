// A person at the to-do program, as RapidCheck makes them up: random sequences of choosing rows,
// typing, Add, Change selected, Delete, + and -, sorting, the date and time buttons, Send to log,
// Refresh, a line dropped into the message-input file, another desktop's save, the share
// dropping and coming back, the program told to end and started again, and the clock moving on.
// After every step the desk checks what the person meant (desk.h). A failing sequence is shrunk
// and printed as the steps a person could follow.
//
// The test command runs a fixed budget (RC_PARAMS="max_success=200 max_size=30"); the seed is
// printed, and RC_PARAMS="seed=..." runs that sequence again. scripts/todo-property-tests.sh runs
// longer ones.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desk.h"
#include "state.h"

namespace todo::sequences {
namespace {

// The seed is chosen here, unless RC_PARAMS names one, and printed, so a failure on any machine
// can be run again.
const bool seed_told = [] {
    const char* given = std::getenv("RC_PARAMS");
    std::string params = given ? given : "";
    if (params.find("seed=") == std::string::npos) {
        const auto seed = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count() % 4000000000ULL);
        params += (params.empty() ? "" : " ") + std::string("seed=") + std::to_string(seed);
        setenv("RC_PARAMS", params.c_str(), 1);
    }
    std::fprintf(stderr, "todo sequences: RC_PARAMS=\"%s\"\n", params.c_str());
    return true;
}();

// The model RapidCheck keeps is empty: what the person meant lives in the desk, which reads what
// the person sees (the fields, the rows) as the person does before acting.
struct Nothing {};
using Step = rc::state::Command<Nothing, Desk>;

const char* column_name(int id) {
    switch (id) {
        case ID_TEXT_COLUMN:
            return "text";
        case ID_PRIORITY_COLUMN:
            return "priority";
        case ID_CREATED_COLUMN:
            return "created";
        case ID_DATE_COLUMN:
            return "date";
        case ID_TIME_COLUMN:
            return "time";
        default:
            return "status";
    }
}

struct Choose : Step {
    int column = *rc::gen::element(ID_TEXT_COLUMN, ID_PRIORITY_COLUMN, ID_CREATED_COLUMN,
                                   ID_DATE_COLUMN, ID_TIME_COLUMN, ID_STATUS_COLUMN);
    int row = *rc::gen::inRange(0, 12);
    void run(const Nothing&, Desk& desk) const override { desk.choose(column, row); }
    void show(std::ostream& os) const override {
        os << "click row " << row << " (counted round the list) in the " << column_name(column)
           << " column";
    }
};

struct Add : Step {
    bool by_enter = *rc::gen::arbitrary<bool>();
    void run(const Nothing&, Desk& desk) const override { desk.add(by_enter); }
    void show(std::ostream& os) const override {
        os << "type a new entry and press " << (by_enter ? "Enter" : "Add");
    }
};

struct ChangeSelected : Step {
    void run(const Nothing&, Desk& desk) const override { desk.change_selected(); }
    void show(std::ostream& os) const override {
        os << "type a new text and press \"Change selected\"";
    }
};

struct Delete : Step {
    void run(const Nothing&, Desk& desk) const override { desk.delete_chosen(); }
    void show(std::ostream& os) const override { os << "press \"Delete\""; }
};

struct PriorityStep : Step {
    bool up = *rc::gen::arbitrary<bool>();
    void run(const Nothing&, Desk& desk) const override { desk.priority_step(up); }
    void show(std::ostream& os) const override { os << "press \"" << (up ? "+" : "-") << "\""; }
};

struct SwitchReminder : Step {
    void run(const Nothing&, Desk& desk) const override { desk.switch_reminder(); }
    void show(std::ostream& os) const override { os << "press \"+/-\""; }
};

struct Sort : Step {
    void run(const Nothing&, Desk& desk) const override { desk.sort(); }
    void show(std::ostream& os) const override { os << "press \"Priority\" (sort the list)"; }
};

struct DateOrTimeButton : Step {
    int button = *rc::gen::element(ID_DAY_BUTTON, ID_MONTH_BUTTON, ID_YEAR_BUTTON, ID_HOUR_BUTTON,
                                   ID_MINUTE_BUTTON, ID_NOW_BUTTON);
    void run(const Nothing&, Desk& desk) const override { desk.date_or_time_button(button); }
    void show(std::ostream& os) const override {
        const char* name = button == ID_DAY_BUTTON      ? "day"
                           : button == ID_MONTH_BUTTON  ? "month"
                           : button == ID_YEAR_BUTTON   ? "year"
                           : button == ID_HOUR_BUTTON   ? "hr"
                           : button == ID_MINUTE_BUTTON ? "min"
                                                        : "R";
        os << "press \"" << name << "\"";
    }
};

struct ChangeDate : Step {
    void run(const Nothing&, Desk& desk) const override { desk.change_date(); }
    void show(std::ostream& os) const override { os << "press the date's \"Change\""; }
};

struct ChangeTime : Step {
    void run(const Nothing&, Desk& desk) const override { desk.change_time(); }
    void show(std::ostream& os) const override { os << "press the time's \"Change\""; }
};

struct SendToLog : Step {
    void run(const Nothing&, Desk& desk) const override { desk.send_to_log(); }
    void show(std::ostream& os) const override { os << "press \"Send to log\""; }
};

struct Refresh : Step {
    void run(const Nothing&, Desk& desk) const override { desk.refresh(); }
    void show(std::ostream& os) const override { os << "press \"Refresh\""; }
};

struct DropLine : Step {
    void run(const Nothing&, Desk& desk) const override { desk.drop_line(); }
    void show(std::ostream& os) const override {
        os << "another program drops a line into the message-input file";
    }
};

struct OtherDesktopSaves : Step {
    void run(const Nothing&, Desk& desk) const override { desk.other_desktop_saves(); }
    void show(std::ostream& os) const override { os << "another desktop adds an entry and saves"; }
};

struct ShareGoes : Step {
    void run(const Nothing&, Desk& desk) const override { desk.share_goes(); }
    void show(std::ostream& os) const override { os << "the office share drops from this desktop"; }
};

struct ShareComesBack : Step {
    void run(const Nothing&, Desk& desk) const override { desk.share_comes_back(); }
    void show(std::ostream& os) const override {
        os << "the office share comes back, and three seconds pass (a tick)";
    }
};

struct ToldToEnd : Step {
    void run(const Nothing&, Desk& desk) const override { desk.told_to_end_and_started_again(); }
    void show(std::ostream& os) const override {
        os << "the desktop shuts down (SIGTERM), and the program is started again";
    }
};

struct ClockMovesOn : Step {
    int minutes = *rc::gen::element(1, 1, 2, 5, 30, 60 * 24);
    void run(const Nothing&, Desk& desk) const override { desk.clock_moves_on(minutes); }
    void show(std::ostream& os) const override { os << minutes << " minute(s) pass, and a tick"; }
};

struct Tick : Step {
    void run(const Nothing&, Desk& desk) const override { desk.tick_now(); }
    void show(std::ostream& os) const override { os << "three seconds pass (a tick)"; }
};

}  // namespace

// What a person meant is what the list shows and the data base keeps: no entry changed that the
// person did not choose, nothing lost, nothing doubled, every failure said and visible, no box
// the person could not see coming, each alarm rung once.
RC_GTEST_PROP(PersonAtTheDesk, WhatThePersonMeantIsWhatTheListHolds, ()) {
    Desk desk;
    desk.open();
    rc::state::check(Nothing{}, desk,
                     rc::state::gen::execOneOfWithArgs<
                         Choose, Choose, Choose, Add, Add, ChangeSelected, ChangeSelected, Delete,
                         PriorityStep, SwitchReminder, Sort, DateOrTimeButton, ChangeDate,
                         ChangeTime, SendToLog, Refresh, DropLine, OtherDesktopSaves, ShareGoes,
                         ShareComesBack, ToldToEnd, ClockMovesOn, Tick, Tick, Tick>());
}

}  // namespace todo::sequences
