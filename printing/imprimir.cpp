#include "printing/imprimir.h"

#include <QFont>

TForm_imprimir *Form_imprimir = nullptr;
TForm_imprimir_med *Form_imprimir_med = nullptr;
TForm_imprimir_grand *Form_imprimir_grand = nullptr;

TicketTemplate::TicketTemplate(int ticketsPerRow, QWidget *parent)
    : tk::Form(parent), ticketsPerRow_(ticketsPerRow)
{
    setWindowTitle(QStringLiteral("  Imprimir números  para sorteo manual  "));
    setObjectName(ticketsPerRow == 4 ? QStringLiteral("Form_imprimir")
                  : ticketsPerRow == 3 ? QStringLiteral("Form_imprimir_med")
                                       : QStringLiteral("Form_imprimir_grand"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    resize(794, 1123);
    finishCreation();
}
