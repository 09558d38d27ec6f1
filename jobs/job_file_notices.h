// What the office is told about a job file beyond "saved" and "opened": why a save failed, what
// a damaged or hand-edited file held, and which texts a save would cut.
#pragma once

#include <string>
#include <vector>

namespace jobs {

// A job file was not written: the status bar and a message name the cause, which is returned;
// show_job_not_saved puts it on the status bar again (after a customer's save wrote there).
std::string report_job_save_failure(const std::string& path, int error);
void show_job_not_saved(const std::string& cause);
// A job file was opened with findings (job_findings.h): one message names them all.
void tell_job_findings(const std::string& path, const std::vector<std::string>& findings);

// The texts of the job on screen that its file holds longer than a field keeps (or none, for a
// job that is new or was saved since).
void keep_long_texts(const std::vector<std::string>& long_texts);
// Before a save: true when no text would be cut, or the office agreed to the cut on being told
// which texts; then the list is forgotten once the save is made.
bool long_texts_may_be_cut();
void forget_long_texts();
// A fresh job on screen (New, Enquiry): never printed, and no file texts to cut.
void forget_job_history();

}  // namespace jobs
