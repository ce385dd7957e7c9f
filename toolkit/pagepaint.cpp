/*
 * Draws a recorded page by converting its millimetres to drawing units and painting band after
 * band, cell after cell. The painter must arrive already scaled to those units, as only
 * coordinates and font sizes are converted here. Fonts are prepared once per page, and each text
 * may then get a smaller one from cellFont().
 */
#include "toolkit/pagepaint.h"

#include "toolkit/cellfit.h"
#include "toolkit/pagerecord.h"
#include "toolkit/report.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <vector>

namespace tk {

namespace {

constexpr double Unit = PaintUnitsPerMm;
constexpr double MmPerPoint = 25.4 / 72.0;

QRectF toUnits(const QRectF &mm)
{
    return {mm.x() * Unit, mm.y() * Unit, mm.width() * Unit, mm.height() * Unit};
}

// The cell font sized in drawing units, so that its printed size does not depend on any
// device's resolution.
QFont unitFont(const QFont &font)
{
    // A font set in pixels reports no point size, so its pixels are read at 96 to the inch.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    QFont sized(font);
    // 36 pt is 12.7 mm, hence 127 units; the floor of 1 is there because Qt rejects a pixel size
    // of 0.
    sized.setPixelSize(std::max(1, qRound(points * MmPerPoint * Unit)));
    sized.setHintingPreference(QFont::PreferNoHinting);
    return sized;
}

void paintBand(QPainter &painter, const PageRecord &page, int row, const std::vector<QFont> &fonts)
{
    painter.fillRect(toUnits(page.bandRectMm(row)), Qt::white);
    const QPen frame(Qt::black, Report::FrameWidthMm * Unit, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    for (int i = 0; i < page.cellCount(); ++i) {
        const QRectF rect = toUnits(page.cellRectMm(row, i));
        const QString text = page.text(row, i).toString();
        painter.fillRect(rect, Qt::white);
        painter.setFont(cellFont(fonts[std::size_t(i)], text, rect, frame.widthF()));
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text);
        // The frame goes on after the text and the white fill, which would otherwise cover its
        // inner half.
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

} // namespace

void paintPage(QPainter &painter, const PageRecord &page)
{
    if (page.rowCount() == 0)
        return;
    std::vector<QFont> fonts;
    for (const BandLayout::Cell &cell : page.layout().cells)
        fonts.push_back(unitFont(cell.font));
    for (int row = 0; row < page.rowCount(); ++row)
        paintBand(painter, page, row, fonts);
}

} // namespace tk
