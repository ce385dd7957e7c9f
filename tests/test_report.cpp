// The report engine: rows through the need-data protocol, page breaks, cancelling, overlapping
// builds, printing to PDF, exceptions, and the preview window.

#include "toolkit/cellfit.h"
#include "toolkit/memorybudget.h"
#include "toolkit/pagestore.h"
#include "toolkit/report.h"
#include "toolkit/reportbuild.h"
#include "toolkit/reportpageview.h"
#include "toolkit/reportpreview.h"

#include "support/reporting.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// A sheet of framed cells that counts from first to last, k cells a row, each build on its own.
class Counter {
public:
    // Per-build progress, kept in the build's own state and not in Counter, so two builds of one
    // report can overlap without disturbing each other's numbers.
    struct Run {
        qint64 next = 0;
        int calls = 0;
    };

    // Four 40 mm cells at a 48 mm pitch end at 1 + 3 * 48 + 40 = 185 mm. The band height decides
    // how many rows a page takes; the default 21.96 mm gives 12.
    explicit Counter(int first = 1, int last = 10, double bandMm = 21.96, int cells = 4)
        : first(first), last(last)
    {
        report.setBandHeightMm(bandMm);
        for (int i = 0; i < cells; ++i)
            report.addCell(QRectF(1.0 + 48.0 * i, 3.5, 40.0, 14.8), QFont("Arial", 36), "9999");
        // The callback captures this, so the Counter must stay in place and outlive the builds of
        // its report.
        report.setNeedData([this](tk::ReportBuild &build, bool &moreData) {
            // Fetched by the build passed in: the first call finds the defaults of Run, later
            // calls find what the previous one left.
            Run &run = build.state<Run>();
            entries << moreData;
            if (moreData) // the first call of a build
                run.next = this->first;
            ++run.calls;
            // Decided from the first number of the row, before the cells are filled. For 1 to 10
            // the calls see 1, 5, 9 and 13, and the fourth ends the build; for 1 to 8 the third
            // sees 9, so no empty row follows a full one.
            moreData = run.next <= this->last;
            // The number advances for blank cells too: a last row of 9 and 10 leaves next at 13,
            // beyond last, which is what ends the build on the next call.
            for (int i = 0; i < report.cellCount(); ++i, ++run.next)
                report.cell(i)->setText(run.next <= this->last ? QString::number(run.next) : QString());
            // Runs once the cells are filled but before the row is printed, so a hook that throws
            // loses this row, and one that starts another build overwrites these cells.
            if (hook)
                hook(build, run.calls);
        });
    }

    tk::Report report;
    int first;
    int last;
    QList<bool> entries; // moreData on entry, one per call
    // Called at the end of each needData call with that build's own call number, counted from 1.
    // It stays set for later builds until it is cleared.
    std::function<void(tk::ReportBuild &, int call)> hook;
};

// Counts page dictionaries in the raw bytes of a PDF, or gives -1 when the file can't be opened,
// so a missing file fails a comparison with any page count.
int pdfPageObjects(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps every byte to one character, so binary streams in the file can't upset the
    // decoding.
    const QString data = QString::fromLatin1(file.readAll());
    // The lookahead keeps the page tree's "/Type /Pages" and longer names out of the count.
    // Dictionaries inside compressed object streams would not be found.
    return int(data.count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
}

// Answers the next modal dialog of the given type. Arm it before the action that opens the dialog,
// because that action doesn't return until the dialog is closed.
template <class Dialog>
void whenModal(const std::function<void(Dialog *)> &answer)
{
    // The answer is copied into the waiting lambda, as it runs after this function has returned.
    // What the answer itself captures by reference must still be alive then.
    whenReady([] { return qobject_cast<Dialog *>(QApplication::activeModalWidget()) != nullptr; },
              [=] { answer(qobject_cast<Dialog *>(QApplication::activeModalWidget())); });
}

// Runs a window's command by its object name. A failed check leaves this helper only; the calling
// test carries on with the failure recorded.
void trigger(QWidget *window, const char *action)
{
    QAction *found = window->findChild<QAction *>(action);
    QVERIFY2(found, action);
    found->trigger();
}

} // namespace

