// The job file as texts: the header lines, the invoice block, the invoice notes, the optional
// installation survey block and the process (done steps) block. The reader goes by the file's
// structure, so a word inside an item text or a customer's name never changes the job.
#include "job_format.h"

#include <string_view>

#include "common/files/files.h"
#include "common/files/text.h"
#include "invoice_calculation.h"
#include "job_findings.h"
#include "record_file.h"
#include "vat_rate.h"

namespace jobs {

namespace {

// read_job_lines refuses lines whose first line does not start with this mark, and the rest of
// that line is the job's name.
const std::string kJobNumber = "Job Number:";
const std::string kJobType = "Job type, money out payment or money in invoice: ";
const std::string kCustomer = "Customer: ";
// Read back, "NA:" after "Customer:" clears has_customer, so this line round-trips to a job
// without customer.
const std::string kNoCustomer = "Customer: NA:";  // written for a job without customer
// Compared with the line's trailing blanks removed, as the other start and end marks are.
const std::string kInvoiceStart = "Start of invoice data:";
const std::string kInvoiceEnd = "EndOID:";
const std::string kInvoiceNotes = "Invoice notes: ";
// The invoice's carriage and discount stand between the invoice block and the notes, in lines
// that hold none of the marks older readers look for anywhere in a line, so those readers pass
// over them.
const std::string kCarriage = "Carrage:";
// Written with a blank after the mark and read back through trimmed, so on reading the blank is
// optional.
const std::string kDiscount = "Discount:";
// The rate the invoice was charged at and the day it was first printed, kept the same way.
const std::string kVatRate = "VAT rate:";
const std::string kFirstPrinted = "First printed: ";
// Whether the invoice charges VAT by line, and for which place, and its time of supply.
const std::string kVatByLine = "VAT by line: ";
// After "VAT by line:", only kNotAHome gives false; any other text is read as a home, with a
// finding.
const std::string kHome = "home";
const std::string kNotAHome = "not a home";
const std::string kSupplied = "Supplied: ";
// An issued invoice's number and day, and the invoice a credit note credits.
const std::string kIssuedNumber = "Invoice number: ";
const std::string kIssued = "Issued: ";
const std::string kCreditFor = "Credit note for: ";
const std::string kSurveyStart = "Instalation data start:";
const std::string kSurveyLine = "data code:";
const std::string kSurveyEnd = "IDEnd:";
const std::string kProcessStart = "Process data:";
const std::string kProcessEnd = "EndOPD:";
// The fixed front of a survey line: "data code:", " 100", " value: ".
constexpr std::size_t kSurveyValueAt = 22;

// Each label starts with a blank and ends with a colon. Reading looks for them in this order, each
// one after the end of the one before, and is_invoice_line requires the first four.
const std::array<std::string, INVOICE_LINE_CELLS> kLabels = {
    " itum:", " each:", " units:", " alltotal:", " vat:", " fulltotal:", " notes:"};

bool starts_with(const std::string& line, std::string_view prefix) {
    return std::string_view(line).starts_with(prefix);
}

std::string trimmed(const std::string& text) {
    return common::trim_left(common::trim_right(text));
}

// A value that must stay on its own line: line breaks become blanks.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// "Invoice notes:" with or without its blank, the rest of the line being the notes.
std::string after_prefix(const std::string& line, const std::string& prefix) {
    // When the line holds the prefix with its blank, the whole prefix is skipped; otherwise only
    // the prefix less its final blank is skipped, so "Invoice notes:abc" gives "abc". The std::min
    // keeps a short line from making substr throw.
    if (starts_with(line, prefix)) return line.substr(prefix.size());
    return line.substr(std::min(line.size(), prefix.size() - 1));
}

// Each field is one code line (codes 100 to 111) holding its first text line after " value: ",
// followed by its further text lines as they are. The reader gathers a field's lines until the
// next code line or end mark.
void add_survey_lines(const JobRecord& job, std::vector<std::string>& lines) {
    lines.push_back(kSurveyStart);
    for (int i = 0; i < SURVEY_FIELD_COUNT; ++i) {
        std::vector<std::string> field = text_lines(job.survey[i]);
        lines.push_back(kSurveyLine + common::number_text(100 + i) + " value: " + field[0]);
        for (std::size_t k = 1; k < field.size(); ++k) lines.push_back(field[k]);
    }
    lines.push_back(kSurveyEnd);
}

// Reading goes through the file's blocks in turn.
enum class Block { Header, Invoice, Survey, Process };

// Keeps the reading state from one line to the next. read sends each line to the handler of the
// current block, and the handlers move `block` on. finish must be called once after the last line
// to join the survey fields and to note an invoice block left open.
struct JobReader {
    JobRecord& job;
    Block block = Block::Header;
    // Stays -1 until a code line from 100 to 111 is met, and goes back to -1 after any other code;
    // continuation lines are dropped while it is -1.
    int survey_field = -1;  // the field a survey continuation line belongs to
    // A field's lines are gathered here and are joined into job.survey only in finish.
    std::array<std::vector<std::string>, SURVEY_FIELD_COUNT> survey_lines;

