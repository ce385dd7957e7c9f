#pragma once
// The ticket report templates: every number of the Print range in framed
// cells, four, three or two a row, on A4 pages. One implementation with three
// geometries; the three classes differ only in their cells.

#include "toolkit/form.h"

#include <QRectF>

#include <vector>

namespace tk {
class Report;
class ReportBuild;
class ReportCell;
}

struct TicketGeometry; // page, band and cells of one template

class TicketTemplate : public tk::Form {
    Q_OBJECT
public:
    tk::Report *QuickRep1;
    // The detail band, printed once per row: where the first row of a page
    // stands, in millimetres on the page; it spans the width between the margins.
    QRectF QRBand1;

    void QuickRep1NeedData(tk::ReportBuild &build, bool &MoreData);

protected:
    TicketTemplate(const TicketGeometry &geometry, QWidget *parent);
    tk::ReportCell *cell(int index) const { return cells_.at(std::size_t(index)); }

private:
    std::vector<tk::ReportCell *> cells_;
};

class TForm_imprimir : public TicketTemplate {
    Q_OBJECT
public:
    explicit TForm_imprimir(QWidget *parent = nullptr);
    tk::ReportCell *QRMemo1, *QRMemo2, *QRMemo3, *QRMemo4;
};

class TForm_imprimir_med : public TicketTemplate {
    Q_OBJECT
public:
    explicit TForm_imprimir_med(QWidget *parent = nullptr);
    tk::ReportCell *QRMemo1, *QRMemo2, *QRMemo3;
};

class TForm_imprimir_grand : public TicketTemplate {
    Q_OBJECT
public:
    explicit TForm_imprimir_grand(QWidget *parent = nullptr);
    tk::ReportCell *QRMemo1, *QRMemo2;
};

extern TForm_imprimir *Form_imprimir;
extern TForm_imprimir_med *Form_imprimir_med;
extern TForm_imprimir_grand *Form_imprimir_grand;
