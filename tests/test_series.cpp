/*
 * Exercises the one-by-one series on the third tab through real widgets and the globals behind
 * them, such as parado3, salidos3 and total3. Tests build their own main window, write or type a
 * request, press the step, pause and end buttons or let the timer do it, then compare lists,
 * labels and globals. ACT runs checkInvariants after an action and leaves the test if it failed,
 * because QVERIFY inside a helper returns from the helper alone. A message box blocks the call
 * that opens it, so the watcher or holder that answers it is set up before the action. Two tests
 * call the interval and counting functions directly.
 */
#include "generation/bingo.h"
#include "generation/principal_state.h"
#include "generation/series.h"
#include "toolkit/messagebox.h"
#include "toolkit/waveplayer.h"

#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionButton>

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <functional>
#include <thread>

namespace {

// The message texts are compared whole, so the blank lines at both ends are part of what is
// tested.
const QString kLimits = QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
const QString kTooMany = QStringLiteral("\n\nCantidad superior al número de posibilidades.\n\n");
const QString kDone = QStringLiteral("\n\nYa se han generado los números solicitados.\n\n");

// What holds at the end of every handler of the tab.
void checkInvariants(TForm_principal *w)
{
    // A running series and its buffer go together; the step button says which.
    if (!parado3) {
        // The sum is done in 64 bits, so a quantity near INT_MAX cannot overflow when 2 is added.
        // A quantity of 5 needs a capacity of at least 7.
        QVERIFY(salidos3.capacity() >= std::size_t(std::int64_t(total3) + 2));
        QCOMPARE(salidos3.size(), std::size_t(salidos3_n));
        QCOMPARE(w->AdvToolButton_genera3->text(), QStringLiteral("&Siguiente"));
        // The draws still due.
        QCOMPARE(faltan3, total3 - salidos3_n);
    } else {
        // Nothing is asked of the buffer here, because an ended series leaves its numbers in
        // salidos3 until the next start.
        QCOMPARE(w->AdvToolButton_genera3->text(), QStringLiteral("&Iniciar"));
    }
    // The mode follows the auto box.
    const bool automatic = w->NxCheckBox_auto->isChecked();
    // enabled() follows the box even when the seconds give no usable interval; whether ticks
    // really come is told by ticking(), which secondsThatNeverTick checks.
    QCOMPARE(w->Timer1->enabled(), automatic);
    QCOMPARE(w->AdvToolButton_genera3->isEnabled(), !automatic);
    QCOMPARE(w->NxNumberEdit_segundos->isEnabled(), !automatic);
    // These must work in both modes: were the auto box, pause or end button disabled during the
    // automatic mode, the user could not leave it.
    for (QWidget *always : {static_cast<QWidget *>(w->AdvToolButton_pausa), static_cast<QWidget *>(w->AdvToolButton_parar),
                            static_cast<QWidget *>(w->NxCheckBox_auto), static_cast<QWidget *>(w->NxCheckBox_sonido),
                            static_cast<QWidget *>(w->sRadioGroup_repeticion3)})
        QVERIFY2(always->isEnabled(), qPrintable(always->objectName()));
}

// Runs an action of the user or the program and checks the invariants after it.
#define ACT(w, action)                              \
    do {                                            \
        action;                                     \
        checkInvariants((w).window.get());          \
        if (QTest::currentTestFailed())             \
            return;                                 \
    } while (0)

// Gives the rows from top to bottom, so that comparing the result tests their order as well as
// their content.
QStringList items(const tk::ListBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

// The numbers of the drawn-order list, one a line (a long one may wrap on screen).
QStringList drawn(TForm_principal *w)
{
    // A drawn number ends with a newline, so "17\n" splits into "17" and an empty piece, which is
    // dropped. An empty memo splits into one empty piece and gives an empty list; split returns at
    // least one piece here, so last() has something to read.
    QStringList lines = w->Memo_aparicion3->text().split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Compares by value, since text order would put "10" before "2". It works on its own copy and
// leaves the caller's list in drawn order.
QStringList sortedNumerically(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return list;
}

// Not the opposite of limitsDisabled: if just one or two of the three fields are enabled, both
// functions return false, so a half-made switch fails whichever check is used.
bool limitsEnabled(TForm_principal *w)
{
    return w->minimo3->isEnabled() && w->maximo3->isEnabled() && w->cantidad3->isEnabled();
}

bool limitsDisabled(TForm_principal *w)
{
    return !w->minimo3->isEnabled() && !w->maximo3->isEnabled() && !w->cantidad3->isEnabled();
}

// Sets the series' request as the program would write the fields.
void request(TForm_principal *w, const QString &lower, const QString &upper, const QString &quantity, int repeat = 0)
{
    // The order matters. Writing the lower limit can pull the upper one up to it, so the upper
    // follows; otherwise a request of 5 to 3 would turn into 5 to 5. Writing a limit also puts the
    // count of possible numbers into the quantity, so the quantity comes after both.
    w->minimo3->setText(lower);
    w->maximo3->setText(upper);
    w->cantidad3->setText(quantity);
    w->sRadioGroup_repeticion3->setItemIndex(repeat);
}

void selectAndType(QLineEdit *field, const QString &keys)
{
    // Selecting the old text makes the first key replace it. The field's handlers then run key by
    // key, so typing "90" shows them 9 first and 90 after.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
}

// Keeps message boxes open until shouldClose says so, then presses their OK;
// records each box's text and how many boxes were open when it came.
class BoxHolder : public QObject {
public:
    // One entry per box in order of appearance. openBefore is 0 for a box that stands alone and 1
    // for one that came up over another.
    struct Seen {
        QString text;
        int openBefore;
    };
    // Asked again at each poll for the box in front until it returns true. It must be set before a
    // box appears, since calling an empty std::function throws.
    std::function<bool(qint64 openMs, int openBefore)> shouldClose;
    QList<Seen> seen;

    BoxHolder()
    {
        // A modal box runs an event loop of its own, so this timer keeps firing while the code
        // that opened the box is still waiting for it to close.
        connect(&timer_, &QTimer::timeout, this, &BoxHolder::poll);
        timer_.start(5);
    }

private:
    void poll()
    {
        // New boxes are looked for among all top-level windows, not just the front one, so a box
        // covered before the next poll is recorded too.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible() && !opened_.contains(box)) {
                seen.append({box->text(), int(opened_.size())});
                // The size is taken before the insertion, so a box does not count itself: the
                // first gets 0, one nested in it gets 1.
                opened_.insert(box, {clock_.elapsed(), int(opened_.size())});
            }
        }
        // Only the box in front can be answered. With two open, the inner one has to go first, and
        // the outer one is judged again once it is active.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && opened_.contains(box)) {
            const auto [since, openBefore] = opened_.value(box);
            if (shouldClose(clock_.elapsed() - since, openBefore)) {
                // The entry goes before the click closes the box. A later box may get the same
                // address, and with a stale entry it would neither be recorded nor counted
                // properly.
                opened_.remove(box);
                box->buttons().first()->click();
            }
        }
    }