    // read_job_lines sets it to 1 for the job-number line, and read raises it before each line, so
    // findings name lines of the file.
    int line_number = 0;  // of the line being read, counting from 1

    // A line that opens another block, or one of the lines that follow the invoice block, ends
    // an invoice block that lacks its end line.
    static bool opens_block(const std::string& line, const std::string& bare) {
        // The notes, dates and numbers marks are matched without their trailing blanks, as
        // header_line matches them.
        return bare == kSurveyStart || bare == kProcessStart || starts_with(line, kSurveyLine) ||
               starts_with(line, "Invoice notes:") || starts_with(line, kCarriage) ||
               starts_with(line, kDiscount) || starts_with(line, kVatRate) ||
               starts_with(line, kFirstPrinted) || starts_with(line, "VAT by line:") ||
               starts_with(line, "Supplied:") || starts_with(line, "Invoice number:") ||
               starts_with(line, "Issued:") || starts_with(line, "Credit note for:") ||
               is_payment_line(line) || is_supplier_invoice_line(line);
    }

    void found(const std::string& finding) { job.findings.push_back(finding); }

    void carriage_line(const std::string& value) {
        // The stored carriage is always the amount read_stored_amount makes of the text, in
        // amount_text's form. A finding is added only when the text does not read as a typed
        // number.
        job.carriage = amount_text(read_stored_amount(value));
        if (read_typed_amount(value).reading != Reading::Number)
            found("the carriage \"" + trimmed(value) + "\" is not an amount; it is read as" +
                  *job.carriage);
    }

    void vat_rate_line(const std::string& value) {
        // An unreadable rate leaves vat_rate unset, the state the record gives a file from before
        // rates were kept.
        job.vat_rate = read_vat_rate(value);
        if (!job.vat_rate)
            found("the VAT rate \"" + trimmed(value) + "\" is not a rate; the invoice is charged " +
                  vat_rate_label(OLD_VAT_RATE));
    }

    void first_printed_line(const std::string& value) {
        std::string date = trimmed(value);
        // An invalid date leaves first_printed unset.
        if (is_date_text(date))
            job.first_printed = date;
        else
            found("the day of first printing \"" + date +
                  "\" is not a date; the next print is dated that day");
    }

    void vat_by_line_line(const std::string& value) {
        const std::string place = trimmed(value);
        // The line being there at all makes the job one charged VAT by line; only the exact text
        // "not a home" makes it false.
        job.vat_by_line_home = place != kNotAHome;
        if (place != kHome && place != kNotAHome)
            found("the place of the work \"" + place + "\" is neither \"" + kHome + "\" nor \"" +
                  kNotAHome + "\"; it is taken for a home");
    }

    void supplied_line(const std::string& value) {
        std::string date = trimmed(value);
        if (is_date_text(date))
            job.supplied = date;
        else
            found("the date of supply \"" + date +
                  "\" is not a date; the invoice is supplied the day it is issued");
    }

