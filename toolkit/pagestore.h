#pragma once

// The built pages of a report: one QPicture per A4 page, recorded in tenths of a millimetre from
// the paper's top-left corner, and for each page the rows printed on it (cell texts and cell
// rectangles in millimetres on the page).

#include <QList>
#include <QObject>
#include <QPicture>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace tk {

struct PrintedRow {
    QStringList texts;     // one per cell, in the report's cell order
    QList<QRectF> cellsMm; // the cells' rectangles on the page, in millimetres
};

class PageStore : public QObject {
    Q_OBJECT

public:
    static constexpr double UnitsPerMm = 10.0; // recording unit of the pictures: 0.1 mm

    explicit PageStore(QObject *parent = nullptr);
    ~PageStore() override;

    int pageCount() const { return int(pages_.size()); }
    const QPicture &picture(int page) const { return pages_.at(std::size_t(page)).picture; }
    const QList<PrintedRow> &rows(int page) const { return pages_.at(std::size_t(page)).rows; }
    int rowCount() const; // over all pages

    void addPage(const QPicture &picture, const QList<PrintedRow> &rows);
    void clear();

signals:
    void pageAdded(int page);
    void cleared();

private:
    struct Page {
        QPicture picture;
        QList<PrintedRow> rows;
    };
    std::vector<Page> pages_;
};

} // namespace tk
