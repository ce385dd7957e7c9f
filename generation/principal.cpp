/*
 * Sets up the main window and draws single numbers between two limits, adding each to a running
 * list. The state defined here is shared by the handlers of the other tabs and the check window,
 * so each count must change together with its buffer. The constructor builds the widgets, then the
 * timer, font dialog and popup menu, then binds the events, and hands over FormCreate last, which
 * seeds the generator.
 */
#include "generation/principal.h"

#include "generation/principal_state.h"
#include "numbers/messages.h"
#include "printing/min_max.h"
#include "toolkit/bind.h"
#include "toolkit/messagebox.h"

#include <QResource>

TForm_principal *Form_principal = nullptr;

Flag sin_lista2 = 1;
std::vector<Number> salidos2;
Number total2 = 0;
std::int64_t posibilidades2 = 0;
Flag editando2 = 0;

// 1 while no series runs; the next press of the draw button then starts a new one instead of
// continuing.
Flag parado3 = 1;
// Sorted again after each recorded draw, so the order of drawing survives only in Memo_aparicion3.
std::vector<Number> salidos3;
Number salidos3_n = 0;
Number ordenados3_n = 0;
// Recorded and outstanding draws add up to this: with 10 asked and 4 out, faltan3 is 6, and
// correcting the list to 5 lines makes total3 5 + 6 = 11.
Number total3 = 0;
Number faltan3 = 0;
std::int64_t posibilidades3 = 0;
Number minimo_sorteo3 = 0;
Number maximo_sorteo3 = 0;
Number ultimo3 = 0;
Flag editando3 = 0;
Flag mostrar3 = 1;

std::int32_t origen_comparar = 0;

QByteArray sonido_bombo;

TForm_principal::TForm_principal(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    // Must come before the setUp calls, which attach PopupMenu_NULL to the memos and bind Timer1.
    createFacelessComponents();

    tk::bind(this, &tk::Form::closing, this, &TForm_principal::FormClose);
    tk::bind(AdvToolButton_genera1, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_genera1Click);
    tk::bind(minimo, &tk::NumberField::changed, this, &TForm_principal::minimoChange);
    tk::bind(AdvToolButton_borrar1, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_borrar1Click);
    tk::bind(Memo_salidos, &tk::Memo::keyDown, this, &TForm_principal::Memo_salidosKeyDown);
    tk::bind(Memo_salidos, &tk::Memo::keyPress, this, &TForm_principal::Memo_salidosKeyPress);
    tk::bind(LMDLabelFill_numero, &tk::GradientLabel::mouseDown, this, &TForm_principal::LMDLabelFill_numeroMouseDown);
    tk::bind(AdvToolButton3, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton3Click);
    tk::bind(AdvToolButton5, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton5Click);
    tk::bind(AdvPicture1, &tk::Picture::clicked, this, &TForm_principal::AdvPicture1Click);
    setUpTab2();
    setUpSeries();
    setUpCompare();
    setUpEditing();

    finishCreation([this] { FormCreate(); });
}

void TForm_principal::createFacelessComponents()
{
    Timer1 = new tk::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);

    FontDialog1 = new tk::FontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    QFont start(QStringLiteral("MS Sans Serif"));
    start.setPixelSize(11);
    FontDialog1->font = start;

    PopupMenu_NULL = new tk::PopupMenu(this);
    PopupMenu_NULL->setObjectName(QStringLiteral("PopupMenu_NULL"));
    PopupMenu_NULL->addAction(QStringLiteral("NULL 1"))->setObjectName(QStringLiteral("Opcion11"));
    PopupMenu_NULL->addSeparator()->setObjectName(QStringLiteral("N1"));
    PopupMenu_NULL->addAction(QStringLiteral("NULL 2"))->setObjectName(QStringLiteral("Opcion21"));
}

void TForm_principal::FormCreate()
{
    sonido_bombo = QResource(QStringLiteral(":/s_bombo.wav")).uncompressedData();
    generator().seedFromTime();
    Memo_salidos->setText(QString());
}

void TForm_principal::FormClose()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    if (!sin_lista2)
        std::vector<Number>().swap(salidos2);
    if (!parado3)
        std::vector<Number>().swap(salidos3);
}

void TForm_principal::AdvToolButton_genera1Click()
{
    const Number lower = toNumber(minimo->text(), 1);
    const Number upper = toNumber(maximo->text(), 1);
    if (upper < lower) {
        tk::showMessage(limitsMessage());
        return;
    }
    const Number v = sortear(lower, upper);
    LMDLabelFill_numero->setText(numberText(v));
    // The separator follows every number, so 4 and then 9 leave "4, 9, " in the memo.
    Memo_salidos->setText(Memo_salidos->text() + numberText(v));
    Memo_salidos->setText(Memo_salidos->text() + QStringLiteral(", "));
}

void TForm_principal::minimoChange()
{
    const Number lower = toNumber(minimo->text(), 1);
    const Number upper = toNumber(maximo->text(), 1);
    // Raises the maximum to the minimum, 50 and 20 becoming 50 and 50; a maximum typed too low is
    // only caught when drawing.
    if (upper < lower)
        maximo->setText(numberText(lower));
}

void TForm_principal::AdvToolButton_borrar1Click()
{
    Memo_salidos->setText(QString());
}

void TForm_principal::Memo_salidosKeyDown(int &key, Qt::KeyboardModifiers)
{
    key = 0;
}

void TForm_principal::Memo_salidosKeyPress(QChar &key)
{
    key = QChar();
}

void TForm_principal::chooseFont(QWidget *label, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    // The dialog opens on the label's present font, and the label changes only if Execute returns
    // true.
    FontDialog1->takeFrom(label);
    if (FontDialog1->Execute(label->window()))
        FontDialog1->giveTo(label);
}

void TForm_principal::LMDLabelFill_numeroMouseDown(Qt::MouseButton button)
{
    chooseFont(LMDLabelFill_numero, button);
}

void TForm_principal::AdvToolButton3Click()
{
    generator().seedFromTime();
}

void TForm_principal::AdvToolButton5Click()
{
    Form_min_max->ShowModal();
}
