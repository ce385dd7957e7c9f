#include "printing/min_max.h"

#include <QIcon>

TForm_min_max *Form_min_max = nullptr;

TForm_min_max::TForm_min_max(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    move(375, 125);
    finishCreation();
}