    QTimer timer_;
    // Started while the members are initialised, before the constructor body starts the timer, so
    // poll() finds a running clock.
    QElapsedTimer clock_ = [] { QElapsedTimer c; c.start(); return c; }();
    // The boxes now held open, with the time they were first seen and how many were open before
    // them. Its size is the current nesting depth.
    QHash<QMessageBox *, std::pair<qint64, int>> opened_;
};

// ALSA reads this configuration text at its next call.
void useAlsaConfig(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text), text.size());
    // Closing writes out what QFile still buffers, so ALSA finds the complete text when it opens
    // the path.
    f.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
    // Drops the configuration ALSA has already loaded. The drum test rewrites the same path with
    // other text, and the old devices could otherwise stay in use.
    snd_config_update_free_global();
}

} // namespace

// Tab 3, "Varios números de uno en uno": the series, the automatic mode and the drum.
class TestSeries : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    // Qt Test pairs a slot with its table by the _data suffix and runs the slot once for each row,
    // so a pair has to be renamed together.
    void distinctInRange_data();
    void distinctInRange();
    void autoInterval_data();
    void autoInterval();

    void layoutAsAUserSeesIt();
    void limitFieldsShowTheTrueCount_data();
    void limitFieldsShowTheTrueCount();
    void limitsTypedKeyByKey();
    void startsThatDrawNothing_data();
    void startsThatDrawNothing();
    void wholeRangeDrawnOnce();
    void equalLimitsAndQuantityOneEndInOnePress();
    void repeatsAllowed();
    void noRepeatsSwitchedOnDuringASeries();
    void capturedLimitsHoldWhileTheFieldsChange();
    void bufferRoomAndItsFailure();
    void pauseAndFinInTheAutomaticMode();
    void secondsThatNeverTick_data();
    void secondsThatNeverTick();
    void ticksAsTheUserSeesThem();
    void tickInsideAMessageBox();
    void refusedStartsNestInsideTheirMessages();
    void pendingEditEnds_data();
    void pendingEditEnds();
    void accessKeys();
    void fontChoiceOnTheBigNumber();
    void drumSoundBetweenListAndBigNumber();
};

void TestSeries::cleanup()
{
    // Runs after each test function and each data row, also when it failed.
    // bufferRoomAndItsFailure leaves the limit at 7, and a later series of 20, which needs room
    // for 22, would then be refused.
    bufferRoomLimit() = INT64_MAX;
}

void TestSeries::distinctInRange_data()
{
    QTest::addColumn<QList<int>>("buffer");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("empty") << QList<int> {} << 0 << 1 << 9 << qint64(0);
    // Four entries but only two values, 2 and 3.
    QTest::newRow("duplicates count once") << QList<int> {2, 2, 3, 2} << 4 << 1 << 9 << qint64(2);
    // Of 0, 5, 10 and -7 only 5 lies within 1 to 9.
    QTest::newRow("outside the range") << QList<int> {0, 5, 10, -7} << 4 << 1 << 9 << qint64(1);
    // The 3 is within the range but beyond the first two entries, so it does not count.
    QTest::newRow("only the first n") << QList<int> {1, 2, 3} << 2 << 1 << 9 << qint64(2);
    // The buffer ends the count before n does: two entries are read, not five.
    QTest::newRow("n past the buffer") << QList<int> {1, 2} << 5 << 1 << 9 << qint64(2);
    QTest::newRow("negative n") << QList<int> {1, 2} << -1 << 1 << 9 << qint64(0);
    // The widest range there is: it spans 2^32 values, so a width worked out in 32 bits would
    // overflow. The repeated INT_MIN counts once, which leaves 2.
    QTest::newRow("extremes") << QList<int> {INT_MIN, INT_MAX, INT_MIN} << 3 << INT_MIN << INT_MAX << qint64(2);
}

void TestSeries::distinctInRange()
{
    QFETCH(QList<int>, buffer);
    QFETCH(int, n);
    QFETCH(int, lower);
    QFETCH(int, upper);
    const std::vector<Number> b(buffer.begin(), buffer.end());
    // The leading :: is needed, because inside this class the plain name means the test method
    // itself. The cast gives QTEST the same type as the expected column.
    QTEST(qint64(::distinctInRange(b, n, lower, upper)), "expected");
}

void TestSeries::autoInterval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<quint32>("ms");
    QTest::newRow("1") << 1 << 1000u;
    QTest::newRow("5") << 5 << 5000u;
    // An interval of 0 is how the function says that no tick is to come; it is the result for
    // zero, negative and too large seconds alike.
    QTest::newRow("0") << 0 << 0u;
    // 2147483 seconds make 2147483000 ms, which still fits below INT_MAX, 2147483647. One second
    // more makes 2147484000 and does not.
    QTest::newRow("longest") << 2147483 << 2147483000u;
    QTest::newRow("one beyond") << 2147484 << 0u;
    // 4294968 * 1000 is 4294968000, and less 2^32 that leaves 704. Without the range test a wait
    // of weeks would turn into a tick every 704 ms.
    QTest::newRow("would wrap to 704 ms") << 4294968 << 0u;
    QTest::newRow("largest") << INT_MAX << 0u;
    QTest::newRow("-1") << -1 << 0u;
    QTest::newRow("smallest") << INT_MIN << 0u;
}

void TestSeries::autoInterval()
{
    QFETCH(int, seconds);
    QTEST(::autoInterval(seconds), "ms");
}

