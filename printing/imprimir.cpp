#include "printing/imprimir.h"

#include "numbers/numbers.h"
#include "printing/min_max.h"
#include "toolkit/report.h"
#include "toolkit/reportbuild.h"

#include <QFont>
#include <QIcon>

#include <cstdint>

TForm_imprimir *Form_imprimir = nullptr;
TForm_imprimir_med *Form_imprimir_med = nullptr;
TForm_imprimir_grand *Form_imprimir_grand = nullptr;

// Millimetres; cells measured from the band's top-left corner.
struct TicketGeometry {
    const char *formName;
    double bandHeightMm;
    double cellWidthMm;
    double cellHeightMm;
    double cellTopMm;
    std::vector<double> cellLeftMm; // one per cell
    double fontPoints;
    const char *firstDesignText;    // of QRMemo1; the other cells show "9999"
};

namespace {

const TicketGeometry FourARow {"Form_imprimir", 21.960, 39.688, 14.817, 3.440,
                               {1.058, 50.271, 100.542, 149.225}, 36, "9159"};
const TicketGeometry ThreeARow {"Form_imprimir_med", 34.660, 59.002, 24.871, 4.763,
                                {0.794, 65.352, 129.910}, 60, "9999"};
const TicketGeometry TwoARow {"Form_imprimir_grand", 60.060, 85.196, 44.185, 7.938,
                              {3.704, 101.071}, 99, "9999"};

// What one build counts with; every build has its own, so overlapping builds
// never disturb each other. The counter has 64 bits, so that it can pass the
// largest Number and a range that reaches it still ends.
struct TicketRun {
    std::int32_t iniciado_imp = 0; // 1 while the build is under way
    std::int64_t siguiente_imp = 0; // the number that the next cell receives
};

} // namespace

TicketTemplate::TicketTemplate(const TicketGeometry &geometry, QWidget *parent)
    : tk::Form(parent), QuickRep1(new tk::Report(this))
{
    setObjectName(QString::fromLatin1(geometry.formName));
    setWindowTitle(QStringLiteral("  Imprimir números  para sorteo manual  "));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    resize(794, 1123); // the report as an A4 page at 96 pixels per inch

    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QRBand1 = QRectF(QuickRep1->printableRectMm().topLeft(),
                     QSizeF(QuickRep1->printableRectMm().width(), geometry.bandHeightMm));
    QuickRep1->setBandHeightMm(QRBand1.height());

    QFont cellFont(QStringLiteral("Arial"));
    cellFont.setPointSizeF(geometry.fontPoints);
    for (std::size_t i = 0; i < geometry.cellLeftMm.size(); ++i) {
        const QRectF rect(geometry.cellLeftMm[i], geometry.cellTopMm, geometry.cellWidthMm, geometry.cellHeightMm);
        const QString designText = QString::fromLatin1(i == 0 ? geometry.firstDesignText : "9999");
        cells_.push_back(QuickRep1->addCell(rect, cellFont, designText));
    }
    QuickRep1->setNeedData([this](tk::ReportBuild &build, bool &MoreData) { QuickRep1NeedData(build, MoreData); });
    finishCreation();
}

void TicketTemplate::QuickRep1NeedData(tk::ReportBuild &build, bool &MoreData)
{
    TicketRun &run = build.state<TicketRun>(); // new at the first call of each build
    if (run.iniciado_imp == 0) {
        run.siguiente_imp = minimo_imp;
        run.iniciado_imp = 1;
    }
    if (run.siguiente_imp > maximo_imp) {
        run.iniciado_imp = 0;
        MoreData = false;
    } else {
        MoreData = true;
    }
    for (tk::ReportCell *cell : cells_) {
        cell->setText(run.siguiente_imp > maximo_imp ? QString() : numberText(run.siguiente_imp));
        ++run.siguiente_imp;
    }
}

TForm_imprimir::TForm_imprimir(QWidget *parent)
    : TicketTemplate(FourARow, parent), QRMemo1(cell(0)), QRMemo2(cell(1)), QRMemo3(cell(2)), QRMemo4(cell(3))
{
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setWindowState(Qt::WindowMaximized);
}

TForm_imprimir_med::TForm_imprimir_med(QWidget *parent)
    : TicketTemplate(ThreeARow, parent), QRMemo1(cell(0)), QRMemo2(cell(1)), QRMemo3(cell(2))
{
}

TForm_imprimir_grand::TForm_imprimir_grand(QWidget *parent)
    : TicketTemplate(TwoARow, parent), QRMemo1(cell(0)), QRMemo2(cell(1))
{
}
