#include "toolkit/reportbuild.h"

#include "toolkit/memorybudget.h"
#include "toolkit/pagepaint.h"
#include "toolkit/pagestore.h"
#include "toolkit/report.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tk {

// Where a build puts its pages: each page is begun before its first row and ended, with its rows,
// once it is full or the build is over.
class ReportBuild::Target {
public:
    virtual ~Target() = default;
    virtual void beginPage() = 0;
    virtual void endPage(const PageRecord &page) = 0;
    virtual void finish() = 0;                      // after the last page of a build that ended normally
    virtual void abort(const PageRecord &page) = 0; // the build ends with an exception
};

namespace {

// Keeps the pages, within the memory budget taken when the build starts.
class StoreTarget : public ReportBuild::Target {
public:
    StoreTarget(PageStore &store, std::int64_t budget) : store_(store), budget_(budget), start_(store.bytesKept()) {}

    void beginPage() override
    {
        // The next page is taken to need what the last one did.
        if (budget_ - (store_.bytesKept() - start_) < nextPage_)
            throw MemoryBudgetExceeded();
        open_ = true;
    }
    void endPage(const PageRecord &page) override
    {
        open_ = false;
        nextPage_ = store_.addPage(page);
    }
    void finish() override {}
    void abort(const PageRecord &page) override
    {
        // The rows printed so far stay visible, if there is room for them.
        if (open_) {
            try {
                endPage(page);
            } catch (...) {
            }
        }
    }

private:
    PageStore &store_;
    std::int64_t budget_;
    std::int64_t start_;
    std::int64_t nextPage_ = std::int64_t(sizeof(PageRecord));
    bool open_ = false;
};

// Draws each page on the printer once it is complete; holds no other page.
class PrinterTarget : public ReportBuild::Target {
public:
    PrinterTarget(QPrinter &printer, const QSizeF &pageMm) : printer_(printer), pageMm_(pageMm) {}

    void beginPage() override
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
        painter_.scale(pixelsPerMm * fit / PaintUnitsPerMm, pixelsPerMm * fit / PaintUnitsPerMm);
    }
    void endPage(const PageRecord &page) override { paintPage(painter_, page); }
    void finish() override { painter_.end(); }
    void abort(const PageRecord &) override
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
    StoreTarget target(store, buildMemoryBudget());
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
    PageRecord page(report_.bandLayout());
    std::vector<QString> texts(std::size_t(page.cellCount()));

    try {
        target.beginPage();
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
                target.endPage(page);
                page.clear();
                target.beginPage();
                ++pages_;
                used = 0.0;
            }
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = report_.cell(int(i))->text(); // cells are only ever added
            page.addRow(area.top() + used, texts);
            ++rows_;
            used += band;
            moreData = false;
        }
        target.endPage(page);
        target.finish();
    } catch (...) {
        target.abort(page);
        throw;
    }
}

} // namespace tk