// Qt Test runs the private slots in the order declared, once for each row of the matching _data
// function. The cases share dir_ and the process-wide build memory budget, so a case that changes
// the budget has to put it back.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void cellGeometry();
    void cellFontFitsTheText_data();
    void cellFontFitsTheText();
    void pageBreaks_data();
    void pageBreaks();
    void cancel_data();
    void cancel();
    void overlappingBuilds_data();
    void overlappingBuilds();
    void printerBuild();
    void exceptions();
    void previewOpensFittedAndPages();
    void previewStopsBuild_data();
    void previewStopsBuild();
    void previewSavesAndPrints();
    void previewCommandFailure();
    void previewToolsStayWhole();
    void memoryBudget_data();
    void memoryBudget();
    void systemMemoryFigures();
    void buildEndsAtItsMemoryBudget_data();
    void buildEndsAtItsMemoryBudget();
    void bigBuild_data();
    void bigBuild();

private:
    // Holds the PDFs the cases write and is removed with the test object. Each case uses file
    // names of its own.
    QTemporaryDir dir_;
};

void TestReport::initTestCase()
{
    // The message box in previewCommandFailure() is expected to carry this name as its title.
    QGuiApplication::setApplicationDisplayName("Sortelia");
    // A failure here makes Qt Test skip the remaining cases, which would otherwise write to a
    // folder that doesn't exist.
    QVERIFY(dir_.isValid());
}

void TestReport::rows_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // One string a row with the cell texts joined by "|", so "9|10||" is 9, 10 and two blank
    // cells.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("1 to 10") << 1 << 10 << QStringList{"1|2|3|4", "5|6|7|8", "9|10||"};
    QTest::newRow("7 to 7") << 7 << 7 << QStringList{"7|||"};
    QTest::newRow("1 to 8, last row full") << 1 << 8 << QStringList{"1|2|3|4", "5|6|7|8"};
    QTest::newRow("-3 to 2") << -3 << 2 << QStringList{"-3|-2|-1|0", "1|2||"};
    // The first call already finds 5 > 3 and ends the build.
    QTest::newRow("inverted: no row") << 5 << 3 << QStringList{};
}

void TestReport::rows()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, expected);
    Counter counter(first, last);
    tk::PageStore store;
    tk::ReportBuild build(counter.report);
    build.run(store);

    QCOMPARE(allRows(store), expected);
    // The call that ends the build doesn't count as a row: three rows for 1 to 10, from four
    // calls.
    QCOMPARE(build.rowCount(), expected.size());
    QCOMPARE(store.pageCount(), 1); // a build without rows still gives its blank page
    QCOMPARE(build.pageCount(), 1);
    QVERIFY(!build.isRunning());
    // moreData is true before the first call only; the call that ends the build is not printed.
    QList<bool> entries(expected.size() + 1, false);
    // For 1 to 10 this gives true, false, false, false. As later calls enter with false, a
    // callback has to set moreData itself for each further row.
    entries[0] = true;
    QCOMPARE(counter.entries, entries);
    // The cells keep what the last call wrote.
    QCOMPARE(counter.report.cell(0)->text(), QString());
}

void TestReport::cellGeometry()
{
    // 49 numbers make 13 rows. Twelve bands take 263.52 mm of the 277 mm between the margins and a
    // thirteenth would need 285.48, so the row with 49 opens page two.
    Counter counter(1, 49);
    tk::PageStore store;
    counter.report.build(store);
    QCOMPARE(store.pageCount(), 2);

    // Band at the top-left margin for the first row of each page; rows follow without a gap.
    const QRectF cell(1.0, 3.5, 40.0, 14.8);
    // The positions are sums of binary fractions such as 21.96, so they are compared with a
    // tolerance far below anything that shows on paper.
    auto near = [](const QRectF &a, const QRectF &b) {
        return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9 && qAbs(a.width() - b.width()) < 1e-9
            && qAbs(a.height() - b.height()) < 1e-9;
    };
    QVERIFY(near(store.rows(0)[0].cellsMm[0], cell.translated(10, 10)));
    QVERIFY(near(store.rows(0)[0].cellsMm[3], cell.translated(10 + 3 * 48.0, 10)));
    QVERIFY(near(store.rows(0)[1].cellsMm[0], cell.translated(10, 10 + 21.96)));
    // Row 12, third cell: x = 10 + 1 + 96 = 107 mm and y = 10 + 3.5 + 241.56 = 255.06 mm. An error
    // that built up from row to row would show here.
    QVERIFY(near(store.rows(0)[11].cellsMm[2], cell.translated(10 + 2 * 48.0, 10 + 11 * 21.96)));
    QVERIFY(near(store.rows(1)[0].cellsMm[1], cell.translated(10 + 48.0, 10)));
    QCOMPARE(rowTexts(store, 1), QStringList{"49|||"});
}

