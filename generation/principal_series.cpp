// Tab 3, "Varios números de uno en uno": a series drawn one number per press,
// by hand or on the timer, with the drum sound.

#include "generation/principal.h"

#include "generation/bingo.h"
#include "generation/principal_state.h"
#include "generation/series.h"
#include "numbers/messages.h"
#include "toolkit/bind.h"
#include "toolkit/messagebox.h"
#include "toolkit/waveplayer.h"

namespace {
const QString kDoneMessage = QStringLiteral("\n\nYa se han generado los números solicitados.\n\n");

constexpr int kNoRepeats = 0; // item index of "No se pueden repetir"
}

void TForm_principal::setUpSeries()
{
    tk::bind(AdvToolButton_genera3, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_genera3Click);
    tk::bind(AdvToolButton_parar, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_pararClick);
    tk::bind(AdvToolButton_pausa, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_pausaClick);
    tk::bind(NxCheckBox_auto, &QAbstractButton::toggled, this, &TForm_principal::NxCheckBox_autoChange);
    tk::bind(NxCheckBox_sonido, &QAbstractButton::toggled, this, &TForm_principal::NxCheckBox_autoChange);
    tk::bind(Timer1, &tk::Timer::timeout, this, &TForm_principal::Timer1Timer);
    tk::bind(minimo3, &tk::NumberField::changed, this, &TForm_principal::minimo3Change);
    tk::bind(maximo3, &tk::NumberField::changed, this, &TForm_principal::maximo3Change);
    tk::bind(NxNumberEdit_segundos, &tk::NumberField::changed, this, &TForm_principal::minimoChange);
    tk::bind(LMDLabelFill_numero3, &tk::GradientLabel::mouseDown, this, &TForm_principal::LMDLabelFill_numero3MouseDown);
    tk::bind(LMDLabelFill_numero3, &tk::GradientLabel::doubleClicked, this, &TForm_principal::LMDLabelFill_numero3DblClick);
    Memo_aparicion3->setPopupMenu(PopupMenu_NULL);

    sRadioGroup_repeticion3->placeInTabOrder(ListBox_ordenados3, Memo_aparicion3);
}

// One press does one step: start a series if none runs, draw a number, record it, and stop once
// the quantity is reached. The timer, the big-number window and the silent start of editing all
// come through here by clicking the button, so the checks apply to them too.
void TForm_principal::AdvToolButton_genera3Click()
{
    endListEdit(DrawnTab::Series);

    if (parado3) {
        ListBox_ordenados3->clear();
        Memo_aparicion3->clear();
        // The ended series' numbers stay searchable until this new start.
        salidos3.clear();

        // The limits are copied once per series, and later presses draw from these copies, not
        // from the fields.
        minimo_sorteo3 = toNumber(minimo3->text(), 1);
        maximo_sorteo3 = toNumber(maximo3->text(), 1);
        if (maximo_sorteo3 < minimo_sorteo3) {
            tk::showMessage(limitsMessage());
            AdvToolButton_parar->Click();
            return;
        }
        total3 = toNumber(cantidad3->text(), 1);
        posibilidades3 = rangeCount(minimo_sorteo3, maximo_sorteo3);
        faltan3 = total3;
        // Without repeats, 1 to 10 can give at most 10 numbers, so a quantity of 11 is refused
        // before any draw.
        if (sRadioGroup_repeticion3->itemIndex() == kNoRepeats && total3 > posibilidades3) {
            tk::showMessage(quantityMessage());
            LMDLabelFill_numero3->setText(QStringLiteral("?"));
            AdvToolButton_parar->Click();
            return;
        }
        // A quantity below 1 is reached before anything is drawn.
        if (total3 < 1) {
            AdvToolButton_parar->Click();
            tk::showMessage(kDoneMessage);
            return;
        }
        try {
            newBuffer(salidos3, std::int64_t(total3) + 2);
        } catch (...) {
            AdvToolButton_parar->Click(); // no tick is to meet the same failure again
            throw;
        }
        parado3 = 0;
        salidos3_n = 0;
        AdvToolButton_genera3->setText(QStringLiteral("&Siguiente"));
    }

    minimo3->setEnabled(false);
    maximo3->setEnabled(false);
    cantidad3->setEnabled(false);

    // Read at each press, so a change of the option in mid-series counts from the next draw.
    const bool noRepeats = sRadioGroup_repeticion3->itemIndex() == kNoRepeats;
    // Counts distinct numbers within the limits, not entries, since repeats or hand-typed values
    // may be in the list. Range 1 to 3 with 1, 1, 2, 3 out has 3 distinct of 3, so switching to no
    // repeats stops here, though a quantity of 5 leaves one draw due.
    if (noRepeats
        && distinctInRange(salidos3, salidos3_n, minimo_sorteo3, maximo_sorteo3)
            >= rangeCount(minimo_sorteo3, maximo_sorteo3)) {
        // Every number of the range is out already: a new one would never come.
        AdvToolButton_parar->Click();
        tk::showMessage(quantityMessage());
        return;
    }
    Number v;
    // Ends because the check above leaves at least one number free when repeats are barred;
    // otherwise the first draw stands.
    do
        v = sortear(minimo_sorteo3, maximo_sorteo3);
    while (noRepeats && esta_en(salidos3, v, salidos3_n));
    ultimo3 = v;

    // A silent start skips all of this: the drawn number stays only in ultimo3, and salidos3_n
    // remains 0.
    if (mostrar3) {
        const QString text = numberText(v);
        Memo_aparicion3->appendLine(text);
        // Brings the buffer's length in line with the count, so that the new number lands at index
        // salidos3_n.
        salidos3.resize(std::size_t(salidos3_n));
        salidos3.push_back(v);
        if (NxCheckBox_sonido->isChecked())
            tk::playWave(sonido_bombo);
        LMDLabelFill_numero3->setText(text);
        LMDLabelFill_numero3->repaint();
        Form_bingo->sLabelFX_numero->setText(text);
        // One more recorded and one less due keeps their sum at total3.
        ++salidos3_n;
        --faltan3;
        ordenados3_n = salidos3_n;
        TNxLabel_faltan->setText(numberText(faltan3));
        TNxLabel_faltan->repaint();
        ordenar(salidos3, ordenados3_n);
        ListBox_ordenados3->clear();
        for (Number i = 0; i < ordenados3_n; ++i)
            ListBox_ordenados3->addItem(numberText(salidos3[std::size_t(i)]));
    }

    if (salidos3_n >= total3) {
        // Stopped before the message, so the timer is off while it shows.
        AdvToolButton_parar->Click();
        tk::showMessage(kDoneMessage);
    }
}

