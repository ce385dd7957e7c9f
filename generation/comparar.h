#pragma once
// The check window, TForm_comparar: has a number come out? It answers from
// the number buffer of the tab that opened it (origen_comparar).

#include "toolkit/form.h"

#include "ui_comparar.h"

class TForm_comparar : public tk::Form, public Ui::TForm_comparar {
    Q_OBJECT
public:
    explicit TForm_comparar(QWidget *parent = nullptr);

    void FormShow();
    void numero_compChange();

private:
    // The answer stands right-aligned, its right edge at x = 122.
    void showAnswer(const QString &answer);
};

extern TForm_comparar *Form_comparar;
