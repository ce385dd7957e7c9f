/*
 * Drives the main window as a user would, through button clicks, keys, input-method text and right
 * clicks, and checks the number label, the list of drawn numbers and the two limit fields. Each
 * test builds its own MainWindowFixture and reaches the widgets through it. Where an action opens
 * a modal box or dialog, a ModalWatcher is set up before the click, because the click returns only
 * once that window has closed; what it recorded is checked afterwards.
 */
#include "generation/principal_state.h"
#include "printing/min_max.h"

#include "support/inputmethod.h"
#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QMenu>
#include <QResource>

#include <ctime>

namespace {
// Compared with the box's whole text, so the blank lines around the sentence count too.
const QString kLimits = QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
}

// The main window's frame and tab 1, "1 número".
class TestSingleDraw : public QObject {
    Q_OBJECT
private slots:
    void creationTakesTheDrumSound();
    void drawAtStartGivesZero();
    void drawsListAndClear();
    void equalAndEmptyLimits();
    void upperBelowLowerIsRefused();
    void lowerLimitRaisesUpper();
    void composedLettersAreNotTypedIntoALimit();
    void listTakesNoKeysButItsMenuWorks();
    void fontChoiceByRightClick();
    void newSeedRestartsTheSequence();
    void printButtonOpensTheDialogModally();
    void buttonsKeepTheirPlaceInProportion();
};

void TestSingleDraw::creationTakesTheDrumSound()
{
    MainWindowFixture w;
    // Resource data can be stored compressed, so the comparison needs the uncompressed bytes.
    QCOMPARE(sonido_bombo, QResource(QStringLiteral(":/s_bombo.wav")).uncompressedData());
    // 44 bytes is the plain WAVE header: 12 for RIFF and WAVE, 24 for the fmt chunk, 8 for the
    // data chunk's id and size. The samples follow.
    QCOMPARE(sonido_bombo.size(), 44 + 178460);
}

void TestSingleDraw::drawAtStartGivesZero()
{
    MainWindowFixture w;
    QCOMPARE(w->LMDLabelFill_numero->text(), QStringLiteral("?"));
    QTest::mouseClick(w->AdvToolButton_genera1, Qt::LeftButton);
    QCOMPARE(w->LMDLabelFill_numero->text(), QStringLiteral("0"));
    // Every entry carries its own ", ", the last one included, so a single draw already ends in a
    // separator.
    QCOMPARE(w->Memo_salidos->text(), QStringLiteral("0, "));
}

void TestSingleDraw::drawsListAndClear()
{
    MainWindowFixture w;
    w->minimo->setText(QStringLiteral("1"));
    w->maximo->setText(QStringLiteral("90"));
    QStringList drawn;
    for (int i = 0; i < 3; ++i) {
        w->AdvToolButton_genera1->Click();
        drawn << w->LMDLabelFill_numero->text();
        const int v = drawn.last().toInt();
        QVERIFY(v >= 1 && v <= 90);
    }
    // join() puts separators only between entries, so the closing one is added by hand: draws of
    // 4, 17 and 90 must read "4, 17, 90, ".
    QCOMPARE(w->Memo_salidos->text(), drawn.join(QStringLiteral(", ")) + QStringLiteral(", "));
    w->AdvToolButton_borrar1->Click();
    QCOMPARE(w->Memo_salidos->text(), QString());
    // Clearing empties the list alone; the last number and the limits stay, and the next draw
    // starts a new list.
    QCOMPARE(w->LMDLabelFill_numero->text(), drawn.last());
    QCOMPARE(w->maximo->text(), QStringLiteral("90"));
    w->AdvToolButton_genera1->Click();
    QCOMPARE(w->Memo_salidos->text(), w->LMDLabelFill_numero->text() + QStringLiteral(", "));
}

void TestSingleDraw::equalAndEmptyLimits()
{
    MainWindowFixture w;
    w->minimo->setText(QStringLiteral("7"));
    w->maximo->setText(QStringLiteral("7"));
    for (int i = 0; i < 5; ++i) {
        w->AdvToolButton_genera1->Click();
        QCOMPARE(w->LMDLabelFill_numero->text(), QStringLiteral("7"));
    }
    // an empty upper limit counts as 1
    w->minimo->setText(QStringLiteral("0"));
    // Set after the lower limit has gone back to 0, so the range to draw from becomes 0 to 1.
    w->maximo->setText(QString());
    QSet<QString> seen;
    // With two equally likely values, 200 draws practically cannot miss one. The set comparison
    // also fails if a third value turns up.
    for (int i = 0; i < 200; ++i) {
        w->AdvToolButton_genera1->Click();
        seen << w->LMDLabelFill_numero->text();
    }
    QCOMPARE(seen, (QSet<QString> {"0", "1"}));
}

