#include "generation/bingo.h"

#include <QIcon>

TForm_bingo *Form_bingo = nullptr;

TForm_bingo::TForm_bingo(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    finishCreation();
}
