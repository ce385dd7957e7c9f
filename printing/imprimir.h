#pragma once
// The ticket report templates: four, three or two tickets a row. One
// implementation, three thin classes.

#include "toolkit/form.h"

class TicketTemplate : public tk::Form {
    Q_OBJECT
public:
    int ticketsPerRow() const { return ticketsPerRow_; }

protected:
    TicketTemplate(int ticketsPerRow, QWidget *parent);

private:
    int ticketsPerRow_;
};

class TForm_imprimir : public TicketTemplate {
    Q_OBJECT
public:
    explicit TForm_imprimir(QWidget *parent = nullptr) : TicketTemplate(4, parent) {}
};

class TForm_imprimir_med : public TicketTemplate {
    Q_OBJECT
public:
    explicit TForm_imprimir_med(QWidget *parent = nullptr) : TicketTemplate(3, parent) {}
};

class TForm_imprimir_grand : public TicketTemplate {
    Q_OBJECT
public:
    explicit TForm_imprimir_grand(QWidget *parent = nullptr) : TicketTemplate(2, parent) {}
};

extern TForm_imprimir *Form_imprimir;
extern TForm_imprimir_med *Form_imprimir_med;
extern TForm_imprimir_grand *Form_imprimir_grand;
