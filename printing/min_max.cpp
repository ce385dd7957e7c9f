/*
 * Reads a range from the dialog's two fields and shows it as a ticket report in a preview. The
 * three buttons differ only in the factory they pass to printTickets, which does the rest. The
 * range travels to the report through minimo_imp and maximo_imp, so both must be set before the
 * preview asks the template for rows.
 */
#include "printing/min_max.h"

#include "numbers/messages.h"
#include "printing/imprimir.h"
#include "toolkit/bind.h"
#include "toolkit/messagebox.h"
#include "toolkit/report.h"
#include "toolkit/reportpreview.h"

#include <QIcon>

TForm_min_max *Form_min_max = nullptr;

Number minimo_imp = 0;
Number maximo_imp = 0;

TForm_min_max::TForm_min_max(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    move(375, 125);
    tk::bind(AdvToolButton_genera1, &QAbstractButton::clicked, this, &TForm_min_max::AdvToolButton_genera1Click);
    tk::bind(AdvToolButton1, &QAbstractButton::clicked, this, &TForm_min_max::AdvToolButton1Click);
    tk::bind(AdvToolButton2, &QAbstractButton::clicked, this, &TForm_min_max::AdvToolButton2Click);
    tk::bind(this, &tk::Form::closing, this, &TForm_min_max::FormClose);
    finishCreation();
}

void TForm_min_max::AdvToolButton_genera1Click()
{
    printTickets([](QWidget *owner) { return new TForm_imprimir(owner); });
}

void TForm_min_max::AdvToolButton1Click()
{
    printTickets([](QWidget *owner) { return new TForm_imprimir_med(owner); });
}

void TForm_min_max::AdvToolButton2Click()
{
    printTickets([](QWidget *owner) { return new TForm_imprimir_grand(owner); });
}

void TForm_min_max::FormClose()
{
    tk::closePreviewsOf(this);
}

void TForm_min_max::printTickets(const TemplateFactory &createTemplate)
{
    // Text that is not a valid number counts as 1, so two unreadable fields print the single
    // ticket 1.
    minimo_imp = toNumber(minimo->text(), 1);
    maximo_imp = toNumber(maximo->text(), 1);
    // Equal limits pass and give one ticket. On a refusal the globals already hold the rejected
    // range, but no report is made from it.
    if (maximo_imp < minimo_imp) {
        tk::showMessage(limitsMessage());
        return;
    }
    // The form stays, owned by this dialog, until the program ends.
    try {
        // Each click makes a new form, so repeated previews add up under this dialog.
        TicketTemplate *form = createTemplate(this);
        form->QuickRep1->Preview();
    } catch (...) {
        const QString text = QStringLiteral("\n\n")
            + QStringLiteral("No se puede usar esta opción.  Posiblemente no tenga instalada una impresora "
                             "en Windows, lo que impide que se realice el informe de impresión.")
            + QStringLiteral("\n\n");
        tk::showStopBox(this, QStringLiteral("Sortelia"), text);
    }
}
