/*
 * Drives a number field with key clicks, clipboard pastes, focus changes and input-method events
 * inside a shown, active window, then checks the text left behind and how often changed() fires.
 * Qt Test runs init() before and cleanup() after each table row, so text, caret and typing limit
 * never carry over from one row to the next. Slots ending in _data fill tables whose columns the
 * matching test fetches by name. Unwanted characters are expected to be dropped as they arrive,
 * while reduction to a plain number is expected from rewrite() and when focus or window activation
 * is lost.
 */
#include "toolkit/numberfield.h"
#include "toolkit/numbertext.h"

#include "support/inputmethod.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>

// Typing, paste and rewrite of the number field, on a real widget.
class TestNumberField : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void signsOnlyFirstAndOnce();
    void typingLimitBindsTypingOnly();
    void everyTextChangeFiresOnce();
    void equalWriteFiresNothing();
    void rewrite_data();
    void rewrite();
    void rewriteOnFocusLossAndDeactivation();
    void paste_data();
    void paste();
    void pasteByEveryWay();
    void inputMethodText_data();
    void inputMethodText();
    void preeditIsNeverShown();

private:
    // Owns both fields as their parent. All three pointers dangle after cleanup() until the next
    // init() sets them again.
    QWidget *window_ = nullptr;
    tk::NumberField *field_ = nullptr;
    tk::NumberField *other_ = nullptr;
};

void TestNumberField::init()
{
    window_ = new QWidget;
    field_ = new tk::NumberField(window_);
    other_ = new tk::NumberField(window_);
    // Child widgets start at (0, 0) and the later one is stacked on top, so without this move
    // other_ would cover field_.
    other_->move(0, 40);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    field_->setFocus();
}

void TestNumberField::cleanup()
{
    delete window_;
}

void TestNumberField::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::newRow("digits") << "" << "1234567" << "1234567";
    QTest::newRow("letters, blank, separators dropped") << "" << "1a b.2,3" << "123";
    QTest::newRow("leading sign") << "" << "-12" << "-12";
    QTest::newRow("plus sign") << "" << "+5" << "+5";
    // The first minus is taken, the second is refused because a sign is already there, and the
    // plus is refused because the caret is then behind the 1.
    QTest::newRow("second sign dropped") << "" << "--1+" << "-1";
}

void TestNumberField::typing()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    field_->setText(start);
    // Sends one key event per character, so each is judged against the text that the previous ones
    // left.
    QTest::keyClicks(field_, keys);
    QCOMPARE(field_->text(), result);
}

void TestNumberField::signsOnlyFirstAndOnce()
{
    field_->setText(QStringLiteral("12"));
    field_->end(false);
    QTest::keyClick(field_, '-');
    QCOMPARE(field_->text(), QStringLiteral("12")); // caret after the 2
    // The sign typed next now lands in front of the 1, and the text holds no other sign.
    field_->home(false);
    QTest::keyClick(field_, '-');
    QCOMPARE(field_->text(), QStringLiteral("-12"));
    field_->selectAll();
    QTest::keyClick(field_, '+'); // a selection holding a sign may be replaced by one
    QCOMPARE(field_->text(), QStringLiteral("+"));
    field_->setText(QStringLiteral("12"));
    field_->selectAll();
    QTest::keyClick(field_, '-');
    QCOMPARE(field_->text(), QStringLiteral("-"));
    // editing keys pass; undo does not
    field_->setText(QStringLiteral("345"));
    // Traced: Backspace turns 345 into 34, then Home and Delete take the 3, leaving 4.
    field_->end(false);
    QTest::keyClick(field_, Qt::Key_Backspace);
    QTest::keyClick(field_, Qt::Key_Home);
    QTest::keyClick(field_, Qt::Key_Delete);
    QCOMPARE(field_->text(), QStringLiteral("4"));
    // A working undo would bring a deleted digit back, so unchanged text shows that the key has no
    // effect.
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), QStringLiteral("4"));
}

void TestNumberField::typingLimitBindsTypingOnly()
{
    field_->setTypingLimit(4);
    QTest::keyClicks(field_, QStringLiteral("99999"));
    QCOMPARE(field_->text(), QStringLiteral("9999"));
    field_->clear();
    // The sign counts towards the limit of 4, leaving room for three digits.
    QTest::keyClicks(field_, QStringLiteral("-9999"));
    QCOMPARE(field_->text(), QStringLiteral("-999"));
    field_->setText(QStringLiteral("12345")); // the program's own write is not cut
    QCOMPARE(field_->text(), QStringLiteral("12345"));
    field_->selectAll();
    QTest::keyClick(field_, '7'); // replacing a selection is typing within the limit
    QCOMPARE(field_->text(), QStringLiteral("7"));
}

