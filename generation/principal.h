#pragma once
// The main window, TForm_principal: the three drawing tabs.
//
// One class, its handlers spread over one file per concern:
//   principal.cpp          the frame, creation and closing, tab 1 (one number),
//                          the font choice of the big numbers, re-seeding, printing
//   principal_about.cpp    the about message and the help page
//   principal_compare.cpp  opening the check window from tabs 2 and 3
//   principal_batch.cpp    tab 2, a batch drawn at once
//   principal_series.cpp   tab 3, a series drawn one by one, the automatic mode
//   principal_editing.cpp  hand correction of the drawn lists of tabs 2 and 3
// The unit's shared state is declared in principal_state.h.

#include "numbers/numbers.h"
#include "toolkit/form.h"
#include "toolkit/fontdialog.h"
#include "toolkit/popupmenu.h"
#include "toolkit/timer.h"

#include "ui_principal.h"

#include <QByteArray>

class TForm_principal : public tk::Form, public Ui::TForm_principal {
    Q_OBJECT
public:
    explicit TForm_principal(QWidget *parent = nullptr);

    // Components without a face.
    tk::Timer *Timer1;
    tk::FontDialog *FontDialog1;
    tk::PopupMenu *PopupMenu_NULL;

    // Frame and tab 1
    void FormCreate();
    void FormClose();
    void AdvToolButton_genera1Click();
    void minimoChange();
    void AdvToolButton_borrar1Click();
    void Memo_salidosKeyDown(int &key, Qt::KeyboardModifiers shift);
    void Memo_salidosKeyPress(QChar &key);
    void LMDLabelFill_numeroMouseDown(Qt::MouseButton button);
    void AdvToolButton3Click();
    void AdvToolButton5Click();
    void AdvPicture1Click();

    // The font choice of a right click on a big number, here or in another window.
    void chooseFont(QWidget *label, Qt::MouseButton button);

    // Tab 2
    void AdvToolButton_genera2Click();
    void minimo2Change();
    void maximo2Change();
    void LMDLabelFill_numero2MouseDown(Qt::MouseButton button);
    void setUpTab2(); // bindings and the note; run once by the constructor

    // Tab 3
    void AdvToolButton_genera3Click();
    void AdvToolButton_pararClick();
    void AdvToolButton_pausaClick();
    void NxCheckBox_autoChange();
    void Timer1Timer();
    void minimo3Change();
    void maximo3Change();
    void LMDLabelFill_numero3MouseDown(Qt::MouseButton button);
    void LMDLabelFill_numero3DblClick();

    // Drawn-list editing
    void Memo_aparicion2KeyDown(int &key, Qt::KeyboardModifiers shift);
    void Memo_aparicion2KeyPress(QChar &key);
    void Memo_aparicion3KeyDown(int &key, Qt::KeyboardModifiers shift);
    void Memo_aparicion3KeyPress(QChar &key);
    void AdvToolButton_editable2Click();
    void AdvToolButton_editable3Click();
    void AdvToolButton_borrar2Click();
    void AdvToolButton_borrar3Click();
    void setUpEditing(); // bindings; run once by the constructor
    enum class DrawnTab { Batch, Series };
    // Leaves the tab's edit mode without reading its memo.
    void endListEdit(DrawnTab tab);

    // The check window, opened from tabs 2 and 3
    void AdvToolButton_compara2Click();
    void AdvToolButton_compara3Click();

private:
    void createFacelessComponents();

    // Tab 3
    void setUpSeries();

    void setUpCompare();
};

extern TForm_principal *Form_principal;

// The about message's text.
QString aboutText();
