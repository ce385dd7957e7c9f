/*
 * Paints one page of a page store on a widget that is sized to the paper, its shadow and the
 * margins. The zoom fixes paperRect(), from which both the widget's size and the painter's scale
 * follow. The setters only store their value and ask for a repaint; the page itself is read from
 * the store while painting.
 */
#include "toolkit/reportpageview.h"

#include "toolkit/pagepaint.h"
#include "toolkit/pagestore.h"
#include "toolkit/report.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tk {

ReportPageView::ReportPageView(const PageStore &store, const QSizeF &pageMm, QWidget *parent)
    : QWidget(parent), store_(store), pageMm_(pageMm)
{
    setZoom(zoom_);
}

void ReportPageView::setPage(int page)
{
    page_ = page;
    update();
}

void ReportPageView::setZoom(double pixelsPerMm)
{
    zoom_ = pixelsPerMm;
    const QRect paper = paperRect();
    // QRect::right() is the last pixel inside, hence the + 1. A 210 mm wide page at zoom 2 gives
    // 420 pixels from 14 to 433, and a widget 453 wide.
    resize(paper.right() + 1 + Shadow + Margin, paper.bottom() + 1 + Shadow + Margin);
    update();
}

double ReportPageView::zoomToFit(const QSize &available) const
{
    const int extra = 2 * Margin + Shadow;
    // The lower bound keeps the zoom positive when the space is smaller than the margins.
    return std::max(0.01, std::min((available.width() - extra) / pageMm_.width(),
                                   (available.height() - extra) / pageMm_.height()));
}

QRect ReportPageView::paperRect() const
{
    return QRect(Margin, Margin, int(std::lround(pageMm_.width() * zoom_)),
                 int(std::lround(pageMm_.height() * zoom_)));
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect paper = paperRect();
    painter.fillRect(paper.translated(Shadow, Shadow), QColor(60, 60, 60));
    painter.fillRect(paper, Qt::white);
    // setPage() does not check its argument, so a number outside the store ends here as blank
    // paper.
    if (page_ < 0 || page_ >= store_.pageCount())
        return;

    // Frames as sharp lines on whole pixels; text stays smooth.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    // Scales by the rounded paper size, not by zoom_, so that the page ends exactly at the paper's
    // edge.
    painter.scale(paper.width() / (pageMm_.width() * PaintUnitsPerMm),
                  paper.height() / (pageMm_.height() * PaintUnitsPerMm));
    const PageRecord &page = store_.page(page_);
    painter.save();
    paintPage(painter, page);
    painter.restore();

    // Below one pixel a frame would come out as a grey line: draw it again as a black one.
    if (Report::FrameWidthMm * zoom_ < 1.0) {
        QPen hairline(Qt::black, 1.0);
        // Cosmetic: one device pixel wide whatever the painter's scale.
        hairline.setCosmetic(true);
        painter.setPen(hairline);
        painter.setBrush(Qt::NoBrush);
        for (int row = 0; row < page.rowCount(); ++row)
            for (int cell = 0; cell < page.cellCount(); ++cell) {
                const QRectF mm = page.cellRectMm(row, cell);
                painter.drawRect(QRectF(mm.topLeft() * PaintUnitsPerMm, mm.size() * PaintUnitsPerMm));
            }
    }
}

} // namespace tk
