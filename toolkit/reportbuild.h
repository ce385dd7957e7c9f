#pragma once

// One run of a report: asks the need-data callback for one row after another and prints the rows
// into a page store or onto a printer.
//
// Before each row the build lets pending events run; a cancel() made there (or inside the
// callback) stops the build after the current row. Builds of one report may overlap (a build
// started from an event handler, or from the callback, while another is under way): each keeps
// its own state() slot, cancel flag and counts, and a build that began inside another gives the
// cells back the texts it found, so that the outer build prints what its own call wrote.

#include <any>

class QPrinter;

namespace tk {

class PageStore;
class Report;

class ReportBuild {
public:
    explicit ReportBuild(Report &report);
    ~ReportBuild();
    ReportBuild(const ReportBuild &) = delete;
    ReportBuild &operator=(const ReportBuild &) = delete;

    Report &report() const { return report_; }

    // A build runs once. Pages go into the store as they are completed; the store is not
    // cleared first. Before a page would take the pages this build keeps past the memory budget
    // taken when it starts (memorybudget.h), the build ends with MemoryBudgetExceeded. The printer
    // build draws each page once it is complete, from the paper's corner at the report's own
    // margins (scaled down only when the paper is smaller than A4), and sets fullPage on the
    // printer. Exceptions of the callback end the build and reach the caller.
    void run(PageStore &store);
    void run(QPrinter &printer);

    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool isRunning() const { return running_; }

    int rowCount() const { return rows_; }   // rows printed so far
    int pageCount() const { return pages_; } // pages begun so far

    // The callback's own state for this build: empty when the build begins.
    std::any &state() { return state_; }
    // The state as a T, default-made at its first use in this build (std::bad_any_cast when the
    // slot holds another type).
    template <class T>
    T &state()
    {
        if (!state_.has_value())
            state_.emplace<T>();
        return std::any_cast<T &>(state_);
    }

    class Target; // where the pages go; defined with the build

private:
    void run(Target &target);

    Report &report_;
    std::any state_;
    bool started_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    int rows_ = 0;
    int pages_ = 0;
};

} // namespace tk
