#pragma once
// A font's height given as the height of its character cell (ascent + descent),
// as a positive font height of the classic font API means it.

#include <QFont>

namespace tk {

// The cell height of the font at the given pixel size.
int cellHeightAt(QFont font, int pixelSize);

// The font with the pixel size whose cell height is the nearest to cellHeight:
// on a tie the shorter cell, and of sizes with the same cell the largest. Face,
// style and the other settings stay.
QFont withCellHeight(QFont font, int cellHeight);

} // namespace tk