void TestReport::cellFontFitsTheText_data()
{
    QTest::addColumn<QString>("text");
    // Whether the design size must survive unchanged.
    QTest::addColumn<bool>("kept");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("design text") << "9999" << true;
    QTest::newRow("five digits") << "12345" << true;
    // Arial digits are about 0.556 em wide, roughly 70.6 units at 127 px. Five take about 353 of
    // the 394.38 inside the frame; six would take about 424.
    QTest::newRow("six digits") << "100000" << false;
    QTest::newRow("lowest Number") << "-2147483648" << false;
}

// A cell of the four-a-row tickets in tenths of a millimetre, with its 36 pt face: a text that
// fits keeps the font; a wider one gets the largest size that fits inside the frame.
void TestReport::cellFontFitsTheText()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    const QRectF cell(0, 0, 396.88, 148.17);
    const qreal frame = 2.5;
    QFont font(QStringLiteral("Arial"));
    // 36 pt is 12.7 mm, which is 127 in tenths of a millimetre.
    font.setPixelSize(127);
    // Hinting rounds glyph widths to whole pixels; without it the text width follows the font size
    // closely, which the check one size up relies on.
    font.setHintingPreference(QFont::PreferNoHinting);

    const QFont fitted = tk::cellFont(font, text, cell, frame);
    QCOMPARE(fitted.family(), font.family());
    QCOMPARE(fitted.pixelSize() == font.pixelSize(), kept);
    if (kept)
        return;
    // One frame width comes off each dimension, half a line on either side: 394.38 by 145.67
    // remain.
    const QSizeF inside = cell.size() - QSizeF(frame, frame);
    QVERIFY(QFontMetricsF(fitted).horizontalAdvance(text) <= inside.width());
    // One pixel more has to overflow. Without this check a font shrunk far too much would pass as
    // well.
    QFont larger(fitted);
    larger.setPixelSize(fitted.pixelSize() + 1);
    QVERIFY(QFontMetricsF(larger).horizontalAdvance(text) > inside.width());
}

void TestReport::pageBreaks_data()
{
    QTest::addColumn<double>("bandMm");
    QTest::addColumn<int>("rowsPerPage");
    QTest::newRow("21.96 mm: 12 a page") << 21.96 << 12;
    // Seven bands take 242.62 mm; the eighth would pass the 277 mm by 0.28 mm.
    QTest::newRow("34.66 mm: 7 a page, an 8th needs 277.28") << 34.66 << 7;
    QTest::newRow("60.06 mm: 4 a page") << 60.06 << 4;
    // The sum equals the page height in decimals but may land slightly above it in binary, so a
    // strict comparison in the engine could push the 25th row to the next page.
    QTest::newRow("11.08 mm: 25 fill 277 mm exactly") << 11.08 << 25;
    // A band that fits no page still has to be placed on an empty one; breaking the page again
    // would not make room for it.
    QTest::newRow("300 mm, taller than the page: 1 a page") << 300.0 << 1;
}

void TestReport::pageBreaks()
{
    QFETCH(double, bandMm);
    QFETCH(int, rowsPerPage);
    // Three full pages and one row on a fourth, so both a full page and a started one are checked.
    // With 12 a page that is 37 rows, or the numbers 1 to 148.
    const int rowCount = 3 * rowsPerPage + 1;
    Counter counter(1, 4 * rowCount, bandMm);
    tk::PageStore store;
    counter.report.build(store);

    QCOMPARE(store.pageCount(), 4);
    for (int page = 0; page < 3; ++page)
        QCOMPARE(store.rows(page).size(), rowsPerPage);
    QCOMPARE(store.rows(3).size(), 1);
    QCOMPARE(allRows(store), countedRows(1, 4 * rowCount));
    // The height used on page one must not carry over: the second page starts again at the 10 mm
    // margin plus the cell's own 3.5 mm.
    QCOMPARE(store.rows(1)[0].cellsMm[0].top(), 10 + 3.5);
}

