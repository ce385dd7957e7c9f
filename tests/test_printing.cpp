// Ticket printing: the rows of the three templates from the page store, their printed pages,
// and the print dialog's clicks, refusal and failure.

#include "generation/principal.h"
#include "printing/imprimir.h"
#include "printing/min_max.h"
#include "toolkit/memorybudget.h"
#include "toolkit/pagestore.h"
#include "toolkit/report.h"
#include "toolkit/reportbuild.h"
#include "toolkit/reportpageview.h"
#include "toolkit/reportpreview.h"

#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/reporting.h"
#include "support/testmain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Drives the ticket templates in two ways: directly, by setting minimo_imp and maximo_imp and
// building a template's QuickRep1 into a page store or a printer, and through TForm_min_max, whose
// buttons build into a preview. The two range globals are shared by the whole program, so a test
// sets them, or has the dialog set them, before it builds. Expected rows are strings with one
// field per cell between '|' signs, which keeps empty cells visible. Code that must act during a
// click, a build or a modal showing is installed beforehand as a timer or callback, because those
// calls return only after it has run.
const QString kLimits = QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
// Compared in full with the text of the box, so the line breaks at both ends and the two spaces
// after "opción." are part of the expectation.
const QString kFailure = QStringLiteral(
    "\n\nNo se puede usar esta opción.  Posiblemente no tenga instalada una impresora en Windows, lo que "
    "impide que se realice el informe de impresión.\n\n");

// A template form of k tickets a row, with its cells QRMemo1.. in order.
struct Made {
    // Sole owner of the form. The pointers in memos are borrowed from it and must not be used once
    // it is gone.
    std::unique_ptr<TicketTemplate> form;
    QList<tk::ReportCell *> memos;
};

// Any k other than 4 or 3 gives the template of two a row. The forms are made without a parent, so
// the unique_ptr alone deletes them.
Made makeTemplate(int k)
{
    if (k == 4) {
        auto *f = new TForm_imprimir;
        return {std::unique_ptr<TicketTemplate>(f), {f->QRMemo1, f->QRMemo2, f->QRMemo3, f->QRMemo4}};
    }
    if (k == 3) {
        auto *f = new TForm_imprimir_med;
        return {std::unique_ptr<TicketTemplate>(f), {f->QRMemo1, f->QRMemo2, f->QRMemo3}};
    }
    auto *f = new TForm_imprimir_grand;
    return {std::unique_ptr<TicketTemplate>(f), {f->QRMemo1, f->QRMemo2}};
}

// A template whose report has been built once into store, with first..last as the Print range.
Made builtTemplate(int k, qint64 first, qint64 last, tk::PageStore &store)
{
    // The limits come as qint64 to suit the test tables and are narrowed here, so a table row has
    // to stay within Number. The globals keep these values after the return, and a later
    // printToPdf of the same form therefore prints the same range.
    minimo_imp = Number(first);
    maximo_imp = Number(last);
    Made made = makeTemplate(k);
    made.form->QuickRep1->build(store);
    return made;
}

// Sizes in page order: 49 tickets at four a row make 13 rows and give {12, 1}.
QList<int> rowsPerPage(const tk::PageStore &store)
{
    QList<int> sizes;
    for (int page = 0; page < store.pageCount(); ++page)
        sizes << int(store.rows(page).size());
    return sizes;
}

// Runs a new build of the report instead of copying stored pages, so what it prints depends on the
// Print range at the time of the call.
void printToPdf(tk::Report &report, const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    // File name and margins are set before the build, because a QPrinter has to know them when
    // painting on it begins.
    setUpPdf(printer, fileName, report.marginsMm());
    report.build(printer);
}

QList<TicketTemplate *> reportForms(const QWidget &owner)
{
    // Direct children only, so the count is of forms whose parent is the owner itself.
    return owner.findChildren<TicketTemplate *>(Qt::FindDirectChildrenOnly);
}

// Where a drawing of a page differs from a fixture beyond what anti-aliasing explains; empty when
// it does not. Outside the text areas every pixel is equal: frames to the pixel. Inside them each
// pixel of either lies, give or take a little, within the values of the other's 3 x 3 pixels
// around it, so that text may move by part of a pixel but no glyph may change.
QString pageDifference(const QImage &drawn, const QImage &fixture, const QList<QRect> &textAreas)
{
    // Must come first: the loops below take their bounds from drawn and read the same coordinates
    // in fixture, which would run outside a smaller fixture.
    if (drawn.size() != fixture.size())
        return QString("size %1 x %2, not %3 x %4")
            .arg(drawn.width()).arg(drawn.height()).arg(fixture.width()).arg(fixture.height());
    // Grey levels by which a text pixel may leave the range of the other image's neighbourhood. If
    // those nine pixels run from 100 to 180, values from 52 to 228 pass.
    constexpr int Slack = 48;
    // Reads one byte as one pixel, so both images must be 8-bit grey. Coordinates are clamped, so
    // a 3 x 3 block at the border repeats the edge pixels instead of reading outside the image.
    auto at = [](const QImage &image, int x, int y) {
        return int(image.constScanLine(std::clamp(y, 0, image.height() - 1))[std::clamp(x, 0, image.width() - 1)]);
    };
    // Works in one direction: it asks whether a's pixel fits b's surroundings, not the reverse.
    // Text pixels need both directions, see the call below.
    auto near = [&](const QImage &a, const QImage &b, int x, int y) {
        // The limits start inverted so that the first neighbour replaces both.
        int low = 255, high = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                low = std::min(low, at(b, x + dx, y + dy));
                high = std::max(high, at(b, x + dx, y + dy));
            }
        return at(a, x, y) >= low - Slack && at(a, x, y) <= high + Slack;
    };
    // A mask of the text areas, white inside and black outside. Looking up one pixel is cheaper
    // than trying the whole list of rectangles for each differing pixel.
    QImage inText(drawn.size(), QImage::Format_Grayscale8);
    // A new QImage has undefined contents, so the areas outside the text must be cleared
    // explicitly.
    inText.fill(0);
    QPainter areas(&inText);
    for (const QRect &area : textAreas)
        areas.fillRect(area, Qt::white);
    areas.end();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            // Equal pixels pass under either rule, since the 3 x 3 block contains the pixel
            // itself. Leaving them out here saves the neighbourhood search.
            if (drawn.constScanLine(y)[x] == fixture.constScanLine(y)[x])
                continue;
            const bool text = at(inText, x, y) != 0;
            // Text is compared both ways because one way misses a lost stroke. Where the fixture
            // has a thin black line and the drawing is white, the drawn 255 fits the fixture's
            // range of 0 to 255, but the fixture's 0 does not fit a white surrounding, whose lower
            // bound is 255 - 48 = 207.
            if (text ? !near(drawn, fixture, x, y) || !near(fixture, drawn, x, y) : at(drawn, x, y) != at(fixture, x, y))
                return QString("%1 pixel %2, %3: %4, not %5")
                    .arg(text ? "text" : "frame or paper").arg(x).arg(y).arg(at(drawn, x, y)).arg(at(fixture, x, y));
        }
    return QString();
}

