#pragma once
// Shared by the report and printing suites: the rows a page store holds, printers and PDF files
// read back through poppler-utils, and waiting for the preview window from the event loop.

#include "toolkit/pagestore.h"
#include "toolkit/reportpreview.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

// The rows of one page, each as its cell texts joined by '|'.
QStringList rowTexts(const tk::PageStore &store, int page);

// The rows of every page, in order, as rowTexts gives them.
QStringList allRows(const tk::PageStore &store);

// The rows of counting first..last, cells a row, the cells past last empty.
QStringList countedRows(qint64 first, qint64 last, int cells = 4);

// Makes printer write an A4 portrait PDF to fileName, with the margins in millimetres.
void setUpPdf(QPrinter &printer, const QString &fileName, const QMarginsF &marginsMm = QMarginsF(10, 10, 10, 10));

// Runs a tool found on PATH and gives its standard output; empty when the tool is missing.
QString runTool(const QString &tool, const QStringList &arguments);

// The words of each page of a PDF, from pdftotext (with -layout when layout holds).
QList<QStringList> pdfWords(const QString &fileName, bool layout = false);

struct PdfWord {
    QString text;
    QPointF centreMm; // from the page's top-left corner
};

// The words on one page of a PDF with the centres of their boxes, from pdftotext -bbox.
QList<PdfWord> pdfWordCentres(const QString &fileName, int page);

// The visible preview window, if one is open.
tk::ReportPreview *openPreview();

// Runs check once, from the event loop, as soon as ready() holds; gives up after 60 s, fails the
// test and closes the modal window and the previews that are open, so that a waiting call returns.
void whenReady(const std::function<bool()> &ready, const std::function<void()> &check);

// Runs check on the open preview window once its build has ended.
void whenPreviewBuilt(const std::function<void(tk::ReportPreview *)> &check);

// The peak resident memory of the process so far, in MB.
long peakMemoryMb();
