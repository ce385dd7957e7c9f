/*
 * Drives hand editing of the drawn numbers on tabs 2 and 3 and compares memo, sorted list, buffer,
 * counters and captions after each step. Editar unlocks the memo, and a second press of the same
 * button, then labelled Actualizar, reads the lines into the buffer in sorted order. On tab 3
 * Editar starts a series when none is running, and after the read the series goes on with the
 * draws still due. Both tabs share one menu, PopupMenu_NULL, whose autoPopup switch goes off while
 * a memo is edited. tabOf() gives the tests one view of either tab, so that one test body can
 * serve both.
 */
#include "generation/bingo.h"
#include "generation/principal_state.h"

#include "support/inputmethod.h"
#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <functional>

namespace {

const QString kLimits = QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
const QString kTooMany = QStringLiteral("\n\nCantidad superior al número de posibilidades.\n\n");
const QString kDone = QStringLiteral("\n\nYa se han generado los números solicitados.\n\n");
// The text expected when the buffer cannot be had. All four messages are compared whole with what
// the watcher collected, so the line breaks around the first three count too.
const QString kNoMemory = QStringLiteral("External exception EEFFACE.");

// What a test drives and reads of tab 2 or tab 3.
struct Tab {
    // buffer, count and editing are references to the program's globals, so a Tab taken at the
    // start of a test shows the live state after each click. A test that needs an earlier state
    // must copy it first. The widget pointers are good for as long as the window is.
    int number;
    tk::Memo *memo;
    tk::ListBox *sorted;
    tk::GradientButton *edit;
    tk::GradientButton *clear;
    const std::vector<Number> &buffer;
    const Number &count; // the entries the sorted list and the check window use
    const Flag &editing;
};

Tab tabOf(TForm_principal *w, int number)
{
    if (number == 2)
        return {2, w->Memo_aparicion2, w->ListBox_ordenados2, w->AdvToolButton_editable2, w->AdvToolButton_borrar2,
                salidos2, total2, editando2};
    // Any number other than 2 ends up here. The count of tab 3 is ordenados3_n; the tests compare
    // salidos3_n, the series' own count, separately.
    return {3, w->Memo_aparicion3, w->ListBox_ordenados3, w->AdvToolButton_editable3, w->AdvToolButton_borrar3,
            salidos3, ordenados3_n, editando3};
}

QStringList items(const tk::ListBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

// The buffer's first n entries as the sorted list shows them.
QStringList texts(const std::vector<Number> &buffer, std::int64_t n)
{
    QStringList out;
    // The count is cut to the buffer's size, so a count that is too high gives a shorter list and
    // a failed comparison, not a read past the end.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(n, std::int64_t(buffer.size())); ++i)
        out << numberText(buffer[std::size_t(i)]);
    return out;
}

// A text's lines, one empty last line not counted.
QStringList linesOf(const QString &text)
{
    // Splitting an empty text gives one empty piece, so last() has something to look at and ""
    // ends as no lines. "5\n3\n" gives two lines, and "5\n3\n\n" gives three, the last of them
    // empty.
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList memoLines(const tk::Memo *memo)
{
    return linesOf(memo->text());
}

// The lines as the memo shows them on screen, wrapped pieces one by one.
QStringList shownLines(const tk::Memo *memo)
{
    QStringList out;
    // A block has lines only once it has been laid out, so the tests wait a moment after setting
    // the text. Without that the list could come out too short.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            out << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    return out;
}

// The quantity is set last because the limits propose one. Index 0 rules out repeats, so later
// draws avoid the numbers that a test has typed.
void seriesRequest(TForm_principal *w, const QString &lower, const QString &upper, const QString &quantity)
{
    w->minimo3->setText(lower);
    w->maximo3->setText(upper);
    w->cantidad3->setText(quantity);
    w->sRadioGroup_repeticion3->setItemIndex(0);
}

// Shows the tab; tab 3 gets a request that Editar's silent start accepts.
void showTab(TForm_principal *w, int number)
{
    w->NxPageControl1->setCurrentIndex(number - 1);
    if (number == 3)
        seriesRequest(w, QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
}

// Draws `count` numbers of 1 to 90 the tab's way: a batch, or steps of a series of 20. With
// `both`, that number is pasted into both limits and repeats are allowed.
void draw(TForm_principal *w, int number, int count, const QString &both = QString())
{
    if (!both.isEmpty()) {
        QGuiApplication::clipboard()->setText(both);
        // Select all and Ctrl+V replace the old text of each limit as a user would. With equal
        // limits and repeats allowed, each draw gives that number.
        for (tk::NumberField *field : number == 2 ? QList {w->minimo2, w->maximo2} : QList {w->minimo3, w->maximo3}) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        (number == 2 ? w->sRadioGroup_repeticion2 : w->sRadioGroup_repeticion3)->setItemIndex(1);
        w->cantidad3->setText(QStringLiteral("20")); // the limits proposed their count
    }
    if (number == 2) {
        if (both.isEmpty()) {
            w->minimo2->setText(QStringLiteral("1"));
            w->maximo2->setText(QStringLiteral("90"));
        }
        w->cantidad2->setText(numberText(count));
        w->AdvToolButton_genera2->Click();
    } else {
        // The first click starts the series and also draws, so `count` clicks give `count`
        // numbers. The series stays open as long as fewer than its quantity are drawn.
        for (int i = 0; i < count; ++i)
            w->AdvToolButton_genera3->Click();
    }
}

// Right-clicks the memo and tells which menu opened: the dummy one or another,
// whose object names are listed. `inside` runs while it is open; then it closes.
struct MenuSeen {
    bool dummy = false;
    QStringList actions;
};

MenuSeen rightClick(TForm_principal *w, tk::Memo *memo, const std::function<void(QMenu *)> &inside = {})
{
    MenuSeen seen;
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    // A menu may run an event loop of its own and keep sendEvent() from returning, so a timer
    // looks for it from inside that loop. opened stops a second pass while inside() runs, and
    // closing the menu lets its loop end.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || opened)
            return;
        opened = true;
        seen.dummy = menu == w->PopupMenu_NULL;
        for (const QAction *a : menu->actions())
            seen.actions << a->objectName();
        if (inside)
            inside(menu);
        menu->close();
    });
    poll.start();
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo->viewport(), &event);
    // If sendEvent() returns before the menu is up, this wait gives the timer up to two seconds.
    // Without a menu the result keeps its defaults, not the dummy and no actions, and just the
    // warning tells.
    if (!QTest::qWaitFor([&] { return opened; }, 2000))
        qWarning("no menu opened");
    QTest::qWait(10); // the menu closes
    return seen;
}

void triggerAction(QMenu *menu, const QString &objectName)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == objectName)
            a->trigger();
}

