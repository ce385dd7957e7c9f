#pragma once
// The print dialog, TForm_min_max: a range of its own printed on tickets.

#include "generation/numbers.h"
#include "toolkit/form.h"

#include "ui_min_max.h"

class TForm_min_max : public tk::Form, public Ui::TForm_min_max {
    Q_OBJECT
public:
    explicit TForm_min_max(QWidget *parent = nullptr);
};

extern TForm_min_max *Form_min_max;