void TestSingleDraw::upperBelowLowerIsRefused()
{
    MainWindowFixture w;
    // Puts a known 0 in the label and the list, so that the checks at the end can tell a refused
    // draw from one that changed something.
    w->AdvToolButton_genera1->Click();
    w->maximo->setText(QStringLiteral("3"));
    // With its signals on, the field would raise the upper limit from 3 to 5 and the draw would be
    // valid, so the refusal could not be reached.
    w->minimo->blockSignals(true); // a lower limit set without its correction
    w->minimo->setText(QStringLiteral("5"));
    w->minimo->blockSignals(false);
    ModalWatcher watcher;
    w->AdvToolButton_genera1->Click();
    QCOMPARE(watcher.texts(), QStringList {kLimits});
    QCOMPARE(watcher.boxes[0].title, QStringLiteral("Sortelia"));
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(w->LMDLabelFill_numero->text(), QStringLiteral("0"));
    QCOMPARE(w->Memo_salidos->text(), QStringLiteral("0, "));
}

// The correction runs when the lower limit changes and only ever raises the upper one, to the
// lower limit's value.
void TestSingleDraw::lowerLimitRaisesUpper()
{
    MainWindowFixture w;
    w->minimo->setFocus();
    w->minimo->clear();
    QCOMPARE(w->maximo->text(), QStringLiteral("1")); // the empty text counts as 1
    QTest::keyClick(w->minimo, '-');
    QCOMPARE(w->maximo->text(), QStringLiteral("1"));
    QTest::keyClick(w->minimo, '5');
    QCOMPARE(w->maximo->text(), QStringLiteral("1")); // lowering corrects nothing

    w->minimo->clear();
    // The lower field must be empty by now: changing it after this line would raise the 0 before
    // the first digit is typed.
    w->maximo->setText(QStringLiteral("0"));
    QStringList followed;
    // One key at a time, to read the upper limit after each intermediate value: 1 lifts it from 0
    // to 1, then 12 lifts it to 12, and so on.
    for (QChar c : QStringLiteral("12345")) {
        QTest::keyClick(w->minimo, c.toLatin1());
        followed << w->maximo->text();
    }
    QCOMPARE(followed, (QStringList {"1", "12", "123", "1234", "12345"}));

    // an upper limit typed below stays until the lower one changes
    w->maximo->setText(QStringLiteral("3"));
    QCOMPARE(w->maximo->text(), QStringLiteral("3"));
    // Turns 12345 into 1234. Although the lower limit went down, it is still above 3, so the upper
    // one follows.
    QTest::keyClick(w->minimo, Qt::Key_Backspace);
    QCOMPARE(w->maximo->text(), QStringLiteral("1234"));
}

void TestSingleDraw::composedLettersAreNotTypedIntoALimit()
{
    MainWindowFixture w;
    w->NxPageControl1->setCurrentIndex(0);
    // Both limits end up as 12, which leaves 12 as the only number that can be drawn.
    for (tk::NumberField *field : {w->maximo, w->minimo}) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12"));
    }
    // Puts the cursor at the end without selecting, so that text let through by mistake would be
    // added to the 12 and show.
    w->minimo->end(false);
    typeDeadKey(w->minimo, QStringLiteral("´"), QStringLiteral("é"));
    commitText(w->minimo, QStringLiteral("ñ"));
    QCOMPARE(w->minimo->text(), QStringLiteral("12"));
    QTest::mouseClick(w->AdvToolButton_genera1, Qt::LeftButton);
    QCOMPARE(w->LMDLabelFill_numero->text(), QStringLiteral("12"));

    // the upper limit's typing limit binds committed text too
    w->maximo->setFocus();
    w->maximo->end(false);
    // The field holds 12 and takes only two more characters, so 3456 is cut to 34. The cap
    // concerns entered text: the raised upper limit in lowerLimitRaisesUpper() reaches five
    // digits.
    commitText(w->maximo, QStringLiteral("3456"));
    QCOMPARE(w->maximo->text(), QStringLiteral("1234"));
}