// Caps the room for a buffer for the length of a scope. The destructor lifts the cap on each way
// out, an early return or a failed comparison included, since a cap left behind would reach later
// tests. It sets the highest value and not the former one, so these limits are not to be nested.
struct RoomLimit {
    explicit RoomLimit(std::int64_t room) { bufferRoomLimit() = room; }
    ~RoomLimit() { bufferRoomLimit() = INT64_MAX; }
};

// Adds a row for each of the two tabs, the tab's number in the first column.
template<typename Fill>
void bothTabs(const char *name, Fill fill)
{
    // The tab number is in the row before fill gets it, so "tab" must be the first column and fill
    // adds just the rest.
    for (const int number : {2, 3})
        fill(QTest::addRow("tab %d, %s", number, name) << number);
}

} // namespace

// Hand correction of the drawn-order lists of tabs 2 and 3.
class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void actualizarReadsTheLines_data();
    void actualizarReadsTheLines();
    void lineTooWideIsOneLine_data();
    void lineTooWideIsOneLine();
    void unchangedMemoKeepsTheList_data();
    void unchangedMemoKeepsTheList();
    void linesAddedToASeries();
    void silentStartOfTab3_data();
    void silentStartOfTab3();
    void borrarKeepsBufferAndEditMode_data();
    void borrarKeepsBufferAndEditMode();
    void keysPassOnlyInEditMode_data();
    void keysPassOnlyInEditMode();
    void oneMenuSwitchForBothTabs_data();
    void oneMenuSwitchForBothTabs();
    void editEndedWithoutReading_data();
    void editEndedWithoutReading();
    void bufferThatCannotBeHad_data();
    void bufferThatCannotBeHad();
};