void TestSeries::layoutAsAUserSeesIt()
{
    MainWindowFixture w;
    w->NxPageControl1->setCurrentIndex(2);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QCOMPARE(w->NxPageControl1->tabText(2), QStringLiteral("Varios números de uno en uno"));

    // No caption is cut off.
    for (QWidget *c : w->NxTabSheet3->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel *>(c) && !qobject_cast<tk::GradientLabel *>(c)) {
            // A label has to fit in width exactly, while its height may fall two pixels short of
            // the size hint.
            QVERIFY2(c->sizeHint().width() <= c->width() && c->sizeHint().height() <= c->height() + 2,
                     qPrintable(c->objectName()));
        } else if (qobject_cast<QCheckBox *>(c) || qobject_cast<tk::GradientButton *>(c)) {
            QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(c->objectName()));
        }
    }
    for (QRadioButton *item : w->sRadioGroup_repeticion3->findChildren<QRadioButton *>())
        QVERIFY2(item->sizeHint().width() <= item->width(), qPrintable(item->text()));

    // The seconds sit in the blank run of the auto box's caption, over it, so
    // that "cada" and "segundos." both show.
    QCheckBox *box = w->NxCheckBox_auto;
    QStyleOptionButton opt;
    opt.initFrom(box);
    // The style tells where the text starts inside the check box. Adding the box's own x turns
    // this into tab sheet coordinates, the same ones the field's geometry uses below.
    const int textLeft = box->x() + box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).x();
    const QFontMetrics fm(box->font());
    const QString caption = box->text();
    QCOMPARE(caption, QStringLiteral(" Auto generar un número cada                  segundos."));
    // The 4 is the length of "cada", so the measured text runs to the end of that word. The next
    // line measures up to the start of "segundos", and the field has to lie strictly between the
    // two.
    const int cadaEnds = textLeft + fm.horizontalAdvance(caption.left(caption.indexOf(u"cada") + 4));
    const int segundosStarts = textLeft + fm.horizontalAdvance(caption.left(caption.indexOf(u"segundos")));
    const QRect seconds = w->NxNumberEdit_segundos->geometry();
    QVERIFY2(seconds.left() > cadaEnds && seconds.right() < segundosStarts,
             qPrintable(QString("cada ends %1, segundos. starts %2, field %3..%4")
                            .arg(cadaEnds).arg(segundosStarts).arg(seconds.left()).arg(seconds.right())));
    // Asks which widget is on top at the middle of the field. If the check box were stacked above
    // it, the geometry would still be right but the box would take the clicks.
    QCOMPARE(w->NxTabSheet3->childAt(seconds.center()), w->NxNumberEdit_segundos);
    QCOMPARE(w->NxNumberEdit_segundos->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // The keyboard's way through the tab.
    const QStringList expected {"maximo3", "cantidad3", "NxCheckBox_auto", "NxNumberEdit_segundos", "ListBox_ordenados3",
                                "sRadioGroup_repeticion3", "Memo_aparicion3", "NxCheckBox_sonido"};
    // An inactive window has no focus widget, and the Tab keys below are sent to whichever widget
    // has the focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // The walk starts here, so minimo3 is not in the list. The buttons are not in it either: Tab
    // has to pass them by.
    w->minimo3->setFocus();
    QStringList order;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        // In the radio group the focus lands on one of its buttons, so the name recorded is that
        // of the group around it.
        order << (qobject_cast<QRadioButton *>(f) ? f->parentWidget()->objectName() : f->objectName());
    }
    QCOMPARE(order, expected);
    QCOMPARE(w->Memo_aparicion3->popupMenu(), w->PopupMenu_NULL);
    QCOMPARE(w->sRadioGroup_repeticion3->items(), (QStringList {"No se pueden repetir", "Si, se pueden repetir"}));
    QCOMPARE(w->sRadioGroup_repeticion3->itemIndex(), 0);
}

void TestSeries::limitFieldsShowTheTrueCount_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("count");
    QTest::newRow("one number") << "3" << "3" << "1";
    // Both ends count and so does zero: 1 - (-5) + 1 = 7.
    QTest::newRow("-5 to 1") << "-5" << "1" << "7";
    // The count is shown as it comes out, 3 - 5 + 1 = -1, without being cut off at zero. The upper
    // limit stays below the lower one when it is the field written last.
    QTest::newRow("upper typed below") << "5" << "3" << "-1";
    // One more than an int can hold, so the count has to be worked out in 64 bits.
    QTest::newRow("2^31 numbers") << "0" << "2147483647" << "2147483648";
    // 2^32 numbers; a count kept in 32 bits would come out as 0.
    QTest::newRow("the whole span") << "-2147483648" << "2147483647" << "4294967296";
}

void TestSeries::limitFieldsShowTheTrueCount()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, count);
    MainWindowFixture w;
    ModalWatcher watcher;
    QCOMPARE(w->NxLabel_posibles3->text(), QStringLiteral("?"));
    QCOMPARE(w->cantidad3->text(), QStringLiteral("5"));
    // The lower limit is written first, since a write to it may move the upper one.
    ACT(w, w->minimo3->setText(lower));
    ACT(w, w->maximo3->setText(upper));
    QCOMPARE(w->NxLabel_posibles3->text(), count);
    QCOMPARE(w->cantidad3->text(), count);

    // The quantity is compared with the true count.
    if (count.toLongLong() > 5) {
        // In the two widest rows a count cut to 32 bits would be negative or zero, and a quantity
        // of 5 would be refused. No message and one drawn line show that the full count was used.
        ACT(w, w->cantidad3->setText(QStringLiteral("5")));
        ACT(w, w->AdvToolButton_genera3->Click());
        QCOMPARE(watcher.texts(), QStringList());
        QCOMPARE(int(drawn(w.window.get()).size()), 1);
        const qint64 v = drawn(w.window.get()).first().toLongLong();
        QVERIFY(v >= lower.toLongLong() && v <= upper.toLongLong());
    }
}

void TestSeries::limitsTypedKeyByKey()
{
    MainWindowFixture w;
    // Both limits 0; the lower one emptied, then "-" and "5" typed.
    w->minimo3->setFocus();
    // With the lower field empty the upper limit goes from 0 to 1 and the count reads 1, which is
    // what a lower limit of 1 would give.
    ACT(w, w->minimo3->clear());
    QCOMPARE(w->maximo3->text(), QStringLiteral("1"));
    QCOMPARE(w->NxLabel_posibles3->text(), QStringLiteral("1"));
    ACT(w, QTest::keyClick(w->minimo3, '-'));
    QCOMPARE(w->maximo3->text(), QStringLiteral("1"));
    // The upper limit is still the 1 it was raised to, not the 0 it began with, so the range is -5
    // to 1 and holds 7 numbers.
    ACT(w, QTest::keyClick(w->minimo3, '5'));
    QCOMPARE(w->NxLabel_posibles3->text(), QStringLiteral("7"));
    QCOMPARE(w->cantidad3->text(), QStringLiteral("7"));

    // The seconds field runs tab 1's correction, and nothing of tab 3.
    w->minimo->setText(QStringLiteral("8"));
    w->maximo->setText(QStringLiteral("2"));
    // Tab 1's upper limit of 2 lies below its lower limit of 8, so the correction has something to
    // do: it raises the upper limit to 8.
    ACT(w, w->NxNumberEdit_segundos->setText(QStringLiteral("6")));
    QCOMPARE(w->maximo->text(), QStringLiteral("8"));
    QCOMPARE(w->cantidad3->text(), QStringLiteral("7"));
}