void TestReport::cancel_data()
{
    QTest::addColumn<bool>("throughEvent");
    QTest::newRow("cancel from an event between rows") << true;
    QTest::newRow("cancel inside the callback") << false;
}

void TestReport::cancel()
{
    QFETCH(bool, throughEvent);
    Counter counter(1, 40);
    // Acts on the third of ten rows, when the cells already hold 9 to 12.
    counter.hook = [&](tk::ReportBuild &build, int call) {
        if (call != 3)
            return;
        // The timer can fire during the run only if the build processes events between rows. The
        // build it refers to is still alive then, because run() hasn't returned.
        if (throughEvent)
            QTimer::singleShot(0, qApp, [&build] { build.cancel(); });
        else
            build.cancel();
    };
    tk::PageStore stopped;
    tk::ReportBuild build(counter.report);
    build.run(stopped);
    // The row that was filled is printed, no further one.
    QVERIFY(build.isCancelled());
    QCOMPARE(allRows(stopped), countedRows(1, 12));

    // The hook would cancel the next build at its third call too. With it gone, the same report
    // must count from 1 again, free of the cancelled run.
    counter.hook = nullptr;
    tk::PageStore full;
    counter.report.build(full);
    QCOMPARE(allRows(full), countedRows(1, 40));
}

void TestReport::overlappingBuilds_data()
{
    QTest::addColumn<bool>("throughEvent");
    QTest::newRow("second build started by an event between rows") << true;
    QTest::newRow("second build started inside the callback") << false;
}

void TestReport::overlappingBuilds()
{
    QFETCH(bool, throughEvent);
    Counter counter(1, 30);
    tk::PageStore outer;
    tk::PageStore inner;
    tk::ReportBuild outerBuild(counter.report);
    // Stays -1 if the inner build never runs, which fails the comparison below.
    int outerRowsAtInnerEnd = -1;
    // Runs a whole second build of the same report while the outer one is stopped between two
    // steps. Both write into the same cells, so the outer build has to come back to its own texts
    // afterwards.
    auto innerRun = [&] {
        tk::ReportBuild innerBuild(counter.report);
        innerBuild.run(inner);
        outerRowsAtInnerEnd = outerBuild.rowCount();
    };
    counter.hook = [&](tk::ReportBuild &build, int call) {
        // The inner build calls this hook as well. Without the check on the build, its own second
        // call would start another build, and so on without end.
        if (&build != &outerBuild || call != 2)
            return;
        if (throughEvent)
            QTimer::singleShot(0, qApp, innerRun);
        else
            innerRun();
    };
    outerBuild.run(outer);

    // From an event the second row is already printed; inside the callback it is filled but not
    // yet counted, which leaves 1.
    QCOMPARE(outerRowsAtInnerEnd, throughEvent ? 2 : 1); // the inner build ran inside the outer one
    QCOMPARE(allRows(inner), countedRows(1, 30));
    QCOMPARE(allRows(outer), countedRows(1, 30));
    // Eight rows for 30 numbers and the call that ends the build. The inner build's nine calls
    // went into its own state.
    QCOMPARE(outerBuild.state<Counter::Run>().calls, 9);
}

void TestReport::printerBuild()
{
    Counter counter(1, 49);
    tk::PageStore store;
    counter.report.build(store);

    const QString fileName = dir_.filePath("rows.pdf");
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, fileName);
    tk::ReportBuild build(counter.report);
    build.run(printer);
    // 12 rows on the first page and the one with 49 on the second.
    QCOMPARE(build.rowCount(), 13);
    QCOMPARE(build.pageCount(), 2);
    QCOMPARE(pdfPageObjects(fileName), 2);

    // The same rows as in the page store, page by page.
    const QList<QStringList> pages = pdfWords(fileName);
    QVERIFY2(!pages.isEmpty(), "pdftotext (poppler-utils) is needed");
    QCOMPARE(pages.size(), 2);
    for (int page = 0; page < 2; ++page) {
        // Blank cells leave no word in the PDF, so the stored texts are compared without them.
        QStringList words;
        for (const tk::PrintedRow &row : store.rows(page))
            for (const QString &text : row.texts)
                if (!text.isEmpty())
                    words << text;
        QCOMPARE(pages[page], words);
    }

    // Each number stands centred in its cell, on the page where the store has it.
    int checked = 0;
    for (const PdfWord &word : pdfWordCentres(fileName, 1)) {
        const QPointF &centre = word.centreMm;
        // The number gives its own place: 10 belongs to row (10 - 1) / 4 = 2 and cell (10 - 1) % 4
        // = 1, both from 0, whose centre is at 79 mm, 64.82 mm.
        const int n = word.text.toInt();
        const QRectF cell = store.rows(0)[(n - 1) / 4].cellsMm[(n - 1) % 4];
        QVERIFY2(qAbs(centre.x() - cell.center().x()) < 0.5 && qAbs(centre.y() - cell.center().y()) < 0.5,
                 qPrintable(QString("%1 at %2, %3").arg(n).arg(centre.x()).arg(centre.y())));
        ++checked;
    }
    // An empty word list would pass the loop without a single check, so the 48 numbers of the
    // first page are counted.
    QCOMPARE(checked, 48);
}