void TestEditing::actualizarReadsTheLines_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sorted");
    using L = QStringList;
    // A line is read as one whole number or else as 0. $1F is hexadecimal, 16 + 15 = 31, and the
    // order is by value, so -3 comes first and 5 stands before 12.
    bothTabs("numbers", [](QTestData &row) { row << "12\n-3\n$1F\n5" << L {"-3", "5", "12", "31"}; });
    // A blank in front of a number is passed over, as the row with " 7" shows, but anything behind
    // the number spoils the line, which then counts as 0.
    bothTabs("blank after", [](QTestData &row) { row << "7 " << L {"0"}; });
    bothTabs("letters", [](QTestData &row) { row << "abc" << L {"0"}; });
    bothTabs("two numbers on a line", [](QTestData &row) { row << "7, 3" << L {"0"}; });
    bothTabs("blank before", [](QTestData &row) { row << " 7" << L {"7"}; });
    bothTabs("empty line between", [](QTestData &row) { row << "5\n\n3" << L {"0", "3", "5"}; });
    bothTabs("one line break at the end", [](QTestData &row) { row << "5\n3\n" << L {"3", "5"}; });
    // The first line break just closes the line with the 3. The second one closes an empty line,
    // which is read as 0, so two numbers become three entries.
    bothTabs("two line breaks at the end", [](QTestData &row) { row << "5\n3\n\n" << L {"0", "3", "5"}; });
    bothTabs("a number twice", [](QTestData &row) { row << "4\n4" << L {"4", "4"}; });
    bothTabs("emptied memo", [](QTestData &row) { row << "" << L {}; });
}

void TestEditing::actualizarReadsTheLines()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QStringList, sorted);
    MainWindowFixture w;
    ModalWatcher watcher;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);

    // Tab 2 edits before any batch; tab 3 starts its series silently.
    QTest::mouseClick(t.edit, Qt::LeftButton);
    QVERIFY(t.editing);
    QCOMPARE(t.edit->text(), QStringLiteral("Actualizar"));
    t.memo->setText(text);
    QTest::mouseClick(t.edit, Qt::LeftButton);

    QCOMPARE(items(t.sorted), sorted);
    // The buffer itself is in sorted order after the read, not just the list box, while the memo
    // keeps the order typed.
    QCOMPARE(texts(t.buffer, t.count), sorted);
    QCOMPARE(t.count, Number(sorted.size()));
    QCOMPARE(t.memo->text(), text); // neither rewritten nor sorted
    QVERIFY(!t.editing);
    QCOMPARE(t.edit->text(), QStringLiteral("Editar"));
    QVERIFY(w->PopupMenu_NULL->autoPopup());
    if (tab == 2) {
        QCOMPARE(sin_lista2, 0);
    } else {
        // the series goes on with the draws that were due
        QCOMPARE(parado3, 0);
        QCOMPARE(salidos3_n, Number(sorted.size()));
        QCOMPARE(faltan3, 20);
        // Lines read and draws due make up the new total. Nothing has been drawn since the silent
        // start with a quantity of 20, so four lines give 4 + 20 = 24 and an emptied memo gives
        // 20.
        QCOMPARE(total3, Number(sorted.size()) + 20);
        w->AdvToolButton_genera3->Click();
        QCOMPARE(salidos3_n, Number(sorted.size()) + 1);
        QCOMPARE(t.sorted->count(), sorted.size() + 1);
        // the memo keeps what was typed, the new number on a line of its own
        QCOMPARE(memoLines(t.memo), linesOf(text) + QStringList {w->LMDLabelFill_numero3->text()});
    }
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestEditing::lineTooWideIsOneLine_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sorted");
    bothTabs("lowest number", [](QTestData &row) { row << "-2147483648" << QStringList {"-2147483648"}; });
    // Thirty digits go beyond 32 bits and are read as a single 0. Taken piece by piece as wrapped
    // on screen, they would add more than one entry.
    bothTabs("long run of digits",
             [](QTestData &row) { row << "1\n123456789012345678901234567890\n2" << QStringList {"0", "1", "2"}; });
}

// A line wider than the memo wraps on screen and is read whole, as one line.
void TestEditing::lineTooWideIsOneLine()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QStringList, sorted);
    MainWindowFixture w;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);
    t.edit->Click();
    t.memo->setText(text);
    QTest::qWait(20); // laid out on screen

    // The text has to wrap for the test to prove anything: if it fitted, reading screen lines and
    // reading text lines would give the same result.
    QVERIFY2(shownLines(t.memo).size() > memoLines(t.memo).size(), qPrintable(shownLines(t.memo).join(u'|')));
    t.edit->Click();
    QCOMPARE(items(t.sorted), sorted);
    QCOMPARE(t.count, Number(sorted.size()));
    QCOMPARE(texts(t.buffer, t.count), sorted);
}

void TestEditing::unchangedMemoKeepsTheList_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("both"); // both limits, when not 1 to 90
    bothTabs("three drawn", [](QTestData &row) { row << QString(); });
    // 11 characters, which wrap in the memo
    bothTabs("-1000000000 drawn three times", [](QTestData &row) { row << "-1000000000"; });
}

