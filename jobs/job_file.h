// The job file (".job"): writer, reader, job name rule and the New, Open, Save and SaveAs
// commands of the main frame's tool bar.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "job_format.h"

namespace jobs {

// The job as the windows show it this moment, as its file would keep it.
JobRecord job_on_screen();
// SaveJob, SaveJobAs: true when the job file was written.
bool SaveJob(const std::string& path);
void LoadJob(const std::string& path);
bool SaveJobAs(const std::string& path);
// Offers to save a job that has a file, or lines never saved. False when what was to follow
// must not happen: the save requester was cancelled or the save failed.
bool OfferSaveJob();
// The job's default job file, when it is the job's own or no file is there; otherwise the
// user is asked whether to replace it, and a No gives the empty text.
std::string job_file_to_replace(const std::string& job_name);

// The tool-bar sequences; the caller stops timer 1 before and restarts it after.
void NewJob();
void OpenJob();
void SaveCurrentJob();
void SaveJobAsCommand();

// Asks for a job file to save to with the save requester; empty when cancelled.
std::string ask_save_path(const std::string& title);
// The program folder, "data\", the job name and ".job".
std::string default_job_file(const std::string& job_name);

}  // namespace jobs