void TestReport::exceptions()
{
    Counter counter(1, 100);
    // Throws while the third row is being filled. The call number belongs to the build, so every
    // build below fails at the same point.
    counter.hook = [](tk::ReportBuild &, int call) {
        if (call == 3)
            throw std::runtime_error("fila 3");
    };

    tk::PageStore store;
    tk::ReportBuild build(counter.report);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, build.run(store));
    // The running mark has to be cleared on the way out of an exception too.
    QVERIFY(!build.isRunning());
    QCOMPARE(allRows(store), countedRows(1, 8)); // the rows before stay

    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, dir_.filePath("failed.pdf"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, counter.report.build(printer));

    // Through Preview() to its caller; the window stays open as it is.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, counter.report.Preview());
    // Preview() has left by exception, so the window is looked up rather than handed over, and
    // this test has to close it.
    tk::ReportPreview *preview = openPreview();
    QVERIFY(preview);
    QVERIFY(!preview->isBuilding());
    QCOMPARE(preview->pages().rowCount(), 2);
    // Turns null when the window is deleted. That may wait for the event loop, hence the retrying
    // check after close().
    QPointer<tk::ReportPreview> guard(preview);
    preview->close();
    QTRY_VERIFY(guard.isNull()); // it goes once closed
}

void TestReport::previewOpensFittedAndPages()
{
    Counter counter(1, 49);
    // A failed QVERIFY inside the callback returns from the lambda only. The flag, set on its last
    // line, shows that it ran to the end.
    bool checked = false;
    // Registered before Preview(), which doesn't return until the window is closed.
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        // Closes the window however the callback ends. If a failed check left it open, Preview()
        // would keep the test waiting.
        auto finish = qScopeGuard([&] { preview->close(); });
        auto *area = preview->findChild<QScrollArea *>("pageArea");
        auto *view = preview->findChild<tk::ReportPageView *>("pageView");
        auto *label = preview->findChild<QLabel *>("pageLabel");
        QVERIFY(area && view && label);
        QVERIFY(!preview->isModal());
        QVERIFY(preview->isWindow());

        // A whole page fits the window and fills it in one direction.
        QVERIFY(preview->isZoomToFit());
        const QSize viewport = area->viewport()->size();
        QVERIFY(view->width() <= viewport.width() && view->height() <= viewport.height());
        // What may remain in the direction that limits the fit: the margin on both sides, the
        // shadow and 2 pixels more.
        const int slack = 2 * tk::ReportPageView::Margin + tk::ReportPageView::Shadow + 2;
        QVERIFY(viewport.width() - view->paperRect().width() <= slack
                || viewport.height() - view->paperRect().height() <= slack);
        QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());

        QCOMPARE(label->text(), QString("Página 1 de 2"));
        trigger(preview, "actionNextPage");
        // Pages count from 0 in the code and from 1 in the label.
        QCOMPARE(preview->currentPage(), 1);
        QCOMPARE(label->text(), QString("Página 2 de 2"));
        QVERIFY(!preview->findChild<QAction *>("actionLastPage")->isEnabled());
        trigger(preview, "actionFirstPage");
        QCOMPARE(label->text(), QString("Página 1 de 2"));
        QVERIFY(!preview->findChild<QAction *>("actionPreviousPage")->isEnabled());

        const double fitted = preview->zoom();
        trigger(preview, "actionZoomIn");
        QVERIFY(preview->zoom() > fitted);
        QVERIFY(!preview->isZoomToFit());
        trigger(preview, "actionActualSize");
        // The zoom is in pixels per millimetre. At 96 dpi actual size is about 3.78, which makes
        // the 210 mm wide paper 794 pixels.
        QCOMPARE(preview->zoom(), preview->logicalDpiX() / 25.4);
        QCOMPARE(view->paperRect().width(), qRound(210 * preview->logicalDpiX() / 25.4));
        trigger(preview, "actionZoomToFit");
        QCOMPARE(preview->zoom(), fitted);

        // The fit follows the window while it is on.
        preview->resize(preview->width() + 200, preview->height() - 200);
        QVERIFY(preview->zoom() < fitted);
        checked = true;
    });
    counter.report.Preview(); // returns once the window is closed
    QVERIFY(checked);
    QVERIFY(!openPreview());
}

