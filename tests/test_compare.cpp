#include "generation/comparar.h"
#include "generation/principal_state.h"
#include "toolkit/gradientbutton.h"

#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

// The check window "¿Ha salido?".
class TestCompare : public QObject {
    Q_OBJECT
private slots:
    void init();
    void answersFromTheOpeningTab();
    void everyOpeningShowsEmptyFieldAndQuestionMarks();
    void textsThatAreNoNumberAnswerForOne_data();
    void textsThatAreNoNumberAnswerForOne();
    void answersOnlyFromNumbersHeld();
    void answerStandsRightAlignedAtX122();
    void openedFromEachTabAfterRealDraws();
    void answersAfterRefusedRequests();
    void seriesThatEndedAndARefusedStart();
    void numbersDrawnWhileTheWindowIsOpen();
    void afterBorrarAndActualizar();

private:
    // Opens the window from `origin`, types `keys` and returns each answer shown.
    QStringList openAndType(int origin, const QString &keys);
    std::unique_ptr<MainWindowFixture> main_;
};

namespace {

// Runs `inside` once while the check window that `open` shows is up, then closes it.
void whileCheckWindowOpen(const std::function<void()> &open, const std::function<void()> &inside)
{
    // open() is held up until the window is closed, so the work is done from the watcher's
    // callback. busy is set before inside() runs because inside() may let events through, as a
    // wait does, and the callback could then be entered again. It stays set after the close, which
    // keeps the work to a single run.
    ModalWatcher watcher;
    bool busy = false;
    watcher.onOtherModal = [&](QWidget *modal) {
        if (modal != Form_comparar || busy)
            return;
        busy = true;
        inside();
        Form_comparar->close();
    };
    open();
}

} // namespace

void TestCompare::init()
{
    main_ = std::make_unique<MainWindowFixture>();
}

QStringList TestCompare::openAndType(int origin, const QString &keys)
{
    QStringList answers;
    origen_comparar = origin;
    whileCheckWindowOpen([] { Form_comparar->ShowModal(); }, [&] {
        // The answer before any key comes first, so the result has one entry more than there are
        // keys: "12" gives three, for the empty field, for 1 and for 12.
        answers << Form_comparar->NxLabel_si_no->text();
        Form_comparar->numero_comp->setFocus();
        for (QChar c : keys) {
            QTest::keyClick(Form_comparar->numero_comp, c.toLatin1());
            answers << Form_comparar->NxLabel_si_no->text();
        }
    });
    return answers;
}

void TestCompare::answersFromTheOpeningTab()
{
    salidos2 = {3, 7, 12};
    total2 = 3;
    salidos3 = {5};
    ordenados3_n = 1;
    QCOMPARE(openAndType(2, QStringLiteral("7")), (QStringList {"??", "SI"}));
    QCOMPARE(openAndType(2, QStringLiteral("5")), (QStringList {"??", "NO"}));
    QCOMPARE(openAndType(3, QStringLiteral("5")), (QStringList {"??", "SI"}));
    QCOMPARE(openAndType(2, QStringLiteral("12")), (QStringList {"??", "NO", "SI"})); // 1, then 12
    // A lone "-" is answered as if it were 1, which salidos2 lacks here, so the first "NO" belongs
    // to the minus sign and the second to -5.
    QCOMPARE(openAndType(2, QStringLiteral("-5")), (QStringList {"??", "NO", "NO"}));
}

void TestCompare::everyOpeningShowsEmptyFieldAndQuestionMarks()
{
    salidos2 = {1};
    total2 = 1;
    openAndType(2, QStringLiteral("1"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("SI"));
    // This start value shows that the callback ran: had it not, the last comparison would fail on
    // "unread". A failed comparison inside the lambda leaves just the lambda, not the test
    // function.
    QString field = QStringLiteral("unread");
    whileCheckWindowOpen([] { Form_comparar->ShowModal(); }, [&] {
        field = Form_comparar->numero_comp->text();
        QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("??"));
    });
    QCOMPARE(field, QString());
}

void TestCompare::textsThatAreNoNumberAnswerForOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("beyond 32 bits") << "99999999999";
}

void TestCompare::textsThatAreNoNumberAnswerForOne()
{
    QFETCH(QString, text);
    origen_comparar = 2;
    total2 = 1;
    salidos2 = {1};
    // The 5 makes the next setText a real change even if the field was empty already, as the first
    // row needs. Asking once with 1 held and once with 2 held shows that the answer follows the
    // number 1 and is not a fixed text.
    Form_comparar->numero_comp->setText(QStringLiteral("5"));
    Form_comparar->numero_comp->setText(text);
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("SI"));
    salidos2 = {2};
    Form_comparar->numero_comp->setText(QStringLiteral("5"));
    Form_comparar->numero_comp->setText(text);
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("NO"));
}

