#include "generation/comparar.h"

TForm_comparar *Form_comparar = nullptr;

TForm_comparar::TForm_comparar(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    move(362, 168);
    finishCreation();
}
