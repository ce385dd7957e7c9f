/*
 * Supports report tests in three ways: it flattens stored pages into comparable strings, reads
 * printed PDF files back through pdftotext, and runs checks while a preview holds the event loop.
 * countedRows builds the expected strings in the same form that rowTexts and allRows produce, so
 * the lists compare directly. whenReady must be called before the call that blocks, since its
 * timer does the checking from inside that call.
 */
#include "support/reporting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>

#include <memory>

QStringList rowTexts(const tk::PageStore &store, int page)
{
    QStringList rows;
    for (const tk::PrintedRow &row : store.rows(page))
        rows << row.texts.join('|');
    return rows;
}

QStringList allRows(const tk::PageStore &store)
{
    QStringList rows;
    for (int page = 0; page < store.pageCount(); ++page)
        rows << rowTexts(store, page);
    return rows;
}

QStringList countedRows(qint64 first, qint64 last, int cells)
{
    QStringList rows;
    for (qint64 n = first; n <= last;) {
        QStringList row;
        // n also advances through the padding, which ends the outer loop: counting 1 to 5 in fours
        // gives "1|2|3|4" and "5|||".
        for (int i = 0; i < cells; ++i, ++n)
            row << (n <= last ? QString::number(n) : QString());
        rows << row.join('|');
    }
    return rows;
}

void setUpPdf(QPrinter &printer, const QString &fileName, const QMarginsF &marginsMm)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, marginsMm, QPageLayout::Millimeter));
}

QString runTool(const QString &tool, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    // Waits at most 60 seconds; whatever output has arrived by then is returned, with no sign of a
    // failure or a timeout.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<QStringList> pdfWords(const QString &fileName, bool layout)
{
    QStringList arguments{fileName, "-"};
    if (layout)
        arguments.prepend("-layout");
    QList<QStringList> pages;
    for (const QString &page : runTool("pdftotext", arguments).split('\f'))
        pages << page.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // pdftotext ends each page with a form feed, so the split leaves an empty piece at the end.
    // Blank last pages are dropped with it, and a missing tool gives an empty list.
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

QList<PdfWord> pdfWordCentres(const QString &fileName, int page)
{
    const QString number = QString::number(page);
    const QString boxes = runTool("pdftotext", {"-bbox", "-f", number, "-l", number, fileName, "-"});
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<PdfWord> words;
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // The centre is the mean of opposite edges, turned from points into millimetres: x from 72
        // to 144 gives 108 points, or 38.1 mm.
        words << PdfWord{m.captured(5),
                         QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2 * mmPerPoint,
                                 (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2 * mmPerPoint)};
    }
    return words;
}

tk::ReportPreview *openPreview()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<tk::ReportPreview *>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

void whenReady(const std::function<bool()> &ready, const std::function<void()> &check)
{
    auto *timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The lambda copies its captures, because it runs after whenReady has returned; the shared
    // clock lives as long as the connection does.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        const bool expired = clock->elapsed() > 60000;
        if (!expired && !ready())
            return;
        // Stopped before check runs: check may enter an event loop of its own, where a running
        // timer would call it a second time.
        timer->stop();
        timer->deleteLater();
        if (!expired) {
            check();
            return;
        }
        // Nothing may stay open for ever: the test fails, its windows are closed.
        QTest::qFail("timed out waiting for a window", __FILE__, __LINE__);
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        // Previews are closed whether modal or not, and hidden ones too, so that a call waiting on
        // one can return.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<tk::ReportPreview *>(widget))
                widget->close();
    });
    timer->start(5);
}

void whenPreviewBuilt(const std::function<void(tk::ReportPreview *)> &check)
{
    // The preview is looked up anew at each poll, as it may not exist yet when this is called.
    whenReady([] { return openPreview() && !openPreview()->isBuilding(); }, [=] { check(openPreview()); });
}

long peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the single division.
    return usage.ru_maxrss / 1024;
}