void TestReport::previewStopsBuild_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("cancel, then close") << "actionCancel";
    QTest::newRow("close during the build") << "actionClose";
}

void TestReport::previewStopsBuild()
{
    QFETCH(QString, action);
    // 209 pages, so the build is still far from its end when the second page is seen.
    Counter counter(1, 9999);
    int pagesWhenStopped = -1;
    // Runs in the middle of the build, which shows that the window handles events while the pages
    // are being made.
    whenReady([] { return openPreview() && openPreview()->pages().pageCount() >= 2; }, [&] {
        tk::ReportPreview *preview = openPreview();
        QVERIFY(preview->isBuilding());
        QVERIFY(preview->findChild<QAction *>("actionCancel")->isEnabled());
        QVERIFY(!preview->findChild<QAction *>("actionPrint")->isEnabled());
        pagesWhenStopped = preview->pages().pageCount();
        trigger(preview, qPrintable(action));
        // Cancelling leaves the window open with the pages made so far, so a second callback has
        // to close it. The close action needs none.
        if (action == "actionCancel")
            whenPreviewBuilt([&](tk::ReportPreview *built) {
                auto finish = qScopeGuard([&] { built->close(); });
                const int rows = built->pages().rowCount();
                QVERIFY(rows < 2500);
                // Stopped short of row 2500, each kept row is a full one with four numbers.
                QCOMPARE(allRows(built->pages()), countedRows(1, 4 * rows));
                QVERIFY(built->findChild<QAction *>("actionPrint")->isEnabled());
            });
    });
    counter.report.Preview();
    QVERIFY(pagesWhenStopped >= 2);
    QVERIFY(!openPreview());
    // A complete build makes 2501 calls: 2500 rows and the one that ends it. Fewer calls mean that
    // the callback really stopped being asked.
    QVERIFY(counter.entries.size() < 2501);
}

void TestReport::previewSavesAndPrints()
{
    Counter counter(1, 49);
    const QString saved = dir_.filePath("saved"); // the suffix is added
    const QString printed = dir_.filePath("printed.pdf");
    QString dialogTitle;
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        auto finish = qScopeGuard([&] { preview->close(); });
        // Save as PDF through the file dialog.
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            dialogTitle = dialog->windowTitle();
            dialog->selectFile(saved);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        trigger(preview, "actionSavePdf");
        QCOMPARE(dialogTitle, QString("Guardar como PDF"));
        QCOMPARE(pdfPageObjects(saved + ".pdf"), 2);

        // Print through the print dialog, to a PDF file.
        setUpPdf(preview->printer(), printed);
        whenModal<QPrintDialog>([](QPrintDialog *dialog) { dialog->accept(); });
        trigger(preview, "actionPrint");
        QCOMPARE(pdfPageObjects(printed), 2);
        // value() gives an empty list for a page that isn't there, so a short file fails the
        // comparison instead of ending the program.
        QCOMPARE(pdfWords(printed).value(1), QStringList{"49"});
        QCOMPARE(preview->pages().pageCount(), 2); // the preview keeps its pages
    });
    counter.report.Preview();
    QCOMPARE(pdfWords(saved + ".pdf").value(0).size(), 48);
}

