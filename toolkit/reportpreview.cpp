/*
 * Shows a report's pages from the window's own store and runs further builds for the printer or a
 * PDF file. Builds go through runBuild(), which keeps build_ pointing at the one under way; the
 * commands, cancelling and the window's deletion depend on that pointer. The store's signals pick
 * the first page and refresh the tools, and updateControls() derives every tool's state from the
 * store, the view and build_. Builds, dialogs and waitUntilClosed() can let events run, so the
 * report may vanish or the window close in the middle of a command.
 */
#include "toolkit/reportpreview.h"

#include "toolkit/report.h"
#include "toolkit/reportbuild.h"
#include "toolkit/reportpageview.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace tk {

namespace {

constexpr double ZoomStep = 1.25;
// Both limits bind the zoom chosen by hand; a zoom that fits the page to the window may go below
// MinZoom.
constexpr double MinZoom = 0.5; // pixels per millimetre
constexpr double MaxZoom = 40.0;
constexpr qint64 ControlsInterval = 100; // milliseconds

// Used for the window's printer, which takes the margins once at construction, and for PDF files,
// which read them anew at each save.
QPageLayout reportLayout(const Report &report)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, report.marginsMm(),
                       QPageLayout::Millimeter);
}

} // namespace

ReportPreview::ReportPreview(Report &report, QWidget *parent)
    : QWidget(parent, Qt::Window), report_(&report), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("ReportPreview");
    setWindowTitle("Vista previa");
    printer_->setPageLayout(reportLayout(report));
    pdfFolder_ = QDir::homePath();

    auto *bar = new QToolBar(this);
    bar->setObjectName("toolBar");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);

    first_ = makeAction("Primera", "actionFirstPage", QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::showFirstPage);
    first_->setToolTip("Primera página");
    previous_ = makeAction("Anterior", "actionPreviousPage", QKeySequence(Qt::Key_PageUp), &ReportPreview::showPreviousPage);
    previous_->setToolTip("Página anterior");
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName("pageLabel");
    pageLabel_->setAlignment(Qt::AlignCenter);
    // Room for page counts of up to seven digits, so that the tools do not move as the count grows.
    pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance("Página 8888888 de 8888888") + 12);
    next_ = makeAction("Siguiente", "actionNextPage", QKeySequence(Qt::Key_PageDown), &ReportPreview::showNextPage);
    next_->setToolTip("Página siguiente");
    last_ = makeAction("Última", "actionLastPage", QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::showLastPage);
    last_->setToolTip("Última página");
    zoomIn_ = makeAction("Ampliar", "actionZoomIn", QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    zoomOut_ = makeAction("Reducir", "actionZoomOut", QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    QAction *fit = makeAction("Página entera", "actionZoomToFit", QKeySequence(Qt::CTRL | Qt::Key_0), &ReportPreview::zoomToFit);
    fit->setToolTip("Ajustar la página a la ventana");
    QAction *actual = makeAction("100 %", "actionActualSize", QKeySequence(Qt::CTRL | Qt::Key_1), &ReportPreview::zoomToActualSize);
    actual->setToolTip("Tamaño real");
    print_ = makeAction("Imprimir...", "actionPrint", QKeySequence::Print, &ReportPreview::print);
    pageSetup_ = makeAction("Configurar página...", "actionPageSetup", QKeySequence(), &ReportPreview::pageSetup);
    savePdf_ = makeAction("Guardar PDF...", "actionSavePdf", QKeySequence::Save, &ReportPreview::saveAsPdf);
    savePdf_->setToolTip("Guardar como PDF");
    cancel_ = makeAction("Cancelar", "actionCancel", QKeySequence(), &ReportPreview::cancelBuild);
    cancel_->setToolTip("Detener la preparación del informe");
    // Not made by makeAction(), whose slot type is a void member of ReportPreview;
    // QWidget::close() returns bool.
    auto *closeAction = new QAction("Cerrar", this);
    closeAction->setObjectName("actionClose");
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    QWidget::addAction(closeAction);

    bar->addAction(first_);
    bar->addAction(previous_);
    bar->addWidget(pageLabel_);
    bar->addAction(next_);
    bar->addAction(last_);
    bar->addSeparator();
    bar->addAction(zoomIn_);
    bar->addAction(zoomOut_);
    bar->addAction(fit);
    bar->addAction(actual);
    bar->addSeparator();
    bar->addAction(print_);
    bar->addAction(pageSetup_);
    bar->addAction(savePdf_);
    bar->addSeparator();
    bar->addAction(cancel_);
    bar->addAction(closeAction);

    // Has no parent here because setWidget() below hands it to the scroll area, which then owns
    // it.
    view_ = new ReportPageView(store_, report.pageSizeMm());
    view_->setObjectName("pageView");
    area_ = new QScrollArea(this);
    area_->setObjectName("pageArea");
    area_->setAlignment(Qt::AlignCenter);
    area_->setFrameShape(QFrame::NoFrame);
    QPalette grey = area_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    area_->viewport()->setPalette(grey);
    area_->viewport()->setAutoFillBackground(true);
    area_->setWidget(view_);
    // Lets eventFilter() see the area's resizes, which refit the page while fit_ is set.
    area_->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(area_, 1);

    // Only the first page after a clear is brought into view; later ones just raise the count, so
    // the reader's page stays put. A count skipped by the interval is made good when runBuild()
    // ends and updates the controls.
    connect(&store_, &PageStore::pageAdded, this, [this](int page) {
        if (view_->page() < 0)
            view_->setPage(page);
        // While a build adds hundreds of pages a second, the count is shown a few times a second.
        if (!build_ || !sinceControls_.isValid() || sinceControls_.elapsed() >= ControlsInterval)
            updateControls();
    });
    connect(&store_, &PageStore::cleared, this, [this] {
        view_->setPage(-1);
        updateControls();
    });
    // The pages live in store_, so paging and zoom go on working without the report; printing,
    // page setup and saving are switched off.
    connect(&report, &QObject::destroyed, this, [this] {
        report_ = nullptr;
        updateControls();
    });

    // A window in its normal state, as tall as most of the screen and wide enough for the tools
    // where the screen is.
    const QRect screen = this->screen()->availableGeometry();
    // On a 1920 x 1080 screen the height is 972 and the page asks for a width of 729; a tool bar
    // that needs 900 widens the window to 900.
    const int height = screen.height() * 9 / 10;
    const int width = std::min(screen.width(), std::max(bar->sizeHint().width(),
                                                        std::min(screen.width() * 9 / 10, height * 3 / 4)));
    resize(width, height);
    // A first estimate, since the layout has not yet given the area its final size. It sets fit_,
    // so the resize that follows computes the zoom again.
    setZoom(view_->zoomToFit(area_->maximumViewportSize()), true);
    updateControls();
}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs for deleting it.
ReportPreview::~ReportPreview() = default;

QAction *ReportPreview::makeAction(const QString &text, const QString &name, const QKeySequence &key,
                                   void (ReportPreview::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (!key.isEmpty())
        action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    // The window holds the action as well as the tool bar, so its shortcut does not depend on the
    // bar alone.
    QWidget::addAction(action);
    return action;
}

// The build only appends to the store, so the old pages are removed first. Clearing also sets the
// view to page -1, which makes the first new page appear as soon as it is added.
void ReportPreview::buildPreview()
{
    if (!report_)
        return;
    store_.clear();
    runBuild([this](ReportBuild &build) { build.run(store_); });
}

void ReportPreview::waitUntilClosed()
{
    // A window that is not shown would send no closed() to end the loop.
    if (!isVisible())
        return;
    QEventLoop loop;
    connect(this, &ReportPreview::closed, &loop, &QEventLoop::quit);
    loop.exec();
}

// Deletes at once only if the window is already hidden and idle. Otherwise closeEvent() does it,
// or the end of runBuild() when a build outlasts the window.
void ReportPreview::releaseWhenClosed()
{
    releaseWhenClosed_ = true;
    if (!isVisible() && !build_)
        deleteLater();
}

int ReportPreview::currentPage() const
{
    return view_->page();
}

double ReportPreview::zoom() const
{
    return view_->zoom();
}

void ReportPreview::savePdf(const QString &fileName)
{
    if (!report_)
        return;
    // Opening the file for writing finds a bad path before any row is asked for and gives the user
    // a clear message. It also empties an existing file.
    QFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly))
        throw std::runtime_error(QString("No se puede guardar el archivo \"%1\".")
                                     .arg(QDir::toNativeSeparators(fileName))
                                     .toStdString());
    // Closed again so that the PDF printer can open the same path itself.
    probe.close();

    // A printer of its own, so that the settings chosen for printer_ stay as they are.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fileName);
    pdf.setPageLayout(reportLayout(*report_));
    pdf.setCreator(QGuiApplication::applicationDisplayName());
    runBuild([&pdf](ReportBuild &build) { build.run(pdf); });
}

