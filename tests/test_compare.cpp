#include "generation/comparar.h"
#include "generation/principal_state.h"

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

private:
    // Opens the window from `origin`, types `keys` and returns each answer shown.
    QStringList openAndType(int origin, const QString &keys, bool clearFirst = false);
    std::unique_ptr<MainWindowFixture> main_;
};

void TestCompare::init()
{
    main_ = std::make_unique<MainWindowFixture>();
}

QStringList TestCompare::openAndType(int origin, const QString &keys, bool clearFirst)
{
    QStringList answers;
    ModalWatcher watcher;
    watcher.onOtherModal = [&](QWidget *modal) {
        if (modal != Form_comparar)
            return;
        answers << Form_comparar->NxLabel_si_no->text();
        Form_comparar->numero_comp->setFocus();
        if (clearFirst) {
            Form_comparar->numero_comp->setText(QStringLiteral("1"));
            Form_comparar->numero_comp->clear();
            answers << Form_comparar->NxLabel_si_no->text();
        }
        for (QChar c : keys) {
            QTest::keyClick(Form_comparar->numero_comp, c.toLatin1());
            answers << Form_comparar->NxLabel_si_no->text();
        }
        Form_comparar->close();
    };
    origen_comparar = origin;
    Form_comparar->ShowModal();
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
    QCOMPARE(openAndType(2, QStringLiteral("-5")), (QStringList {"??", "NO", "NO"}));
}

void TestCompare::everyOpeningShowsEmptyFieldAndQuestionMarks()
{
    salidos2 = {1};
    total2 = 1;
    openAndType(2, QStringLiteral("1"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("SI"));
    QString field = QStringLiteral("unread");
    ModalWatcher watcher;
    watcher.onOtherModal = [&](QWidget *modal) {
        if (modal != Form_comparar)
            return;
        field = Form_comparar->numero_comp->text();
        QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("??"));
        Form_comparar->close();
    };
    Form_comparar->ShowModal();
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
    total2 = 1;
    Form_comparar->numero_comp->setText(QStringLiteral("9"));
    QCOMPARE(Form_comparar->NxLabel_si_no->text(), QStringLiteral("NO"));
    // any other origin leaves the answer as it was
    origen_comparar = 0;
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
        QCOMPARE(r.right() + 1, 122);
        QVERIFY(r.width() >= Form_comparar->NxLabel_si_no->fontMetrics().horizontalAdvance(Form_comparar->NxLabel_si_no->text()));
    }
}

SORTELIA_TEST_MAIN(TestCompare)
#include "test_compare.moc"
