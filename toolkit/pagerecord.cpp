/*
 * Packs a page's cell texts into one string, with a running list of where each text ends. addRow()
 * appends one end per cell, even for a missing text, and text() relies on that to find a cell by
 * arithmetic. Geometry is not stored per cell: the shared layout is shifted to each row's band
 * top.
 */
#include "toolkit/pagerecord.h"

#include <algorithm>

namespace tk {

namespace {

// What the C library's allocator takes for a block of n bytes: its header, in steps of 16.
std::int64_t heapBlock(std::int64_t n)
{
    // 20 bytes take a block of 32, and 100 bytes take 112; an empty buffer takes none.
    return n <= 0 ? 0 : std::max<std::int64_t>(32, (n + 8 + 15) & ~std::int64_t(15));
}

} // namespace

PageRecord::PageRecord(std::shared_ptr<const BandLayout> layout) : layout_(std::move(layout)) {}

QRectF PageRecord::bandRectMm(int row) const
{
    const QRectF &band = layout_->bandMm;
    return {band.left(), bandTopsMm_.at(std::size_t(row)), band.width(), band.height()};
}

QRectF PageRecord::cellRectMm(int row, int cell) const
{
    return layout_->cells.at(std::size_t(cell)).rectMm.translated(layout_->bandMm.left(),
                                                                  bandTopsMm_.at(std::size_t(row)));
}

QStringView PageRecord::text(int row, int cell) const
{
    // With two cells per row and the texts "ab", "", "c", "d", the ends are 2, 2, 3, 4; row 1,
    // cell 0 is index 2 and spans 2 to 3. The view points into texts_, so it must not outlive a
    // change to the record.
    const std::size_t index = std::size_t(row) * std::size_t(cellCount()) + std::size_t(cell);
    const std::uint32_t begin = index == 0 ? 0 : ends_.at(index - 1);
    return QStringView(texts_).sliced(begin, ends_.at(index) - begin);
}

void PageRecord::addRow(double bandTopMm, std::span<const QString> texts)
{
    const std::size_t rows = bandTopsMm_.size();
    const std::size_t ends = ends_.size();
    const qsizetype length = texts_.size();
    try {
        bandTopsMm_.push_back(bandTopMm);
        for (int cell = 0; cell < cellCount(); ++cell) {
            if (std::size_t(cell) < texts.size())
                texts_.append(texts[std::size_t(cell)]);
            ends_.push_back(std::uint32_t(texts_.size()));
        }
    } catch (...) {
        // Any of the appends may fail halfway through a row; cutting all three back to their old
        // lengths keeps them in step.
        bandTopsMm_.resize(rows);
        ends_.resize(ends);
        texts_.truncate(length);
        throw;
    }
}

void PageRecord::clear()
{
    bandTopsMm_.clear();
    ends_.clear();
    // Unlike QString::clear(), truncating keeps the allocated room.
    texts_.truncate(0);
}

PageRecord PageRecord::compacted() const
{
    PageRecord copy(layout_);
    copy.bandTopsMm_ = std::vector<double>(bandTopsMm_.cbegin(), bandTopsMm_.cend());
    copy.ends_ = std::vector<std::uint32_t>(ends_.cbegin(), ends_.cend());
    // Built from the characters, because a plain QString copy would share the block along with its
    // spare capacity.
    if (!texts_.isEmpty())
        copy.texts_ = QString(texts_.constData(), texts_.size());
    return copy;
}

std::int64_t PageRecord::bytes() const
{
    constexpr std::int64_t StringHeader = 16; // the shared data block before the characters
    const std::int64_t textRoom = texts_.capacity() > 0 ? StringHeader + (texts_.capacity() + 1) * 2 : 0;
    return std::int64_t(sizeof(PageRecord)) + heapBlock(std::int64_t(bandTopsMm_.capacity() * sizeof(double)))
        + heapBlock(std::int64_t(ends_.capacity() * sizeof(std::uint32_t))) + heapBlock(textRoom);
}

} // namespace tk