void ReportPreview::showPage(int page)
{
    // With no pages the upper bound below would be -1, less than the lower one, which std::clamp
    // does not allow.
    if (store_.pageCount() == 0)
        return;
    // Clamping lets the callers step past either end: with 5 pages, page 5 becomes 4 and page -1
    // becomes 0.
    view_->setPage(std::clamp(page, 0, store_.pageCount() - 1));
    updateControls();
}

void ReportPreview::showFirstPage()
{
    showPage(0);
}

void ReportPreview::showPreviousPage()
{
    showPage(currentPage() - 1);
}

void ReportPreview::showNextPage()
{
    showPage(currentPage() + 1);
}

void ReportPreview::showLastPage()
{
    showPage(store_.pageCount() - 1);
}

void ReportPreview::zoomIn()
{
    setZoom(zoom() * ZoomStep, false);
}

void ReportPreview::zoomOut()
{
    setZoom(zoom() / ZoomStep, false);
}

void ReportPreview::zoomToFit()
{
    // maximumViewportSize() is the room without scroll bars, so bars shown at a larger zoom do not
    // shrink the fitted page.
    setZoom(view_->zoomToFit(area_->maximumViewportSize()), true);
}

void ReportPreview::zoomToActualSize()
{
    // Dots per inch over millimetres per inch: 96 dpi gives about 3.78 pixels per millimetre, an
    // A4 page 794 pixels wide.
    setZoom(logicalDpiX() / 25.4, false);
}