void TestReport::previewCommandFailure()
{
    Counter counter(1, 10);
    // The parent folder doesn't exist, so the PDF can't be created.
    const QString unwritable = dir_.filePath("no-such-folder/informe.pdf");
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            dialog->selectFile(unwritable);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Armed together with the file dialog's answer, because both dialogs appear within the one
        // trigger() below. Each waits for its own dialog type.
        whenModal<QMessageBox>([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // The command waits for the message box, so it has to be dismissed here before
            // trigger() can return.
            box->button(QMessageBox::Ok)->click();
        });
        trigger(preview, "actionSavePdf"); // the failure stays inside the window's command
        preview->close();
    });
    counter.report.Preview();
    QCOMPARE(title, QString("Sortelia"));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY2(text.contains("no-such-folder"), qPrintable(text));
    QVERIFY(!QFile::exists(unwritable));
}

// With a page count of six digits the page label shows its whole text and every tool stays on
// the tool bar of a preview as it opens.
void TestReport::previewToolsStayWhole()
{
    tk::Report report; // a row of no cells a page
    // Taller than the page, so each row takes a page of its own and 100000 rows make 100000 pages.
    report.setBandHeightMm(300);
    // The build's own int counts the calls: 1 to 100000 give a row, and the next one ends the
    // build.
    report.setNeedData([](tk::ReportBuild &build, bool &moreData) { moreData = ++build.state<int>() <= 100000; });
    QString first;
    QString last;
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        auto finish = qScopeGuard([&] { preview->close(); });
        // The tool bar has its final layout only once the window is on screen; measured earlier,
        // the sizes would mean little.
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        auto *bar = preview->findChild<QToolBar *>();
        auto *label = preview->findChild<QLabel *>("pageLabel");
        // Run on the first and the last page, since the second label is longer and might push a
        // tool off the bar.
        auto whole = [&] {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
            for (QAction *action : bar->actions())
                if (!action->isSeparator()) {
                    QWidget *tool = bar->widgetForAction(action);
                    // QToolBar hides the tools it has no room for and offers them in an extension
                    // menu, so visibility is checked as well as position.
                    QVERIFY2(tool && tool->isVisible() && bar->rect().contains(tool->geometry()),
                             qPrintable(action->text()));
                }
        };
        first = label->text();
        whole();
        trigger(preview, "actionLastPage");
        last = label->text();
        whole();
    });
    report.Preview();
    QCOMPARE(first, QStringLiteral("Página 1 de 100000"));
    QCOMPARE(last, QStringLiteral("Página 100000 de 100000"));
}

void TestReport::memoryBudget_data()
{
    constexpr qint64 MiB = qint64(1) << 20;
    QTest::addColumn<qint64>("available");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("program");
    // The expected values are three quarters of what remains after 128 MiB are set aside from the
    // smaller of two figures: the available memory, and the limit less the program's size. 1024
    // MiB available gives (1024 - 128) * 3/4 = 672 MiB, or 704643072 bytes. A figure of -1 is left
    // out.
    QTest::addColumn<qint64>("budget");
    QTest::newRow("8 GiB available, no limit") << 8192 * MiB << qint64(-1) << 700 * MiB << qint64(6341787648);
    // The limit leaves 3072000000 - 698740736 = 2373259264 bytes, far below the 20 GiB available,
    // so it sets the budget.
    QTest::newRow("a limit of 3000000 kB leaves less") << 20480 * MiB << qint64(3072000000) << qint64(698740736)
                                                       << qint64(1679281152);
    QTest::newRow("less available than the limit leaves") << 1024 * MiB << qint64(3072000000) << qint64(698740736)
                                                           << qint64(704643072);
    QTest::newRow("the room for the program and a little") << 128 * MiB + 4000 << qint64(-1) << qint64(0)
                                                           << qint64(3000);
    QTest::newRow("less than the room for the program") << 100 * MiB << qint64(-1) << qint64(0) << qint64(0);
    // The limit less the program is negative here; the budget stops at 0.
    QTest::newRow("the program past its limit") << 20480 * MiB << 500 * MiB << 700 * MiB << qint64(0);
    QTest::newRow("a limit, available unknown") << qint64(-1) << 2048 * MiB << 512 * MiB << qint64(1107296256);
    QTest::newRow("nothing known: no bound") << qint64(-1) << qint64(-1) << 700 * MiB
                                             << std::numeric_limits<qint64>::max();
}

void TestReport::memoryBudget()
{
    QFETCH(qint64, available);
    QFETCH(qint64, limit);
    QFETCH(qint64, program);
    QFETCH(qint64, budget);
    QCOMPARE(qint64(tk::memoryBudget({available, limit, program})), budget);
}