    void payment_line_read(const std::string& line) {
        std::string why;
        // The reason comes from read_payment_line. A bad line is dropped and named, and the other
        // payments are kept.
        if (std::optional<PaymentReceived> payment = read_payment_line(line, why))
            job.payments.push_back(*payment);
        else
            found(why + "; it is left out");
    }

    void supplier_invoice_line_read(const std::string& line) {
        std::string why;
        // A later supplier-invoice line replaces an earlier one.
        if (std::optional<SupplierInvoice> bill = read_supplier_invoice_line(line, why))
            job.supplier_invoice = bill;
        else
            found(why + "; it is left out");
    }

    // Lines are tested in this order and the first match wins. A line that matches nothing, such
    // as the "Date:" and "Instalation:" lines, is passed over, which is why those fields are only
    // written.
    void header_line(const std::string& line, const std::string& bare) {
        if (bare == kInvoiceStart) {
            block = Block::Invoice;
        } else if (starts_with(line, kJobType)) {
            // Only "PAYMENT" makes a payment job; any other type text leaves an invoice job.
            job.payment = trimmed(line.substr(kJobType.size())) == "PAYMENT";
            job.invoice = !job.payment;
        } else if (starts_with(line, "Customer:")) {
            // "NA:" in place of a name is the mark of a job without customer.
            std::string name = common::field_text(after_prefix(line, kCustomer));
            job.has_customer = trimmed(name) != "NA:";
            job.customer_name = job.has_customer ? name : "";
        } else if (starts_with(line, "Invoice notes:")) {
            // The notes keep their blanks; only the mark is taken off.
            job.invoice_notes = after_prefix(line, kInvoiceNotes);
            job.has_invoice_notes = true;
        } else if (starts_with(line, kCarriage)) {
            carriage_line(line.substr(kCarriage.size()));
        } else if (starts_with(line, kVatRate)) {
            vat_rate_line(line.substr(kVatRate.size()));
        } else if (starts_with(line, "First printed:")) {
            first_printed_line(after_prefix(line, kFirstPrinted));
        } else if (starts_with(line, "VAT by line:")) {
            vat_by_line_line(after_prefix(line, kVatByLine));
        } else if (starts_with(line, "Invoice number:")) {
            job.issued_number = trimmed(after_prefix(line, kIssuedNumber));
        } else if (starts_with(line, "Issued:")) {
            job.issued = trimmed(after_prefix(line, kIssued));
        } else if (starts_with(line, "Credit note for:")) {
            job.credit_for = trimmed(after_prefix(line, kCreditFor));
        } else if (starts_with(line, "Supplied:")) {
            supplied_line(after_prefix(line, kSupplied));
        } else if (is_payment_line(line)) {
            payment_line_read(line);
        } else if (is_supplier_invoice_line(line)) {
            supplier_invoice_line_read(line);
        } else if (starts_with(line, kDiscount)) {
            // The record keeps the rate from discount_rate as "N%" text, so 10 becomes "10%".
            int rate = discount_rate(trimmed(line.substr(kDiscount.size())));
            job.discount = rate == 0 ? "0%" : std::to_string(rate) + "%";
        } else if (bare == kSurveyStart) {
            job.has_installation = true;
            block = Block::Survey;
        } else if (starts_with(line, kSurveyLine)) {
            job.has_installation = true;
            block = Block::Survey;
            survey_line(line, bare);
        } else if (bare == kProcessStart) {
            block = Block::Process;
        }
    }

    void invoice_line(const std::string& line, const std::string& bare) {
        if (bare == kInvoiceEnd) {
            block = Block::Header;
        } else if (opens_block(line, bare)) {
            // The line that ended the block is then read as a header line, so its content is not
            // lost.
            found("the end of the invoice lines (\"EndOID:\") is missing before line " +
                  std::to_string(line_number));
            block = Block::Header;
            header_line(line, bare);
        } else if (is_invoice_line(line)) {
            job.invoice_lines.push_back(decode_invoice_line(line));
        } else if (!trimmed(line).empty()) {
            found("line " + std::to_string(line_number) +
                  " is not a whole invoice line and was left out: \"" + trimmed(line) + "\"");
        }
    }

