/*
 * Keeps a list's texts in one vector and tells an optional watcher before and after each change.
 * It also keeps the marked row index pointing at the same text, or at -1, as rows are inserted or
 * removed.
 */
#include "list_rows.h"

#include <algorithm>

namespace common {

namespace {
const std::string kNoText;
}

const std::string& ListRows::text(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)] : kNoText;
}

void ListRows::insert(int row, const std::string& text) {
    if (row < 0 || row > count()) row = count();
    if (watcher_) watcher_->rows_coming(row, row);
    rows_.insert(rows_.begin() + row, text);
    // A mark at or after the insertion point moves down one. For example, mark 3 with an insert at
    // 3 gives mark 4.
    if (marked_ >= row) ++marked_;
    if (watcher_) watcher_->rows_came();
}

void ListRows::append(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    const int first = count();
    // The watcher hears the range of the new rows. For example, with 5 rows and 3 texts it hears 5
    // .. 7.
    if (watcher_) watcher_->rows_coming(first, first + static_cast<int>(texts.size()) - 1);
    rows_.insert(rows_.end(), texts.begin(), texts.end());
    if (watcher_) watcher_->rows_came();
}

void ListRows::remove(int first, int how_many) {
    // The end is clamped to the list. For example, 4 rows and remove(2, 10) removes rows 2 .. 3; a
    // count of 0 or less, or a start past the end, does nothing.
    const int end = std::min(count(), first + how_many);
    if (first < 0 || first >= end) return;
    if (watcher_) watcher_->rows_going(first, end - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + end);
    // A mark after the removed rows moves up by their number (mark 5 with remove(1, 2) gives 3); a
    // mark inside them is cleared.
    if (marked_ >= end)
        marked_ -= end - first;
    else if (marked_ >= first)
        marked_ = -1;
    if (watcher_) watcher_->rows_gone();
}

bool ListRows::replace(int row, const std::string& text) {
    if (row < 0 || row >= count()) return false;
    std::string& kept = rows_[static_cast<std::size_t>(row)];
    if (kept == text) return true;
    kept = text;
    if (watcher_) watcher_->rows_changed(row, row);
    return true;
}

bool ListRows::reorder(const std::vector<int>& order) {
    if (order.size() != rows_.size()) return false;
    // With the sizes equal, rejecting any repeat proves that every row is named exactly once. All
    // checks finish before any text moves.
    std::vector<char> named(rows_.size(), 0);
    for (int row : order) {
        if (row < 0 || row >= count() || named[std::size_t(row)]) return false;
        named[std::size_t(row)] = 1;
    }
    std::vector<std::string> moved;
    moved.reserve(rows_.size());
    for (int row : order) moved.push_back(std::move(rows_[std::size_t(row)]));
    if (watcher_) watcher_->rows_rearranging();
    rows_.swap(moved);
    // The mark is dropped rather than followed to its new place.
    marked_ = -1;
    if (watcher_) watcher_->rows_rearranged();
    return true;
}

int ListRows::set_marked(int row) {
    const int was = marked_;
    marked_ = row >= 0 && row < count() ? row : -1;
    return was;
}

}  // namespace common
