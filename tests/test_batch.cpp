/*
 * Drives the batch tab through its widgets and compares the big label, the memo in drawing order,
 * the sorted list and the globals behind them (salidos2, total2, posibilidades2). A test usually
 * fills the fields with setRequest(), clicks the generate button and reads the result back with
 * memoLines() and listItems(). A ModalWatcher has to exist before a click that is expected to
 * raise a box, because the box is shown during the click. The globals live outside the window, so
 * tests that check what a refused click keeps copy them first.
 */
#include "generation/principal_state.h"

#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <QFontDialog>
#include <QRadioButton>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

const QString kLimits = QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
const QString kQuantity = QStringLiteral("\n\nCantidad superior al número de posibilidades.\n\n");

// The numbers of the memo in the order they came. A text such as "5\n8\n" splits into "5", "8" and
// an empty piece, which is dropped; an empty memo splits into one empty piece and so gives an
// empty list. Only one trailing piece goes, so a stray blank line still shows up as a difference.
QStringList memoLines(const TForm_principal *w)
{
    QStringList lines = w->Memo_aparicion2->toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList listItems(const TForm_principal *w)
{
    QStringList items;
    for (int i = 0; i < w->ListBox_ordenados2->count(); ++i)
        items << w->ListBox_ordenados2->item(i)->text();
    return items;
}

// Keeps the order of the vector, so the caller must sort it first when comparing with the sorted
// list.
QStringList texts(const std::vector<Number> &numbers)
{
    QStringList out;
    for (Number v : numbers)
        out << numberText(v);
    return out;
}

// Something on both lists and in the big label, to see what a click changes.
void prefill(TForm_principal *w)
{
    // The junk must be gone after a refused batch as well, which an initially empty list could not
    // show.
    w->Memo_aparicion2->setText(QStringLiteral("junk\n"));
    w->ListBox_ordenados2->addItem(QStringLiteral("junk"));
    w->LMDLabelFill_numero2->setText(QStringLiteral("42"));
    w->repaint(); // nothing left to paint when the batch begins
}

// The upper limit is set after the lower one on purpose. A lower limit entered above the upper one
// raises it, while an upper limit below the lower one is left alone, so in this order limits such
// as 1 and 0 reach the click as given. For repeats, 1 allows them and 0 does not.
void setRequest(TForm_principal *w, const QString &lower, const QString &upper, const QString &quantity, int repeats)
{
    w->minimo2->setText(lower);
    w->maximo2->setText(upper);
    w->cantidad2->setText(quantity);
    w->sRadioGroup_repeticion2->setItemIndex(repeats);
}

// What the big label shows each time it is painted during a batch, and what
// the lists hold at that moment.
struct PaintSpy : QObject {
    // The destructor uses the window again, so a spy must end before its window does; the tests
    // keep it in an inner block.
    explicit PaintSpy(TForm_principal *w) : w_(w) { w->LMDLabelFill_numero2->installEventFilter(this); }
    ~PaintSpy() override { w_->LMDLabelFill_numero2->removeEventFilter(this); }

    struct Paint {
        QString label;
        qsizetype memoLines;
        int listItems;
        Clock::time_point at;
    };
    std::vector<Paint> paints;

    // The filter runs before the label handles the event, but the label already holds the text it
    // is about to draw. Returning false lets the painting go on, so the batch runs as it would
    // without the spy.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            paints.push_back({w_->LMDLabelFill_numero2->text(), memoLines(w_).size(), w_->ListBox_ordenados2->count(), Clock::now()});
        return false;
    }

private:
    TForm_principal *w_;
};

// Lowers the room for the number buffer for the length of a block. Being a destructor's work, the
// reset also happens when a failed check returns early, which would otherwise starve the tests
// that follow. It sets the maximum and not the earlier value, so these must not be nested.
struct RoomLimit {
    explicit RoomLimit(std::int64_t room) { bufferRoomLimit() = room; }
    ~RoomLimit() { bufferRoomLimit() = INT64_MAX; }
};

} // namespace

// Tab 2, "Varios números de una vez".
class TestBatch : public QObject {
    Q_OBJECT
private slots:
    void noteTabOrderAndTextsThatFit();
    void batchOutcomes_data();
    void batchOutcomes();
    void limitsRefusedKeepTheBatch();
    void clickEndsAPendingEdit_data();
    void clickEndsAPendingEdit();
    void bufferThatCannotBeHad();
    void countLabelFollowsTheLimits();
    void fontChoiceByRightClick();
};

