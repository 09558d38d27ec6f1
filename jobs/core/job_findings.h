// What a job file opened here may hold that cannot be taken as it stands: text in another
// character set, bytes that are no Windows-1252 text, invoice lines whose amount is not their
// price times their quantity, texts longer than a field keeps. Each is said in the office's
// words, with what was made of it, so the office can check the job before it goes out again.
#pragma once

#include <string>
#include <vector>

#include "job_format.h"

namespace jobs {

// The lines as the office's Windows-1252 text: a line written in UTF-8 ("CafÃ©" to a reader
// of single bytes) is read as UTF-8, and a byte Windows-1252 gives no letter (a control
// character, or one of 81, 8D, 8F, 90, 9D) becomes "?". What was done is added to `findings`.
std::vector<std::string> office_text_lines(const std::vector<std::string>& lines,
                                           std::vector<std::string>& findings);

// An invoice line whose price and quantity are numbers is charged their product: an amount in
// the file that is more than a penny away from it (a penny is what the earlier arithmetic could
// lose) is replaced by it and named in the findings.
void check_line_amounts(JobRecord& job);

// Names the texts longer than a field keeps in `job.long_texts`.
void note_long_texts(JobRecord& job);

// "dd-MM-yyyy" with a real day of a real month.
bool is_date_text(const std::string& text);

}  // namespace jobs
