// Walking the office's job files for the VAT records.
#include "vat_records_folder.h"

#include <algorithm>
#include <filesystem>

#include "common/files/file_names.h"
#include "common/files/files.h"
#include "common/files/fresh_name.h"
#include "common/files/text.h"
#include "record_file.h"

namespace jobs {

namespace fs = std::filesystem;

namespace {

// A job file counts as whole only when its last non-blank line, trailing spaces trimmed, equals
// this.
const std::string kLastLine = "EndOPD:";

bool ends_whole(const std::vector<std::string>& lines) {
    // Scanning stops at the first line from the end that is not blank; a file of only blank lines,
    // or no lines, is not whole.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::string bare = common::trim_right(*it);
        if (!bare.empty()) return bare == kLastLine;
    }
    return false;
}

bool has_job_extension(const std::string& name) {
    // Names shorter than four characters are refused before the slice; the compare ignores case,
    // so "A.JOB" is taken.
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".job";
}

}  // namespace

bool job_files_of(const std::string& folder, std::vector<std::string>& files, std::string& why) {
    files.clear();
    std::error_code error;
    fs::directory_iterator it(common::platform_path(folder), error), end;
    // The error_code overloads report failure instead of throwing; the walk ends at the first
    // error.
    for (; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // An entry whose kind cannot be found is treated as not a regular file and skipped.
        if (!it->is_regular_file(kind)) continue;
        const std::string name = common::office_path(it->path().filename());
        if (has_job_extension(name)) files.push_back(common::office_path(it->path()));
    }
    // A listing that fails part way returns false, leaving the names already found in `files`.
    if (error) {
        why = error.message();
        return false;
    }
    // Sorted so files are read in name order whatever order the system lists them.
    std::sort(files.begin(), files.end());
    return true;
}

bool read_job_as_saved(const std::string& path, JobRecord& job, std::string& why) {
    std::vector<std::string> lines;
    if (!read_record_file(path, lines)) {
        why = "the file could not be opened";
        return false;
    }
    if (!ends_whole(lines)) {
        // A share may give a file back at a size it kept from before the last save.
        common::FreshName fresh(path);
        std::vector<std::string> again;
        // The second reading replaces the first only when it succeeds; otherwise the first lines
        // are kept.
        if (fresh.made() && read_record_file(fresh.path(), again)) lines = again;
    }
    if (!read_job_lines(lines, job)) {
        // The reason depends on whether any lines were read at all.
        why = lines.empty() ? "the file is empty" : "the file is not a job file";
        return false;
    }
    // The job is known by its file's name, as the program names it.
    job.job_name = job_name_from_path(path);
    // Checked again after any second reading: a file still cut short is counted, but carries a
    // finding.
    if (!ends_whole(lines))
        job.findings.push_back("the file ends before its last line (\"" + kLastLine +
                               "\"): it may be cut short");
    return true;
}

FolderRecords read_folder_records(const std::string& folder, const VatPeriod& period,
                                  const RecordsSettings& settings,
                                  const RecordsProgress& progress) {
    FolderRecords result;
    result.records.period = period;
    std::vector<std::string> files;
    std::string why;
    // When the folder cannot be listed, one unreadable entry names it and the records are finished
    // empty.
    if (!job_files_of(folder, files, why)) {
        result.folder_unread = true;
        add_unreadable(result.records, "the folder " + common::native_path(folder),
                       "it cannot be read (" + why + ")");
        finish_records(result.records);
        return result;
    }
    const int total = static_cast<int>(files.size());
    for (int i = 0; i < total; ++i) {
        // Asked before each file: a false before file i leaves only files 0 to i-1 counted, and
        // the records are still finished.
        if (progress && !progress(i, total)) {
            result.stopped = true;
            break;
        }
        JobRecord job;
        std::string why;
        if (read_job_as_saved(files[i], job, why))
            add_job(result.records, job, settings);
        else
            add_unreadable(result.records, common::base_name(files[i]) + ".job", why);
    }
    // The closing (total, total) call is made only on a walk not stopped; its answer is not used.
    if (!result.stopped && progress) progress(total, total);
    finish_records(result.records);
    return result;
}

}  // namespace jobs