void TestEditing::unchangedMemoKeepsTheList()
{
    QFETCH(int, tab);
    QFETCH(QString, both);
    MainWindowFixture w;
    ModalWatcher watcher;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);
    draw(w.window.get(), tab, 3, both);
    if (!both.isEmpty()) {
        QCOMPARE(items(t.sorted), QStringList(3, both));
        QTest::qWait(20); // laid out on screen
        QVERIFY2(shownLines(t.memo).size() > 3, qPrintable(shownLines(t.memo).join(u'|')));
    }
    const QString memo = t.memo->text();
    // Just the first count entries are compared, as the vector may be longer than the numbers it
    // holds.
    const std::vector<Number> buffer(t.buffer.begin(), t.buffer.begin() + t.count);
    const QStringList sorted = items(t.sorted);
    const Number total = total3, recorded = salidos3_n, due = faltan3;
    QCOMPARE(sorted.size(), 3);

    t.edit->Click();
    QVERIFY(t.editing);
    QVERIFY(!w->PopupMenu_NULL->autoPopup());
    QCOMPARE(t.memo->text(), memo);
    t.edit->Click();

    QCOMPARE(std::vector<Number>(t.buffer.begin(), t.buffer.begin() + t.count), buffer);
    QCOMPARE(items(t.sorted), sorted);
    QCOMPARE(t.memo->text(), memo);
    if (tab == 3) {
        // Three of the 20 are drawn and 17 are due, so the read makes 3 + 17 and the total stays
        // at 20.
        QCOMPARE(total3, total);
        QCOMPARE(salidos3_n, recorded);
        QCOMPARE(faltan3, due);
    }
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestEditing::linesAddedToASeries()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    showTab(w.window.get(), 3);
    seriesRequest(w.window.get(), QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("5"));
    draw(w.window.get(), 3, 2);
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("3"));

    // two numbers of the range that were not drawn
    QStringList typed;
    // Two of the eight numbers are drawn, so this search has met two free ones by 4 at the latest.
    // esta_en() looks through the first salidos3_n entries.
    for (Number v = 1; typed.size() < 2; ++v)
        if (!esta_en(salidos3, v, salidos3_n))
            typed << numberText(v);
    w->AdvToolButton_editable3->Click();
    for (const QString &line : typed)
        w->Memo_aparicion3->appendLine(line);
    w->AdvToolButton_editable3->Click();

    // Two drawn and two typed numbers make four, and the three draws still due are kept, so the
    // total goes from 5 to 4 + 3 = 7. Typed lines do not use up draws.
    QCOMPARE(total3, 7);
    QCOMPARE(salidos3_n, 4);
    QCOMPARE(ordenados3_n, 4);
    QCOMPARE(faltan3, 3);
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("3")); // until the next step
    QCOMPARE(w->ListBox_ordenados3->count(), 4);

    // exactly the three draws that were due, avoiding the typed numbers
    for (const char *left : {"2", "1"}) {
        w->AdvToolButton_genera3->Click();
        QCOMPARE(parado3, 0);
        QCOMPARE(w->TNxLabel_faltan->text(), QString::fromLatin1(left));
    }
    QCOMPARE(watcher.boxes.size(), 0);
    // The third draw reaches the total of 7, which ends the series and brings up the message.
    w->AdvToolButton_genera3->Click();
    QCOMPARE(watcher.texts(), QStringList {kDone});
    QCOMPARE(parado3, 1);
    const QStringList sorted = items(w->ListBox_ordenados3);
    QCOMPARE(sorted.size(), 7);
    // A set drops duplicates, so seven entries in it prove that no typed number was drawn again.
    QCOMPARE(QSet<QString>(sorted.begin(), sorted.end()).size(), 7);
    for (const QString &v : typed)
        QVERIFY(sorted.contains(v));
    QCOMPARE(memoLines(w->Memo_aparicion3).size(), 7);
}

void TestEditing::silentStartOfTab3_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("bigNumber");
    QTest::newRow("accepted") << "90" << "20" << QStringList {} << "42";
    // An upper limit of 0 lies below the lower limit of 1. In the next row 20 numbers are asked of
    // 10 possibilities, and of these rows that refusal alone turns the big number into "?".
    QTest::newRow("limits refused") << "0" << "20" << QStringList {kLimits} << "42";
    QTest::newRow("quantity refused") << "10" << "20" << QStringList {kTooMany} << "?";
    QTest::newRow("quantity 0, reached at once") << "90" << "0" << QStringList {kDone} << "42";
}

