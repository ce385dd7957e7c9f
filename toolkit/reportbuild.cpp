#include "toolkit/reportbuild.h"

#include "toolkit/cellfit.h"
#include "toolkit/pagestore.h"
#include "toolkit/report.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QPrinter>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace tk {

// Where a build draws its pages. Painters draw in PageStore units from the paper's corner.
class ReportBuild::Target {
public:
    virtual ~Target() = default;
    virtual QPainter &beginPage() = 0;
    virtual void rowPrinted(const PrintedRow &) {}
    virtual void endPage() = 0;
    virtual void finish() = 0; // after the last page of a build that ended normally
    virtual void abort() = 0;  // the build ends with an exception
};

namespace {

constexpr double Unit = PageStore::UnitsPerMm;
constexpr double MmPerPoint = 25.4 / 72.0;

QRectF toUnits(const QRectF &mm)
{
    return {mm.x() * Unit, mm.y() * Unit, mm.width() * Unit, mm.height() * Unit};
}

// The cell font sized in drawing units, so that its printed size does not depend on any
// device's resolution.
QFont unitFont(const QFont &font)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    QFont sized(font);
    sized.setPixelSize(std::max(1, qRound(points * MmPerPoint * Unit)));
    sized.setHintingPreference(QFont::PreferNoHinting);
    return sized;
}

// Paints one band with the report's cells at bandTopLeftMm on the page; returns what it printed.
PrintedRow paintBand(QPainter &painter, const Report &report, const QPointF &bandTopLeftMm)
{
    const QRectF bandMm(bandTopLeftMm, QSizeF(report.printableRectMm().width(), report.bandHeightMm()));
    painter.fillRect(toUnits(bandMm), Qt::white);

    QPen frame(Qt::black, Report::FrameWidthMm * Unit, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    PrintedRow row;
    for (int i = 0; i < report.cellCount(); ++i) {
        const ReportCell &cell = *report.cell(i);
        const QRectF cellMm = cell.rectMm().translated(bandTopLeftMm);
        const QRectF rect = toUnits(cellMm);
        painter.fillRect(rect, Qt::white);
        painter.setFont(cellFont(unitFont(cell.font()), cell.text(), rect, frame.widthF()));
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, cell.text());
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        row.texts << cell.text();
        row.cellsMm << cellMm;
    }
    return row;
}

class StoreTarget : public ReportBuild::Target {
public:
    StoreTarget(PageStore &store, const QSizeF &pageMm) : store_(store), pageMm_(pageMm) {}

    QPainter &beginPage() override
    {
        picture_ = QPicture();
        rows_.clear();
        painter_.begin(&picture_);
        return painter_;
    }
    void rowPrinted(const PrintedRow &row) override { rows_ << row; }
    void endPage() override
    {
        painter_.end();
        picture_.setBoundingRect(toUnits(QRectF(QPointF(0, 0), pageMm_)).toRect());
        store_.addPage(picture_, rows_);
    }
    void finish() override {}
    void abort() override
    {
        // The rows printed so far stay visible.
        if (painter_.isActive())
            endPage();
    }

private:
    PageStore &store_;
    QSizeF pageMm_;
    QPicture picture_;
    QPainter painter_;
    QList<PrintedRow> rows_;
};

class PrinterTarget : public ReportBuild::Target {
public:
    PrinterTarget(QPrinter &printer, const QSizeF &pageMm) : printer_(printer), pageMm_(pageMm) {}

    QPainter &beginPage() override
    {
        if (!painter_.isActive()) {
            printer_.setFullPage(true);
            if (!painter_.begin(&printer_))
                throw std::runtime_error("No se puede comenzar la impresión.");
        } else if (!printer_.newPage()) {
            throw std::runtime_error("No se puede comenzar una página nueva en la impresora.");
        }
        painter_.resetTransform();
        const double pixelsPerMm = printer_.resolution() / 25.4;
        const QRect paper = printer_.pageLayout().fullRectPixels(printer_.resolution());
        double fit = std::min({1.0, paper.width() / (pageMm_.width() * pixelsPerMm),
                               paper.height() / (pageMm_.height() * pixelsPerMm)});
        // Paper sizes come in whole points (A4 is 595 x 842 pt, 0.1 mm short of 210 mm):
        // paper within 1 mm of the page is taken as the page, not scaled down.
        if (fit > 1.0 - 1.0 / pageMm_.width())
            fit = 1.0;
        painter_.scale(pixelsPerMm * fit / Unit, pixelsPerMm * fit / Unit);
        return painter_;
    }
    void endPage() override {}
    void finish() override { painter_.end(); }
    void abort() override
    {
        if (painter_.isActive()) {
            printer_.abort();
            if (painter_.isActive())
                painter_.end();
        }
    }

private:
    QPrinter &printer_;
    QSizeF pageMm_;
    QPainter painter_;
};

} // namespace

ReportBuild::ReportBuild(Report &report) : report_(report) {}

ReportBuild::~ReportBuild() = default;

void ReportBuild::run(PageStore &store)
{
    StoreTarget target(store, report_.pageSizeMm());
    run(target);
}

void ReportBuild::run(QPrinter &printer)
{
    PrinterTarget target(printer, report_.pageSizeMm());
    run(target);
}

void ReportBuild::run(Target &target)
{
    if (started_)
        throw std::logic_error("ReportBuild::run: a build runs only once");
    started_ = true;
    running_ = true;

    // A build nested in another leaves the cells as it found them.
    QStringList outerTexts;
    const bool nested = report_.buildsUnderWay_ > 0;
    if (nested)
        for (int i = 0; i < report_.cellCount(); ++i)
            outerTexts << report_.cell(i)->text();
    ++report_.buildsUnderWay_;
    const auto leave = qScopeGuard([&] {
        --report_.buildsUnderWay_;
        running_ = false;
        for (int i = 0; i < std::min(int(outerTexts.size()), report_.cellCount()); ++i)
            report_.cell(i)->setText(outerTexts[i]);
    });

    // Copied, so that a callback may replace the report's callback without ending its own life.
    const Report::NeedData needData = report_.needData();
    const QRectF area = report_.printableRectMm();
    const double band = report_.bandHeightMm();
    constexpr double Tolerance = 1e-9; // a band that ends exactly on the bottom margin fits

    try {
        QPainter *painter = &target.beginPage();
        pages_ = 1;
        double used = 0.0; // height of the rows on the current page
        bool moreData = true;
        for (;;) {
            QCoreApplication::processEvents();
            if (cancelled_ || !needData)
                break;
            needData(*this, moreData);
            if (!moreData)
                break;
            if (used > 0.0 && used + band > area.height() + Tolerance) {
                target.endPage();
                painter = &target.beginPage();
                ++pages_;
                used = 0.0;
            }
            target.rowPrinted(paintBand(*painter, report_, area.topLeft() + QPointF(0.0, used)));
            ++rows_;
            used += band;
            moreData = false;
        }
        target.endPage();
        target.finish();
    } catch (...) {
        target.abort();
        throw;
    }
}

} // namespace tk