void TestBatch::noteTabOrderAndTextsThatFit()
{
    MainWindowFixture w;
    QCOMPARE(w->NxPageControl1->currentWidget(), w->NxTabSheet2);
    QCOMPARE(w->Label1->text(), QStringLiteral("Si se marca la opción \"No se pueden repetir\", la cantidad de números a "
                                               "generar  no puede ser superior a la cantidad de números posibles."));
    QCOMPARE(w->Label1->alignment(), Qt::AlignCenter);
    QVERIFY(w->Label1->wordWrap());
    QCOMPARE(w->Label1->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    QCOMPARE(w->Label1->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
    QVERIFY(w->Label1->autoFillBackground());
    QCOMPARE(QFontInfo(w->Label1->font()).pixelSize(), 13);
    QCOMPARE(w->Memo_aparicion2->popupMenu(), w->PopupMenu_NULL);

    // Tab walks the fields, the repeat option, the sorted list and the memo.
    w->minimo2->setFocus();
    QStringList order {w->minimo2->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        // Within the repeat option the focus lands on one of its radio buttons, so the name is
        // taken from the group that holds the button. The start and five Tabs give the six names
        // below.
        order << (qobject_cast<QRadioButton *>(f) ? f->parentWidget() : f)->objectName();
    }
    QCOMPARE(order, (QStringList {"minimo2", "maximo2", "cantidad2", "sRadioGroup_repeticion2", "ListBox_ordenados2",
                                  "Memo_aparicion2"}));

    // No text of the tab is cut off, even the widest counts.
    w->NxLabel_posibles2->setText(QStringLiteral("-4294967294"));
    for (QLabel *label : w->NxTabSheet2->findChildren<QLabel *>()) {
        if (label == w->LMDLabelFill_numero2)
            continue;
        const QRect box = label->contentsRect();
        // A wrapped text always fits in width, so its height at the box's width is what counts; a
        // text on a single line is measured by its advance and its line height.
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(box.width()) <= box.height(), qPrintable(label->objectName()));
        } else {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= box.width(), qPrintable(label->objectName()));
            QVERIFY2(label->fontMetrics().height() <= box.height(), qPrintable(label->objectName()));
        }
    }
    for (QAbstractButton *b : w->NxTabSheet2->findChildren<QAbstractButton *>()) {
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
        QVERIFY2(b->fontMetrics().height() <= b->height(), qPrintable(b->objectName()));
    }
    QVERIFY(w->sRadioGroup_repeticion2->fontMetrics().horizontalAdvance(w->sRadioGroup_repeticion2->title())
            < w->sRadioGroup_repeticion2->width());
}

void TestBatch::batchOutcomes_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QList<int>>("exactly"); // the sorted numbers, when they are known
    QTest::addColumn<qint64>("possible");

    // From 0 to 0 there is one possible number, so five different ones are refused, while the next
    // row draws 0 five times.
    QTest::newRow("layout values") << "0" << "0" << "5" << 0 << true << 0 << QList<int> {} << qint64(1);
    QTest::newRow("layout values, repeats") << "0" << "0" << "5" << 1 << false << 5 << QList<int> {0, 0, 0, 0, 0} << qint64(1);
    QTest::newRow("1 to 10, all ten") << "1" << "10" << "10" << 0 << false << 10
                                      << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << qint64(10);
    QTest::newRow("1 to 3, four") << "1" << "3" << "4" << 0 << true << 0 << QList<int> {} << qint64(3);
    QTest::newRow("1 to 3, four with repeats") << "1" << "3" << "4" << 1 << false << 4 << QList<int> {} << qint64(3);
    QTest::newRow("equal limits") << "7" << "7" << "1" << 0 << false << 1 << QList<int> {7} << qint64(1);
    QTest::newRow("equal limits, repeats") << "7" << "7" << "3" << 1 << false << 3 << QList<int> {7, 7, 7} << qint64(1);
    // An empty quantity counts as 1, so one number is drawn.
    QTest::newRow("empty quantity") << "1" << "90" << "" << 0 << false << 1 << QList<int> {} << qint64(90);
    // Zero and negative quantities are not refused: the batch runs, draws nothing and shows no
    // message.
    QTest::newRow("quantity 0") << "1" << "90" << "0" << 0 << false << 0 << QList<int> {} << qint64(90);
    QTest::newRow("quantity -1, repeats") << "1" << "90" << "-1" << 1 << false << 0 << QList<int> {} << qint64(90);
    QTest::newRow("quantity -5") << "1" << "90" << "-5" << 0 << false << 0 << QList<int> {} << qint64(90);
    // 2147483647 - (-2147483648) + 1 is 4294967296, one more than 32 unsigned bits hold, hence the
    // 64-bit column.
    QTest::newRow("whole 32-bit span") << "-2147483648" << "2147483647" << "3" << 0 << false << 3 << QList<int> {}
                                       << (qint64(1) << 32);
    QTest::newRow("0 to 2147483647") << "0" << "2147483647" << "2" << 0 << false << 2 << QList<int> {}
                                     << (qint64(1) << 31);
}