// This machine's figures are read: Linux tells the available memory and the program's size.
void TestReport::systemMemoryFigures()
{
    const tk::MemoryFigures figures = tk::systemMemoryFigures();
    QVERIFY(figures.availableBytes > 0);
    QVERIFY(figures.programBytes > 0);
    // -1 stands for no address limit, the same mark that memoryBudget() is given.
    QVERIFY(figures.addressLimitBytes == -1 || figures.addressLimitBytes > 0);
}

void TestReport::buildEndsAtItsMemoryBudget_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::newRow("no room: no page") << qint64(0);
    QTest::newRow("room for a few pages") << qint64(20000);
}

// A build that would keep more than its budget ends before the page that would pass it; the pages
// kept so far hold the rows in order, and the next build has the whole budget again.
void TestReport::buildEndsAtItsMemoryBudget()
{
    QFETCH(qint64, budget);
    Counter counter(1, 9999);
    tk::setBuildMemoryBudget(budget);
    // The budget is not tied to one report or build. The guard puts it back even when a check
    // returns early; otherwise later cases would run under it.
    auto restore = qScopeGuard([] { tk::setBuildMemoryBudget(-1); });
    tk::PageStore store;
    tk::ReportBuild build(counter.report);
    QVERIFY_THROWS_EXCEPTION(tk::MemoryBudgetExceeded, build.run(store));
    QVERIFY(store.bytesKept() <= budget);
    QVERIFY(store.pageCount() < 209);
    // With a budget of 0 not even the first page is kept.
    QCOMPARE(store.pageCount() > 0, budget > 0);
    // Whole pages of 12 rows only; the rows of the page that would pass the budget are not kept in
    // part.
    QCOMPARE(store.rowCount(), 12 * store.pageCount());
    QCOMPARE(allRows(store), countedRows(1, 4 * store.rowCount()));

    if (budget == 0)
        return;
    // The first store is still alive with its pages, so this build passes only if they aren't
    // counted against it.
    counter.last = 10; // one page, within the same budget
    tk::PageStore next;
    counter.report.build(next);
    QCOMPARE(allRows(next), countedRows(1, 10));
}

void TestReport::bigBuild_data()
{
    QTest::addColumn<bool>("inPreview");
    QTest::newRow("page store") << false;
    QTest::newRow("preview window") << true;
}

// 1 to 9999, four a row: 2500 rows on 209 pages. Prints the time and the peak memory.
void TestReport::bigBuild()
{
    QFETCH(bool, inPreview);
    Counter counter(1, 9999);
    QElapsedTimer clock;
    qint64 elapsed = 0;
    QStringList lastPage;
    int pages = 0;
    clock.start();
    if (inPreview) {
        whenPreviewBuilt([&](tk::ReportPreview *preview) {
            // Read before the window closes, so that closing isn't part of the time.
            elapsed = clock.elapsed();
            pages = preview->pages().pageCount();
            lastPage = rowTexts(preview->pages(), pages - 1);
            preview->close();
        });
        counter.report.Preview();
    } else {
        tk::PageStore store;
        counter.report.build(store);
        elapsed = clock.elapsed();
        pages = store.pageCount();
        lastPage = rowTexts(store, pages - 1);
        QCOMPARE(store.rowCount(), 2500);
        // An average over the pages, each with up to 48 texts and their cells. It keeps the
        // store's cost per page from growing unnoticed.
        QVERIFY2(store.bytesKept() / store.pageCount() < 4096, qPrintable(QString::number(store.bytesKept())));
    }
    // If the preview callback never ran, pages is still 0 and this fails.
    QCOMPARE(pages, 209);
    // 208 full pages hold 2496 rows, up to 9984. The last page has the remaining four, with one
    // blank cell after 9999.
    QCOMPARE(lastPage, (QStringList{"9985|9986|9987|9988", "9989|9990|9991|9992", "9993|9994|9995|9996",
                                    "9997|9998|9999|"}));
    // The figures are reported, not checked against a bound. The peak belongs to the whole
    // process, so it includes the cases that ran before.
    qInfo("2500 rows, 209 pages: %lld ms, peak memory of the process %ld MB", elapsed, peakMemoryMb());
}

QTEST_MAIN(TestReport)
#include "test_report.moc"
