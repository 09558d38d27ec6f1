// One person at a job manager's desktop, for the sequences: the real program through the test
// driver, its data folder, a disk that fails a save now and then, another desktop that would
// open the same job, and what the person meant the job, its lines and its customer to be. After
// every step the desk checks that the screen and the files agree with what the person meant.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "job_manager_fixture.h"

namespace jobs::sequences {

// A line of the invoice as the person made it: the item chosen, the number typed, the notes.
struct MeantLine {
    std::string item, number, notes;
    bool operator==(const MeantLine&) const = default;
};

// What a job saved to its file holds, as the person saved it.
struct MeantJob {
    std::vector<MeantLine> lines;  // top row first
    std::string notes;             // the invoice notes
    std::string customer;          // "" for a job without a customer
};

class Desk : public testing::JobManagerTest {
public:
    Desk() = default;
    ~Desk() override;
    void TestBody() override {}

    void open();  // the job manager starts on a fresh data folder

    // ---- the person's actions (each checks what follows from it) ----
    void new_job(bool save_first);
    void open_saved(int job_seed, bool save_first);
    void open_failing(bool no_extension);
    void save();
    void save_as();
    void failed_save();
    void print();
    void add_line(int item, int number);
    void change_line(int row_seed, int item, int number);
    void delete_line(int row_seed);
    void type_invoice_notes();
    void type_carriage(int pounds);
    void choose_discount(int entry);
    void customer_details(int name);
    void other_desktop_opens();
    void tick_now();

private:
    struct Shown {
        std::vector<MeantLine> lines;
        std::string notes;
    };
    Shown shown();
    std::string fresh(const std::string& lead);
    std::string fresh_job_file();
    std::string job_file_of(const std::string& job) const;
    // Answers the next question with Yes (2) or No (3); what it asked is kept for the step.
    void answer_question(int button);
    void offer_to_save(bool save_first);  // the question Open and New ask first, if any
    void saved_now();                     // what is on screen is in the job's file now
    MeantJob on_screen() const;
    void took_the_job(const std::string& file);

    // What is checked after every step.
    void check(const std::string& step);
    void check_boxes(const std::string& step);
    void check_screen(const std::string& step);
    void check_files(const std::string& step);
    void check_locks(const std::string& step);
    void foresee_boxes(std::set<std::string> captions) { foreseen_ = std::move(captions); }
    bool box_shown(const std::string& caption) const;

    std::vector<MeantLine> lines_;  // the invoice list on screen, top row first
    std::string notes_ = "Invoice notes";
    bool customer_open_ = false;
    std::string customer_, address_;           // the customer window, while it is open
    std::string job_;                          // the file of the job on screen, "" for none
    std::map<std::string, MeantJob> saved_;    // job file -> what was saved in it
    std::map<std::string, std::string> kept_;  // customer -> the address saved in the file
    std::set<std::string> foreseen_;           // captions of boxes the step may open
    std::size_t messages_seen_ = 0;
    std::size_t unanswered_seen_ = 0;
    int questions_asked_ = 0;
    int next_ = 1;
};

}  // namespace jobs::sequences