void TestSeries::startsThatDrawNothing_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("finFirst");
    QTest::addColumn<QString>("bigNumber");
    // Refusals: the message, then "&Fin".
    // (no limits: the fields as the layout gives them, 0, 0, 5, no repeats)
    QTest::newRow("the layout's values") << "" << "" << "" << 0 << kTooMany << false << "?";
    // The range 1 to 9 holds nine numbers, so without repeats a tenth cannot be had. This refusal
    // also resets the big number to "?", unlike the limits message below.
    QTest::newRow("quantity beyond the range") << "1" << "9" << "10" << 0 << kTooMany << false << "?";
    // Repeats are allowed in this row, which shows that reversed limits are refused whatever the
    // repeat setting.
    QTest::newRow("upper below lower") << "5" << "3" << "1" << 1 << kLimits << false << "17";
    // A quantity below 1 is done at once: "&Fin", then the message.
    QTest::newRow("quantity 0") << "1" << "9" << "0" << 0 << kDone << true << "17";
    // Allowing repeats does not help a negative quantity: there is nothing to draw, so the series
    // counts as done.
    QTest::newRow("quantity -3, repeats") << "1" << "9" << "-3" << 1 << kDone << true << "17";
}

void TestSeries::startsThatDrawNothing()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, quantity);
    QFETCH(int, repeat);
    QFETCH(bool, finFirst);
    MainWindowFixture w;
    ModalWatcher watcher;
    // An earlier series' lists and labels.
    w->Memo_aparicion3->setText(QStringLiteral("17\n"));
    w->ListBox_ordenados3->addItem(QStringLiteral("17"));
    w->LMDLabelFill_numero3->setText(QStringLiteral("17"));
    Form_bingo->sLabelFX_numero->setText(QStringLiteral("17"));
    w->TNxLabel_faltan->setText(QStringLiteral("4"));
    // The buffer behind the lists gets an old number as well, so the check below can tell an
    // emptied buffer from one that was empty from the beginning.
    salidos3 = {17};
    if (!lower.isEmpty())
        request(w.window.get(), lower, upper, quantity, repeat);
    // In the automatic mode, so that the order of the message and "&Fin" shows.
    w->NxNumberEdit_segundos->setText(QStringLiteral("0"));
    // With 0 seconds the mode is on but no tick comes, so the click below is the only thing that
    // can start a series. The button is disabled in this mode, yet Click() still runs its handler.
    ACT(w, w->NxCheckBox_auto->setChecked(true));
    bool autoAtMessage = false;
    // "&Fin" clears the auto box, so its state when the message appears tells which of the two
    // came first: still ticked means the message did.
    watcher.onBox = [&](QMessageBox *) { autoAtMessage = w->NxCheckBox_auto->isChecked(); };

    ACT(w, w->AdvToolButton_genera3->Click());
    // value(0) gives an empty string when no message came, so the comparison fails instead of
    // reading past the list.
    QTEST(watcher.texts().value(0), "message");
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(autoAtMessage, !finFirst);
    QVERIFY(!w->NxCheckBox_auto->isChecked());
    QVERIFY(parado3);
    QVERIFY(limitsEnabled(w.window.get()));
    // Both lists, and the numbers behind them, are gone; the labels say what the Part says.
    QCOMPARE(w->Memo_aparicion3->text(), QString());
    QCOMPARE(w->ListBox_ordenados3->count(), 0);
    QVERIFY(salidos3.empty());
    QTEST(w->LMDLabelFill_numero3->text(), "bigNumber");
    // The drawing window and the count of numbers still due keep their old texts, since only a
    // drawn number changes them.
    QCOMPARE(Form_bingo->sLabelFX_numero->text(), QStringLiteral("17"));
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("4"));
}

void TestSeries::wholeRangeDrawnOnce()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    ACT(w, selectAndType(w->minimo3, QStringLiteral("1")));
    ACT(w, selectAndType(w->maximo3, QStringLiteral("90")));
    QCOMPARE(w->NxLabel_posibles3->text(), QStringLiteral("90"));
    // Changing a limit sets the quantity to the whole range, so the series below draws until
    // nothing is left.
    QCOMPARE(w->cantidad3->text(), QStringLiteral("90"));

    bool endedBeforeMessage = false;
    // The callback runs while the box is open. It shows whether the series had already ended by
    // then, which the state after the click could not tell.
    watcher.onBox = [&](QMessageBox *) {
        endedBeforeMessage = parado3 && w->AdvToolButton_genera3->text() == QStringLiteral("&Iniciar")
            && limitsEnabled(w.window.get());
    };
    for (int press = 1; press <= 90; ++press) {
        ACT(w, w->AdvToolButton_genera3->Click());
        const QStringList lines = drawn(w.window.get());
        QCOMPARE(lines.size(), press);
        QCOMPARE(w->LMDLabelFill_numero3->text(), lines.last());
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), lines.last());
        // After press 30, for example, 30 lines are listed and 60 numbers are still due.
        QCOMPARE(w->TNxLabel_faltan->text(), QString::number(90 - press));
        QCOMPARE(items(w->ListBox_ordenados3), sortedNumerically(lines));
        // The ninetieth press draws the last number and also ends the series, so its message and
        // the enabled fields are checked after the loop.
        if (press < 90) {
            QCOMPARE(watcher.boxes.size(), 0);
            QVERIFY(limitsDisabled(w.window.get()));
        }
    }
    QCOMPARE(watcher.texts(), QStringList {kDone});
    QVERIFY(endedBeforeMessage);
    QStringList all;
    for (int i = 1; i <= 90; ++i)
        all << QString::number(i);
    // Ninety draws without repeats from ninety numbers must give each of them exactly once.
    QCOMPARE(items(w->ListBox_ordenados3), all);
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("0"));

    // The ended series stays in the lists and in the buffer the check window reads,
    // until the next start empties them.
    QCOMPARE(ordenados3_n, 90);
    QCOMPARE(std::vector<Number>(salidos3.begin(), salidos3.end()).size(), std::size_t(90));
    // The buffer is kept in ascending order, not in drawn order; the order of drawing lives in the
    // memo.
    QVERIFY(std::is_sorted(salidos3.begin(), salidos3.end()) && salidos3.front() == 1 && salidos3.back() == 90);
    // The quantity is still 90 in its field, so the new series starts with one number drawn and 89
    // due.
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(int(drawn(w.window.get()).size()), 1);
    QCOMPARE(w->ListBox_ordenados3->count(), 1);
    QCOMPARE(salidos3.size(), std::size_t(1));
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("89"));
}