void ReportPreview::print()
{
    command([this] {
        if (!report_ || build_)
            return;
        QPrintDialog dialog(printer_.get(), this);
        dialog.setWindowTitle("Imprimir");
        // A build prints the whole report and takes no page range, so the dialog offers none.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // The dialog runs an event loop in which the report may be destroyed, so it is checked
        // again.
        if (dialog.exec() != QDialog::Accepted || !report_)
            return;
        runBuild([this](ReportBuild &build) { build.run(*printer_); });
    });
}

void ReportPreview::pageSetup()
{
    command([this] {
        // The dialog writes accepted settings into printer_, where the next print() finds them;
        // the pages on screen do not change.
        QPageSetupDialog dialog(printer_.get(), this);
        dialog.setWindowTitle("Configurar página");
        dialog.exec();
    });
}

void ReportPreview::saveAsPdf()
{
    command([this] {
        if (!report_ || build_)
            return;
        QString fileName = QFileDialog::getSaveFileName(this, "Guardar como PDF",
                                                        QDir(pdfFolder_).filePath("informe.pdf"),
                                                        "Documentos PDF (*.pdf)");
        if (fileName.isEmpty())
            return;
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += ".pdf";
        // Remembered before saving, so the next dialog starts in this folder even if the save
        // fails.
        pdfFolder_ = QFileInfo(fileName).absolutePath();
        savePdf(fileName);
    });
}

// Only raises the build's flag. The build stops after its current row, and build_ stays set until
// runBuild() returns.
void ReportPreview::cancelBuild()
{
    if (build_)
        build_->cancel();
}

void ReportPreview::closeEvent(QCloseEvent *event)
{
    cancelBuild();
    event->accept();
    emit closed();
    // With a build under way, runBuild() is still on the stack and uses this object, so the
    // deletion is left to its end.
    if (releaseWhenClosed_ && !build_)
        deleteLater();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Refitting resizes the view inside the area, not the area itself, so it does not trigger this
    // again. The event is passed on, because the area must still handle its resize.
    if (watched == area_ && event->type() == QEvent::Resize && fit_)
        zoomToFit();
    return QWidget::eventFilter(watched, event);
}

// The caller must have checked report_, which is dereferenced here. The build lives on this stack
// frame, so build_ has to be reset on both ways out, normal or by exception, before the frame
// goes.
void ReportPreview::runBuild(const std::function<void(ReportBuild &)> &run)
{
    ReportBuild build(*report_);
    build_ = &build;
    updateControls();
    auto done = [this] {
        build_ = nullptr;
        updateControls();
        // The window was closed during the build and closeEvent() left the deletion to this point.
        if (releaseWhenClosed_ && !isVisible())
            deleteLater();
    };
    try {
        run(build);
    } catch (...) {
        done();
        throw;
    }
    done();
}

void ReportPreview::command(const std::function<void()> &run)
{
    // What a command raises is shown here and never reaches the event loop.
    try {
        run();
    } catch (const std::exception &error) {
        // Read as UTF-8, the encoding in which savePdf() puts its message into the exception.
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError("Se ha producido un error desconocido.");
    }
}

void ReportPreview::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    box.exec();
}

void ReportPreview::setZoom(double pixelsPerMm, bool fit)
{
    fit_ = fit;
    // A fitted zoom is taken as it is. From a fit at 0.3, zooming in asks for 0.375 and gets
    // MinZoom, 0.5.
    view_->setZoom(fit ? pixelsPerMm : std::clamp(pixelsPerMm, MinZoom, MaxZoom));
    updateControls();
}

void ReportPreview::updateControls()
{
    // Restarted at each update, so the pageAdded handler measures its interval from the last
    // refresh, whatever caused it.
    sinceControls_.start();
    const int count = store_.pageCount();
    const int page = currentPage();
    // Pages count from 0 inside and from 1 on screen; an empty store with page -1 reads as 0 of 0,
    // and the four paging tools are off.
    pageLabel_->setText(QString("Página %1 de %2").arg(page + 1).arg(count));
    first_->setEnabled(page > 0);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < count);
    last_->setEnabled(page + 1 < count);
    zoomIn_->setEnabled(zoom() < MaxZoom);
    zoomOut_->setEnabled(zoom() > MinZoom);
    const bool idle = report_ && !build_;
    print_->setEnabled(idle);
    pageSetup_->setEnabled(idle);
    savePdf_->setEnabled(idle);
    cancel_->setEnabled(build_ != nullptr);
}

// Finds only previews whose direct parent is window. The list is a copy and a closing preview
// deletes itself later, not within close(), so the loop's pointers stay valid.
void closePreviewsOf(QWidget *window)
{
    for (ReportPreview *preview : window->findChildren<ReportPreview *>(Qt::FindDirectChildrenOnly))
        preview->close();
}

} // namespace tk