void TestBatch::batchOutcomes()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, quantity);
    QFETCH(int, repeats);
    QFETCH(bool, refused);
    QFETCH(int, drawn);
    QFETCH(QList<int>, exactly);
    QFETCH(qint64, possible);

    MainWindowFixture w;
    ModalWatcher watcher;
    setRequest(w.window.get(), lower, upper, quantity, repeats);
    prefill(w.window.get());
    // Seeded right before the click, so that a row does not depend on what earlier rows drew.
    generator().seed(2024);

    const auto start = Clock::now();
    std::vector<PaintSpy::Paint> paints;
    {
        // The spy lives for the click only, so its paints are copied out before it ends and later
        // repaints are not counted.
        PaintSpy spy(w.window.get());
        QTest::mouseClick(w->AdvToolButton_genera2, Qt::LeftButton);
        paints = spy.paints;
    }
    const auto end = Clock::now();

    QCOMPARE(watcher.texts(), refused ? QStringList {kQuantity} : QStringList {});
    // The request is recorded even when it is refused for its quantity: "1 to 3, four" leaves 4
    // here with salidos2 empty. The second argument stands in for an empty text, so "" gives 1.
    QCOMPARE(total2, toNumber(quantity, 1));
    QCOMPARE(posibilidades2, possible);
    QCOMPARE(sin_lista2, 0);
    if (refused) {
        QCOMPARE(w->LMDLabelFill_numero2->text(), QStringLiteral("?"));
        QCOMPARE(memoLines(w.window.get()), QStringList {});
        QCOMPARE(listItems(w.window.get()), QStringList {});
        QVERIFY(salidos2.empty());
        return;
    }

    const QStringList memo = memoLines(w.window.get());
    QCOMPARE(memo.size(), drawn);
    std::vector<Number> numbers;
    for (const QString &line : memo) {
        const Number v = toNumber(line, 1);
        // Written back, the number must give the same text, so a line with padding or leading
        // zeros fails.
        QCOMPARE(numberText(v), line);
        QVERIFY(v >= toNumber(lower, 1) && v <= toNumber(upper, 1));
        numbers.push_back(v);
    }
    std::sort(numbers.begin(), numbers.end());
    // Once sorted, equal numbers are neighbours, so looking at adjacent pairs finds every repeat.
    if (repeats == 0)
        QVERIFY(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end());
    if (!exactly.isEmpty())
        QCOMPARE(QList<int>(numbers.begin(), numbers.end()), exactly);
    QCOMPARE(listItems(w.window.get()), texts(numbers));
    // Equality also checks the length: after the batch the global holds the drawn numbers in
    // ascending order and no spare entries.
    QCOMPARE(salidos2, numbers);
    // With nothing drawn the label keeps the 42 from prefill(); only a refusal for the quantity
    // turns it into a question mark.
    QCOMPARE(w->LMDLabelFill_numero2->text(), drawn ? memo.last() : QStringLiteral("42"));

    // Each number was painted in the big label as it came, with the sorted
    // list still empty, and at least 200 ms passed before the next one.
    QCOMPARE(qsizetype(paints.size()), qsizetype(drawn));
    for (int i = 0; i < drawn; ++i) {
        QCOMPARE(paints[i].label, memo[i]);
        QCOMPARE(paints[i].memoLines, qsizetype(i + 1));
        QCOMPARE(paints[i].listItems, 0);
        // The last number has no successor, so its pause is measured up to the return of the
        // click; the batch waits after that number too.
        const auto next = i + 1 < drawn ? paints[i + 1].at : end;
        QVERIFY(next - paints[i].at >= std::chrono::milliseconds(200));
    }
    QVERIFY(end - start >= std::chrono::milliseconds(200 * drawn));
}

