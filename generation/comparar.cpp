/*
 * Answers whether a typed number is among those drawn on the tab that opened the window. Each
 * change of the field searches that tab's buffer with its count and writes SI or NO; showing the
 * window resets both field and answer.
 */
#include "generation/comparar.h"

#include "generation/principal_state.h"
#include "numbers/numbers.h"
#include "toolkit/bind.h"

TForm_comparar *Form_comparar = nullptr;

namespace {
constexpr int kAnswerRight = 122;
}

TForm_comparar::TForm_comparar(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    move(362, 168);
    tk::bind(this, &tk::Form::shown, this, &TForm_comparar::FormShow);
    tk::bind(numero_comp, &tk::NumberField::changed, this, &TForm_comparar::numero_compChange);
    finishCreation();
    showAnswer(NxLabel_si_no->text());
}

void TForm_comparar::showAnswer(const QString &answer)
{
    NxLabel_si_no->setText(answer);
    // Leaves two pixels of room and never goes below 1: text 14 wide gives a label 16 wide at x =
    // 106.
    const int width = std::max(NxLabel_si_no->fontMetrics().horizontalAdvance(answer) + 2, 1);
    NxLabel_si_no->setGeometry(kAnswerRight - width, NxLabel_si_no->y(), width, NxLabel_si_no->height());
}

void TForm_comparar::FormShow()
{
    numero_comp->clear();
    showAnswer(QStringLiteral("??"));
}

void TForm_comparar::numero_compChange()
{
    const Number n = toNumber(numero_comp->text(), 1);
    int found;
    if (origen_comparar == 2)
        found = esta_en(salidos2, n, total2);
    else if (origen_comparar == 3)
        found = esta_en(salidos3, n, ordenados3_n);
    else
        return;
    showAnswer(found ? QStringLiteral("SI") : QStringLiteral("NO"));
}
