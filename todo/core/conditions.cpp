/*
 * Computes the reminder conditions' scores from weights and counts, picks the winning condition
 * and formats the weights line. It also converts weights and responses to and from the lines of
 * the weights file. read_weights_lines gathers up to twelve lines, which read_weights_file then
 * parses into six weights and six responses.
 */
#include "conditions.h"

#include <algorithm>
#include <cmath>

#include "common/files/files.h"
#include "common/files/text.h"

namespace todo {

namespace {

int weight_of_line(const std::string& line) {
    // The value is rounded, then clamped: "150.6" gives 151 and then 100, while "-3" gives 0.
    const double value = std::round(common::text_number(line));
    // A hand-edited file may hold anything; the bar can only show 0 to 100.
    return static_cast<int>(std::clamp(value, double(WEIGHT_MIN), double(WEIGHT_MAX)));
}

}  // namespace

ConditionValues condition_scores(const ConditionValues& weights, const ConditionValues& counts) {
    ConditionValues scores{};
    // Weight 30 with count 4 gives 70 x 4 = 280; weight 100 gives 0 whatever the count.
    for (int k = 0; k < CONDITION_COUNT; ++k) scores[k] = (100 - weights[k]) * counts[k];
    return scores;
}

std::string weights_line(const ConditionValues& scores) {
    std::string line = "Weights: ";
    for (int k = 0; k < CONDITION_COUNT; ++k) {
        if (k > 0) line += ":";
        line += common::number_text(scores[k]);
    }
    return line + common::spaces(18);
}

int winning_condition_of(const ConditionValues& scores, int previous) {
    int best = 0;
    int winner = previous;
    for (int k = 0; k < CONDITION_COUNT; ++k) {
        // Because the test is strict, a tie goes to the lower index; scores of 0 or below leave
        // `previous` as the winner.
        if (scores[k] > best) {
            best = scores[k];
            winner = k;
        }
    }
    return winner;
}

std::vector<std::string> weights_file_lines(const ConditionValues& weights,
                                            const ConditionTexts& responses) {
    std::vector<std::string> lines;
    for (int weight : weights) lines.push_back(common::number_text(weight));
    for (const std::string& response : responses) lines.push_back(common::field_text(response));
    return lines;
}

void read_weights_file(const std::vector<std::string>& lines, ConditionValues& weights,
                       ConditionTexts& responses) {
    for (int k = 0; k < CONDITION_COUNT; ++k) {
        // A missing line gives weight 0.
        weights[k] = std::size_t(k) < lines.size() ? weight_of_line(lines[k]) : 0;
    }
    for (int k = 0; k < CONDITION_COUNT; ++k) {
        const std::size_t at = std::size_t(CONDITION_COUNT + k);
        // A missing or empty line leaves the caller's existing response in place.
        if (at < lines.size() && !lines[at].empty()) responses[k] = common::field_text(lines[at]);
    }
}

bool read_weights_lines(const std::string& path, std::vector<std::string>& lines) {
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Text, path, "R") != 0) return false;
    std::string line;
    // Reading stops at twelve lines or at the first failed read. Lines are appended to whatever
    // the caller passed in, and a short file still returns true.
    while (lines.size() < 2 * CONDITION_COUNT &&
           common::read_value(file, common::FileKind::Text, line) == 0) {
        lines.push_back(line);
    }
    common::close_file(file, common::FileKind::Text);
    return true;
}

}  // namespace todo