void TestSeries::equalLimitsAndQuantityOneEndInOnePress()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    // Raising the lower limit above the upper one takes the upper along, and the quantity becomes
    // 7 - 7 + 1 = 1. The one press is then the start, the draw and the end of the series.
    ACT(w, w->minimo3->setText(QStringLiteral("7")));
    QCOMPARE(w->maximo3->text(), QStringLiteral("7"));
    QCOMPARE(w->cantidad3->text(), QStringLiteral("1"));
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(watcher.texts(), QStringList {kDone});
    QCOMPARE(w->LMDLabelFill_numero3->text(), QStringLiteral("7"));
    QCOMPARE(drawn(w.window.get()), QStringList {"7"});
    QCOMPARE(items(w->ListBox_ordenados3), QStringList {"7"});
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("0"));
    QVERIFY(parado3);
    QVERIFY(limitsEnabled(w.window.get()));
}

void TestSeries::repeatsAllowed()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    // Ten numbers out of two pass only because repeats are allowed; otherwise the start would be
    // refused for its quantity.
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10"), 1);
    for (int press = 1; press <= 10; ++press) {
        ACT(w, w->AdvToolButton_genera3->Click());
        QCOMPARE(watcher.boxes.size(), press == 10 ? 1 : 0);
    }
    QCOMPARE(watcher.texts(), QStringList {kDone});
    const QStringList lines = drawn(w.window.get());
    QCOMPARE(lines.size(), 10);
    for (const QString &l : lines)
        QVERIFY(l == "1" || l == "2");
    const QStringList sorted = items(w->ListBox_ordenados3);
    QCOMPARE(sorted, sortedNumerically(lines)); // ten numbers of two: equal ones side by side
}

void TestSeries::noRepeatsSwitchedOnDuringASeries()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    // Repeats allowed at the start: ten of three pass without the quantity test.
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"), 1);
    // Four draws from three numbers contain at least one repeat, and they leave at most two
    // numbers that have not been drawn.
    for (int press = 0; press < 4; ++press)
        ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(watcher.boxes.size(), 0);

    // From the next press on, every number is a new one, with no restart;
    // when none is left the series ends instead of drawing for ever.
    ACT(w, w->sRadioGroup_repeticion3->setItemIndex(0));
    // Starts as false, so the check after the loop also fails when no box came at all.
    bool endedBeforeMessage = false;
    watcher.onBox = [&](QMessageBox *) { endedBeforeMessage = parado3 && limitsEnabled(w.window.get()); };
    int presses = 0;
    // The limit of 4 stops the loop if the series fails to end.
    while (watcher.boxes.isEmpty() && presses < 4) {
        const QStringList before = drawn(w.window.get());
        ACT(w, w->AdvToolButton_genera3->Click());
        ++presses;
        const QStringList after = drawn(w.window.get());
        if (watcher.boxes.isEmpty()) {
            QCOMPARE(after.size(), before.size() + 1);
            // The new line must differ from all the earlier ones, including those drawn while
            // repeats were still allowed.
            QVERIFY2(!before.contains(after.last()), qPrintable(after.join(u',')));
        } else {
            QCOMPARE(after, before); // the ending press records nothing
        }
    }
    // At most four numbers with repeats and two new ones are recorded, six of the ten asked for,
    // so the series ends for lack of numbers and not because its quantity was reached.
    QCOMPARE(watcher.texts(), QStringList {kTooMany});
    QVERIFY(endedBeforeMessage);
    // If the first four draws were all the same number, two presses find new ones and the third
    // finds none. If they already covered all three numbers, the first press ends the series.
    QVERIFY(presses <= 3);
    const QStringList lines = drawn(w.window.get());
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()), (QSet<QString> {"1", "2", "3"}));
    QCOMPARE(items(w->ListBox_ordenados3), sortedNumerically(lines));
    QVERIFY(parado3);
}

void TestSeries::capturedLimitsHoldWhileTheFieldsChange()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("3"));
    ACT(w, w->AdvToolButton_genera3->Click());
    QVERIFY(limitsDisabled(w.window.get()));
    // Disabling a field stops the user, not the program. Its handlers still run and rewrite the
    // quantity to 200 - 100 + 1 = 101, while the series goes on with the limits it took at the
    // start.
    ACT(w, w->minimo3->setText(QStringLiteral("100")));
    ACT(w, w->maximo3->setText(QStringLiteral("200")));
    QCOMPARE(w->cantidad3->text(), QStringLiteral("101"));
    ACT(w, w->AdvToolButton_genera3->Click());
    QVERIFY(limitsDisabled(w.window.get()));
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(watcher.texts(), QStringList {kDone}); // the quantity taken at the start
    const QStringList lines = drawn(w.window.get());
    // Three draws without repeats from 10 to 12 must give exactly these. A limit read anew from
    // the fields would have brought in a number from 100 up.
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()), (QSet<QString> {"10", "11", "12"}));
    QVERIFY(limitsEnabled(w.window.get()));
}

void TestSeries::bufferRoomAndItsFailure()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("5"));
    // Zero seconds keep the timer from ticking, so the automatic mode is on but only the clicks
    // below try to start.
    w->NxNumberEdit_segundos->setText(QStringLiteral("0"));
    ACT(w, w->NxCheckBox_auto->setChecked(true));

    // Room for the quantity and 2 more is asked; one less cannot be had.
    bufferRoomLimit() = 6;
    // A quantity of 5 asks for 5 + 2 = 7 places, one more than the limit allows.
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(parado3);
    QVERIFY(salidos3.empty());
    QVERIFY(!w->NxCheckBox_auto->isChecked()); // no tick meets the failure again
    QVERIFY(limitsEnabled(w.window.get()));
    QCOMPARE(int(drawn(w.window.get()).size()), 0);

    // Exactly enough. The start that just failed must have left nothing behind that stops this
    // one.
    bufferRoomLimit() = 7;
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(watcher.boxes.size(), 1);
    QVERIFY(!parado3);
    QCOMPARE(int(drawn(w.window.get()).size()), 1);
}

