// The rows of a list box or drop-down as the program gave them: Windows-1252 texts, kept as they
// are, in plain C++ with no toolkit type, with the row the program marks. The program reads them
// in place (no copy, no conversion) and changes many in one step; a backend shows them through
// its Watcher (over Qt a list model) or asks for the rows it draws (over Win32, a list box
// without data of its own), so the rows are kept once.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace common {

class ListRows {
public:
    // What a backend's view is told of each change, in the order of the toolkits' models: before
    // rows come or go and after, and after rows changed in place.
    class Watcher {
    public:
        virtual void rows_coming(int first, int last) = 0;
        virtual void rows_came() = 0;
        virtual void rows_going(int first, int last) = 0;
        virtual void rows_gone() = 0;
        virtual void rows_changed(int first, int last) = 0;
        // Every row may have moved: what the view knows of them (its selection too) is gone.
        virtual void rows_rearranging() = 0;
        virtual void rows_rearranged() = 0;

    protected:
        ~Watcher() = default;
    };

    explicit ListRows(Watcher* watcher = nullptr) : watcher_(watcher) {}
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    int count() const { return static_cast<int>(rows_.size()); }
    // The row's text; the empty text for a row outside the list.
    const std::string& text(int row) const;
    // Every row, valid until rows are added or removed.
    std::span<const std::string> texts() const { return rows_; }

    // A row outside 0 .. count() - 1 is appended.
    void insert(int row, const std::string& text);
    void append(const std::vector<std::string>& texts);
    // The rows first .. first + count - 1 that exist.
    void remove(int first, int count);
    // False for a row outside the list. An unchanged text tells the watcher nothing.
    bool replace(int row, const std::string& text);
    // Row i becomes what row order[i] was, every text moved and none copied. False, and nothing
    // changed, unless `order` names every row exactly once.
    // The mark goes with them.
    bool reorder(const std::vector<int>& order);

    // The row the program points the user to, drawn in the selection's colours apart from the
    // selection; -1 for none. It stays with its row as rows come and go, and goes with it.
    int marked() const { return marked_; }
    // The row marked before, so that a view redraws both; a row outside the list clears the mark.
    int set_marked(int row);

private:
    std::vector<std::string> rows_;
    Watcher* watcher_;
    int marked_ = -1;
};

}  // namespace common