// Centres of the dark runs along one line of a grey image, in pixels.
QList<double> darkRuns(const QImage &image, bool horizontal, int at)
{
    QList<double> centres;
    const int length = horizontal ? image.width() : image.height();
    int start = -1;
    // Goes one step past the last pixel, so that a run touching the edge of the image is closed as
    // well.
    for (int i = 0; i <= length; ++i) {
        // The bound is tested before the pixel is read. At i == length nothing is read and the
        // position counts as light.
        const bool dark = i < length && qGray(horizontal ? image.pixel(i, at) : image.pixel(at, i)) < 128;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            // Here i is the first light pixel after the run. Dark pixels 10 to 13 give start 10
            // and i 14: (10 + 13) / 2 + 0.5 = 12.0, the middle of the stretch from 10.0 to 14.0.
            // The added half turns a pixel index into a position on the page.
            centres << (start + i - 1) / 2.0 + 0.5;
            start = -1;
        }
    }
    return centres;
}

} // namespace

// Qt Test runs initTestCase first and then the slots in their declared order, those with a _data
// partner once per row of its table. The Print range keeps its values from one slot to the next,
// so no slot may count on finding it at a certain value. Q_OBJECT in a .cpp file is why the
// generated moc file is included at the end.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void templateLayout_data();
    void templateLayout();
    void cancelledBuildThenFullOne();
    void overlappingBuilds_data();
    void overlappingBuilds();
    void printedRowsMatchThePreview_data();
    void printedRowsMatchThePreview();
    void printedFramesAndNumbers_data();
    void printedFramesAndNumbers();
    void longNumbersFitTheirFrames_data();
    void longNumbersFitTheirFrames();
    void pageLooksAsBefore_data();
    void pageLooksAsBefore();
    void dialogLayout();
    void clicksPreviewTheRange_data();
    void clicksPreviewTheRange();
    void clickReadsTheFields_data();
    void clickReadsTheFields();
    void upperBelowLowerIsRefused_data();
    void upperBelowLowerIsRefused();
    void failureShowsTheStopBox_data();
    void failureShowsTheStopBox();
    void previewUsableWhileTheDialogIsModal();
    void closingTheDialogClosesItsPreviews_data();
    void closingTheDialogClosesItsPreviews();
    void printClickPastTheMemoryBudget();
    void savedPdfOfFortyNine();
    void bigRangeThroughTheDialog();

private:
    // Holds the PDFs, their renderings and drawings that differ. It is shared by the tests, so
    // file names carry k, and the first number where k alone would repeat. The directory goes when
    // the test object is destroyed.
    QTemporaryDir dir_;
};

// A failure here makes Qt Test skip the remaining test functions, so a missing tool is reported
// once and not by each test that reads a PDF.
void TestPrinting::initTestCase()
{
    QVERIFY(dir_.isValid());
    // One tool stands for the package: pdftoppm and pdfinfo, used further down, come with
    // poppler-utils too.
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is needed");
}

void TestPrinting::rows_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("rows");
    // Rows on each page. The A4 page leaves 297 - 20 = 277 mm between its margins, room for 12
    // bands of 21.96 mm, 7 of 34.66 mm or 4 of 60.06 mm.
    QTest::addColumn<QList<int>>("pages");

    // Ten tickets in fours fill two rows and half of a third. The two cells left over are printed
    // empty and do not keep the numbers of the row above.
    QTest::newRow("4 a row, 1 to 10") << 4 << 1 << 10 << QStringList{"1|2|3|4", "5|6|7|8", "9|10||"} << QList{3};
    QTest::newRow("3 a row, 1 to 10") << 3 << 1 << 10 << QStringList{"1|2|3", "4|5|6", "7|8|9", "10||"}
                                      << QList{4};
    QTest::newRow("2 a row, 1 to 10: 4 + 1") << 2 << 1 << 10 << QStringList{"1|2", "3|4", "5|6", "7|8", "9|10"}
                                             << QList{4, 1};
    // Equal limits are a range of one ticket, not an empty one, and so still give a row and a
    // page.
    QTest::newRow("4 a row, 0 to 0 (first opening)") << 4 << 0 << 0 << QStringList{"0|||"} << QList{1};
    QTest::newRow("4 a row, 7 to 7") << 4 << 7 << 7 << QStringList{"7|||"} << QList{1};
    QTest::newRow("2 a row, 7 to 7") << 2 << 7 << 7 << QStringList{"7|"} << QList{1};
    // The last ticket also ends its row, the case where noticing the end one row late would add a
    // row of empty cells.
    QTest::newRow("4 a row, 1 to 8: no empty row") << 4 << 1 << 8 << QStringList{"1|2|3|4", "5|6|7|8"} << QList{1 + 1};
    QTest::newRow("3 a row, -3 to 2") << 3 << -3 << 2 << QStringList{"-3|-2|-1", "0|1|2"} << QList{2};
    QTest::newRow("4 a row, 1 to 49: 12 + 1") << 4 << 1 << 49 << countedRows(1, 49, 4) << QList{12, 1};
    // The tightest page of the three: eight bands need 8 x 34.66 = 277.28 mm and miss the 277 mm
    // by 0.28 mm, so the eighth row, holding only 22, starts a second page.
    QTest::newRow("3 a row, 1 to 22: 7 + 1") << 3 << 1 << 22 << countedRows(1, 22, 3) << QList{7, 1};
    // The upper limit is the largest value of a 32-bit int. A counter of that type cannot step
    // past it, so the end of the range has to be recognised without relying on a value above the
    // limit.
    QTest::newRow("4 a row, up to the largest Number")
        << 4 << 2147483640 << 2147483647 << QStringList{"2147483640|2147483641|2147483642|2147483643",
                                                        "2147483644|2147483645|2147483646|2147483647"}
        << QList{2};
    // Eight numbers in threes leave one cell after the largest Number, which has to be empty and
    // not a value wrapped round to the negative end.
    QTest::newRow("3 a row, the largest Number in a short last row")
        << 3 << 2147483640 << 2147483647
        << QStringList{"2147483640|2147483641|2147483642", "2147483643|2147483644|2147483645", "2147483646|2147483647|"}
        << QList{3};
    QTest::newRow("2 a row, the largest Number alone") << 2 << 2147483647 << 2147483647 << QStringList{"2147483647|"}
                                                       << QList{1};
    // Written as a subtraction because the literal 2147483648 does not fit an int. The plain
    // negative form would have a wider type, and the column is declared as int.
    QTest::newRow("2 a row, from the smallest Number") << 2 << -2147483647 - 1 << -2147483645
                                                       << QStringList{"-2147483648|-2147483647", "-2147483646|-2147483645"}
                                                       << QList{2};
}

// The design texts never reach a page: every printed cell is a number of the range or empty.
void TestPrinting::rows()
{
    QFETCH(int, k);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, pages);
    minimo_imp = first;
    maximo_imp = last;
    Made made = makeTemplate(k);
    tk::PageStore store;
    // The build object is used directly, not through QuickRep1->build(), because the timer below
    // needs its row count and its cancel().
    tk::ReportBuild build(*made.form->QuickRep1);
    QTimer runaway; // a build that would not end is stopped, and fails below
    connect(&runaway, &QTimer::timeout, this, [&] {
        // Trips only once there is one row more than expected, so a build that ends in time is not
        // touched by it.
        if (build.rowCount() > rows.size())
            build.cancel();
    });
    // An interval of 0 fires whenever events are handled, which the build does between rows. That
    // is how the check runs while run() has not yet returned.
    runaway.start(0);
    build.run(store);
    runaway.stop();

    QVERIFY(!build.isCancelled()); // the largest Number included, the build ends by itself
    QCOMPARE(allRows(store), rows);
    QCOMPARE(rowsPerPage(store), pages);
    for (tk::ReportCell *memo : made.memos)
        QCOMPARE(memo->text(), QString()); // after a complete build every cell is empty

    // The next build starts again at the lower limit.
    tk::PageStore again;
    made.form->QuickRep1->build(again);
    QCOMPARE(allRows(again), rows);
}

