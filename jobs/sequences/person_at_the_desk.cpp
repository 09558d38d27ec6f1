// A person at the job manager, as RapidCheck makes them up: random sequences of New, Open (of a
// saved job, and of a name that cannot be opened), Save, Save As, Print, invoice lines added,
// changed and deleted, carriage, discount, invoice notes, the customer's details, a save the disk
// refuses and another desktop opening the job on screen, with seconds passing in between. After
// every step the desk checks what the person meant (desk.h). A failing sequence is shrunk and
// printed as the steps a person could follow.
//
// The test command runs a fixed budget (RC_PARAMS="max_success=200 max_size=30"); the seed is
// printed, and RC_PARAMS="seed=..." runs that sequence again. scripts/jobs-property-tests.sh runs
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

namespace jobs::sequences {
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
    std::fprintf(stderr, "jobs sequences: RC_PARAMS=\"%s\"\n", params.c_str());
    return true;
}();

// The model RapidCheck keeps is empty: what the person meant lives in the desk, which reads what
// the person sees before acting, as the person does.
struct Nothing {};
using Step = rc::state::Command<Nothing, Desk>;

const char* const ITEMS[] = {"Solar panel 80W", "Inverter 1000W", "Battery 100Ah", "Mounting kit"};

struct New : Step {
    bool save_first = *rc::gen::arbitrary<bool>();
    void run(const Nothing&, Desk& desk) const override { desk.new_job(save_first); }
    void show(std::ostream& os) const override {
        os << "press New" << (save_first ? ", Yes to saving the job" : ", No to saving");
    }
};

struct OpenSaved : Step {
    int job = *rc::gen::inRange(0, 8);
    bool save_first = *rc::gen::arbitrary<bool>();
    void run(const Nothing&, Desk& desk) const override { desk.open_saved(job, save_first); }
    void show(std::ostream& os) const override {
        os << "press Open" << (save_first ? " (Yes to saving first)" : "")
           << " and choose saved job " << job << " (counted round the jobs saved)";
    }
};

struct OpenFailing : Step {
    bool no_extension = *rc::gen::arbitrary<bool>();
    void run(const Nothing&, Desk& desk) const override { desk.open_failing(no_extension); }
    void show(std::ostream& os) const override {
        os << "press Open and give "
           << (no_extension ? "a saved job's name without \".job\"" : "a file that cannot be read");
    }
};

struct Save : Step {
    void run(const Nothing&, Desk& desk) const override { desk.save(); }
    void show(std::ostream& os) const override { os << "press Save"; }
};

struct SaveAs : Step {
    void run(const Nothing&, Desk& desk) const override { desk.save_as(); }
    void show(std::ostream& os) const override { os << "press SaveAs and give a new name"; }
};

struct FailedSave : Step {
    void run(const Nothing&, Desk& desk) const override { desk.failed_save(); }
    void show(std::ostream& os) const override {
        os << "press Save while the disk refuses to put the file in place";
    }
};

struct Print : Step {
    void run(const Nothing&, Desk& desk) const override { desk.print(); }
    void show(std::ostream& os) const override { os << "press Print"; }
};

struct AddLine : Step {
    int item = *rc::gen::inRange(0, 4);
    int number = *rc::gen::inRange(1, 10);
    void run(const Nothing&, Desk& desk) const override { desk.add_line(item, number); }
    void show(std::ostream& os) const override {
        os << "choose " << ITEMS[item] << ", type " << number << " and notes, press Add";
    }
};

struct ChangeLine : Step {
    int row = *rc::gen::inRange(0, 12);
    int item = *rc::gen::inRange(0, 4);
    int number = *rc::gen::inRange(1, 10);
    void run(const Nothing&, Desk& desk) const override { desk.change_line(row, item, number); }
    void show(std::ostream& os) const override {
        os << "click line " << row << " (counted round the list), choose " << ITEMS[item]
           << ", type " << number << " and notes, press Change selected";
    }
};

struct DeleteLine : Step {
    int row = *rc::gen::inRange(0, 12);
    void run(const Nothing&, Desk& desk) const override { desk.delete_line(row); }
    void show(std::ostream& os) const override {
        os << "click line " << row << " (counted round the list), press Delete selected";
    }
};

struct InvoiceNotes : Step {
    void run(const Nothing&, Desk& desk) const override { desk.type_invoice_notes(); }
    void show(std::ostream& os) const override { os << "type new invoice notes"; }
};

struct Carriage : Step {
    int pounds = *rc::gen::inRange(0, 60);
    void run(const Nothing&, Desk& desk) const override { desk.type_carriage(pounds); }
    void show(std::ostream& os) const override { os << "type the carriage " << pounds; }
};

struct Discount : Step {
    int entry = *rc::gen::inRange(0, 3);
    void run(const Nothing&, Desk& desk) const override { desk.choose_discount(entry); }
    void show(std::ostream& os) const override {
        os << "choose the discount " << (entry == 0 ? "0%" : entry == 1 ? "10%" : "15%");
    }
};

struct CustomerDetails : Step {
    int name = *rc::gen::inRange(0, 3);
    void run(const Nothing&, Desk& desk) const override { desk.customer_details(name); }
    void show(std::ostream& os) const override {
        os << "check Customer if need be, type customer " << name << "'s name and a new address";
    }
};

struct OtherDesktopOpens : Step {
    void run(const Nothing&, Desk& desk) const override { desk.other_desktop_opens(); }
    void show(std::ostream& os) const override { os << "another desktop opens the job on screen"; }
};

struct Tick : Step {
    void run(const Nothing&, Desk& desk) const override { desk.tick_now(); }
    void show(std::ostream& os) const override { os << "a second passes (a tick)"; }
};

}  // namespace

// What a person meant is what the windows show and the files keep: no line changed that the
// person did not choose, nothing lost or doubled, every failure said in words, and the job on
// screen locked against another desktop.
RC_GTEST_PROP(PersonAtTheJobManager, WhatThePersonMeantIsWhatTheWindowsAndFilesHold, ()) {
    Desk desk;
    desk.open();
    rc::state::check(
        Nothing{}, desk,
        rc::state::gen::execOneOfWithArgs<New, OpenSaved, OpenSaved, OpenFailing, Save, Save,
                                          SaveAs, FailedSave, Print, AddLine, AddLine, AddLine,
                                          ChangeLine, DeleteLine, InvoiceNotes, Carriage, Discount,
                                          CustomerDetails, OtherDesktopOpens, Tick, Tick>());
}

}  // namespace jobs::sequences
