// The VAT records of an office folder: every job file of its data folder read as it was last
// saved (a job open on another desktop is read from its file, and no lock is taken), and the
// period's documents gathered from them. A file that cannot be read is named, never passed over.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vat_records.h"

namespace jobs {

// The ".job" files of a folder, by name; false when the folder cannot be listed (a share that
// cannot be reached), with the system's reason in `why`.
bool job_files_of(const std::string& folder, std::vector<std::string>& files, std::string& why);

// Told how far the walk has come (files read, files in all); answers false to stop it.
using RecordsProgress = std::function<bool(int done, int total)>;

struct FolderRecords {
    VatRecords records;
    bool stopped = false;  // stopped by the progress: the records are incomplete
    // The folder could not be listed: there are no records, and `records.unreadable` says why.
    bool folder_unread = false;
};

// The records of the period from the job files of `folder` (the office folder's "data").
FolderRecords read_folder_records(const std::string& folder, const VatPeriod& period,
                                  const RecordsSettings& settings,
                                  const RecordsProgress& progress = {});

// One job file as the records read it: false, with the reason in `why`, when it cannot be read
// or is no job file. A file that a network share gives back cut short (it kept an older size) is
// read once more as the server holds it.
bool read_job_as_saved(const std::string& path, JobRecord& job, std::string& why);

}  // namespace jobs