// Serves as the table of printedFramesAndNumbers too, so a renamed column or a changed measure
// affects both tests.
void TestPrinting::templateLayout_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("band");
    QTest::addColumn<QSizeF>("cell");
    // Measured, like lefts, from the corner of the band and not of the page. The tests add the 10
    // mm margins.
    QTest::addColumn<double>("top");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<double>("points");
    QTest::addColumn<QStringList>("designTexts");
    // The last cell ends at 149.225 + 39.688 = 188.913 mm, inside the band's 190 mm.
    QTest::newRow("4 a row") << 4 << "Form_imprimir" << 21.960 << QSizeF(39.688, 14.817) << 3.440
                             << QList{1.058, 50.271, 100.542, 149.225} << 36.0
                             << QStringList{"9159", "9999", "9999", "9999"};
    QTest::newRow("3 a row") << 3 << "Form_imprimir_med" << 34.660 << QSizeF(59.002, 24.871) << 4.763
                             << QList{0.794, 65.352, 129.910} << 60.0 << QStringList{"9999", "9999", "9999"};
    QTest::newRow("2 a row") << 2 << "Form_imprimir_grand" << 60.060 << QSizeF(85.196, 44.185) << 7.938
                             << QList{3.704, 101.071} << 99.0 << QStringList{"9999", "9999"};
}

// Page, band and cells in millimetres, as the page store records the printed rows.
void TestPrinting::templateLayout()
{
    QFETCH(int, k);
    QFETCH(QString, name);
    QFETCH(double, band);
    QFETCH(QSizeF, cell);
    QFETCH(double, top);
    QFETCH(QList<double>, lefts);
    QFETCH(double, points);
    QFETCH(QStringList, designTexts);
    Made made = makeTemplate(k);
    tk::Report &report = *made.form->QuickRep1;

    QCOMPARE(made.form->objectName(), name);
    QCOMPARE(made.form->windowTitle(), QStringLiteral("  Imprimir números  para sorteo manual  "));
    QVERIFY(!made.form->isVisible());
    QCOMPARE(report.objectName(), QStringLiteral("QuickRep1"));
    QCOMPARE(report.pageSizeMm(), QSizeF(210, 297));
    QCOMPARE(report.marginsMm(), QMarginsF(10, 10, 10, 10));
    // The band starts at the margins and spans the width between them: 210 - 2 x 10 = 190 mm.
    QCOMPARE(made.form->QRBand1, QRectF(10, 10, 190, band));
    QCOMPARE(report.cellCount(), k);
    // The design texts are collected before the build below, which replaces them with ticket
    // numbers.
    QStringList texts;
    for (tk::ReportCell *memo : made.memos) {
        texts << memo->text();
        QCOMPARE(memo->font().family(), QStringLiteral("Arial"));
        QCOMPARE(memo->font().pointSizeF(), points);
        QVERIFY(!memo->font().bold() && !memo->font().italic());
    }
    QCOMPARE(texts, designTexts);

    minimo_imp = 1;
    // Two full rows: the second one shows that the cells move down by exactly the height of the
    // band.
    maximo_imp = 2 * k;
    tk::PageStore store;
    report.build(store);
    QCOMPARE(store.rows(0).size(), 2);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < k; ++i) {
            // For the second cell of the second row at four a row this gives x = 10 + 50.271 =
            // 60.271 and y = 10 + 21.960 + 3.440 = 35.400 mm.
            const QRectF expected(QPointF(10 + lefts[i], 10 + row * band + top), cell);
            const QRectF printed = store.rows(0)[row].cellsMm[i];
            // The tolerance covers only the rounding of double arithmetic. The store has to hold
            // the design measures themselves, not values rounded to pixels.
            QVERIFY2(qAbs(printed.x() - expected.x()) < 1e-9 && qAbs(printed.y() - expected.y()) < 1e-9
                         && qAbs(printed.width() - expected.width()) < 1e-9
                         && qAbs(printed.height() - expected.height()) < 1e-9,
                     qPrintable(QString("row %1, cell %2").arg(row).arg(i + 1)));
            // The cells are QRMemo1.. in their order.
            QCOMPARE(made.memos[i]->rectMm().translated(10, 10 + row * band), printed);
        }
    }
}

void TestPrinting::cancelledBuildThenFullOne()
{
    minimo_imp = 1;
    maximo_imp = 49;
    TForm_imprimir form;
    tk::PageStore stopped;
    tk::ReportBuild build(*form.QuickRep1);
    QTimer stopper; // an event between rows, as the preview's cancel command
    connect(&stopper, &QTimer::timeout, this, [&] {
        // Three rows, so that the build is cancelled in the middle of its first page with a part
        // of the range already stored.
        if (build.rowCount() >= 3)
            build.cancel();
    });
    stopper.start(0);
    build.run(stopped);
    stopper.stop();
    QVERIFY(build.isCancelled());
    const int rows = stopped.rowCount();
    // The lower bound shows that the build got under way, the upper one that it did not finish: 1
    // to 49 at four a row takes 13 rows. The exact number depends on when the timer fires.
    QVERIFY2(rows >= 3 && rows < 13, qPrintable(QString::number(rows)));
    // A cancelled build leaves whole rows only. After three rows the store has to hold 1 to 12.
    QCOMPARE(allRows(stopped), countedRows(1, 4 * rows, 4));

    tk::PageStore full;
    // The same form is built again on purpose: a count carried over from the cancelled build would
    // make this one start above 1.
    form.QuickRep1->build(full);
    QCOMPARE(allRows(full), countedRows(1, 49, 4));
    QCOMPARE(rowsPerPage(full), (QList{12, 1}));
}

void TestPrinting::overlappingBuilds_data()
{
    QTest::addColumn<bool>("sameForm");
    QTest::newRow("a second build of the same form") << true;
    QTest::newRow("a build of another form of the template") << false;
}