void TestSingleDraw::listTakesNoKeysButItsMenuWorks()
{
    MainWindowFixture w;
    w->NxPageControl1->setCurrentIndex(0);
    w->AdvToolButton_genera1->Click();
    w->Memo_salidos->setFocus();
    QTest::keyClicks(w->Memo_salidos, QStringLiteral("abc 9"));
    QTest::keyClick(w->Memo_salidos, Qt::Key_Backspace);
    QTest::keyClick(w->Memo_salidos, Qt::Key_Delete);
    QTest::keyClick(w->Memo_salidos, Qt::Key_Return);
    // Serves twice: Ctrl+V must not insert it, and the menu's paste command later must.
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(w->Memo_salidos, Qt::Key_V, Qt::ControlModifier);
    typeDeadKey(w->Memo_salidos, QStringLiteral("´"), QStringLiteral("é"));
    commitText(w->Memo_salidos, QStringLiteral("5"));
    QCOMPARE(w->Memo_salidos->text(), QStringLiteral("0, "));

    // its own edit menu still pastes
    QTimer::singleShot(50, this, [] {
        // Runs from the timer, after the context menu event sent below has had time to open the
        // menu.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The label is looked up in Qt's own translations, so the match holds in any interface
        // language. Menu texts can carry the shortcut after a tab, as in "&Paste\tCtrl+V", and
        // only the part before it is compared.
        const QString pasteText = QCoreApplication::translate("QWidgetTextControl", "&Paste");
        for (QAction *a : menu->actions())
            if (a->text().section(u'\t', 0, 0) == pasteText)
                a->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->Memo_salidos->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w->Memo_salidos->viewport(), &event);
    // Has to wait, since the paste happens only when the timer fires.
    QTRY_VERIFY(w->Memo_salidos->text().contains(QStringLiteral("77")));
}

void TestSingleDraw::fontChoiceByRightClick()
{
    MainWindowFixture w;
    w->NxPageControl1->setCurrentIndex(0);
    ModalWatcher watcher;
    int dialogs = 0;
    bool accept = true;
    QFont offered;
    QColor offeredColour;
    // Holds its variables by reference, so the test can switch between cancelling (no font given)
    // and accepting by changing `accept` between clicks. Only modals that answerFontDialog()
    // reports as handled are counted.
    watcher.onOtherModal = [&](QWidget *modal) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(60);
        if (answerFontDialog(modal, accept ? &f : nullptr, QColor(Qt::blue), &offered, &offeredColour))
            ++dialogs;
    };
    const QFont before = w->LMDLabelFill_numero->font();
    QTest::mouseClick(w->LMDLabelFill_numero, Qt::LeftButton);
    QCOMPARE(dialogs, 0);

    accept = false;
    QTest::mouseClick(w->LMDLabelFill_numero, Qt::RightButton);
    QCOMPARE(dialogs, 1);
    // QFontInfo gives the family really in use, which can differ from the one the label's font
    // asks for.
    QCOMPARE(offered.family(), QFontInfo(before).family()); // opens on the label's font
    QCOMPARE(offeredColour, QColor(Qt::black));
    QCOMPARE(w->LMDLabelFill_numero->font(), before);

    accept = true;
    QTest::mouseClick(w->LMDLabelFill_numero, Qt::RightButton);
    QCOMPARE(dialogs, 2);
    QCOMPARE(w->LMDLabelFill_numero->font().family(), QStringLiteral("Liberation Serif"));
    // Read through QFontInfo because QFont::pixelSize() gives -1 for a font whose size was set in
    // points.
    QCOMPARE(QFontInfo(w->LMDLabelFill_numero->font()).pixelSize(), 60);
    QCOMPARE(w->LMDLabelFill_numero->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// Two seedings within the same clock second must give the same first number. With a million
// possible values, a match by chance is very unlikely.
void TestSingleDraw::newSeedRestartsTheSequence()
{
    MainWindowFixture w;
    w->minimo->setText(QStringLiteral("1"));
    w->maximo->setText(QStringLiteral("1000000"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Read before the first seeding and again after the second draw: if both readings agree,
        // both seedings fell within that second. Otherwise the attempt proves nothing and is
        // repeated, three times at most.
        const std::time_t second = std::time(nullptr);
        w->AdvToolButton3->Click();
        w->AdvToolButton_genera1->Click();
        const QString first = w->LMDLabelFill_numero->text();
        w->AdvToolButton3->Click();
        w->AdvToolButton_genera1->Click();
        if (std::time(nullptr) != second)
            continue; // a new second began in between
        QCOMPARE(w->LMDLabelFill_numero->text(), first);
        return;
    }
    QFAIL("no two seedings fell within one second");
}

void TestSingleDraw::printButtonOpensTheDialogModally()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    bool wasModal = false;
    // The dialog holds up the Click() below until it is closed, so closing it here is what lets
    // the test go on.
    watcher.onOtherModal = [&](QWidget *modal) {
        if (modal == Form_min_max) {
            wasModal = Form_min_max->isModal() && !w->isEnabled() == false;
            Form_min_max->close();
        }
    };
    w->AdvToolButton5->Click();
    QVERIFY(wasModal);
    QVERIFY(!Form_min_max->isVisible());
}

void TestSingleDraw::buttonsKeepTheirPlaceInProportion()
{
    MainWindowFixture w;
    const QRect before = w->AdvToolButton3->geometry();
    // Twice 785 by 566, so the button's centre must move to twice its coordinates while its size
    // stays: a centre at x = 120 goes to 240. One pixel of rounding is allowed.
    w->resize(785 * 2, 566 * 2);
    // The new layout may arrive only with later events, hence the waiting form of the check.
    QTRY_COMPARE(w->AdvToolButton3->size(), before.size());
    QTRY_VERIFY(std::abs(w->AdvToolButton3->geometry().center().x() - before.center().x() * 2) <= 1);
    QVERIFY(std::abs(w->AdvToolButton3->geometry().center().y() - before.center().y() * 2) <= 1);
    QCOMPARE(w->NxPageControl1->geometry(), QRect(16, 71, 753, 441)); // the others stay
}

SORTELIA_TEST_MAIN(TestSingleDraw)
#include "test_single_draw.moc"
