/*
 * Keeps a report's pages in the order they were added and signals changes after making them, so
 * listeners can read the new state at once.
 */
#include "toolkit/pagestore.h"

namespace tk {

PageStore::PageStore(QObject *parent) : QObject(parent) {}

PageStore::~PageStore() = default;

int PageStore::rowCount() const
{
    int count = 0;
    for (const Page &page : pages_)
        count += int(page.rows.size());
    return count;
}

void PageStore::addPage(const QPicture &picture, const QList<PrintedRow> &rows)
{
    pages_.push_back(Page{picture, rows});
    emit pageAdded(pageCount() - 1);
}

void PageStore::clear()
{
    pages_.clear();
    emit cleared();
}

} // namespace tk