// Each build counts with its own run state: a build that starts while another one of the
// same template is under way disturbs neither.
void TestPrinting::overlappingBuilds()
{
    QFETCH(bool, sameForm);
    minimo_imp = 1;
    maximo_imp = 30;
    TForm_imprimir_med form;
    TForm_imprimir_med other;
    tk::PageStore outer;
    tk::PageStore inner;
    tk::ReportBuild outerBuild(*form.QuickRep1);
    int outerRowsAtInnerStart = -1;
    QTimer starter;
    // The timer has to repeat, because at its first firing the outer build may not have two rows
    // yet.
    starter.setSingleShot(false);
    connect(&starter, &QTimer::timeout, this, [&] {
        // The second condition lets the inner build start only once, although the timer goes on
        // firing.
        if (outerBuild.rowCount() < 2 || outerRowsAtInnerStart >= 0)
            return;
        // Set before the inner build begins. That build handles events too, so this timer can fire
        // inside it, and without the mark it would start yet another build.
        outerRowsAtInnerStart = outerBuild.rowCount();
        (sameForm ? form : other).QuickRep1->build(inner);
    });
    starter.start(0);
    outerBuild.run(outer);
    starter.stop();

    // The outer range makes 10 rows, so a count below 10 proves that rows of it were still to come
    // when the inner build ran.
    QVERIFY(outerRowsAtInnerStart >= 2 && outerRowsAtInnerStart < 10); // it began inside the outer build
    QCOMPARE(allRows(inner), countedRows(1, 30, 3));
    QCOMPARE(allRows(outer), countedRows(1, 30, 3));
}

void TestPrinting::printedRowsMatchThePreview_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("pages");
    // 49 tickets make 13, 17 and 25 rows. At 12, 7 and 4 rows a page that is 2, 3 and 7 pages.
    QTest::newRow("4 a row, 1 to 49") << 4 << 2;
    QTest::newRow("3 a row, 1 to 49") << 3 << 3;
    QTest::newRow("2 a row, 1 to 49") << 2 << 7;
}

// A rebuild for printing, from the first row, gives the rows of the preview, page by page.
void TestPrinting::printedRowsMatchThePreview()
{
    QFETCH(int, k);
    QFETCH(int, pages);
    minimo_imp = 1;
    maximo_imp = 49;
    Made made = makeTemplate(k);
    tk::PageStore store;
    made.form->QuickRep1->build(store);
    QCOMPARE(store.pageCount(), pages);

    const QString fileName = dir_.filePath(QString("printed-%1.pdf").arg(k));
    // Prints from the form that has just filled the store, so the second build has to start again
    // from the lower limit.
    printToPdf(*made.form->QuickRep1, fileName);
    const QList<QStringList> printed = pdfWords(fileName, true);
    QCOMPARE(printed.size(), pages);
    for (int page = 0; page < pages; ++page) {
        QStringList words;
        // An empty cell leaves no word in the PDF, so empty fields are dropped: "49|||" is
        // compared as the single word 49.
        for (const QString &row : rowTexts(store, page))
            words << row.split('|', Qt::SkipEmptyParts);
        QCOMPARE(printed[page], words);
    }
}

void TestPrinting::printedFramesAndNumbers_data()
{
    templateLayout_data();
}

// Renders the top of the first printed page at 600 dpi and finds the frame lines of the first
// row along a line 1 mm inside the cells' top edge (left and right edges) and one 1 mm inside
// the first cell's left edge (top and bottom edges); the numbers lie clear of both lines. The
// centre of each dark run is the frame's edge. The numbers' boxes come from pdftotext -bbox.
void TestPrinting::printedFramesAndNumbers()
{
    QFETCH(int, k);
    QFETCH(double, band);
    QFETCH(QSizeF, cell);
    QFETCH(double, top);
    QFETCH(QList<double>, lefts);
    minimo_imp = 1;
    // Exactly one full row, so each cell has a number whose position can be checked.
    maximo_imp = k;
    Made made = makeTemplate(k);
    const QString pdf = dir_.filePath(QString("frames-%1.pdf").arg(k));
    printToPdf(*made.form->QuickRep1, pdf);

    constexpr double Dpi = 600;
    constexpr double MmPerPixel = 25.4 / Dpi;
    // Only the first band and 5 mm below it are rendered, which keeps the 600 dpi image small. At
    // four a row that is 36.96 mm, or 873 pixels.
    const int height = int((10 + band + 5) / MmPerPixel);
    const QString prefix = dir_.filePath(QString("frames-%1").arg(k));
    // Without anti-aliasing the lines have hard edges, so the threshold in darkRuns finds their
    // full width. With -singlefile the tool adds no page number to the name, and the image is
    // found under the prefix plus .pgm.
    runTool("pdftoppm", {"-r", "600", "-gray", "-aa", "no", "-aaVector", "no", "-singlefile", "-f", "1", "-l", "1",
                         "-x", "0", "-y", "0", "-W", QString::number(int(210 / MmPerPixel)), "-H",
                         QString::number(height), pdf, prefix});
    const QImage image(prefix + ".pgm");
    QVERIFY2(!image.isNull(), "pdftoppm (poppler-utils) is needed");

    // Left and right edge of each cell from left to right, the order in which darkRuns meets the
    // lines.
    QList<double> expectedX;
    for (double left : lefts)
        expectedX << 10 + left << 10 + left + cell.width();
    QList<double> across;
    for (double pixel : darkRuns(image, true, qRound((10 + top + 1) / MmPerPixel)))
        across << pixel * MmPerPixel;
    // The count comes first because the loop indexes expectedX by the size of across. It also
    // fails if the sampled line crosses a digit, which would add dark runs.
    QCOMPARE(across.size(), expectedX.size());
    // At 600 dpi the 0.2 mm allowed here are just under 5 pixels.
    for (int i = 0; i < across.size(); ++i)
        QVERIFY2(qAbs(across[i] - expectedX[i]) <= 0.2,
                 qPrintable(QString("vertical frame line %1 at %2 mm, not %3").arg(i).arg(across[i]).arg(expectedX[i])));

    QList<double> down;
    for (double pixel : darkRuns(image, false, qRound((10 + lefts[0] + 1) / MmPerPixel)))
        down << pixel * MmPerPixel;
    const QList<double> expectedY{10 + top, 10 + top + cell.height()};
    QCOMPARE(down.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(qAbs(down[i] - expectedY[i]) <= 0.2,
                 qPrintable(QString("horizontal frame line %1 at %2 mm, not %3").arg(i).arg(down[i]).arg(expectedY[i])));

    // Each number stands in the middle of its frame.
    QStringList seen;
    for (const PdfWord &word : pdfWordCentres(pdf, 1)) {
        const QPointF &centre = word.centreMm;
        const int n = word.text.toInt();
        // Text that is not a number converts to 0 and fails here, before n - 1 is used as an index
        // into lefts.
        QVERIFY(n >= 1 && n <= k);
        // For ticket 1 at four a row this is x = 10 + 1.058 + 19.844 = 30.902 and y = 10 + 3.440 +
        // 7.4085 = 20.8485 mm.
        const QPointF cellCentre(10 + lefts[n - 1] + cell.width() / 2, 10 + top + cell.height() / 2);
        QVERIFY2(qAbs(centre.x() - cellCentre.x()) < 0.5 && qAbs(centre.y() - cellCentre.y()) < 1.0,
                 qPrintable(QString("%1 at %2, %3").arg(n).arg(centre.x()).arg(centre.y())));
        seen << word.text;
    }
    // Without this a page with no readable words would pass, since the loop above would check
    // nothing.
    QCOMPARE(seen.size(), k);
}

void TestPrinting::longNumbersFitTheirFrames_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    // Eleven characters with the sign, the longest text a Number can have. The casts give the
    // values the exact type of their column.
    QTest::newRow("4 a row, the lowest Numbers") << 4 << qint64(-2147483648LL) << qint64(-2147483645LL);
    QTest::newRow("3 a row, the lowest Numbers") << 3 << qint64(-2147483648LL) << qint64(-2147483646LL);
    QTest::newRow("2 a row, the lowest Numbers") << 2 << qint64(-2147483648LL) << qint64(-2147483647LL);
    QTest::newRow("4 a row, the highest Numbers") << 4 << qint64(2147483640) << qint64(2147483647);
    QTest::newRow("4 a row, six digits") << 4 << qint64(100000) << qint64(100003);
    QTest::newRow("2 a row, -1000") << 2 << qint64(-1000) << qint64(-999);
}

