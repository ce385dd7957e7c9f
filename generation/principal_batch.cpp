// Tab 2, "Varios números de una vez": a batch drawn in one click.

#include "generation/principal.h"

#include "generation/principal_state.h"
#include "numbers/messages.h"
#include "toolkit/bind.h"
#include "toolkit/messagebox.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::uint32_t kPauseMs = 200;
}

void TForm_principal::setUpTab2()
{
    Label1->setText(QStringLiteral("Si se marca la opción ") + u'"' + sRadioGroup_repeticion2->items().at(0) + u'"'
                    + QStringLiteral(", la cantidad de números a generar  no puede ser superior a la cantidad de números posibles."));
    Memo_aparicion2->setPopupMenu(PopupMenu_NULL);
    sRadioGroup_repeticion2->placeInTabOrder(cantidad2, ListBox_ordenados2);

    tk::bind(AdvToolButton_genera2, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_genera2Click);
    tk::bind(minimo2, &tk::NumberField::changed, this, &TForm_principal::minimo2Change);
    tk::bind(maximo2, &tk::NumberField::changed, this, &TForm_principal::maximo2Change);
    tk::bind(LMDLabelFill_numero2, &tk::GradientLabel::mouseDown, this, &TForm_principal::LMDLabelFill_numero2MouseDown);
}

void TForm_principal::AdvToolButton_genera2Click()
{
    // Drops edit mode first: text typed but not yet taken over is lost when the memo is cleared.
    endListEdit(DrawnTab::Batch);

    ListBox_ordenados2->clear();
    Memo_aparicion2->clear();

    const Number lower = toNumber(minimo2->text(), 1);
    const Number upper = toNumber(maximo2->text(), 1);
    if (upper < lower) {
        tk::showMessage(limitsMessage());
        return;
    }

    total2 = toNumber(cantidad2->text(), 1);
    posibilidades2 = rangeCount(lower, upper);

    // A quantity below 1 asks for nothing: its buffer holds just the spare room.
    try {
        // The maximum and the sum work in 64 bits, so a quantity of -3 gives room for 2 and a
        // large one cannot wrap.
        newBuffer(salidos2, std::max<std::int64_t>(total2, 0) + 2);
    } catch (const std::bad_alloc &) {
        total2 = 0; // the buffer is gone: no count may stand without numbers
        throw;
    }
    // Set only after the allocation worked, as it tells FormClose there is a buffer to release.
    sin_lista2 = 0;

    auto record = [this](Number v) {
        Memo_aparicion2->appendLine(numberText(v));
        salidos2.push_back(v);
        LMDLabelFill_numero2->setText(numberText(v));
        // repaint() draws at once; this handler does not return between numbers, so a merely
        // queued update might not show until the end.
        LMDLabelFill_numero2->repaint();
        espera(kPauseMs);
    };

    if (sRadioGroup_repeticion2->itemIndex() == 0) {
        // More distinct numbers than the range holds would keep the loop below drawing for ever: 1
        // to 5 has 5, so 6 is refused.
        if (total2 > posibilidades2) {
            tk::showMessage(quantityMessage());
            LMDLabelFill_numero2->setText(QStringLiteral("?"));
            return;
        }
        // i counts the numbers recorded, not the tries: a repeat goes round again without raising
        // it, and i stays equal to the buffer's size, so esta_en searches just the numbers out so
        // far.
        for (Number i = 0; i < total2;) {
            const Number v = sortear(lower, upper);
            if (esta_en(salidos2, v, i))
                continue;
            record(v);
            ++i;
        }
    } else {
        for (Number i = 0; i < total2; ++i)
            record(sortear(lower, upper));
    }

    // Sorting waits until the batch is complete; the memo already holds the numbers in drawn
    // order.
    ordenar(salidos2, total2);
    for (const Number v : salidos2)
        ListBox_ordenados2->addItem(numberText(v));
}

void TForm_principal::minimo2Change()
{
    const Number lower = toNumber(minimo2->text(), 1);
    Number upper = toNumber(maximo2->text(), 1);
    if (upper < lower) {
        upper = lower;
        maximo2->setText(numberText(upper));
    }
    NxLabel_posibles2->setText(numberText(rangeCount(lower, upper)));
}

// A maximum below the minimum is left as typed here; the draw refuses it.
void TForm_principal::maximo2Change()
{
    const Number lower = toNumber(minimo2->text(), 1);
    const Number upper = toNumber(maximo2->text(), 1);
    NxLabel_posibles2->setText(numberText(rangeCount(lower, upper)));
}

void TForm_principal::LMDLabelFill_numero2MouseDown(Qt::MouseButton button)
{
    chooseFont(LMDLabelFill_numero2, button);
}