void TestNumberField::everyTextChangeFiresOnce()
{
    QSignalSpy spy(field_, &tk::NumberField::changed);
    QStringList seen;
    // Context object of the connection: the lambda holds a local by reference and field_ outlives
    // this function, so the connection must end with the scope. It is declared after seen and
    // therefore destroyed before it.
    QObject scope;
    connect(field_, &tk::NumberField::changed, &scope, [&] { seen << field_->text(); });
    QTest::keyClicks(field_, QStringLiteral("-12"));
    QCOMPARE(seen, (QStringList {"-", "-1", "-12"}));
    QTest::keyClick(field_, 'x'); // dropped: no change
    QCOMPARE(spy.count(), 3);
    // A write by the program counts too, as the fourth change after the three typed characters.
    field_->clear();
    QCOMPARE(spy.count(), 4);
    QCOMPARE(seen.last(), QString());
}

void TestNumberField::equalWriteFiresNothing()
{
    field_->setText(QStringLiteral("35"));
    QSignalSpy spy(field_, &tk::NumberField::changed);
    field_->setText(QStringLiteral("35"));
    QCOMPARE(spy.count(), 0);
    bool nested = false;
    QObject scope;
    connect(field_, &tk::NumberField::changed, &scope, [&] { nested = true; });
    // No event loop runs between this write and the check of the flag, so a queued signal would
    // fail the test.
    field_->setText(QStringLiteral("36"));
    QVERIFY(nested); // ran inside the write
}

void TestNumberField::rewrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    // True where the text is not yet in plain form, so that rewriting has to change it.
    QTest::addColumn<bool>("fires");
    QTest::newRow("empty") << "" << "0" << true;
    QTest::newRow("lone minus") << "-" << "0" << true;
    QTest::newRow("lone plus") << "+" << "0" << true;
    QTest::newRow("plus") << "+5" << "5" << true;
    QTest::newRow("zeros") << "007" << "7" << true;
    QTest::newRow("negative zeros") << "-007" << "-7" << true;
    QTest::newRow("minus zero") << "-0" << "0" << true;
    // Such text can only come from the program, since typing refuses a sign behind a digit.
    QTest::newRow("digit before sign") << "3-5" << "35" << true;
    QTest::newRow("plain") << "35" << "35" << false;
    QTest::newRow("plain negative") << "-35" << "-35" << false;
}

void TestNumberField::rewrite()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(bool, fires);
    field_->setText(text);
    // Created after the starting text is set, so that only the rewrite is counted.
    QSignalSpy spy(field_, &tk::NumberField::changed);
    field_->rewrite();
    QCOMPARE(field_->text(), plain);
    QCOMPARE(spy.count(), fires ? 1 : 0);
}

void TestNumberField::rewriteOnFocusLossAndDeactivation()
{
    field_->setText(QStringLiteral("-"));
    other_->setFocus();
    QCOMPARE(field_->text(), QStringLiteral("0"));

    field_->setFocus();
    field_->setText(QStringLiteral("007"));
    // A second top-level window takes the activation away, while no other widget in the first
    // window is given the focus.
    QWidget second;
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(field_->text(), QStringLiteral("7"));
}

void TestNumberField::paste_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("result");
    QTest::newRow("letters dropped") << "" << 0 << "abc12" << "12";
    QTest::newRow("sign after a digit") << "5" << 1 << "-3" << "53";
    QTest::newRow("sign at the beginning") << "5" << 0 << "-3" << "-35";
    // The paste gives seven characters despite the limit of 4, and the field's own leading zero
    // stays: the field as a whole is not reduced.
    QTest::newRow("past the typing limit") << "0" << 1 << "123456" << "0123456";
    QTest::newRow("no digit") << "" << 0 << "abc" << "0";
    QTest::newRow("empty clipboard") << "" << 0 << "" << "0";
    // The pasted text itself is reduced: +007 goes in as 7, just as a clipboard without digits
    // goes in as 0.
    QTest::newRow("leading zeros and plus") << "" << 0 << "+007" << "7";
}

void TestNumberField::paste()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, clip);
    QFETCH(QString, result);
    field_->setTypingLimit(4);
    field_->setText(start);
    // Has to follow setText(), which moves the caret to the end.
    field_->setCursorPosition(caret);
    QGuiApplication::clipboard()->setText(clip);
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field_->text(), result);
    QCOMPARE(field_->cursorPosition(), caret); // the caret where the paste began
}