    void survey_line(const std::string& line, const std::string& bare) {
        if (bare == kSurveyEnd) {
            block = Block::Header;
        } else if (bare == kProcessStart) {
            block = Block::Process;
        } else if (starts_with(line, kSurveyLine)) {
            long code = common::text_integer(line.substr(kSurveyLine.size()));
            // Codes 100 to 111 pick fields 0 to 11; any other code gives -1.
            survey_field = code >= 100 && code < 100 + SURVEY_FIELD_COUNT ? int(code - 100) : -1;
            // A repeated code starts its field again and drops the lines gathered before. The
            // value starts at kSurveyValueAt (10 + 4 + 8 characters), and a shorter line gives an
            // empty first line.
            if (survey_field >= 0)
                survey_lines[survey_field] = {
                    line.size() > kSurveyValueAt ? line.substr(kSurveyValueAt) : ""};
        } else if (survey_field >= 0) {
            survey_lines[survey_field].push_back(line);
        }
    }

    // Blank lines are dropped, and each other line becomes one done step.
    void process_line(const std::string& line, const std::string& bare) {
        if (bare == kProcessEnd)
            block = Block::Header;
        else if (!line.empty())
            job.done_steps.push_back(common::field_text(line));
    }

    void read(const std::string& line) {
        ++line_number;
        // End marks are compared with trailing blanks removed, while prefixes are matched against
        // the line as it was read.
        std::string bare = common::trim_right(line);
        switch (block) {
            case Block::Header:
                header_line(line, bare);
                break;
            case Block::Invoice:
                invoice_line(line, bare);
                break;
            case Block::Survey:
                survey_line(line, bare);
                break;
            case Block::Process:
                process_line(line, bare);
                break;
        }
    }

    void finish() {
        // An invoice block still open at the end of the file is named, and the lines read from it
        // so far are kept.
        if (block == Block::Invoice) found("the end of the invoice lines (\"EndOID:\") is missing");
        // A field without a code line keeps its value from the reset record.
        for (int i = 0; i < SURVEY_FIELD_COUNT; ++i)
            if (!survey_lines[i].empty()) job.survey[i] = join_lines(survey_lines[i]);
    }
};

}  // namespace

std::string encode_invoice_line(const InvoiceCells& cells) {
    std::string line;
    // Each cell is trimmed and its line breaks become blanks, so the whole line stays one line.
    // For example, {"Panel", "100", "2", ...} starts " itum: Panel each: 100 units: 2", and an
    // empty cell leaves two blanks before the next label.
    for (int k = 0; k < INVOICE_LINE_CELLS; ++k)
        line += kLabels[k] + " " + one_line(trimmed(cells[k]));
    return line;
}

InvoiceCells decode_invoice_line(const std::string& line) {
    InvoiceCells cells;
    // The line is written with a blank in front of its first label; a line trimmed by hand
    // still reads.
    const std::string text = " " + line;
    std::array<std::size_t, INVOICE_LINE_CELLS> at{}, after{};
    int found = 0;
    std::size_t from = 0;
    // Labels are looked for in order, each after the end of the one before. The first label
    // missing stops the search, so later labels are not looked for.
    for (; found < INVOICE_LINE_CELLS; ++found) {
        std::size_t p = text.find(kLabels[found], from);
        if (p == std::string::npos) break;
        at[found] = p;
        after[found] = from = p + kLabels[found].size();
    }
    // A line with no label at all is kept whole as the item text.
    if (found == 0) {
        cells[0] = trimmed(line);
        return cells;
    }
    for (int k = 0; k < found; ++k) {
        // A cell runs from the end of its label to the next label found, and the last cell runs to
        // the end of the line. So with " vat:" missing, cell 3 takes the rest of the line,
        // including any later labels' text, and the cells not found stay empty.
        std::size_t end = k + 1 < found ? at[k + 1] : text.size();
        cells[k] = trimmed(text.substr(after[k], end - after[k]));
    }
    return cells;
}

bool is_invoice_line(const std::string& line) {
    // Puts a blank in front, as decode_invoice_line does, so a line trimmed by hand still counts.
    const std::string text = " " + line;
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        from = text.find(kLabels[k], from);
        if (from == std::string::npos) return false;
        from += kLabels[k].size();
    }
    return true;
}