void TestSeries::pauseAndFinInTheAutomaticMode()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
    // The first number is drawn by hand, so the automatic mode takes over a series that is already
    // running.
    ACT(w, w->AdvToolButton_genera3->Click());
    w->NxNumberEdit_segundos->setText(QStringLiteral("1"));
    ACT(w, w->NxCheckBox_auto->setChecked(true));
    QVERIFY(w->Timer1->ticking());
    QTRY_COMPARE_WITH_TIMEOUT(int(drawn(w.window.get()).size()), 2, 2500);
    checkInvariants(w.window.get());

    // "&Pausa": no more ticks; the series goes on by hand.
    ACT(w, w->AdvToolButton_pausa->Click());
    QVERIFY(!w->NxCheckBox_auto->isChecked());
    QVERIFY(w->AdvToolButton_genera3->isEnabled());
    QCOMPARE(w->AdvToolButton_genera3->text(), QStringLiteral("&Siguiente"));
    QVERIFY(limitsDisabled(w.window.get()));
    // Longer than the one-second interval, so a timer that was still running would have added a
    // third number.
    QTest::qWait(1300);
    QCOMPARE(int(drawn(w.window.get()).size()), 2);
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(int(drawn(w.window.get()).size()), 3);
    ACT(w, w->AdvToolButton_pausa->Click()); // in the manual mode: nothing
    QCOMPARE(int(drawn(w.window.get()).size()), 3);

    // "&Fin": the timer stops and the series ends as it stood.
    ACT(w, w->NxCheckBox_auto->setChecked(true));
    QTRY_COMPARE_WITH_TIMEOUT(int(drawn(w.window.get()).size()), 4, 2500);
    const QStringList lines = drawn(w.window.get());
    ACT(w, w->AdvToolButton_parar->Click());
    QVERIFY(!w->NxCheckBox_auto->isChecked());
    QVERIFY(limitsEnabled(w.window.get()));
    QVERIFY(w->AdvToolButton_genera3->isEnabled());
    QTest::qWait(1300);
    QCOMPARE(drawn(w.window.get()), lines);
    QCOMPARE(items(w->ListBox_ordenados3), sortedNumerically(lines));
    // The labels are left as the series stood when it was ended: 20 - 4 = 16 still due.
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("16"));
    QCOMPARE(w->LMDLabelFill_numero3->text(), lines.last());
    QCOMPARE(Form_bingo->sLabelFX_numero->text(), lines.last());
    QCOMPARE(watcher.boxes.size(), 0);

    // The step after "&Fin" starts a new series instead of going on with the old one, so it has
    // one number drawn and 20 - 1 = 19 due.
    ACT(w, w->AdvToolButton_genera3->Click());
    QCOMPARE(int(drawn(w.window.get()).size()), 1);
    QCOMPARE(w->ListBox_ordenados3->count(), 1);
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("19"));
}

void TestSeries::secondsThatNeverTick_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<quint32>("interval");
    QTest::newRow("0") << "0" << false << 0u;
    QTest::newRow("-1") << "-1" << false << 0u;
    QTest::newRow("-2147483648") << "-2147483648" << false << 0u;
    QTest::newRow("2147484") << "2147484" << false << 0u;
    QTest::newRow("4294968, 704 ms if wrapped") << "4294968" << false << 0u;
    // The only row that really ticks. Its interval is almost 25 days, so no number is drawn while
    // the test runs.
    QTest::newRow("2147483, the longest") << "2147483" << true << 2147483000u;
}

void TestSeries::secondsThatNeverTick()
{
    QFETCH(QString, seconds);
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
    // The seconds are written before the box is ticked, because the field is disabled in the
    // automatic mode.
    ACT(w, w->NxNumberEdit_segundos->setText(seconds));
    ACT(w, w->NxCheckBox_auto->setChecked(true));
    QTEST(w->Timer1->ticking(), "ticks");
    QTEST(w->Timer1->interval(), "interval");
    QVERIFY(!w->AdvToolButton_genera3->isEnabled());
    QVERIFY(!w->NxNumberEdit_segundos->isEnabled());
    // The automatic mode locks the limits at once, even though no series has started.
    QVERIFY(limitsDisabled(w.window.get()));
    if (seconds == "0") {
        // A Qt timer with interval 0 fires on each pass of the event loop, so this wait would fill
        // the list if zero seconds were handed on as an interval.
        QTest::qWait(1200);
        QCOMPARE(int(drawn(w.window.get()).size()), 0);
    }
    // Leaving the mode gives back the step and the seconds, not the limits.
    ACT(w, w->NxCheckBox_auto->setChecked(false));
    QVERIFY(w->AdvToolButton_genera3->isEnabled());
    QVERIFY(limitsDisabled(w.window.get()));
    // "&Fin" gives the limits back even when there was no series to end.
    ACT(w, w->AdvToolButton_parar->Click());
    QVERIFY(limitsEnabled(w.window.get()));
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestSeries::ticksAsTheUserSeesThem()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("3"));
    ACT(w, selectAndType(w->NxNumberEdit_segundos, QStringLiteral("1")));
    QElapsedTimer clock;
    QList<qint64> at;
    // The memo's text may change more than once for a number, so a time is noted only when the
    // list has more lines than there are times.
    connect(w->Memo_aparicion3, &QPlainTextEdit::textChanged, this, [&] {
        if (int(drawn(w.window.get()).size()) > at.size())
            at << clock.elapsed();
    });
    // Toggling the sound box in the automatic mode does not move the next tick.
    QTimer::singleShot(500, this, [&] {
        w->NxCheckBox_sonido->setChecked(true);
        w->NxCheckBox_sonido->setChecked(false);
    });
    // Started before the click, so the times measured include the handling of the click itself.
    clock.start();
    QTest::mouseClick(w->NxCheckBox_auto, Qt::LeftButton, {}, QPoint(8, w->NxCheckBox_auto->height() / 2));
    checkInvariants(w.window.get());
    QVERIFY(w->NxCheckBox_auto->isChecked());
    QVERIFY(limitsDisabled(w.window.get())); // no series runs yet
    QVERIFY(parado3);
    w->NxPageControl1->setCurrentIndex(0); // the ticks go on behind another tab

    QTRY_COMPARE_WITH_TIMEOUT(watcher.boxes.size(), 1, 6000);
    QCOMPARE(watcher.texts(), QStringList {kDone});
    QCOMPARE(at.size(), 3);
    qInfo("numbers came at %lld, %lld and %lld ms after the box was ticked", at[0], at[1], at[2]);
    // The numbers must come between 970 and 1400 ms, 1970 and 2400 ms, and 2970 and 3400 ms.
    // Measuring from the start also catches a delay that adds up from tick to tick.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(at[i] >= (i + 1) * 1000 - 30 && at[i] <= (i + 1) * 1000 + 400, qPrintable(QString::number(at[i])));
    checkInvariants(w.window.get());
    QVERIFY(!w->NxCheckBox_auto->isChecked());
    // Waits for longer than one more tick, to see that the timer stopped with the series.
    QTest::qWait(1300);
    QCOMPARE(int(drawn(w.window.get()).size()), 3);
}

