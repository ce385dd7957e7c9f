/*
 * Holds finished pages as compact copies and keeps running totals of their rows and bytes. Pages
 * enter through addPage() and leave all together through dropPages(), which clear() and the
 * destructor share; only clear() emits cleared().
 */
#include "toolkit/pagestore.h"

#include "toolkit/memorybudget.h"

namespace tk {

namespace {

// Pages of more than this give their memory back to the system when they go.
constexpr std::int64_t LargeStore = std::int64_t(64) << 20;

} // namespace

PageStore::PageStore(QObject *parent) : QObject(parent) {}

PageStore::~PageStore()
{
    dropPages();
}

void PageStore::dropPages()
{
    // Must be read before bytes_ is reset below.
    const bool large = bytes_ > LargeStore;
    // Swapping with a temporary frees the deque's own blocks too, which clear() may keep.
    std::deque<PageRecord>().swap(pages_);
    rows_ = 0;
    bytes_ = 0;
    if (large)
        returnFreedMemory();
}

QList<PrintedRow> PageStore::rows(int page) const
{
    const PageRecord &record = this->page(page);
    QList<PrintedRow> rows;
    rows.reserve(record.rowCount());
    for (int row = 0; row < record.rowCount(); ++row) {
        PrintedRow printed;
        for (int cell = 0; cell < record.cellCount(); ++cell) {
            printed.texts << record.text(row, cell).toString();
            printed.cellsMm << record.cellRectMm(row, cell);
        }
        rows << printed;
    }
    return rows;
}

std::int64_t PageStore::addPage(const PageRecord &page)
{
    pages_.push_back(page.compacted());
    const std::int64_t bytes = pages_.back().bytes();
    bytes_ += bytes;
    rows_ += page.rowCount();
    // Comes last, so that a directly connected slot already finds the page and the new totals.
    emit pageAdded(pageCount() - 1);
    return bytes;
}

void PageStore::clear()
{
    dropPages();
    emit cleared();
}

} // namespace tk
