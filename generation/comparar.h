#pragma once
// The check window, TForm_comparar: has a number come out?

#include "toolkit/form.h"

#include "ui_comparar.h"

class TForm_comparar : public tk::Form, public Ui::TForm_comparar {
    Q_OBJECT
public:
    explicit TForm_comparar(QWidget *parent = nullptr);
};

extern TForm_comparar *Form_comparar;