void TestBatch::limitsRefusedKeepTheBatch()
{
    MainWindowFixture w;
    setRequest(w.window.get(), "1", "10", "3", 0);
    w->AdvToolButton_genera2->Click();
    const std::vector<Number> batch = salidos2;
    const QString last = w->LMDLabelFill_numero2->text();
    QCOMPARE(batch.size(), size_t(3));

    // Between 1 and 0 there are 0 - 1 + 1 = 0 possible numbers.
    w->maximo2->setText(QStringLiteral("0")); // below the lower limit: not corrected
    w->cantidad2->setText(QStringLiteral("9"));
    ModalWatcher watcher;
    w->AdvToolButton_genera2->Click();
    QCOMPARE(watcher.texts(), QStringList {kLimits});
    QCOMPARE(memoLines(w.window.get()), QStringList {});
    QCOMPARE(listItems(w.window.get()), QStringList {});
    QCOMPARE(w->LMDLabelFill_numero2->text(), last);
    QCOMPARE(salidos2, batch);
    // Still the values of the first batch, not the 9 requested now nor the 0 possible numbers of
    // the new limits. Both stay in step with salidos2, so looking up the old numbers over total2
    // entries still finds each of them.
    QCOMPARE(total2, 3);
    QCOMPARE(posibilidades2, 10);
    for (Number v : batch)
        QCOMPARE(esta_en(salidos2, v, total2), 1);
}

void TestBatch::clickEndsAPendingEdit_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("messages");
    // The lower limit is 1 in all rows: 1 to 3 has room for two numbers, 1 to 0 is out of order,
    // and 1 to 3 has no room for four.
    QTest::newRow("drawn") << "3" << "2" << QStringList {};
    QTest::newRow("refused for its limits") << "0" << "2" << QStringList {kLimits};
    QTest::newRow("refused for its quantity") << "3" << "4" << QStringList {kQuantity};
}

void TestBatch::clickEndsAPendingEdit()
{
    QFETCH(QString, upper);
    QFETCH(QString, quantity);
    QFETCH(QStringList, messages);

    MainWindowFixture w;
    setRequest(w.window.get(), "1", upper, quantity, 0);
    // Sets up by hand what a pending edit looks like: the flag, the menu that no longer pops up,
    // the button's other caption and the typed lines. The click must undo all of it whether it
    // draws or refuses.
    editando2 = 1;
    w->PopupMenu_NULL->setAutoPopup(false);
    w->AdvToolButton_editable2->setText(QStringLiteral("Actualizar"));
    w->Memo_aparicion2->setText(QStringLiteral("99\n98\n"));

    ModalWatcher watcher;
    w->AdvToolButton_genera2->Click();
    QCOMPARE(watcher.texts(), messages);
    QCOMPARE(editando2, 0);
    QCOMPARE(w->AdvToolButton_editable2->text(), QStringLiteral("Editar"));
    QVERIFY(w->PopupMenu_NULL->autoPopup());
    // the typed lines are dropped, never read
    QVERIFY(!memoLines(w.window.get()).contains(QStringLiteral("99")));
    // 99 lies outside the limits of every row, so it could only have come from the typed lines.
    QVERIFY(!esta_en(salidos2, 99, total2));
}

void TestBatch::bufferThatCannotBeHad()
{
    MainWindowFixture w;
    setRequest(w.window.get(), "1", "10", "2", 1);
    w->AdvToolButton_genera2->Click();
    const std::vector<Number> before = salidos2;
    const QString last = w->LMDLabelFill_numero2->text();

    {
        RoomLimit limit(4); // room for a quantity of 2 and its spare entries
        w->cantidad2->setText(QStringLiteral("3"));
        // An edit is left pending so that the failing click is seen to end it before the buffer is
        // asked for.
        editando2 = 1;
        ModalWatcher watcher;
        QTest::mouseClick(w->AdvToolButton_genera2, Qt::LeftButton);
        QCOMPARE(watcher.texts(), QStringList {QStringLiteral("External exception EEFFACE.")});
        QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(editando2, 0);
        QCOMPARE(memoLines(w.window.get()), QStringList {});
        QCOMPARE(listItems(w.window.get()), QStringList {});
        QCOMPARE(w->LMDLabelFill_numero2->text(), last);
        // the tab holds no numbers, and no count stands without them
        QVERIFY(salidos2.empty());
        // Unlike a refusal for the limits, this failure drops the earlier batch, so the count has
        // to fall to 0 with it; a count of 2 over an empty vector would send esta_en() past its
        // end.
        QCOMPARE(total2, 0);
        for (Number v : before)
            QCOMPARE(esta_en(salidos2, v, total2), 0);

        // what fits is drawn as usual
        w->cantidad2->setText(QStringLiteral("2"));
        w->AdvToolButton_genera2->Click();
        // Still the one box from before: the second click raised none.
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(salidos2.size(), size_t(2));
        QCOMPARE(total2, 2);
        QCOMPARE(listItems(w.window.get()).size(), 2);
    }
}

