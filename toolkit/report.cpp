/*
 * Holds a report's margins, band and cells, and hands the row-by-row work to ReportBuild.
 * bandLayout() takes a snapshot of the geometry and fonts, so later changes to the report do not
 * reach pages already recorded with it. Preview() runs a build into a window and then waits for
 * that window to close.
 */
#include "toolkit/report.h"

#include "toolkit/pagerecord.h"
#include "toolkit/reportbuild.h"
#include "toolkit/reportpreview.h"

#include <QCoreApplication>
#include <QWidget>

namespace tk {

ReportCell::ReportCell(const QRectF &rectMm, const QFont &font, const QString &text)
    : rectMm_(rectMm), font_(font), text_(text)
{
}

Report::Report(QObject *parent) : QObject(parent) {}

Report::~Report() = default;

QRectF Report::printableRectMm() const
{
    return QRectF(QPointF(0, 0), pageSizeMm()).marginsRemoved(marginsMm_);
}

ReportCell *Report::addCell(const QRectF &rectMm, const QFont &font, const QString &text)
{
    cells_.push_back(std::make_unique<ReportCell>(rectMm, font, text));
    return cells_.back().get();
}

std::shared_ptr<const BandLayout> Report::bandLayout() const
{
    auto layout = std::make_shared<BandLayout>();
    // With the default 10 mm margins the band starts at (10, 10) and is 190 mm wide.
    layout->bandMm = QRectF(printableRectMm().topLeft(), QSizeF(printableRectMm().width(), bandHeightMm_));
    for (const auto &cell : cells_)
        layout->cells.push_back({cell->rectMm(), cell->font()});
    return layout;
}

void Report::build(PageStore &store)
{
    // Each call makes a new ReportBuild, since one object runs only once.
    ReportBuild(*this).run(store);
}

void Report::build(QPrinter &printer)
{
    ReportBuild(*this).run(printer);
}

QWidget *Report::previewParent() const
{
    // Hidden widgets are passed over, as are owners that are no widgets; without a match the
    // preview has no parent.
    for (QObject *owner = parent(); owner; owner = owner->parent())
        if (auto *widget = qobject_cast<QWidget *>(owner); widget && widget->isVisible())
            return widget->window();
    return nullptr;
}

void Report::Preview()
{
    QCoreApplication::processEvents();
    auto *window = new ReportPreview(*this, previewParent());
    window->show();
    try {
        window->buildPreview();
    } catch (...) {
        // The delete below is not reached on this path, so the window is left to its own release.
        window->releaseWhenClosed();
        throw;
    }
    window->waitUntilClosed();
    delete window;
}

} // namespace tk
