// Hand correction of the drawn-order lists of tabs 2 and 3: the memo's key
// lock, the dummy context menu, Editar / Actualizar and Borrar. Both tabs run
// the same code on a description of the tab; tab 3 adds the silent start of a
// series and keeps the draws still due.

#include "generation/principal.h"

#include "generation/principal_state.h"
#include "toolkit/bind.h"

#include <new>

namespace {

const QString kEdit = QStringLiteral("Editar");
const QString kUpdate = QStringLiteral("Actualizar");
constexpr std::int64_t kSpareRoom = 5;
const Number kNothingDue = 0;

// One tab's drawn lists, their edit mode and the buffer behind them.
struct DrawnList {
    tk::Memo *memo;
    tk::ListBox *sorted;
    tk::GradientButton *editButton;
    Flag &editing;
    std::vector<Number> &buffer;
    Flag &noBuffer;        // sin_lista2, parado3
    Number &listed;        // entries the sorted list and the check window use
    Number &quantity;      // numbers the tab is to hold: the list and the draws still due
    Number &recorded;      // entries written so far
    const Number &due;     // draws still due
    // Run before edit mode is entered; false keeps the tab locked.
    bool (*readyToEdit)(TForm_principal &) = nullptr;
};

// With no series running, Editar first starts one silently, so that the
// numbers typed become its list: the step draws but records and shows nothing.
bool seriesRunsAfterSilentStart(TForm_principal &w)
{
    if (parado3) {
        mostrar3 = 0;
        w.AdvToolButton_genera3->Click();
        mostrar3 = 1;
    }
    return !parado3;
}

DrawnList drawnList(TForm_principal &w, TForm_principal::DrawnTab tab)
{
    if (tab == TForm_principal::DrawnTab::Batch) {
        // The batch keeps a single count for all three.
        return {.memo = w.Memo_aparicion2, .sorted = w.ListBox_ordenados2, .editButton = w.AdvToolButton_editable2,
                .editing = editando2, .buffer = salidos2, .noBuffer = sin_lista2,
                .listed = total2, .quantity = total2, .recorded = total2, .due = kNothingDue};
    }
    return {.memo = w.Memo_aparicion3, .sorted = w.ListBox_ordenados3, .editButton = w.AdvToolButton_editable3,
            .editing = editando3, .buffer = salidos3, .noBuffer = parado3,
            .listed = ordenados3_n, .quantity = total3, .recorded = salidos3_n, .due = faltan3,
            .readyToEdit = seriesRunsAfterSilentStart};
}

void enterEdit(TForm_principal &w, const DrawnList &tab)
{
    if (tab.readyToEdit && !tab.readyToEdit(w))
        return;
    tab.editing = 1;
    w.PopupMenu_NULL->setAutoPopup(false);
    tab.editButton->setText(kUpdate);
}

void leaveEdit(TForm_principal &w, const DrawnList &tab)
{
    tab.editing = 0;
    w.PopupMenu_NULL->setAutoPopup(true);
    tab.editButton->setText(kEdit);
}

// The counts for a list of n numbers; the quantity wraps as a Number does.
void setCounts(const DrawnList &tab, Number n)
{
    tab.listed = n;
    tab.quantity = Number(std::int64_t(n) + tab.due);
}

// The memo's lines, as written or typed, become the tab's numbers.
void update(TForm_principal &w, const DrawnList &tab)
{
    const QStringList lines = tab.memo->lines();
    const auto n = Number(lines.size());
    setCounts(tab, n);
    try {
        newBuffer(tab.buffer, std::int64_t(tab.quantity) + kSpareRoom);
    } catch (const std::bad_alloc &) {
        // The old numbers are gone: no count may stand without numbers.
        setCounts(tab, 0);
        tab.recorded = 0;
        throw;
    }
    tab.noBuffer = 0;
    for (const QString &line : lines)
        tab.buffer.push_back(toNumber(line, 0));
    ordenar(tab.buffer, n);
    tab.sorted->clear();
    for (const Number v : tab.buffer)
        tab.sorted->addItem(numberText(v));
    tab.recorded = n;
    leaveEdit(w, tab);
}

void editOrUpdate(TForm_principal &w, const DrawnList &tab)
{
    if (tab.editButton->text() == kEdit)
        enterEdit(w, tab);
    else
        update(w, tab);
}

void clearLists(const DrawnList &tab)
{
    tab.sorted->clear();
    tab.memo->clear();
}

// Outside edit mode the memo takes no key.
void lockKey(Flag editing, int &key)
{
    if (!editing)
        key = 0;
}

void lockChar(Flag editing, QChar &ch)
{
    if (!editing)
        ch = QChar();
}

} // namespace

void TForm_principal::setUpEditing()
{
    tk::bind(Memo_aparicion2, &tk::Memo::keyDown, this, &TForm_principal::Memo_aparicion2KeyDown);
    tk::bind(Memo_aparicion2, &tk::Memo::keyPress, this, &TForm_principal::Memo_aparicion2KeyPress);
    tk::bind(Memo_aparicion3, &tk::Memo::keyDown, this, &TForm_principal::Memo_aparicion3KeyDown);
    tk::bind(Memo_aparicion3, &tk::Memo::keyPress, this, &TForm_principal::Memo_aparicion3KeyPress);
    tk::bind(AdvToolButton_editable2, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_editable2Click);
    tk::bind(AdvToolButton_editable3, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_editable3Click);
    tk::bind(AdvToolButton_borrar2, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_borrar2Click);
    tk::bind(AdvToolButton_borrar3, &QAbstractButton::clicked, this, &TForm_principal::AdvToolButton_borrar3Click);
}

void TForm_principal::endListEdit(DrawnTab tab)
{
    leaveEdit(*this, drawnList(*this, tab));
}

void TForm_principal::Memo_aparicion2KeyDown(int &key, Qt::KeyboardModifiers)
{
    lockKey(editando2, key);
}

void TForm_principal::Memo_aparicion2KeyPress(QChar &key)
{
    lockChar(editando2, key);
}

void TForm_principal::Memo_aparicion3KeyDown(int &key, Qt::KeyboardModifiers)
{
    lockKey(editando3, key);
}

void TForm_principal::Memo_aparicion3KeyPress(QChar &key)
{
    lockChar(editando3, key);
}

void TForm_principal::AdvToolButton_editable2Click()
{
    editOrUpdate(*this, drawnList(*this, DrawnTab::Batch));
}

void TForm_principal::AdvToolButton_editable3Click()
{
    editOrUpdate(*this, drawnList(*this, DrawnTab::Series));
}

void TForm_principal::AdvToolButton_borrar2Click()
{
    clearLists(drawnList(*this, DrawnTab::Batch));
}

void TForm_principal::AdvToolButton_borrar3Click()
{
    clearLists(drawnList(*this, DrawnTab::Series));
}