// The failed starts and the finished series above end here too, so it must also work with no
// series running.
void TForm_principal::AdvToolButton_pararClick()
{
    Timer1->setEnabled(false);
    // The recorded numbers stay in salidos3, for the check window, until the
    // next start empties the lists.
    parado3 = 1;
    minimo3->setEnabled(true);
    maximo3->setEnabled(true);
    cantidad3->setEnabled(true);
    AdvToolButton_genera3->setEnabled(true);
    NxCheckBox_auto->setChecked(false);
    NxNumberEdit_segundos->setEnabled(true);
    AdvToolButton_genera3->setText(QStringLiteral("&Iniciar"));
    endListEdit(DrawnTab::Series);
}

// Interrupts only the automatic mode: parado3 stays as it is, so the next press goes on with the
// same series, and the limit fields are not unlocked.
void TForm_principal::AdvToolButton_pausaClick()
{
    Timer1->setEnabled(false);
    AdvToolButton_genera3->setEnabled(true);
    NxCheckBox_auto->setChecked(false);
    NxNumberEdit_segundos->setEnabled(true);
}

void TForm_principal::NxCheckBox_autoChange()
{
    if (NxCheckBox_auto->isChecked()) {
        // Numbers now come from the timer; presses by hand are barred until the mode ends.
        AdvToolButton_genera3->setEnabled(false);
        const Number seconds = toNumber(NxNumberEdit_segundos->text(), 5);
        Timer1->setInterval(autoInterval(seconds));
        Timer1->setEnabled(true);
        NxNumberEdit_segundos->setEnabled(false);
        minimo3->setEnabled(false);
        maximo3->setEnabled(false);
        cantidad3->setEnabled(false);
        endListEdit(DrawnTab::Series);
    } else {
        Timer1->setEnabled(false);
        AdvToolButton_genera3->setEnabled(true);
        NxNumberEdit_segundos->setEnabled(true);
    }
}

void TForm_principal::Timer1Timer()
{
    AdvToolButton_genera3->Click();
}

void TForm_principal::minimo3Change()
{
    const Number lower = toNumber(minimo3->text(), 1);
    Number upper = toNumber(maximo3->text(), 1);
    // A minimum of 5 over a maximum of 3 makes the maximum 5, and cantidad3 falls to the one
    // possible number.
    if (upper < lower) {
        upper = lower;
        maximo3->setText(numberText(upper));
    }
    const QString count = numberText(rangeCount(lower, upper));
    NxLabel_posibles3->setText(count);
    cantidad3->setText(count);
}

void TForm_principal::maximo3Change()
{
    const Number lower = toNumber(minimo3->text(), 1);
    const Number upper = toNumber(maximo3->text(), 1);
    const QString count = numberText(rangeCount(lower, upper));
    NxLabel_posibles3->setText(count);
    // The quantity is overwritten with the whole range, so it has to be typed after the limits.
    cantidad3->setText(count);
}

void TForm_principal::LMDLabelFill_numero3MouseDown(Qt::MouseButton button)
{
    chooseFont(LMDLabelFill_numero3, button);
}

void TForm_principal::LMDLabelFill_numero3DblClick()
{
    // The series can go on while the window is open, from its menu or by the timer.
    Form_bingo->ShowModal();
}