void TestNumberField::pasteByEveryWay()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("x4y2"));
    QTest::keyClick(field_, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field_->text(), QStringLiteral("42"));

    // the context menu's paste
    field_->clear();
    // Set up before the menu is requested, so that it also fires if the menu runs an event loop of
    // its own.
    QTimer::singleShot(50, this, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Looked up in QLineEdit's translation context, so the match also holds when a translation
        // is loaded.
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        // The action's text may carry its shortcut behind a tab, so only the part before the tab
        // is compared.
        for (QAction *a : menu->actions())
            if (a->text().section(u'\t', 0, 0) == pasteText)
                a->trigger();
        // Triggering an action from code does not close the popup, which would otherwise stay open
        // and catch later input.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), field_->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field_, &event);
    QTRY_COMPARE(field_->text(), QStringLiteral("42"));

    // the middle button pastes the selection, where the platform has one
    if (QGuiApplication::clipboard()->supportsSelection()) {
        field_->clear();
        // Differs from the ordinary clipboard, still holding x4y2, so a paste from the wrong
        // buffer would show 42 instead of 9.
        QGuiApplication::clipboard()->setText(QStringLiteral("a9"), QClipboard::Selection);
        QTest::mouseClick(field_, Qt::MiddleButton);
        QCOMPARE(field_->text(), QStringLiteral("9"));
    }
}

void TestNumberField::inputMethodText_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    // 0 stands for no limit: the row "digits pass" reaches three characters with it.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("result");
    QTest::newRow("dead acute and e") << "12" << 2 << 0 << 0 << "é" << "12";
    QTest::newRow("compose n tilde") << "" << 0 << 0 << 0 << "ñ" << "";
    QTest::newRow("hexadecimal prefix and digits") << "" << 0 << 0 << 0 << "$1F" << "1";
    QTest::newRow("leading blank") << "" << 0 << 0 << 0 << " 12" << "12";
    QTest::newRow("East Asian text") << "7" << 1 << 0 << 0 << "一二三" << "7";
    // Only the digits 0 to 9 count; other Unicode digits are dropped like letters.
    QTest::newRow("full-width digits") << "" << 0 << 0 << 0 << "１２" << "";
    QTest::newRow("digits pass") << "5" << 1 << 0 << 0 << "67" << "567";
    QTest::newRow("sign at the beginning") << "12" << 0 << 0 << 0 << "-" << "-12";
    QTest::newRow("sign after a digit") << "12" << 2 << 0 << 0 << "-3" << "123";
    QTest::newRow("sign over a selected sign") << "-12" << 0 << 1 << 0 << "+" << "+12";
    QTest::newRow("second sign") << "" << 0 << 0 << 0 << "--1+" << "-1";
    QTest::newRow("typing limit") << "123" << 3 << 0 << 4 << "45" << "1234";
    // The four selected characters give up their room, so four of the five committed digits fit.
    QTest::newRow("typing limit over a selection") << "1234" << 0 << 4 << 4 << "98765" << "9876";
    // An ordinary commit removes the selection even if little replaces it; here 23 must stay in
    // the text and stay selected.
    QTest::newRow("nothing passes, selection kept") << "1234" << 1 << 2 << 0 << "é" << "1234";
}

void TestNumberField::inputMethodText()
{
    QFETCH(QString, start);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, limit);
    QFETCH(QString, committed);
    QFETCH(QString, result);
    field_->setTypingLimit(limit);
    field_->setText(start);
    if (selLength > 0)
        field_->setSelection(selStart, selLength);
    else
        field_->setCursorPosition(selStart);
    QSignalSpy spy(field_, &tk::NumberField::changed);
    commitText(field_, committed);
    QCOMPARE(field_->text(), result);
    // Replacing a selection removes and inserts, yet it must be reported as one change.
    QCOMPARE(spy.count(), result == start ? 0 : 1);
    if (result == start && selLength > 0)
        QCOMPARE(field_->selectedText(), start.mid(selStart, selLength));
}

void TestNumberField::preeditIsNeverShown()
{
    QApplication::setCursorFlashTime(0); // a caret that does not blink between the grabs
    field_->setText(QStringLiteral("12"));
    field_->end(false);
    // Reference picture of the field with its caret; the later grabs must match it pixel for
    // pixel, so composed text or a moved caret would show up.
    const QImage before = field_->grab().toImage();
    QSignalSpy spy(field_, &tk::NumberField::changed);

    preeditText(field_, QStringLiteral("´")); // the dead key waits for its letter
    QCOMPARE(field_->grab().toImage(), before);
    commitText(field_, QStringLiteral("é"));
    QCOMPARE(field_->grab().toImage(), before);
    QCOMPARE(field_->text(), QStringLiteral("12"));
    QCOMPARE(spy.count(), 0);

    preeditText(field_, QStringLiteral("3")); // even a digit is not shown until committed
    QCOMPARE(field_->grab().toImage(), before);
    commitText(field_, QStringLiteral("3"));
    QCOMPARE(field_->text(), QStringLiteral("123"));
}

SORTELIA_TEST_MAIN(TestNumberField)
#include "test_numberfield.moc"