void TestEditing::silentStartOfTab3()
{
    QFETCH(QString, upper);
    QFETCH(QString, quantity);
    QFETCH(QStringList, messages);
    QFETCH(QString, bigNumber);
    const bool accepted = messages.isEmpty();
    MainWindowFixture w;
    ModalWatcher watcher;
    showTab(w.window.get(), 3);
    seriesRequest(w.window.get(), QStringLiteral("1"), upper, quantity);
    // Junk in the lists and 42 as the number make changes visible: the lists must be emptied in
    // every row, even when the start is refused, while the 42 in the bingo window must stay.
    w->Memo_aparicion3->setText(QStringLiteral("junk\n"));
    w->ListBox_ordenados3->addItem(QStringLiteral("junk"));
    w->LMDLabelFill_numero3->setText(QStringLiteral("42"));
    Form_bingo->sLabelFX_numero->setText(QStringLiteral("42"));
    const QString faltan = w->TNxLabel_faltan->text();

    w->AdvToolButton_editable3->Click();

    QCOMPARE(watcher.texts(), messages);
    QCOMPARE(w->Memo_aparicion3->text(), QString());
    QCOMPARE(w->ListBox_ordenados3->count(), 0);
    QCOMPARE(w->LMDLabelFill_numero3->text(), bigNumber);
    QCOMPARE(Form_bingo->sLabelFX_numero->text(), QStringLiteral("42"));
    QCOMPARE(w->TNxLabel_faltan->text(), faltan);
    QCOMPARE(mostrar3, 1);
    QCOMPARE(bool(editando3), accepted);
    QCOMPARE(w->AdvToolButton_editable3->text(), accepted ? QStringLiteral("Actualizar") : QStringLiteral("Editar"));
    QCOMPARE(w->PopupMenu_NULL->autoPopup(), !accepted);
    QCOMPARE(w->AdvToolButton_genera3->text(), accepted ? QStringLiteral("&Siguiente") : QStringLiteral("&Iniciar"));
    QCOMPARE(bool(parado3), !accepted);
    for (QWidget *field : {static_cast<QWidget *>(w->minimo3), static_cast<QWidget *>(w->maximo3),
                           static_cast<QWidget *>(w->cantidad3)})
        QCOMPARE(field->isEnabled(), !accepted);
    if (!accepted)
        return;

    // nothing recorded: the typed numbers become the series' first ones
    QCOMPARE(salidos3_n, 0);
    QCOMPARE(faltan3, 20);
    QCOMPARE(ordenados3_n, 0);
    QVERIFY(salidos3.empty());
    // These keys reach the memo because edit mode has unlocked it. The 4 is typed before the 2 to
    // show the sorting, and the total becomes 2 typed + 20 due = 22.
    QTest::keyClick(w->Memo_aparicion3, Qt::Key_4);
    QTest::keyClick(w->Memo_aparicion3, Qt::Key_Return);
    QTest::keyClick(w->Memo_aparicion3, Qt::Key_2);
    w->AdvToolButton_editable3->Click();
    QCOMPARE(items(w->ListBox_ordenados3), (QStringList {"2", "4"}));
    QCOMPARE(salidos3_n, 2);
    QCOMPARE(total3, 22);
    w->AdvToolButton_genera3->Click();
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("19"));
    QCOMPARE(w->ListBox_ordenados3->count(), 3);
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestEditing::borrarKeepsBufferAndEditMode_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("editing");
    bothTabs("locked", [](QTestData &row) { row << false; });
    bothTabs("in edit mode", [](QTestData &row) { row << true; });
}