// A number wider than its cell is printed whole, smaller, with white between its ink and the
// frame on every side, and no ink on the page lies outside the frames. Read from a PDF with
// pdftotext and from its first page rendered at 300 dpi.
void TestPrinting::longNumbersFitTheirFrames()
{
    QFETCH(int, k);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    tk::PageStore store;
    // The store supplies the cell rectangles and the PDF comes from a second build of the same
    // form, so the PDF is measured against the geometry the preview would use.
    Made made = builtTemplate(k, first, last, store);
    const QString pdf = dir_.filePath(QString("long-%1-%2.pdf").arg(k).arg(first));
    printToPdf(*made.form->QuickRep1, pdf);

    QStringList expected;
    for (qint64 n = first; n <= last; ++n)
        expected << QString::number(n);
    // value(0) gives an empty list when no page was read, so a PDF without text fails the
    // comparison instead of stopping the program on an index.
    QCOMPARE(pdfWords(pdf).value(0), expected);

    constexpr double Dpi = 300;
    constexpr double PixelsPerMm = Dpi / 25.4;
    const QString prefix = dir_.filePath(QString("long-%1-%2").arg(k).arg(first));
    runTool("pdftoppm", {"-r", "300", "-gray", "-singlefile", "-f", "1", "-l", "1", pdf, prefix});
    const QImage page = QImage(prefix + ".pgm").convertToFormat(QImage::Format_Grayscale8);
    QVERIFY2(!page.isNull(), "pdftoppm (poppler-utils) is needed");
    // Anti-aliasing stays on in this rendering, so ink has grey edges. Levels from 192 up count as
    // paper, which keeps the faintest fringe of a glyph from being taken for ink.
    auto dark = [&](int x, int y) { return page.constScanLine(y)[x] < 192; };
    // A QRect made from two points includes both, hence the - 1 at the right and bottom. A stretch
    // from 0 to 10 mm becomes pixels 0 to 117, which are 118 pixels.
    auto pixels = [&](const QRectF &mm) {
        return QRect(QPoint(qRound(mm.left() * PixelsPerMm), qRound(mm.top() * PixelsPerMm)),
                     QPoint(qRound(mm.right() * PixelsPerMm) - 1, qRound(mm.bottom() * PixelsPerMm) - 1));
    };

    const double line = tk::Report::FrameWidthMm;
    QList<QRect> frames;
    for (const tk::PrintedRow &row : store.rows(0)) {
        for (const QRectF &cellMm : row.cellsMm) {
            // The frame line is centred on the edge of the cell and so reaches half its width
            // outwards. Widening by the full width leaves the other half as room for rounding and
            // grey edges.
            frames << pixels(cellMm.adjusted(-line, -line, line, line));
            // Between the frame and the number, a ring 0.1 mm wide is white all round.
            const QRect ring = pixels(cellMm.adjusted(line, line, -line, -line));
            // Leaves out everything but a band one pixel wide, about 0.085 mm at this resolution.
            // Ink further inside belongs to the number and is allowed.
            const QRect inside = ring.adjusted(1, 1, -1, -1);
            for (int y = ring.top(); y <= ring.bottom(); ++y)
                for (int x = ring.left(); x <= ring.right(); ++x)
                    if (!inside.contains(x, y) && dark(x, y))
                        QFAIL(qPrintable(QString("ink against the frame of %1 at %2, %3 px")
                                             .arg(row.texts.join(' ')).arg(x).arg(y)));
        }
    }
    // The scan covers the whole page and not just the surroundings of the cells, so a number
    // running out of its cell or a stray mark is found wherever it lands.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (dark(x, y) && std::none_of(frames.cbegin(), frames.cend(), [&](const QRect &f) { return f.contains(x, y); }))
                QFAIL(qPrintable(QString("ink outside the frames at %1, %2 px").arg(x).arg(y)));
}

void TestPrinting::pageLooksAsBefore_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    // Pixels per millimetre: at 2.88 the 210 mm wide page is about 605 pixels across, at 8 it is
    // 1680.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("fixture");
    // The first page holds 48 tickets, 99990 to 100037, so numbers of five and of six digits stand
    // side by side in the picture.
    QTest::newRow("4 a row, 99990 on: six digits made smaller") << 4 << qint64(99990) << qint64(100100) << 2.88
                                                                 << "page-4-a-row.png";
    QTest::newRow("3 a row, 1 on") << 3 << qint64(1) << qint64(100) << 2.88 << "page-3-a-row.png";
    QTest::newRow("2 a row, the lowest Numbers") << 2 << qint64(-2147483648LL) << qint64(-2147483000LL) << 2.88
                                                 << "page-2-a-row.png";
    QTest::newRow("4 a row at 8 pixels a millimetre") << 4 << qint64(99990) << qint64(100100) << 8.0
                                                      << "page-4-a-row-zoomed.png";
}

// The first page as the preview shows it, against a picture of it taken from an earlier build of
// the program: at the zoom that fits a page to the window, where the frames are drawn as hairlines,
// and zoomed in.
void TestPrinting::pageLooksAsBefore()
{
    QFETCH(int, k);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(double, zoom);
    QFETCH(QString, fixture);
    tk::PageStore store;
    Made made = builtTemplate(k, first, last, store);
    // The store is declared before the view and therefore outlives it.
    tk::ReportPageView view(store, made.form->QuickRep1->pageSizeMm());
    view.setZoom(zoom);
    view.setPage(0);
    // The widget is drawn into a picture without being shown, then cut to the paper so that
    // coordinates count from the corner of the page. The conversion gives the one byte per pixel
    // that pageDifference reads.
    const QImage drawn = view.grab().toImage().copy(view.paperRect()).convertToFormat(QImage::Format_Grayscale8);
    const QImage expected = QImage(QFINDTESTDATA("fixtures/" + fixture)).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY2(!expected.isNull(), qPrintable(fixture));

    QList<QRect> textAreas;
    for (const tk::PrintedRow &row : store.rows(0))
        for (const QRectF &cell : row.cellsMm) {
            const QRectF pixels(cell.topLeft() * zoom, cell.size() * zoom);
            // toAlignedRect grows to whole pixels and one pixel is then taken off each side, so
            // the frame stays under the exact comparison. The first cell at four a row and zoom
            // 2.88 runs from 31.85 to 146.15, becomes pixels 31 to 146, and leaves 32 to 145 as
            // text.
            textAreas << pixels.toAlignedRect().adjusted(1, 1, -1, -1);
        }
    const QString difference = pageDifference(drawn, expected, textAreas);
    if (!difference.isEmpty())
        drawn.save(dir_.filePath(fixture));
    QVERIFY2(difference.isEmpty(), qPrintable(QString("%1 (drawn: %2)").arg(difference, dir_.filePath(fixture))));
}