void TestCompare::answersOnlyFromNumbersHeld()
{
    // a count with no numbers behind it reads nothing past the buffer
    origen_comparar = 3;
    salidos3.clear();
    ordenados3_n = 90;
    Form_comparar->numero_comp->setText(QStringLiteral("0"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("NO"));
    origen_comparar = 2;
    salidos2 = {4, 9};
    total2 = 0;
    Form_comparar->numero_comp->setText(QStringLiteral("4"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("NO"));
    // With a count of 1 just the 4 belongs to the tab. The 9 is in the vector, at index 1, but
    // past the count, so it is not found.
    total2 = 1;
    Form_comparar->numero_comp->setText(QStringLiteral("9"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("NO"));
    // any other origin leaves the answer as it was
    origen_comparar = 0;
    // Tab 2 would say "SI" to 4 now, as 4 lies within total2, so the unchanged "NO" shows that
    // origin 0 makes no search.
    Form_comparar->numero_comp->setText(QStringLiteral("4"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("NO"));
}

void TestCompare::answerStandsRightAlignedAtX122()
{
    origen_comparar = 2;
    salidos2 = {7};
    total2 = 1;
    for (const char *keys : {"7", "8"}) {
        Form_comparar->numero_comp->setText(QString::fromLatin1(keys));
        const QRect r = Form_comparar->NxLabel_si_no->geometry();
        // QRect::right() is the last column inside the rectangle, hence the 1 added to get the
        // edge. The 7 gives "SI" and the 8 gives "NO", so the edge has to hold for both texts.
        QCOMPARE(r.right() + 1, 122);
        QVERIFY(r.width() >= Form_comparar->NxLabel_si_no->fontMetrics().horizontalAdvance(Form_comparar->NxLabel_si_no->text()));
    }
}

namespace {

// The limits go in before the quantity because a change of limits proposes a quantity of its own,
// which would replace the one given. An item index of 1 allows repeats, 0 does not.
void batch(TForm_principal *w, const char *lower, const char *upper, const char *quantity, int repeat)
{
    w->minimo2->setText(QString::fromLatin1(lower));
    w->maximo2->setText(QString::fromLatin1(upper));
    w->cantidad2->setText(QString::fromLatin1(quantity));
    w->sRadioGroup_repeticion2->setItemIndex(repeat);
    w->AdvToolButton_genera2->Click();
}

// Fills in the request without starting it: the tests then press AdvToolButton_genera3 once for
// each number, press Editar, or leave the start to the automatic mode.
void series(TForm_principal *w, const char *lower, const char *upper, const char *quantity, int repeat)
{
    w->minimo3->setText(QString::fromLatin1(lower));
    w->maximo3->setText(QString::fromLatin1(upper));
    w->cantidad3->setText(QString::fromLatin1(quantity));
    w->sRadioGroup_repeticion3->setItemIndex(repeat);
}

// Opens the check window with the tab's button and answers each text in turn.
QStringList ask(tk::GradientButton *opener, const QStringList &texts)
{
    QStringList answers;
    whileCheckWindowOpen([opener] { QTest::mouseClick(opener, Qt::LeftButton); }, [&] {
        for (const QString &t : texts) {
            Form_comparar->numero_comp->setText(t);
            answers << Form_comparar->NxLabel_si_no->text();
        }
    });
    return answers;
}

} // namespace

void TestCompare::openedFromEachTabAfterRealDraws()
{
    TForm_principal *w = main_->window.get();
    QCOMPARE(ask(w->AdvToolButton_compara2, {"1", "0"}), (QStringList {"NO", "NO"})); // before any batch
    QCOMPARE(ask(w->AdvToolButton_compara3, {"1", "0"}), (QStringList {"NO", "NO"})); // before any series
    {
        ModalWatcher boxes;
        batch(w, "1", "3", "3", 0);
    }
    QCOMPARE(ask(w->AdvToolButton_compara2, {"1", "2", "3", "4"}), (QStringList {"SI", "SI", "SI", "NO"}));
    QCOMPARE(origen_comparar, 2);
    QCOMPARE(ask(w->AdvToolButton_compara3, {"2"}), QStringList {"NO"}); // the series' numbers instead
    QCOMPARE(origen_comparar, 3);
    {
        ModalWatcher boxes;
        batch(w, "4", "4", "2", 1); // repeats: 4 twice
    }
    QCOMPARE(w->ListBox_ordenados2->count(), 2);
    QCOMPARE(ask(w->AdvToolButton_compara2, {"4", "1"}), (QStringList {"SI", "NO"}));
}

void TestCompare::answersAfterRefusedRequests()
{
    TForm_principal *w = main_->window.get();
    ModalWatcher boxes;
    batch(w, "7", "7", "1", 0);
    batch(w, "9", "8", "1", 0); // refused for its limits: the lists are emptied, the numbers stay
    QCOMPARE(w->Memo_aparicion2->text(), QString());
    QCOMPARE(ask(w->AdvToolButton_compara2, {"7"}), QStringList {"SI"});
    // The limits 1 and 2 give two possibilities, fewer than the 5 asked for. Unlike the refusal
    // for limits above, this one also drops the 7 drawn before.
    batch(w, "1", "2", "5", 0); // refused for its quantity: the tab holds no numbers
    QCOMPARE(ask(w->AdvToolButton_compara2, {"7", "1", "0"}), (QStringList {"NO", "NO", "NO"}));
    batch(w, "1", "2", "0", 0); // a quantity of 0 draws nothing
    QCOMPARE(ask(w->AdvToolButton_compara2, {"1", "2"}), (QStringList {"NO", "NO"}));
}

void TestCompare::seriesThatEndedAndARefusedStart()
{
    TForm_principal *w = main_->window.get();
    ModalWatcher boxes;
    series(w, "1", "2", "2", 0);
    w->AdvToolButton_genera3->Click();
    w->AdvToolButton_genera3->Click(); // the quantity is reached: the series ends
    QVERIFY(parado3);
    QCOMPARE(ask(w->AdvToolButton_compara3, {"1", "2", "3"}), (QStringList {"SI", "SI", "NO"}));
    series(w, "1", "3", "2", 0);
    w->AdvToolButton_genera3->Click();
    w->AdvToolButton_pararClick(); // ended early with "&Fin"
    // Which of 1 to 3 was drawn is random, so the question is taken from the memo's first line.
    QCOMPARE(ask(w->AdvToolButton_compara3, {w->Memo_aparicion3->lines().first()}), QStringList {"SI"});
    series(w, "5", "3", "1", 0);
    w->AdvToolButton_genera3->Click(); // refused: the new start empties the lists
    QCOMPARE(w->Memo_aparicion3->text(), QString());
    QCOMPARE(ask(w->AdvToolButton_compara3, {"1", "2", "3"}), (QStringList {"NO", "NO", "NO"}));
}

void TestCompare::numbersDrawnWhileTheWindowIsOpen()
{
    TForm_principal *w = main_->window.get();
    // With both limits at 5 and repeats allowed each draw gives 5, so the answers are known
    // beforehand. Nothing presses AdvToolButton_genera3 here: the ticks of the automatic mode, one
    // second apart, start the series and draw while the modal window is up.
    series(w, "5", "5", "10", 1);
    w->NxNumberEdit_segundos->setText(QStringLiteral("1"));
    w->NxCheckBox_auto->setChecked(true);
    QStringList answers;
    whileCheckWindowOpen([w] { QTest::mouseClick(w->AdvToolButton_compara3, Qt::LeftButton); }, [&] {
        Form_comparar->numero_comp->setText(QStringLiteral("5"));
        answers << Form_comparar->NxLabel_si_no->text(); // nothing drawn yet
        QTest::qWait(2300);                               // two ticks come inside the window
        answers << Form_comparar->NxLabel_si_no->text(); // unchanged until the text changes
        // Setting 5 over 5 would be no change and bring no new answer, so the field is emptied
        // first.
        Form_comparar->numero_comp->setText(QString());
        Form_comparar->numero_comp->setText(QStringLiteral("5"));
        answers << Form_comparar->NxLabel_si_no->text();
    });
    w->AdvToolButton_pararClick();
    QCOMPARE(answers, (QStringList {"NO", "NO", "SI"}));
    QVERIFY(salidos3_n >= 2);
}

void TestCompare::afterBorrarAndActualizar()
{
    TForm_principal *w = main_->window.get();
    ModalWatcher boxes;
    batch(w, "1", "3", "3", 0);
    w->AdvToolButton_borrar2->Click(); // the lists go, the numbers stay
    QCOMPARE(w->ListBox_ordenados2->count(), 0);
    QCOMPARE(ask(w->AdvToolButton_compara2, {"2"}), QStringList {"SI"});
    w->AdvToolButton_editable2->Click();
    // "abc" is no number and is read as 0, which is why the check finds a 0 after Actualizar. The
    // 2 of the batch is gone by then, since the memo's lines replace the whole list.
    w->Memo_aparicion2->setText(QStringLiteral("8\nabc\n"));
    QCOMPARE(ask(w->AdvToolButton_compara2, {"8"}), QStringList {"NO"}); // typed, not yet read
    w->AdvToolButton_editable2->Click();                                  // Actualizar
    QCOMPARE(ask(w->AdvToolButton_compara2, {"8", "0", "2"}), (QStringList {"SI", "SI", "NO"}));
    w->AdvToolButton_editable2->Click();
    w->Memo_aparicion2->clear();
    w->AdvToolButton_editable2->Click(); // an emptied memo empties the tab's list
    QCOMPARE(ask(w->AdvToolButton_compara2, {"8", "0"}), (QStringList {"NO", "NO"}));

    // tab 3: Editar with no series starts one silently; until Actualizar no number is held
    series(w, "1", "10", "3", 0);
    w->AdvToolButton_editable3->Click();
    QVERIFY(!parado3);
    QCOMPARE(ask(w->AdvToolButton_compara3, {"1", "0"}), (QStringList {"NO", "NO"}));
    w->Memo_aparicion3->setText(QStringLiteral("4\n"));
    w->AdvToolButton_editable3->Click();
    QCOMPARE(ask(w->AdvToolButton_compara3, {"4", "5"}), (QStringList {"SI", "NO"}));
    w->AdvToolButton_pararClick();
}

SORTELIA_TEST_MAIN(TestCompare)
#include "test_compare.moc"