void TestEditing::borrarKeepsBufferAndEditMode()
{
    QFETCH(int, tab);
    QFETCH(bool, editing);
    MainWindowFixture w;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);
    draw(w.window.get(), tab, 3);
    if (editing)
        t.edit->Click();
    const std::vector<Number> buffer = t.buffer;
    const Number count = t.count;
    const bool menu = w->PopupMenu_NULL->autoPopup();
    const QString caption = t.edit->text();
    const QString big = tab == 2 ? w->LMDLabelFill_numero2->text() : w->LMDLabelFill_numero3->text();
    const QString faltan = w->TNxLabel_faltan->text();
    const Number total = total3, recorded = salidos3_n, due = faltan3;

    // Borrar takes away just what is shown. The buffer, its count and the series counters stay, so
    // memo and list may differ from the numbers held until the next read or draw.
    QTest::mouseClick(t.clear, Qt::LeftButton);

    QCOMPARE(t.memo->text(), QString());
    QCOMPARE(t.sorted->count(), 0);
    QCOMPARE(t.buffer, buffer);
    QCOMPARE(t.count, count);
    QCOMPARE(bool(t.editing), editing);
    QCOMPARE(t.edit->text(), caption);
    QCOMPARE(w->PopupMenu_NULL->autoPopup(), menu);
    QCOMPARE(tab == 2 ? w->LMDLabelFill_numero2->text() : w->LMDLabelFill_numero3->text(), big);
    // the check still finds the cleared numbers
    for (Number v : buffer)
        QCOMPARE(esta_en(t.buffer, v, t.count), 1);
    if (tab == 3) {
        QCOMPARE(parado3, 0);
        QCOMPARE(total3, total);
        QCOMPARE(salidos3_n, recorded);
        QCOMPARE(faltan3, due);
        QCOMPARE(w->TNxLabel_faltan->text(), faltan);
        QCOMPARE(w->AdvToolButton_genera3->text(), QStringLiteral("&Siguiente"));
    }

    if (editing) {
        // Actualizar reads the emptied memo
        t.edit->Click();
        // Now the three numbers are really gone, unlike after Borrar alone. On tab 3 the total
        // becomes 0 lines plus the 17 draws due.
        QCOMPARE(t.count, 0);
        QCOMPARE(t.sorted->count(), 0);
        for (Number v : buffer)
            QCOMPARE(esta_en(t.buffer, v, t.count), 0);
        if (tab == 3) {
            QCOMPARE(salidos3_n, 0);
            QCOMPARE(total3, due);
        }
    } else if (tab == 3) {
        // the next number is the memo's only line, and joins the whole buffer
        w->AdvToolButton_genera3->Click();
        QCOMPARE(memoLines(t.memo), QStringList {w->LMDLabelFill_numero3->text()});
        // The list is filled again from the whole buffer, three cleared numbers and the new one,
        // while the memo just gets the new line.
        QCOMPARE(t.sorted->count(), 4);
        QCOMPARE(items(t.sorted), texts(t.buffer, t.count));
    }
}

void TestEditing::keysPassOnlyInEditMode_data()
{
    QTest::addColumn<int>("tab");
    bothTabs("typing", [](QTestData &) {});
}

