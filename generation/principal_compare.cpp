// Opening the check window, which then searches the opening tab's numbers.

#include "generation/principal.h"

#include "generation/comparar.h"
#include "generation/principal_state.h"
#include "toolkit/bind.h"

void TForm_principal::setUpCompare()
{
    tk::bind(AdvToolButton_compara2, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_compara2Click);
    tk::bind(AdvToolButton_compara3, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_compara3Click);
}

void TForm_principal::AdvToolButton_compara2Click()
{
    // The origin must be set before the modal call, since the check window reads it at each change
    // of its field to choose the buffer.
    origen_comparar = 2;
    Form_comparar->ShowModal();
}

void TForm_principal::AdvToolButton_compara3Click()
{
    // From here the search covers ordenados3_n entries, also after the series has stopped, until
    // the next start empties the buffer.
    origen_comparar = 3;
    Form_comparar->ShowModal();
}