void TestSeries::tickInsideAMessageBox()
{
    MainWindowFixture w;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
    // Draws the first number, so the next line in the memo can only come from a tick.
    ACT(w, w->AdvToolButton_genera3->Click());
    w->NxNumberEdit_segundos->setText(QStringLiteral("1"));
    ACT(w, w->NxCheckBox_auto->setChecked(true));

    // Any message box, here one of the test's own, held open until a number comes.
    BoxHolder holder;
    int linesAtClose = 0;
    // Closes the box as soon as a second number is listed. If ticks were held back by an open box,
    // it would close after three seconds with one line, and the comparison below would fail.
    holder.shouldClose = [&](qint64 openMs, int) {
        linesAtClose = int(drawn(w.window.get()).size());
        return linesAtClose > 1 || openMs > 3000;
    };
    // Does not return until the holder presses OK; the tick has to arrive inside the box's own
    // event loop.
    tk::showMessage(QStringLiteral("\n\nespera\n\n"));
    QCOMPARE(linesAtClose, 2);
    checkInvariants(w.window.get());
    QVERIFY(w->NxCheckBox_auto->isChecked());
}

void TestSeries::refusedStartsNestInsideTheirMessages()
{
    MainWindowFixture w;
    request(w.window.get(), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1"));
    w->NxNumberEdit_segundos->setText(QStringLiteral("1"));
    BoxHolder holder;
    // The first box stays open past the next tick; one that comes over it is closed at once.
    holder.shouldClose = [](qint64 openMs, int openBefore) { return openBefore > 0 || openMs >= 1500; };
    ACT(w, w->NxCheckBox_auto->setChecked(true));
    // The first tick's message is still open when the second tick comes.
    QTRY_VERIFY_WITH_TIMEOUT(holder.seen.size() == 2 && !QApplication::activeModalWidget(), 8000);
    QCOMPARE(holder.seen[0].text, kLimits);
    QCOMPARE(holder.seen[1].text, kLimits);
    QCOMPARE(holder.seen[1].openBefore, 1);
    checkInvariants(w.window.get());
    // The message comes before "&Fin", so the mode is still on while the first box is open.
    // Closing the second box ends the mode, and no third tick follows.
    QVERIFY(!w->NxCheckBox_auto->isChecked());
    QVERIFY(parado3);
    QVERIFY(limitsEnabled(w.window.get()));
    QTest::qWait(1200);
    QCOMPARE(holder.seen.size(), 2);
}

void TestSeries::pendingEditEnds_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("ends");
    // The order is the contract with pendingEditEnds, whose switch uses the plain numbers 0 to 5.
    enum { Step, Fin, Pausa, TickAuto, ClearAuto, ToggleSound };
    QTest::newRow("step") << false << int(Step) << true;
    QTest::newRow("step in the automatic mode") << true << int(Step) << true;
    QTest::newRow("Fin") << false << int(Fin) << true;
    QTest::newRow("auto box ticked") << false << int(TickAuto) << true;
    // The sound box ends a pending edit only in the automatic mode; the row after this one shows
    // it leaving the edit alone in the manual mode.
    QTest::newRow("sound toggled, automatic") << true << int(ToggleSound) << true;
    QTest::newRow("sound toggled, manual") << false << int(ToggleSound) << false;
    QTest::newRow("auto box cleared") << true << int(ClearAuto) << false;
    QTest::newRow("Pausa") << true << int(Pausa) << false;
}