void TestEditing::keysPassOnlyInEditMode()
{
    QFETCH(int, tab);
    MainWindowFixture w;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    // The same keys run twice, first locked and then in edit mode. They cover typing, deleting, a
    // line break, a paste and caret moves, because the lock must stop each of these.
    auto type = [&] {
        t.memo->setFocus();
        t.memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(t.memo, QStringLiteral("34"));
        QTest::keyClick(t.memo, Qt::Key_Backspace);
        QTest::keyClick(t.memo, Qt::Key_Return);
        QTest::keyClick(t.memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(t.memo, Qt::Key_Up);
        QTest::keyClick(t.memo, Qt::Key_Home);
        QTest::keyClick(t.memo, Qt::Key_Delete);
    };

    t.memo->setText(QStringLiteral("12\n"));
    type();
    // Accents and other composed text arrive as input method events and not as plain key presses,
    // so a lock on keys alone would let them through.
    typeDeadKey(t.memo, QStringLiteral("´"), QStringLiteral("é"));
    commitText(t.memo, QStringLiteral("5"));
    QCOMPARE(t.memo->text(), QStringLiteral("12\n"));
    QCOMPARE(t.memo->textCursor().position(), 3); // the caret did not move

    t.edit->Click();
    QVERIFY(t.editing);
    // The text is set again because on tab 3 Editar has just started a series, which empties the
    // memo.
    t.memo->setText(QStringLiteral("12\n"));
    type();
    // "34", one taken back, a new line, "77" pasted, then the "3" deleted from its line's start
    QCOMPARE(t.memo->text(), QStringLiteral("12\n\n77"));
    t.memo->moveCursor(QTextCursor::End);
    commitText(t.memo, QStringLiteral("5"));
    QCOMPARE(t.memo->text(), QStringLiteral("12\n\n775"));
    // Shift+Enter ends a line too
    QTest::keyClick(t.memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(t.memo, QStringLiteral("6"));
    t.edit->Click();
    // By now the memo holds 12, an empty line, 775 and 6. The empty line counts as 0, and sorting
    // gives 0, 6, 12, 775.
    QCOMPARE(items(t.sorted), (QStringList {"0", "6", "12", "775"}));
}

void TestEditing::oneMenuSwitchForBothTabs_data()
{
    QTest::addColumn<int>("editTab");
    QTest::addColumn<QString>("leave");
    QTest::newRow("tab 2 edits, its Actualizar") << 2 << "Actualizar";
    QTest::newRow("tab 2 edits, a batch") << 2 << "batch";
    QTest::newRow("tab 2 edits, a step on tab 3") << 2 << "step";
    QTest::newRow("tab 3 edits, its Actualizar") << 3 << "Actualizar";
    QTest::newRow("tab 3 edits, a step") << 3 << "step";
    QTest::newRow("tab 3 edits, Fin") << 3 << "Fin";
    QTest::newRow("tab 3 edits, a batch on tab 2") << 3 << "batch";
}

void TestEditing::oneMenuSwitchForBothTabs()
{
    QFETCH(int, editTab);
    QFETCH(QString, leave);
    MainWindowFixture w;
    ModalWatcher watcher;
    const Tab edited = tabOf(w.window.get(), editTab);
    // Taking one tab number from 5 gives the other: 5 - 2 = 3 and 5 - 3 = 2.
    const Tab other = tabOf(w.window.get(), 5 - editTab);
    showTab(w.window.get(), 3);
    w->sRadioGroup_repeticion2->setItemIndex(1);
    for (tk::Memo *memo : {edited.memo, other.memo})
        QVERIFY(rightClick(w.window.get(), memo).dummy);

    edited.edit->Click();
    QVERIFY(edited.editing);
    QVERIFY(!other.editing);

    // the memo that is not in edit mode shows its own menu, whose commands
    // change the text although its keys stay locked
    other.memo->setText(QStringLiteral("55\n"));
    other.memo->selectAll();
    const MenuSeen own = rightClick(w.window.get(), other.memo,
                                    [](QMenu *menu) { triggerAction(menu, QStringLiteral("edit-delete")); });
    QVERIFY(!own.dummy);
    QVERIFY2(own.actions.contains(QStringLiteral("edit-paste")), qPrintable(own.actions.join(u' ')));
    QCOMPARE(other.memo->text(), QString());
    QTest::keyClicks(other.memo, QStringLiteral("9"));
    QCOMPARE(other.memo->text(), QString());
    QVERIFY(!rightClick(w.window.get(), edited.memo).dummy);

    if (leave == QLatin1String("Actualizar"))
        edited.edit->Click();
    else if (leave == QLatin1String("batch"))
        draw(w.window.get(), 2, 1);
    else if (leave == QLatin1String("step"))
        w->AdvToolButton_genera3->Click();
    else
        w->AdvToolButton_parar->Click();

    // the dummy menu is back for both, whichever tab left
    for (tk::Memo *memo : {edited.memo, other.memo})
        QVERIFY(rightClick(w.window.get(), memo).dummy);
    // A batch ends the edit of tab 2, a step or Fin ends that of tab 3, and Actualizar acts on the
    // tab that edits. In the two mixed rows the draw on the other tab brings back the dummy menu,
    // yet the edited tab keeps its edit mode and caption: after a step on tab 3, editando2 is
    // still set.
    const bool leftOnItsTab = leave == QLatin1String("Actualizar") || leave == QLatin1String(editTab == 2 ? "batch" : "step")
                              || leave == QLatin1String("Fin");
    QCOMPARE(bool(edited.editing), !leftOnItsTab);
    QCOMPARE(edited.edit->text(), leftOnItsTab ? QStringLiteral("Editar") : QStringLiteral("Actualizar"));
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestEditing::editEndedWithoutReading_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("a batch") << 2 << false;
    QTest::newRow("a step") << 3 << false;
    QTest::newRow("a tick of the automatic mode") << 3 << true;
}

void TestEditing::editEndedWithoutReading()
{
    QFETCH(int, tab);
    QFETCH(bool, automatic);
    MainWindowFixture w;
    ModalWatcher watcher;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);
    draw(w.window.get(), tab, 2);
    if (automatic) {
        // One second between ticks leaves time to press Editar and add a line before the tick that
        // ends the edit. The series holds two numbers by then, and the wait below ends when the
        // tick makes it three.
        w->NxNumberEdit_segundos->setText(QStringLiteral("1"));
        w->NxCheckBox_auto->setChecked(true);
    }
    const QStringList before = memoLines(t.memo);
    t.edit->Click();
    QVERIFY(t.editing);
    t.memo->appendLine(QStringLiteral("99")); // never drawn from 1 to 90

    if (tab == 2)
        draw(w.window.get(), 2, 2);
    else if (!automatic)
        w->AdvToolButton_genera3->Click();
    else
        QTRY_COMPARE_WITH_TIMEOUT(salidos3_n, 3, 3000);

    QVERIFY(!t.editing);
    QCOMPARE(t.edit->text(), QStringLiteral("Editar"));
    QVERIFY(w->PopupMenu_NULL->autoPopup());
    // The draw ends edit mode without reading the memo, so the 99 does not get into the buffer.
    QVERIFY(!esta_en(t.buffer, 99, t.count));
    QCOMPARE(items(t.sorted), texts(t.buffer, t.count));
    // The second batch of tab 2 replaces the first, so its count is 2 again. Tab 3 adds one number
    // to the two it had.
    QCOMPARE(t.count, tab == 2 ? 2 : 3);
    if (tab == 2) {
        // the memo was emptied and holds the new batch
        QCOMPARE(memoLines(t.memo).size(), 2);
        QVERIFY(!memoLines(t.memo).contains(QStringLiteral("99")));
    } else {
        // the memo keeps what was typed, and the new number after it
        const QString drawn = w->LMDLabelFill_numero3->text();
        QCOMPARE(memoLines(t.memo), before + (QStringList {QStringLiteral("99"), drawn}));
        QCOMPARE(esta_en(t.buffer, drawn.toInt(), t.count), 1);
    }
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestEditing::bufferThatCannotBeHad_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("fails");
    // three lines; on tab 3 after two of a series of 20, so 18 draws are due
    QTest::newRow("tab 2, room for the lines and 5 more") << 2 << 8 << false;
    QTest::newRow("tab 2, one less") << 2 << 7 << true;
    QTest::newRow("tab 3, room for the lines, the draws due and 5 more") << 3 << 26 << false;
    // The read needs room for 3 lines, 18 draws due (20 less the 2 made) and 5 more, 26 in all, so
    // 25 is one too few. Tab 2 has no draws due, and its edge is 3 + 5 = 8.
    QTest::newRow("tab 3, one less") << 3 << 25 << true;
}

void TestEditing::bufferThatCannotBeHad()
{
    QFETCH(int, tab);
    QFETCH(int, room);
    QFETCH(bool, fails);
    MainWindowFixture w;
    const Tab t = tabOf(w.window.get(), tab);
    showTab(w.window.get(), tab);
    draw(w.window.get(), tab, 2);
    const std::vector<Number> old = t.buffer;
    t.edit->Click();
    t.memo->setText(QStringLiteral("5\n6\n7\n"));
    {
        // The limit covers just the press of Actualizar. It starts after the draws, and it ends
        // with this block so that the second press or the step below has room again.
        RoomLimit limit(room);
        ModalWatcher watcher;
        QTest::mouseClick(t.edit, Qt::LeftButton);
        QCOMPARE(watcher.texts(), fails ? QStringList {kNoMemory} : QStringList {});
        if (!fails) {
            QCOMPARE(items(t.sorted), (QStringList {"5", "6", "7"}));
            QCOMPARE(t.count, 3);
            return;
        }
        QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
    }
    // no count stands without numbers, and nothing else changed
    QVERIFY(t.buffer.empty());
    QCOMPARE(t.count, 0);
    for (Number v : old)
        QCOMPARE(esta_en(t.buffer, v, t.count), 0);
    QVERIFY(t.editing);
    QCOMPARE(t.edit->text(), QStringLiteral("Actualizar"));
    QCOMPARE(t.memo->text(), QStringLiteral("5\n6\n7\n"));
    // The list box still shows the two drawn numbers although the buffer is empty. The next read
    // or draw that succeeds fills it again.
    QCOMPARE(t.sorted->count(), 2);

    if (tab == 2) {
        // with room, the same press reads the memo
        t.edit->Click();
        QCOMPARE(items(t.sorted), (QStringList {"5", "6", "7"}));
        QCOMPARE(total2, 3);
    } else {
        // the series goes on from an empty list with the draws still due
        QCOMPARE(salidos3_n, 0);
        QCOMPARE(faltan3, 18);
        // No entry is left and 18 draws are due, so the total is 0 + 18. The step below fills the
        // list from the buffer, which drops the two old entries and shows the new number alone.
        QCOMPARE(total3, 18);
        QCOMPARE(parado3, 0);
        w->AdvToolButton_genera3->Click();
        QCOMPARE(salidos3_n, 1);
        QCOMPARE(items(t.sorted), QStringList {w->LMDLabelFill_numero3->text()});
        QCOMPARE(faltan3, 17);
    }
}

SORTELIA_TEST_MAIN(TestEditing)
#include "test_editing.moc"
