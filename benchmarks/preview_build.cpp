// How fast a preview of a large range builds and how much it keeps: the rows of the four-a-row
// tickets from first to last (by default -10000000 to 9999) through the preview window, beside the
// same rows asked of the need-data handler with the pending events run before each, and nothing
// kept.
//
//     preview_build [first last]

#include "printing/imprimir.h"
#include "printing/min_max.h"
#include "toolkit/application.h"
#include "toolkit/pagestore.h"
#include "toolkit/report.h"
#include "toolkit/reportbuild.h"
#include "toolkit/reportpreview.h"

#include <QElapsedTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Bytes taken from the heap and not given back.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// The rows that a build asks for, with nothing drawn or kept.
qint64 rowsAlone(tk::Report &report)
{
    tk::ReportBuild build(report);
    const tk::Report::NeedData needData = report.needData();
    qint64 rows = 0;
    for (bool moreData = true;; moreData = false) {
        QCoreApplication::processEvents();
        needData(build, moreData);
        if (!moreData)
            break;
        ++rows;
    }
    return rows;
}

// Only the figures reach the terminal.
void quietUnlessCritical(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietUnlessCritical);
    tk::Application app(argc, argv);
    tk::Application::setTitle(QStringLiteral("Sortelia"));
    minimo_imp = argc > 2 ? Number(std::atol(argv[1])) : -10000000;
    maximo_imp = argc > 2 ? Number(std::atol(argv[2])) : 9999;
    std::printf("%d to %d, four a row\n", minimo_imp, maximo_imp);

    TForm_imprimir form;
    tk::ReportPreview preview(*form.QuickRep1);
    preview.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    const qint64 rows = rowsAlone(*form.QuickRep1);
    const double aloneSeconds = clock.nsecsElapsed() / 1e9;
    std::printf("rows alone:    %lld rows in %.2f s\n", rows, aloneSeconds);

    const qint64 heapBefore = heapInUse();
    clock.restart();
    preview.buildPreview();
    const double buildSeconds = clock.nsecsElapsed() / 1e9;
    const qint64 kept = heapInUse() - heapBefore;
    const int pages = preview.pages().pageCount();
    std::printf("preview build: %d pages, %d rows in %.2f s (%.2f times the rows alone)\n", pages,
                preview.pages().rowCount(), buildSeconds, buildSeconds / aloneSeconds);
    std::printf("kept:          %lld bytes, %lld bytes a page (the page store counts %lld)\n", kept,
                pages > 0 ? kept / pages : 0, pages > 0 ? qint64(preview.pages().bytesKept()) / pages : 0);
    std::printf("peak resident: %lld MB\n", peakResidentBytes() >> 20);
    return 0;
}
