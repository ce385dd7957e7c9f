/*
 * Checks what the user sees when something throws, at start-up or later, and what a normal start
 * leaves on the screen. startUp() takes a list of functions that create windows, runs them in
 * order and returns an exit code; the tests pass it throwing functions as well as the program's
 * real list. A ModalWatcher set up first collects the boxes. The order of the tests matters: the
 * real windows are created in the last one, and an earlier test relies on Form_principal still
 * being null.
 */
#include "app/startup.h"
#include "generation/bingo.h"
#include "generation/comparar.h"
#include "generation/principal.h"
#include "printing/imprimir.h"
#include "printing/min_max.h"
#include "toolkit/bind.h"
#include "toolkit/exception.h"
#include "toolkit/gradientbutton.h"
#include "toolkit/messagebox.h"

#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <new>

// Start-up order, the exception box and the last-resort handlers.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void exceptionBoxFullStop_data();
    void exceptionBoxFullStop();
    void failingFirstWindowShowsBoxAndNoWindow();
    void foreignExceptionAtStartShowsEmptyBox();
    void handlerExceptionsAreShownAndTheProgramGoesOn();
    void startsWithTheMainWindowAlone(); // last: it creates the program's windows
};

// A full stop is added only if the last character sorts after it (code 46). So "7" (55) and "/"
// (47) get one, while "," (44), "!" (33), a blank (32), a line feed (10) and the full stop itself
// do not. An empty message stays empty.
void TestStartup::exceptionBoxFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Resource TForm_principal not found" << "Resource TForm_principal not found.";
    QTest::newRow("digit") << "code 7" << "code 7.";
    QTest::newRow("full stop") << "done." << "done.";
    QTest::newRow("exclamation") << "stop!" << "stop!";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("blank") << "a " << "a ";
    QTest::newRow("line feed") << "a\n" << "a\n";
    QTest::newRow("slash sorts after the full stop") << "a/" << "a/.";
    QTest::newRow("empty") << "" << "";
}

void TestStartup::exceptionBoxFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ModalWatcher watcher;
    tk::showExceptionBox(message);
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes[0].text, shown);
    QCOMPARE(watcher.boxes[0].title, QStringLiteral("Sortelia"));
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
}

void TestStartup::failingFirstWindowShowsBoxAndNoWindow()
{
    ModalWatcher watcher;
    bool laterCreated = false;
    // The cast is unchecked, so the test's main must have created a tk::Application. The first
    // function throws, which must keep the second from running, yet the exit code is still 0.
    const int rc = startUp(*static_cast<tk::Application *>(qApp), {
        [] { throw tk::Exception(QStringLiteral("Resource TForm_principal not found")); },
        [&] { laterCreated = true; },
    });
    QCOMPARE(rc, 0);
    QVERIFY(!laterCreated);
    QCOMPARE(watcher.texts(), QStringList {"Resource TForm_principal not found."});
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(watcher.boxes[0].title, QStringLiteral("Sortelia"));
    QVERIFY(!Form_principal);
    // topLevelWidgets() also lists hidden windows, so each one is checked for visibility instead
    // of expecting an empty list.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void TestStartup::foreignExceptionAtStartShowsEmptyBox()
{
    ModalWatcher watcher;
    const int rc = startUp(*static_cast<tk::Application *>(qApp), {[] { throw std::bad_alloc(); }});
    QCOMPARE(rc, 0);
    // A list holding one empty string means that a box did appear, without text. No box at all
    // would give an empty list.
    QCOMPARE(watcher.texts(), QStringList {QString()});
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
}

namespace {
// Throws while an event is being delivered, outside any handler attached with tk::bind, so the
// exception can only be caught around event delivery.
class Thrower : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw tk::Exception(QStringLiteral("posted"));
        return QObject::event(e);
    }
};
} // namespace

void TestStartup::handlerExceptionsAreShownAndTheProgramGoesOn()
{
    ModalWatcher watcher;
    tk::GradientButton button;
    int after = 0;
    // tk::bind has to stop the exception inside the handler and turn it into a box. Slots run in
    // the order they were connected, so the counter below proves that the click's remaining
    // handlers still run.
    tk::bind(&button, &QAbstractButton::clicked, this, [&](QObject *) { throw std::bad_alloc(); });
    connect(&button, &QAbstractButton::clicked, this, [&] { ++after; });
    button.Click();
    QCOMPARE(watcher.texts(), QStringList {"External exception EEFFACE."});
    QCOMPARE(after, 1);

    // what escapes an event is caught by the application object
    Thrower thrower;
    // The queue takes ownership of the event, which must therefore come from the heap. It is
    // delivered while the next line waits.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(watcher.boxes.size(), 2);
    QCOMPARE(watcher.boxes[1].text, QStringLiteral("posted."));
}

void TestStartup::startsWithTheMainWindowAlone()
{
    ModalWatcher watcher;
    QStringList visible;
    bool created = false, fourAcrossEmpty = false;
    int tab = -1, repeat2 = -1, repeat3 = -1;
    // Starts as "unread" because an empty list is the expected result; the index variables start
    // at -1 for the same reason. A timer that never ran cannot pass for a good start.
    QString caption, bigNumber, list = QStringLiteral("unread");
    QPoint centre, screenCentre;
    // Queued before startUp(), which returns only after the main window has closed. The values are
    // copied out here and checked later, since a failing QCOMPARE in this lambda would leave the
    // lambda and not the test.
    QTimer::singleShot(300, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visible << w->objectName();
        created = Form_principal && Form_min_max && Form_bingo && Form_comparar && Form_imprimir_med && Form_imprimir_grand;
        fourAcrossEmpty = !Form_imprimir;
        if (Form_principal) {
            tab = Form_principal->NxPageControl1->currentIndex();
            repeat2 = Form_principal->sRadioGroup_repeticion2->itemIndex();
            repeat3 = Form_principal->sRadioGroup_repeticion3->itemIndex();
            caption = Form_principal->windowTitle();
            bigNumber = Form_principal->LMDLabelFill_numero->text();
            list = Form_principal->Memo_salidos->text();
            centre = Form_principal->frameGeometry().center();
            screenCentre = Form_principal->screen()->availableGeometry().center();
            // Ends the program's event loop, so that startUp() below can return.
            Form_principal->close();
        }
    });
    auto &app = *static_cast<tk::Application *>(qApp);
    QCOMPARE(startUp(app, sorteliaWindows(app)), 0);
    QVERIFY(created);
    QVERIFY(fourAcrossEmpty);
    QCOMPARE(visible, QStringList {"Form_principal"});
    QCOMPARE(tab, 1);
    QCOMPARE(repeat2, 0); // "No se pueden repetir"
    QCOMPARE(repeat3, 0);
    QCOMPARE(caption, QStringLiteral("   Sortelia.  "));
    QCOMPARE(bigNumber, QStringLiteral("?"));
    QCOMPARE(list, QString());
    // The Manhattan length adds both distances: 3 across and 2 down make 5, which still passes.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 6, // within the platform's frame
             qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(centre.x()).arg(centre.y()).arg(screenCentre.x()).arg(screenCentre.y())));
    QVERIFY(watcher.boxes.isEmpty());
}

SORTELIA_TEST_MAIN(TestStartup)
#include "test_startup.moc"