void TestPrinting::dialogLayout()
{
    TForm_min_max dialog;
    dialog.show();
    // Sizes and fonts are read only once the window is on the screen and its layout has settled.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), QStringLiteral("Form_min_max"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("  Impresión  "));
    QCOMPARE(dialog.minimo->text(), QStringLiteral("0"));
    QCOMPARE(dialog.maximo->text(), QStringLiteral("0"));

    // The two "=" stand one under the other at x = 167; no text is cut off.
    for (QLabel *label : {dialog.NxLabel1, dialog.NxLabel2}) {
        // QRect::right() is the last pixel inside, one less than the edge, hence the + 1.
        QCOMPARE(label->geometry().right() + 1, 167);
        // QFontInfo tells the size of the font really in use, while QFont would only repeat what
        // was asked for.
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 19);
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->alignment() & Qt::AlignRight);
    }
    for (tk::GradientButton *button : {dialog.AdvToolButton_genera1, dialog.AdvToolButton1, dialog.AdvToolButton2}) {
        QCOMPARE(QFontInfo(button->font()).pixelSize(), 19);
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 6);
        // Buttons that take no focus are what keeps Tab between the two fields further down.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(QFontInfo(dialog.minimo->font()).pixelSize(), 19);

    // Tab moves between the two fields alone.
    dialog.activateWindow();
    dialog.minimo->setFocus();
    // Activation and focus come with later events, so this waits for them instead of checking
    // once.
    QTRY_VERIFY(dialog.minimo->hasFocus());
    // The key goes to whichever widget has the focus at that moment, so the second press below
    // starts from the field the first one reached.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(dialog.maximo->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(dialog.minimo->hasFocus());
}

void TestPrinting::clicksPreviewTheRange_data()
{
    // Index into the array of the dialog's three buttons, in the order four, three and two a row.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Imprimir  (4 x fila)") << 0 << "TForm_imprimir" << QStringList{"1|2|3|4", "5|6|7|8", "9|10||"};
    QTest::newRow("Imprimir  (3 x fila)") << 1 << "TForm_imprimir_med" << QStringList{"1|2|3", "4|5|6", "7|8|9", "10||"};
    QTest::newRow("Imprimir  (2 x fila)") << 2 << "TForm_imprimir_grand"
                                         << QStringList{"1|2", "3|4", "5|6", "7|8", "9|10"};
}

// Three clicks on one button: three previews, each from the lower limit, and three report forms
// owned by the dialog; every click returns once its preview is closed. The forms made at
// start-up are never built.
void TestPrinting::clicksPreviewTheRange()
{
    QFETCH(int, button);
    QFETCH(QString, formClass);
    QFETCH(QStringList, rows);
    TForm_imprimir_med startupMed;
    TForm_imprimir_grand startupGrand;
    TForm_min_max dialog;
    dialog.show();
    dialog.minimo->setText("1");
    dialog.maximo->setText("10");
    tk::GradientButton *buttons[] = {dialog.AdvToolButton_genera1, dialog.AdvToolButton1, dialog.AdvToolButton2};

    for (int click = 1; click <= 3; ++click) {
        QStringList previewed;
        bool checked = false;
        // Installed before the click, because the click does not return while its preview is open.
        whenPreviewBuilt([&](tk::ReportPreview *preview) {
            // A failed QVERIFY leaves only this callback. The guard closes the preview even then,
            // as otherwise the click would wait for ever.
            auto close = qScopeGuard([&] { preview->close(); });
            previewed = allRows(preview->pages());
            QVERIFY(!preview->isModal());
            QVERIFY(preview->isZoomToFit());
            // The preview's own texts are Spanish.
            QCOMPARE(preview->windowTitle(), QStringLiteral("Vista previa"));
            QCOMPARE(preview->findChild<QAction *>("actionPrint")->text(), QStringLiteral("Imprimir..."));
            QCOMPARE(preview->findChild<QAction *>("actionClose")->text(), QStringLiteral("Cerrar"));
            // Reached only if the checks above passed. A failure inside the callback does not end
            // the test function by itself, so the QVERIFY(checked) below does that.
            checked = true;
        });
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        QVERIFY(checked); // the click returned after the preview had been closed
        QVERIFY(!openPreview());
        QCOMPARE(previewed, rows);
        QCOMPARE(minimo_imp, 1);
        QCOMPARE(maximo_imp, 10);
        const QList<TicketTemplate *> forms = reportForms(dialog);
        // A form stays with the dialog after its preview has closed, so the third click leaves
        // three.
        QCOMPARE(forms.size(), click);
        for (TicketTemplate *form : forms) {
            QCOMPARE(QString(form->metaObject()->className()), formClass);
            QVERIFY(!form->isVisible());
        }
    }
    // These forms have no parent and so are missing from reportForms. Their unchanged design text
    // shows that no build touched them: a finished one would have left the cells empty. The casts
    // give the list one element type.
    for (TicketTemplate *form : {static_cast<TicketTemplate *>(&startupMed), static_cast<TicketTemplate *>(&startupGrand)})
        for (int i = 0; i < form->QuickRep1->cellCount(); ++i)
            QCOMPARE(form->QuickRep1->cell(i)->text(), QStringLiteral("9999"));
}

void TestPrinting::clickReadsTheFields_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    // The values expected in the Print range after the click, as opposed to the text typed into
    // the fields.
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("first opening: 0 and 0") << "0" << "0" << 0 << 0 << QStringList{"0|||"};
    QTest::newRow("letters count as 1") << "abc" << "3" << 1 << 3 << QStringList{"1|2|3|"};
    // Both fields fall back to 1, which makes equal limits and therefore one ticket instead of a
    // refusal.
    QTest::newRow("empty and a lone sign count as 1") << "" << "-" << 1 << 1 << QStringList{"1|||"};
    QTest::newRow("equal limits, 7 and 7") << "7" << "7" << 7 << 7 << QStringList{"7|||"};
    QTest::newRow("negative limits") << "-3" << "2" << -3 << 2 << QStringList{"-3|-2|-1|0", "1|2||"};
    // Limits at the top of Number pass through the fields unshortened and give three tickets, with
    // the fourth cell empty and not wrapped round.
    QTest::newRow("a pasted upper limit longer than 4 characters")
        << "2147483645" << "2147483647" << 2147483645 << 2147483647
        << QStringList{"2147483645|2147483646|2147483647|"};
}

void TestPrinting::clickReadsTheFields()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, minimo);
    QFETCH(int, maximo);
    QFETCH(QStringList, rows);
    TForm_min_max dialog;
    dialog.show();
    dialog.minimo->setText(lower);
    dialog.maximo->setText(upper);
    QStringList previewed;
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        previewed = allRows(preview->pages());
        // Closing the preview is what lets the Click() below return.
        preview->close();
    });
    dialog.AdvToolButton_genera1->Click();
    QCOMPARE(minimo_imp, minimo);
    QCOMPARE(maximo_imp, maximo);
    QCOMPARE(previewed, rows);
}

void TestPrinting::upperBelowLowerIsRefused_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("4 x fila") << 0;
    QTest::newRow("3 x fila") << 1;
    QTest::newRow("2 x fila") << 2;
}