void TestSeries::pendingEditEnds()
{
    QFETCH(bool, automatic);
    QFETCH(int, action);
    QFETCH(bool, ends);
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
    ACT(w, w->AdvToolButton_genera3->Click());
    // With no tick coming, a pending edit can only be ended by the action under test.
    w->NxNumberEdit_segundos->setText(QStringLiteral("0"));
    if (automatic)
        ACT(w, w->NxCheckBox_auto->setChecked(true));
    // Builds the state of an open edit by hand: the flag, the menu that no longer pops up by
    // itself, the button's other caption and a line typed into the memo.
    editando3 = 1;
    w->PopupMenu_NULL->setAutoPopup(false);
    w->AdvToolButton_editable3->setText(QStringLiteral("Actualizar"));
    w->Memo_aparicion3->appendLine(QStringLiteral("typed"));

    switch (action) {
    case 0: ACT(w, w->AdvToolButton_genera3->Click()); break;
    case 1: ACT(w, w->AdvToolButton_parar->Click()); break;
    case 2: ACT(w, w->AdvToolButton_pausa->Click()); break;
    case 3: ACT(w, w->NxCheckBox_auto->setChecked(true)); break;
    case 4: ACT(w, w->NxCheckBox_auto->setChecked(false)); break;
    case 5: ACT(w, w->NxCheckBox_sonido->setChecked(!w->NxCheckBox_sonido->isChecked())); break;
    }
    QCOMPARE(bool(editando3), !ends);
    // The three signs of an edit have to change together; one left behind would show the tab as
    // half in edit mode.
    QCOMPARE(w->PopupMenu_NULL->autoPopup(), ends);
    QCOMPARE(w->AdvToolButton_editable3->text(), ends ? QStringLiteral("Editar") : QStringLiteral("Actualizar"));
    // The memo is not read: what was typed stays, and reaches no list.
    QVERIFY(drawn(w.window.get()).contains(QStringLiteral("typed")));
    QVERIFY(!items(w->ListBox_ordenados3).contains(QStringLiteral("typed")));
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestSeries::accessKeys()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w->NxPageControl1->setCurrentIndex(2);
    w->minimo3->setFocus();
    // An access key presses its button after the button's short press animation.
    auto key = [&](Qt::Key k) {
        // The key goes to the window and not to the button, so the shortcut itself is what finds
        // the button.
        QTest::keyClick(w.window.get(), k, Qt::AltModifier);
        QTest::qWait(250);
    };

    // One button answers both letters in turn: its caption is "&Iniciar" before the start and
    // "&Siguiente" during the series, and the access key changes with it.
    ACT(w, key(Qt::Key_I));
    QCOMPARE(drawn(w.window.get()).size(), 1);
    ACT(w, key(Qt::Key_S));
    QCOMPARE(drawn(w.window.get()).size(), 2);

    // A disabled button takes no access key.
    w->NxNumberEdit_segundos->setText(QStringLiteral("0"));
    ACT(w, w->NxCheckBox_auto->setChecked(true));
    // The step button is disabled in the automatic mode, whereas "&Pausa" works and gives the mode
    // up two lines below.
    ACT(w, key(Qt::Key_S));
    QCOMPARE(drawn(w.window.get()).size(), 2);
    ACT(w, key(Qt::Key_P));
    QVERIFY(!w->NxCheckBox_auto->isChecked());

    // Nor does a button on a tab that is not shown.
    w->NxPageControl1->setCurrentIndex(1);
    ACT(w, key(Qt::Key_S));
    ACT(w, key(Qt::Key_F));
    QCOMPARE(drawn(w.window.get()).size(), 2);
    // Had the hidden "&Fin" taken the key, the series would have ended here.
    QVERIFY(!parado3);
    w->NxPageControl1->setCurrentIndex(2);
    ACT(w, key(Qt::Key_F));
    QVERIFY(parado3);
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestSeries::fontChoiceOnTheBigNumber()
{
    MainWindowFixture w;
    w->NxPageControl1->setCurrentIndex(2);
    ModalWatcher watcher;
    int dialogs = 0;
    // The right click below does not return while the dialog is open, so the answer has to be in
    // place beforehand. Only dialogs that answerFontDialog handled are counted.
    watcher.onOtherModal = [&](QWidget *modal) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(90);
        if (answerFontDialog(modal, &f))
            ++dialogs;
    };
    // Kept to show that choosing a font on tab 3 leaves the big number of tab 1 as it was.
    const QFont tab1 = w->LMDLabelFill_numero->font();
    QTest::mouseClick(w->LMDLabelFill_numero3, Qt::LeftButton);
    QCOMPARE(dialogs, 0);
    QTest::mouseClick(w->LMDLabelFill_numero3, Qt::RightButton);
    QCOMPARE(dialogs, 1);
    QCOMPARE(w->LMDLabelFill_numero3->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(w->LMDLabelFill_numero->font(), tab1);
}

void TestSeries::drumSoundBetweenListAndBigNumber()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("drum.fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The default device writes what it plays, raw, into the FIFO.
    useAlsaConfig(dir.filePath("asound.conf"),
                  "pcm.!default {\n"
                  "    type file\n"
                  "    slave { pcm { type null } }\n"
                  "    file \"" + QFile::encodeName(fifo) + "\"\n"
                  "    format \"raw\"\n"
                  "}\n");
    // A failed check returns early, so the restoring is tied to the scope. Without it later tests
    // would look for a configuration in a temporary directory that is gone.
    auto restore = qScopeGuard([] {
        qunsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    });

    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("5"));
    // Gives the labels a known number, which must still be showing while the drum plays for the
    // next one.
    ACT(w, w->AdvToolButton_genera3->Click()); // no sound
    const QString before = w->LMDLabelFill_numero3->text();
    ACT(w, w->NxCheckBox_sonido->setChecked(true));

    const std::optional<tk::WaveFormat> wave = tk::parseWave(sonido_bombo);
    QVERIFY(wave);
    // The raw sample bytes are what the FIFO should deliver, because the device is set up to write
    // without a header.
    const QByteArray samples = wave->samples.toByteArray();

    // Read and write ends at once: the player's open never blocks, and the
    // pipe holds at most its capacity of what the player has written.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(fd >= 0);
    auto closeFd = qScopeGuard([fd] { ::close(fd); });
    constexpr int kFirstRead = 4096;
    // With a capacity of 65536 bytes, for example, at most 4096 + 65536 = 69632 bytes can have
    // been written before the second read, so the sound has to be longer than that.
    const int capacity = ::fcntl(fd, F_GETPIPE_SZ);
    // While the reader has taken no more than the first read, the player cannot
    // have written the whole sound, so it is still playing: the main thread is
    // inside playWave and touches no widget.
    QVERIFY(capacity > 0 && kFirstRead + capacity < samples.size());

    struct Snapshot {
        QString memo, bigNumber, bingo;
        bool taken = false;
    } during;
    // The only flag both threads use while they run. The reader alone fills played and during, and
    // the main thread looks at them after join().
    std::atomic<bool> pressDone {false};
    QByteArray played;
    std::thread reader([&] {
        for (;;) {
            // The wait is limited to 50 ms, so that the thread wakes up to look at pressDone even
            // when no sound arrives.
            pollfd p {fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, 50);
            if (ready > 0) {
                char buf[65536];
                const ssize_t n = ::read(fd, buf, played.isEmpty() ? kFirstRead : sizeof buf);
                if (n > 0)
                    played.append(buf, n);
                // Taken once, between the first read and the second, which is the time when the
                // player cannot have finished.
                if (!during.taken && n > 0) {
                    during.memo = w->Memo_aparicion3->toPlainText();
                    during.bigNumber = w->LMDLabelFill_numero3->text();
                    during.bingo = Form_bingo->sLabelFX_numero->text();
                    during.taken = true;
                }
            } else if (pressDone) {
                // The end is looked at only when a poll brought nothing; while bytes are waiting,
                // the loop goes on reading them.
                return;
            }
        }
    });
    QElapsedTimer clock;
    clock.start();
    // Called without ACT, and no check stands before join(): an early return would destroy a
    // thread that is still joinable, and that terminates the program.
    w->AdvToolButton_genera3->Click();
    const qint64 pressMs = clock.elapsed();
    pressDone = true;
    reader.join();
    checkInvariants(w.window.get());

    // The size comes first because QCOMPARE prints both numbers; the line after it compares the
    // bytes.
    QCOMPARE(played.size(), samples.size());
    QVERIFY(played == samples);
    QVERIFY(during.taken);
    const QStringList lines = drawn(w.window.get());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(during.memo, lines.join(u'\n') + u'\n'); // the new line is there while the drum plays
    QCOMPARE(during.bigNumber, before);               // the big numbers still show the last one
    QCOMPARE(during.bingo, before);
    QCOMPARE(w->LMDLabelFill_numero3->text(), lines.last());
    QCOMPARE(Form_bingo->sLabelFX_numero->text(), lines.last());
    qInfo("press with the drum: %lld ms", pressMs);

    // With no sound device the press goes on at once.
    useAlsaConfig(dir.filePath("asound.conf"), "pcm.!default { type hw card \"NoSuchCard\" }\n");
    clock.restart();
    ACT(w, w->AdvToolButton_genera3->Click());
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    // The number is drawn and listed even though the sound could not be played, and the last check
    // shows that no message tells the user about it.
    QCOMPARE(int(drawn(w.window.get()).size()), 3);
    QCOMPARE(watcher.boxes.size(), 0);
}

SORTELIA_TEST_MAIN(TestSeries)
#include "test_series.moc"
