#pragma once

// One report page as it prints: the layout of its report's band and, row by row, where the band
// stands on the page and the texts of its cells, packed. Nothing drawn is kept; paintPage
// (toolkit/pagepaint.h) draws the page from it.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tk {

// What every row of a report prints but its texts. Millimetres; the band's rectangle is that of a
// page's first row, cell rectangles are measured from the band's top-left corner.
struct BandLayout {
    struct Cell {
        QRectF rectMm;
        QFont font;
    };
    QRectF bandMm;
    std::vector<Cell> cells;
};

class PageRecord {
public:
    explicit PageRecord(std::shared_ptr<const BandLayout> layout);

    const BandLayout &layout() const { return *layout_; }
    int rowCount() const { return int(bandTopsMm_.size()); }
    int cellCount() const { return int(layout_->cells.size()); }

    QRectF bandRectMm(int row) const;
    QRectF cellRectMm(int row, int cell) const; // on the page
    QStringView text(int row, int cell) const;

    // One row: its band's top edge on the page and one text per cell (missing ones are empty).
    // On an exception the record stays as it was.
    void addRow(double bandTopMm, std::span<const QString> texts);
    // Empties the record and keeps its room for the next page.
    void clear();
    // A copy that takes no more room than it needs.
    PageRecord compacted() const;

    // The heap bytes the record takes, its own size included.
    std::int64_t bytes() const;

private:
    std::shared_ptr<const BandLayout> layout_;
    std::vector<double> bandTopsMm_;  // one per row
    std::vector<std::uint32_t> ends_; // where each cell's text ends in texts_, row after row
    QString texts_;
};

} // namespace tk
