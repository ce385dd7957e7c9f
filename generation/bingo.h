#pragma once
// The big-number window, TForm_bingo: the series' last number, maximised.

#include "toolkit/form.h"

#include "ui_bingo.h"

class TForm_bingo : public tk::Form, public Ui::TForm_bingo {
    Q_OBJECT
public:
    explicit TForm_bingo(QWidget *parent = nullptr);
};

extern TForm_bingo *Form_bingo;
