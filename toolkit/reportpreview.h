#pragma once

// The preview window of a report: an ordinary top-level window (not modal) that shows the built
// pages one at a time and offers paging, zoom, printing, page setup, saving as PDF, cancelling a
// build under way and closing. It opens zoomed so that a whole page fits.
//
// Report::Preview() makes one, shows it, calls buildPreview() and then waitUntilClosed().

#include "toolkit/pagestore.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace tk {

class Report;
class ReportBuild;
class ReportPageView;

class ReportPreview : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreview(Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PageStore &pages() const { return store_; }
    // The printer that the print and page setup commands use.
    QPrinter &printer() { return *printer_; }

    // Builds the report from its first row into the window, which shows the pages as they
    // come. Throws what the build throws.
    void buildPreview();
    // Runs a nested event loop until the window is closed (or the application quits).
    void waitUntilClosed();
    // The window deletes itself once it is closed and no build of its own is under way.
    void releaseWhenClosed();

    bool isBuilding() const { return build_ != nullptr; }
    int currentPage() const; // from 0; -1 while no page is there
    double zoom() const;     // pixels per millimetre
    bool isZoomToFit() const { return fit_; }

    // A new build into a PDF file: A4 with the report's margins. Throws on failure.
    void savePdf(const QString &fileName);

public slots:
    void showPage(int page);
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void zoomToActualSize();
    void print();      // the system print dialog, then a new build for the printer
    void pageSetup();  // the system page setup dialog for that printer
    void saveAsPdf();  // a file dialog, then savePdf()
    void cancelBuild();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *makeAction(const QString &text, const QString &name, const QKeySequence &key,
                       void (ReportPreview::*slot)());
    void runBuild(const std::function<void(ReportBuild &)> &run);
    void command(const std::function<void()> &run);
    void showError(const QString &text);
    void setZoom(double pixelsPerMm, bool fit);
    void updateControls();

    QPointer<Report> report_;
    PageStore store_;
    std::unique_ptr<QPrinter> printer_;
    ReportBuild *build_ = nullptr;
    bool releaseWhenClosed_ = false;
    bool fit_ = true;
    QString pdfFolder_;
    QElapsedTimer sinceControls_; // since the controls last showed the pages

    ReportPageView *view_ = nullptr;
    QScrollArea *area_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QAction *first_ = nullptr;
    QAction *previous_ = nullptr;
    QAction *next_ = nullptr;
    QAction *last_ = nullptr;
    QAction *zoomIn_ = nullptr;
    QAction *zoomOut_ = nullptr;
    QAction *print_ = nullptr;
    QAction *pageSetup_ = nullptr;
    QAction *savePdf_ = nullptr;
    QAction *cancel_ = nullptr;
};

// Closes every preview window that belongs to window, cancelling the builds under way in them,
// so that the Preview() calls waiting for them return.
void closePreviewsOf(QWidget *window);

} // namespace tk
