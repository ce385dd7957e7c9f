#pragma once
// The print dialog, TForm_min_max: a range of its own printed on tickets.

#include "numbers/numbers.h"
#include "toolkit/form.h"

#include "ui_min_max.h"

#include <functional>

class TicketTemplate;

// The Print range: set by each print click, read by the ticket templates.
extern Number minimo_imp;
extern Number maximo_imp;

class TForm_min_max : public tk::Form, public Ui::TForm_min_max {
    Q_OBJECT
public:
    explicit TForm_min_max(QWidget *parent = nullptr);

    void AdvToolButton_genera1Click(); // four a row
    void AdvToolButton1Click();        // three a row
    void AdvToolButton2Click();        // two a row
    // Closing the dialog closes the previews its clicks opened, so that the
    // clicks, and then the modal showing, return.
    void FormClose();

    // Makes a new report form of one template, owned by the given window.
    using TemplateFactory = std::function<TicketTemplate *(QWidget *owner)>;

    // What the three print buttons do, with the template that each one makes.
    void printTickets(const TemplateFactory &createTemplate);
};

extern TForm_min_max *Form_min_max;
