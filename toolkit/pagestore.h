#pragma once

// The built pages of a report, kept as what they print (see PageRecord); a page is drawn from
// them with paintPage only when it is shown.

#include "toolkit/pagerecord.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>

#include <cstdint>
#include <deque>

namespace tk {

// A row as it was printed.
struct PrintedRow {
    QStringList texts;     // one per cell, in the report's cell order
    QList<QRectF> cellsMm; // the cells' rectangles on the page, in millimetres
};

class PageStore : public QObject {
    Q_OBJECT

public:
    explicit PageStore(QObject *parent = nullptr);
    ~PageStore() override;

    int pageCount() const { return int(pages_.size()); }
    const PageRecord &page(int page) const { return pages_.at(std::size_t(page)); }
    QList<PrintedRow> rows(int page) const;
    int rowCount() const { return rows_; } // over all pages
    // The heap bytes the pages take.
    std::int64_t bytesKept() const { return bytes_; }

    // Keeps a compact copy of the page; gives the bytes that copy takes.
    std::int64_t addPage(const PageRecord &page);
    void clear();

signals:
    void pageAdded(int page);
    void cleared();

private:
    // Lets every page go; a large store gives its memory back to the system.
    void dropPages();

    std::deque<PageRecord> pages_; // grows without moving what it holds
    int rows_ = 0;
    std::int64_t bytes_ = 0;
};

} // namespace tk