void TestPrinting::upperBelowLowerIsRefused()
{
    QFETCH(int, button);
    TForm_min_max dialog;
    dialog.show();
    dialog.minimo->setText("5");
    dialog.maximo->setText("3");
    // Cleared so that the 5 and 3 found afterwards can only have been written by this click.
    minimo_imp = maximo_imp = 0;
    ModalWatcher watcher;
    bool previewSeen = false;
    // Looks while the box is still open, since a preview could be gone again by the time the click
    // returns. Once seen, it stays noted.
    watcher.onBox = [&](QMessageBox *) { previewSeen = previewSeen || openPreview(); };
    tk::GradientButton *buttons[] = {dialog.AdvToolButton_genera1, dialog.AdvToolButton1, dialog.AdvToolButton2};
    QTest::mouseClick(buttons[button], Qt::LeftButton);

    QCOMPARE(watcher.texts(), QStringList{kLimits});
    QCOMPARE(watcher.boxes[0].title, QStringLiteral("Sortelia"));
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::NoIcon);
    QVERIFY(!previewSeen && !openPreview());
    // The limits are compared before a report form is made, so a refusal leaves none with the
    // dialog.
    QVERIFY(reportForms(dialog).isEmpty());
    QCOMPARE(minimo_imp, 5); // the refused values stay in the Print range
    QCOMPARE(maximo_imp, 3);
    QCOMPARE(dialog.minimo->text(), QStringLiteral("5"));
    QCOMPARE(dialog.maximo->text(), QStringLiteral("3"));
    QVERIFY(dialog.isVisible());
}

void TestPrinting::failureShowsTheStopBox_data()
{
    QTest::addColumn<bool>("inBuild");
    QTest::newRow("the report form cannot be made") << false;
    QTest::newRow("the build fails") << true;
}

// Whatever fails in the guarded step gives the one message, in a stop box owned by the dialog;
// the dialog stays usable.
void TestPrinting::failureShowsTheStopBox()
{
    QFETCH(bool, inBuild);
    TForm_min_max dialog;
    dialog.show();
    dialog.minimo->setText("1");
    dialog.maximo->setText("10");
    ModalWatcher watcher;
    QWidget *boxOwner = nullptr;
    bool previewOpenAtBox = false;
    // Owner and preview are noted while the box is up, because the box may no longer exist after
    // the call.
    watcher.onBox = [&](QMessageBox *box) {
        boxOwner = box->parentWidget();
        previewOpenAtBox = openPreview() != nullptr;
    };
    // printTickets gets its form from the function passed in, which lets the test fail before a
    // form exists or later in its build.
    dialog.printTickets([inBuild](QWidget *owner) -> TicketTemplate * {
        if (!inBuild)
            throw std::runtime_error("sin formulario");
        auto *form = new TForm_imprimir(owner);
        // Throws an int, which a handler for std::exception would let through. The guarded step
        // has to catch any type.
        form->QuickRep1->setNeedData([](tk::ReportBuild &, bool &) { throw 42; });
        return form;
    });

    QCOMPARE(watcher.texts(), QStringList{kFailure});
    QCOMPARE(watcher.boxes[0].title, QStringLiteral("Sortelia"));
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxOwner, &dialog);
    QCOMPARE(reportForms(dialog).size(), inBuild ? 1 : 0); // a form made stays with the dialog
    QCOMPARE(previewOpenAtBox, inBuild);                   // the preview stays as it was left
    if (tk::ReportPreview *preview = openPreview()) {
        // The QPointer turns null when the preview is deleted, which happens in a later event
        // after close(). That is why the next check waits.
        QPointer<tk::ReportPreview> gone(preview);
        preview->close();
        QTRY_VERIFY(gone.isNull());
    }

    // Another click tries again with a new report form.
    QStringList previewed;
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        previewed = allRows(preview->pages());
        preview->close();
    });
    dialog.AdvToolButton_genera1->Click();
    QCOMPARE(previewed, (QStringList{"1|2|3|4", "5|6|7|8", "9|10||"}));
    // Still the one box from the failure: the second click has shown no other.
    QCOMPARE(watcher.boxes.size(), 1);
}

// The dialog is modal; the preview that its click opens takes the mouse all the same.
void TestPrinting::previewUsableWhileTheDialogIsModal()
{
    TForm_min_max dialog;
    dialog.minimo->setText("1");
    dialog.maximo->setText("49");
    bool zoomedByMouse = false;
    bool clickReturned = false;
    // ShowModal() below runs its own event loop and does not return until the dialog closes. The
    // zero timer puts the click inside that loop.
    QTimer::singleShot(0, &dialog, [&] {
        whenPreviewBuilt([&](tk::ReportPreview *preview) {
            auto close = qScopeGuard([&] { preview->close(); });
            QVERIFY(QTest::qWaitForWindowExposed(preview));
            auto *bar = preview->findChild<QToolBar *>();
            // The action has no place on the screen, so the tool button that stands for it is
            // looked up to find where to click.
            QWidget *zoomIn = bar->widgetForAction(preview->findChild<QAction *>("actionZoomIn"));
            QVERIFY(zoomIn && zoomIn->isVisible());
            const double before = preview->zoom();
            // Through the window system's way in, where a modal window blocks the others.
            QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {},
                              zoomIn->mapTo(preview, zoomIn->rect().center()));
            // Stays false if a check above has failed and left the callback, which the last line
            // of the test then reports.
            zoomedByMouse = preview->zoom() > before;
        });
        dialog.AdvToolButton_genera1->Click();
        clickReturned = true;
        // Ends ShowModal(), and with it the wait of the test.
        dialog.close();
    });
    dialog.ShowModal();
    QVERIFY(clickReturned);
    QVERIFY(zoomedByMouse);
}

void TestPrinting::closingTheDialogClosesItsPreviews_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<bool>("building");
    QTest::newRow("preview built") << "10" << false;
    // 9999999 tickets at four a row are 2500000 rows, a build long enough to be still running when
    // the dialog is closed.
    QTest::newRow("build under way") << "9999999" << true;
}