std::vector<std::string> job_file_lines(const JobRecord& job) {
    std::vector<std::string> lines;
    // Lines are written in the order the reader expects: the header, the invoice block, the
    // optional charge lines, the payments, the notes, then the survey and process blocks.
    lines.push_back(kJobNumber + one_line(job.job_name));
    lines.push_back("Date: " + job.date + " Time: " + job.time);
    // The two flags are written separately, but the reader sets invoice as the opposite of
    // payment.
    if (job.payment) lines.push_back(kJobType + "PAYMENT");
    if (job.invoice) lines.push_back(kJobType + "INVOICE");
    lines.push_back(job.has_customer ? kCustomer + one_line(job.customer_name) : kNoCustomer);
    lines.push_back(job.installation_locked ? "Instalation: LOCKED" : "Instalation: na");
    lines.push_back(kInvoiceStart);
    for (const InvoiceCells& cells : job.invoice_lines) lines.push_back(encode_invoice_line(cells));
    lines.push_back(kInvoiceEnd);
    // Optional values are written only when set, so a record read from an older file is written
    // back without them.
    if (job.carriage) lines.push_back(kCarriage + one_line(*job.carriage));
    if (job.discount) lines.push_back(kDiscount + " " + one_line(*job.discount));
    if (job.vat_rate) lines.push_back(kVatRate + vat_rate_number_text(*job.vat_rate));
    if (job.first_printed) lines.push_back(kFirstPrinted + one_line(*job.first_printed));
    if (job.vat_by_line_home)
        lines.push_back(kVatByLine + (*job.vat_by_line_home ? kHome : kNotAHome));
    if (job.supplied) lines.push_back(kSupplied + one_line(*job.supplied));
    if (job.credit_for) lines.push_back(kCreditFor + one_line(*job.credit_for));
    if (job.issued_number) lines.push_back(kIssuedNumber + one_line(*job.issued_number));
    if (job.issued) lines.push_back(kIssued + one_line(*job.issued));
    for (const PaymentReceived& payment : job.payments) lines.push_back(payment_line(payment));
    if (job.supplier_invoice) lines.push_back(supplier_invoice_line(*job.supplier_invoice));
    // The notes line is always written, even when the notes are empty.
    lines.push_back(kInvoiceNotes + one_line(job.invoice_notes));
    if (job.has_installation) add_survey_lines(job, lines);
    lines.push_back(kProcessStart);
    // Done steps are written only for a job with a survey block, but the process marks are always
    // written.
    if (job.has_installation)
        for (const std::string& step : job.done_steps) lines.push_back(one_line(step));
    lines.push_back(kProcessEnd);
    return lines;
}

bool read_job_lines(const std::vector<std::string>& lines, JobRecord& job) {
    // Lines that are not a job file leave `job` untouched. Otherwise the record is reset first, so
    // nothing from an earlier job remains.
    if (lines.empty() || !starts_with(lines[0], kJobNumber)) return false;
    job = JobRecord{};
    // The first line goes through the same conversion, so the job's name is taken from the
    // converted text.
    const std::vector<std::string> text = office_text_lines(lines, job.findings);
    job.job_name = common::field_text(text[0].substr(kJobNumber.size()));
    JobReader reader{job, Block::Header, -1, {}};
    reader.line_number = 1;
    for (std::size_t i = 1; i < text.size(); ++i) reader.read(text[i]);
    reader.finish();
    // Lines of a payment job are not checked. The amount check runs before the long-text check, so
    // a replaced amount is the one measured.
    if (!job.payment) check_line_amounts(job);
    note_long_texts(job);
    return true;
}

std::string job_name_from_path(const std::string& path) {
    return common::field_text(common::base_name(path));
}

}  // namespace jobs
