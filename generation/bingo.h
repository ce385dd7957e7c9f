#pragma once
// The big-number window, TForm_bingo: the series' last number, maximised, in
// type as tall as the window, and the next number from its menu bar.

#include "toolkit/form.h"

#include "ui_bingo.h"

class TForm_bingo : public tk::Form, public Ui::TForm_bingo {
    Q_OBJECT
public:
    explicit TForm_bingo(QWidget *parent = nullptr);

    void FormCreate();
    void FormResize();
    void FormShow();
    void FormClose();
    void sLabelFX_numeroMouseDown(Qt::MouseButton button);
    void GENERARnmero1Click();
};

extern TForm_bingo *Form_bingo;
