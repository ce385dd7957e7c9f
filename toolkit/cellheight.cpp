#include "toolkit/cellheight.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace tk {

int cellHeightAt(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

QFont withCellHeight(QFont font, int cellHeight)
{
    cellHeight = std::max(cellHeight, 1);
    // The cell grows in proportion to the size: start from the face's ratio,
    // then step to the exact size, the metrics being rounded per size.
    constexpr int kProbe = 1000;
    const int probeCell = std::max(cellHeightAt(font, kProbe), 1);
    int px = std::max(1, int(std::lround(double(cellHeight) * kProbe / probeCell)));
    while (px > 1 && cellHeightAt(font, px) > cellHeight)
        --px;
    while (cellHeightAt(font, px + 1) <= cellHeight)
        ++px;
    // px is the largest size whose cell is not taller; the next may be nearer.
    if (cellHeightAt(font, px + 1) - cellHeight < cellHeight - cellHeightAt(font, px))
        ++px;
    font.setPixelSize(px);
    return font;
}

} // namespace tk