// From the main window's print button: a print click, and with its preview open the dialog's close
// box. The preview closes, its build cancelled, the print button's call returns, and the button
// opens the dialog again at once.
void TestPrinting::closingTheDialogClosesItsPreviews()
{
    QFETCH(QString, upper);
    QFETCH(bool, building);
    MainWindowFixture w;
    Form_min_max->minimo->setText("1");
    Form_min_max->maximo->setText(upper);
    QPointer<tk::ReportPreview> preview;
    bool buildingAtClose = false;
    int rowsAtClose = 0;
    bool printClickReturned = false;
    bool previewStayed = false;
    QObject scope; // ends the fallback below with the test
    QTimer::singleShot(0, &scope, [&] {
        // With a build under way the first stored row is enough. Otherwise the condition waits
        // until the preview has finished building.
        whenReady([&] { return openPreview() && (building ? openPreview()->pages().rowCount() > 0 : !openPreview()->isBuilding()); },
                  [&] {
                      preview = openPreview();
                      // Noted before the close below, which ends the build.
                      buildingAtClose = preview->isBuilding();
                      rowsAtClose = preview->pages().rowCount();
                      QVERIFY(Form_min_max->showingModal());
                      Form_min_max->close();
                      // Nothing may keep the print click waiting for ever.
                      QTimer::singleShot(3000, &scope, [&] {
                          // The pointer is tested first, because a preview that closed in time may
                          // already be deleted.
                          previewStayed = !preview.isNull() && preview->isVisible();
                          if (previewStayed)
                              preview->close();
                      });
                  });
        // Returns only when the preview has closed, so printClickReturned shows that closing the
        // dialog released the click.
        Form_min_max->AdvToolButton_genera1->Click();
        printClickReturned = true;
    });
    w->AdvToolButton5->Click(); // returns when the dialog's modal showing does

    QVERIFY(printClickReturned);
    QVERIFY(!previewStayed);
    QCOMPARE(buildingAtClose, building);
    QTRY_VERIFY(preview.isNull());
    QVERIFY(!Form_min_max->isVisible());
    QVERIFY(openPreview() == nullptr);
    if (building) // cancelled after the row under way, far from the 2500000 rows of the range
        QVERIFY2(rowsAtClose < 2500000, qPrintable(QString::number(rowsAtClose)));

    bool shownAgain = false;
    // Installed before the second click on the print button, since that call also waits until the
    // dialog is closed again.
    QTimer::singleShot(0, &scope, [&] {
        shownAgain = Form_min_max->isVisible() && Form_min_max->showingModal();
        Form_min_max->close();
    });
    w->AdvToolButton5->Click();
    QVERIFY(shownAgain);
    QVERIFY(!Form_min_max->isVisible());
}

// A range whose pages would outgrow the memory a build may keep: the click shows the failure
// message, its preview keeps the pages built so far, and the dialog goes on: a next click of
// 1 to 10 previews its one page.
void TestPrinting::printClickPastTheMemoryBudget()
{
    constexpr qint64 Budget = 100000;
    tk::setBuildMemoryBudget(Budget);
    // The budget is a setting of the process and not of this dialog. The guard puts it back even
    // when a check ends the test early, so that the large build further down does not run under
    // it.
    auto restore = qScopeGuard([] { tk::setBuildMemoryBudget(-1); });
    TForm_min_max dialog;
    dialog.show();
    // 10010000 tickets make 2502500 rows and, at 12 a page, 208542 pages, the bound used below.
    // The build has to stop short of that.
    dialog.minimo->setText("-10000000");
    dialog.maximo->setText("9999");
    ModalWatcher watcher;
    QPointer<tk::ReportPreview> atBox;
    watcher.onBox = [&](QMessageBox *) { atBox = openPreview(); };
    dialog.AdvToolButton_genera1->Click();

    QCOMPARE(watcher.texts(), QStringList{kFailure});
    QPointer<tk::ReportPreview> stopped = openPreview();
    QVERIFY(stopped && stopped == atBox);
    auto closeStopped = qScopeGuard([&] {
        if (stopped)
            stopped->close();
    });
    QVERIFY(!stopped->isBuilding());
    const int pages = stopped->pages().pageCount();
    QVERIFY2(pages > 1 && pages < 208542, qPrintable(QString::number(pages)));
    QVERIFY(stopped->pages().bytesKept() <= Budget);
    // The stored pages are full ones of 48 tickets with no gap. Two pages, for example, hold
    // -10000000 to -9999905.
    QCOMPARE(allRows(stopped->pages()), countedRows(-10000000, -10000000 + 48 * pages - 1, 4));
    QCOMPARE(stopped->findChild<QLabel *>("pageLabel")->text(), QString("Página 1 de %1").arg(pages));
    QVERIFY(dialog.isVisible());

    dialog.minimo->setText("1");
    dialog.maximo->setText("10");
    // Finds the preview of the second click. The stopped one is still open and visible, so it has
    // to be passed over by name.
    auto other = [&]() -> tk::ReportPreview * {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<tk::ReportPreview *>(widget); preview && preview != stopped && preview->isVisible())
                return preview;
        return nullptr;
    };
    QStringList previewed;
    int previewedPages = 0;
    whenReady([&] { return other() && !other()->isBuilding(); }, [&] {
        previewed = allRows(other()->pages());
        previewedPages = other()->pages().pageCount();
        other()->close();
    });
    dialog.AdvToolButton_genera1->Click();
    QCOMPARE(previewed, (QStringList{"1|2|3|4", "5|6|7|8", "9|10||"}));
    QCOMPARE(previewedPages, 1);
    QCOMPARE(watcher.boxes.size(), 1);
    // The next click leaves the preview of the failed one open with its pages.
    QVERIFY(stopped && stopped->isVisible());
}

// Saved from the preview of a print click: two A4 pages holding 1 to 49 in order.
void TestPrinting::savedPdfOfFortyNine()
{
    TForm_min_max dialog;
    dialog.show();
    dialog.minimo->setText("1");
    dialog.maximo->setText("49");
    const QString fileName = dir_.filePath("saved-49.pdf");
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        auto close = qScopeGuard([&] { preview->close(); });
        preview->savePdf(fileName);
    });
    dialog.AdvToolButton_genera1->Click();

    const QString info = runTool("pdfinfo", {fileName});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
    // A4 is 595.28 x 841.89 points. The pattern accepts these with decimals as well as rounded to
    // 595 x 842.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")), qPrintable(info));
    const QList<QStringList> pages = pdfWords(fileName, true);
    QCOMPARE(pages.size(), 2);
    QStringList expected;
    for (int n = 1; n <= 49; ++n)
        expected << QString::number(n);
    // The pages are joined before comparing, so a ticket lost or doubled at the page break shows
    // up as well.
    QCOMPARE(pages[0] + pages[1], expected);
    QCOMPARE(pages[1], QStringList{"49"});
}

// 1 to 9999 four a row into the preview, as a click does: 2500 rows on 209 pages. Prints the
// time and the peak memory of the process.
void TestPrinting::bigRangeThroughTheDialog()
{
    TForm_min_max dialog;
    dialog.show();
    dialog.minimo->setText("1");
    dialog.maximo->setText("9999");
    QElapsedTimer clock;
    qint64 elapsed = -1;
    int pages = 0;
    int rows = 0;
    QStringList lastPage;
    whenPreviewBuilt([&](tk::ReportPreview *preview) {
        // Read first, so that the time does not include copying the results out of the preview.
        elapsed = clock.elapsed();
        pages = preview->pages().pageCount();
        rows = preview->pages().rowCount();
        lastPage = rowTexts(preview->pages(), pages - 1);
        preview->close();
    });
    clock.start();
    dialog.AdvToolButton_genera1->Click();
    // 9999 / 4 rounds up to 2500 rows, and 2500 / 12 to 209 pages.
    QCOMPARE(pages, 209);
    QCOMPARE(rows, 2500);
    // 208 full pages hold 208 x 48 = 9984 tickets, so the last page starts at 9985 and has four
    // rows, the last one with an empty cell.
    QCOMPARE(lastPage, countedRows(9985, 9999, 4));
    // Time and memory are only reported. They depend on the machine, and no check rests on them.
    qInfo("1 to 9999, four a row: %d rows, %d pages in %lld ms; peak memory of the process %ld MB", rows, pages,
          elapsed, peakMemoryMb());
}

SORTELIA_TEST_MAIN(TestPrinting)
#include "test_printing.moc"