void TestBatch::countLabelFollowsTheLimits()
{
    MainWindowFixture w;
    w->cantidad2->setText(QStringLiteral("1"));
    w->sRadioGroup_repeticion2->setItemIndex(1);
    w->AdvToolButton_genera2->Click();
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("?")); // until a limit changes; the batch never writes it

    // a lower limit typed above the upper one raises it, keystroke by keystroke
    w->minimo2->setFocus();
    w->minimo2->clear();
    QStringList uppers, counts;
    for (QChar c : QStringLiteral("12345")) {
        QTest::keyClick(w->minimo2, c.toLatin1());
        uppers << w->maximo2->text();
        counts << w->NxLabel_posibles2->text();
    }
    // The lower limit passes through 1, 12, 123 and so on, and the upper one is lifted to the same
    // value each time, which keeps the count at 12 - 12 + 1 = 1.
    QCOMPARE(uppers, (QStringList {"1", "12", "123", "1234", "12345"}));
    QCOMPARE(counts, (QStringList {"1", "1", "1", "1", "1"}));
    // lowering it leaves the upper one where it is
    QTest::keyClick(w->minimo2, Qt::Key_Backspace);
    QCOMPARE(w->maximo2->text(), QStringLiteral("12345"));
    // 12345 - 1234 + 1.
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("11112"));

    // an upper limit typed below the lower one is not corrected
    w->minimo2->setText(QStringLiteral("10"));
    w->maximo2->setFocus();
    w->maximo2->selectAll();
    QTest::keyClick(w->maximo2, '9');
    // 9 - 10 + 1. The count is shown as computed, so reversed limits give zero or a negative
    // number.
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("0"));
    QTest::keyClick(w->maximo2, Qt::Key_Backspace);
    // 1 - 10 + 1.
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("-8")); // the empty text counts as 1
    QTest::keyClick(w->maximo2, '5');
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("-4"));
    QCOMPARE(w->maximo2->text(), QStringLiteral("5"));

    // counts beyond 32 bits
    w->minimo2->setText(QStringLiteral("-2147483648"));
    w->maximo2->setText(QStringLiteral("2147483647"));
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("4294967296"));
    w->minimo2->setText(QStringLiteral("2147483647"));
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("1"));
    w->maximo2->setText(QStringLiteral("-2147483648"));
    // -2147483648 - 2147483647 + 1, the lowest count that 32-bit limits can give.
    QCOMPARE(w->NxLabel_posibles2->text(), QStringLiteral("-4294967294"));
}

void TestBatch::fontChoiceByRightClick()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    int dialogs = 0;
    watcher.onOtherModal = [&](QWidget *modal) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(60);
        // Counts only the font dialogs that were answered, so the totals below tell which mouse
        // button opened one.
        if (answerFontDialog(modal, &f))
            ++dialogs;
    };
    const QFont tab1 = w->LMDLabelFill_numero->font();
    QTest::mouseClick(w->LMDLabelFill_numero2, Qt::LeftButton);
    QCOMPARE(dialogs, 0);
    QTest::mouseClick(w->LMDLabelFill_numero2, Qt::RightButton);
    QCOMPARE(dialogs, 1);
    QCOMPARE(w->LMDLabelFill_numero2->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(QFontInfo(w->LMDLabelFill_numero2->font()).pixelSize(), 60);
    // The choice belongs to the label that was clicked; the one on the first tab keeps its own
    // font.
    QCOMPARE(w->LMDLabelFill_numero->font(), tab1);
}

SORTELIA_TEST_MAIN(TestBatch)
#include "test_batch.moc"
