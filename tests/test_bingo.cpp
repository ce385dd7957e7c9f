/*
 * Opens the big-number window from tab 3 and checks the number it shows, its menu entry, the
 * automatic mode running behind it, its font sizes and its painting time. The window is modal, so
 * openAndRun() hands the checks over as a function that runs while the window is up and closes it
 * afterwards. Form_bingo is a global: init() deletes it, and the tests use it once
 * MainWindowFixture has been built. Tab 3's request and series are shared by both windows, which
 * is why the checks read the main window from inside the modal one.
 */
#include "generation/bingo.h"
#include "generation/principal_state.h"
#include "toolkit/cellheight.h"

#include "support/mainwindow.h"
#include "support/modalwatcher.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>

#include <functional>

namespace {

const QString kLimits = QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
const QString kDone = QStringLiteral("\n\nYa se han generado los números solicitados.\n\n");

void request(TForm_principal *w, const QString &lower, const QString &upper, const QString &quantity)
{
    w->minimo3->setText(lower);
    w->maximo3->setText(upper);
    w->cantidad3->setText(quantity);
}

// Splitting gives at least one piece even for an empty text, so last() is valid here. The lines
// stay in drawing order, and the newest number is the last one.
QStringList drawn(TForm_principal *w)
{
    QStringList lines = w->Memo_aparicion3->text().split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Opens the big-number window as the user does, by a double click on tab 3's
// big number, runs `inside` while it is shown modally, then closes it by its
// close box.
void openAndRun(TForm_principal *w, const std::function<void()> &inside = {})
{
    w->NxPageControl1->setCurrentIndex(2);
    bool ran = false;
    // Queued before the double click because that call does not return until the modal window is
    // closed; the timer then fires inside the window's own event loop.
    QTimer::singleShot(0, Form_bingo, [&] {
        // A failed QVERIFY returns from this function at once. The guard closes the window even
        // then; without it the modal loop would go on and the test would hang.
        auto close = qScopeGuard([] { Form_bingo->close(); });
        QVERIFY(Form_bingo->isVisible());
        QVERIFY(Form_bingo->showingModal());
        if (inside)
            inside();
        // Set only when the checks on the window itself have passed. A failed check within
        // `inside` returns from that function alone, so it is reported but still gets here.
        ran = true;
    });
    QTest::mouseDClick(w->LMDLabelFill_numero3, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(!Form_bingo->isVisible());
}

void clickEntry()
{
    QMenuBar *bar = Form_bingo->MainMenu1;
    // Clicks the place where the bar draws the entry, as a user would, instead of triggering the
    // action, so a disabled entry is tested as well.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Form_bingo->GENERARnmero1).center());
}

// Whether the label's character cell is as tall as the whole window, frame and
// menu bar included (the nearest that a pixel size gives).
bool cellAsTallAsTheWindow(const QWidget *label)
{
    // One pixel of slack, as not every cell height can be reached with a whole pixel size.
    return std::abs(QFontMetrics(label->font()).height() - label->window()->frameGeometry().height()) <= 1;
}

// What tab 3 shows and holds, to compare before and after.
QStringList tab3State(TForm_principal *w)
{
    QStringList out;
    // One string per widget: its name, + or - for enabled, then its content, with x or o for a
    // checked or unchecked button. A failed comparison thus names the widget that changed.
    for (QWidget *c : w->NxTabSheet3->findChildren<QWidget *>()) {
        QString s = c->objectName() + (c->isEnabled() ? u'+' : u'-');
        if (auto *e = qobject_cast<QLineEdit *>(c))
            s += e->text();
        else if (auto *l = qobject_cast<QLabel *>(c))
            s += l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(c))
            s += b->text() + (b->isChecked() ? u'x' : u'o');
        else if (auto *m = qobject_cast<QPlainTextEdit *>(c))
            s += m->toPlainText();
        else if (auto *list = qobject_cast<QListWidget *>(c))
            for (int i = 0; i < list->count(); ++i)
                s += list->item(i)->text() + u' ';
        out << s;
    }
    out << QStringLiteral("timer %1 %2").arg(w->Timer1->enabled()).arg(w->Timer1->interval());
    // The series lives in globals, so a change that no widget shows yet is caught here.
    out << QStringLiteral("series %1 %2 %3 %4 %5 %6").arg(parado3).arg(salidos3_n).arg(ordenados3_n).arg(total3).arg(faltan3).arg(ultimo3);
    return out;
}

} // namespace

class TestBingo : public QObject {
    Q_OBJECT
private slots:
    void init();

    void cellHeightOfAFont_data();
    void cellHeightOfAFont();

    void showsTheLastRecordedNumber();
    void automaticModeGoesOnInsideTheWindow();
    void closingWithTheAutomaticModeOffChangesNothing();
    void menuEntryPressesTheStep();
    void maximisedAtEveryOpeningWithTheFontAsTallAsTheWindow();
    void rightClickChoosesTheFont();
    void bigNumberPaintsQuickly();
};

void TestBingo::init()
{
    // A big-number window as the start-up creates it.
    delete Form_bingo;
    // Deleting does not clear the pointer; left as it was, it would dangle, and the next init()
    // would delete it again.
    Form_bingo = nullptr;
}

void TestBingo::cellHeightOfAFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("height");
    // Heights 1 and 2 test the lower end, where no smaller pixel size is left to try; the others
    // range from small text to more than a screen's height.
    for (int height : {1, 2, 11, 100, 396, 454, 1024, 2000}) {
        QTest::addRow("Times New Roman bold, %d", height) << "Times New Roman" << true << false << height;
        QTest::addRow("Liberation Sans italic, %d", height) << "Liberation Sans" << false << true << height;
    }
}

void TestBingo::cellHeightOfAFont()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, height);
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    // The starting size must have no influence on the result, while the underline set below must
    // come through.
    font.setPixelSize(17);
    font.setUnderline(true);
    const QFont sized = tk::withCellHeight(font, height);
    // The size whose cell comes nearest: on a tie the shorter cell, and of
    // sizes with the same cell the largest.
    const int px = sized.pixelSize();
    const int cell = tk::cellHeightAt(font, px);
    const int off = std::abs(cell - height);
    // The cell may grow by two from one pixel size to the next, so a height in between is missed
    // by one.
    QVERIFY2(off <= 1, qPrintable(QString::number(cell)));
    const int above = tk::cellHeightAt(font, px + 1);
    // The next size up must be further off, or equally far with a taller cell. For a height of 100
    // and cells of 99 and 101, the 99 is right, and 101 passes as the one above.
    QVERIFY(std::abs(above - height) > off || (std::abs(above - height) == off && above > height));
    // A pixel size has to be above 0, so at 1 there is nothing below to compare.
    if (px > 1) {
        const int below = tk::cellHeightAt(font, px - 1);
        // A smaller size may only come as near if its cell is the same one; a shorter cell at the
        // same distance should have been chosen instead.
        QVERIFY(std::abs(below - height) > off || below == cell);
    }
    if (height >= 11)
        QVERIFY(px < height); // a cell is taller than the em
    QCOMPARE(sized.family(), family);
    QCOMPARE(sized.bold(), bold);
    QCOMPARE(sized.italic(), italic);
    QVERIFY(sized.underline());
}

void TestBingo::showsTheLastRecordedNumber()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    openAndRun(w.window.get(), [] { QCOMPARE(Form_bingo->sLabelFX_numero->text(), QStringLiteral("? ?")); });

    // A series that ends with its quantity; the window opened only then.
    request(w.window.get(), QStringLiteral("17"), QStringLiteral("17"), QStringLiteral("1"));
    // With 17 as both limits and a quantity of 1, a single click draws a known number and ends the
    // series.
    w->AdvToolButton_genera3->Click();
    QCOMPARE(watcher.texts(), QStringList {kDone});
    openAndRun(w.window.get(), [] { QCOMPARE(Form_bingo->sLabelFX_numero->text(), QStringLiteral("17")); });

    // A series ended early by "&Fin".
    request(w.window.get(), QStringLiteral("20"), QStringLiteral("99"), QStringLiteral("10"));
    // Limits of 20 to 99 leave out 17, so a window still showing the earlier number cannot pass.
    w->AdvToolButton_genera3->Click();
    w->AdvToolButton_genera3->Click();
    w->AdvToolButton_parar->Click();
    // The second of the two numbers; value() gives an empty string when the line is missing, which
    // the next check reports.
    const QString last = drawn(w.window.get()).value(1);
    QVERIFY(!last.isEmpty() && last != "17");
    openAndRun(w.window.get(), [&] { QCOMPARE(Form_bingo->sLabelFX_numero->text(), last); });
    // Still only the box of the first series: ending one early shows no message.
    QCOMPARE(watcher.boxes.size(), 1);
}

void TestBingo::automaticModeGoesOnInsideTheWindow()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("3"));
    w->NxNumberEdit_segundos->setText(QStringLiteral("1"));
    w->NxCheckBox_auto->setChecked(true);

    // The ticks go on inside the modal window and show there; the entry is off.
    openAndRun(w.window.get(), [&] {
        QVERIFY(!Form_bingo->GENERARnmero1->isEnabled());
        clickEntry();
        // The memo is still empty: the click on the disabled entry drew nothing, and the first
        // tick, due after one second, has not come.
        QCOMPARE(w->Memo_aparicion3->text(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(drawn(w.window.get()).size(), 2, 3500);
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), drawn(w.window.get()).last());
    });
    // Closing ended the automatic mode and nothing else: the series runs on.
    QVERIFY(!w->NxCheckBox_auto->isChecked());
    QVERIFY(!w->Timer1->enabled());
    QVERIFY(w->AdvToolButton_genera3->isEnabled());
    QVERIFY(w->NxNumberEdit_segundos->isEnabled());
    QVERIFY(!parado3);
    QCOMPARE(w->AdvToolButton_genera3->text(), QStringLiteral("&Siguiente"));
    QVERIFY(!w->minimo3->isEnabled() && !w->maximo3->isEnabled() && !w->cantidad3->isEnabled());
    // Three numbers requested, two drawn.
    QCOMPARE(w->TNxLabel_faltan->text(), QStringLiteral("1"));
    // Longer than the one-second interval, so a timer left running would have drawn the third
    // number.
    QTest::qWait(1300);
    QCOMPARE(drawn(w.window.get()).size(), 2);

    // The mode ending inside the window leaves the entry as the opening set it.
    w->NxCheckBox_auto->setChecked(true);
    openAndRun(w.window.get(), [&] {
        // The third number completes the quantity, so the message comes up over the open
        // big-number window.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.texts(), QStringList {kDone}, 3500);
        QVERIFY(!w->NxCheckBox_auto->isChecked());
        // The entry is set when the window opens and not when the mode changes, so it stays off
        // until the opening at the end of this test.
        QVERIFY(!Form_bingo->GENERARnmero1->isEnabled());
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), drawn(w.window.get()).last());
    });
    QCOMPARE(drawn(w.window.get()).size(), 3);
    openAndRun(w.window.get(), [] { QVERIFY(Form_bingo->GENERARnmero1->isEnabled()); });
}

void TestBingo::closingWithTheAutomaticModeOffChangesNothing()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("20"));
    w->AdvToolButton_genera3->Click();
    w->AdvToolButton_genera3->Click();
    const QStringList before = tab3State(w.window.get());
    // Comparing states before and after would miss a box switched off and on again; the signal
    // count does not.
    QSignalSpy autoBox(w->NxCheckBox_auto, &QAbstractButton::toggled);
    openAndRun(w.window.get());
    QCOMPARE(tab3State(w.window.get()), before);
    QCOMPARE(autoBox.count(), 0);
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestBingo::menuEntryPressesTheStep()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    QCOMPARE(Form_bingo->MainMenu1->actions(), QList<QAction *> {Form_bingo->GENERARnmero1});
    QCOMPARE(Form_bingo->GENERARnmero1->text(), QStringLiteral("GENERAR número"));
    // The entry sits on the bar itself and acts on a single click, with no menu to open first.
    QVERIFY(!Form_bingo->GENERARnmero1->menu());
    QVERIFY(Form_bingo->GENERARnmero1->shortcut().isEmpty());

    // Refused: the step's message, and no series.
    request(w.window.get(), QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("2"));
    openAndRun(w.window.get(), [&] {
        clickEntry();
        QCOMPARE(watcher.texts(), QStringList {kLimits});
        // parado3 is true while no series runs, so the refused step has not started one.
        QVERIFY(parado3);
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), QStringLiteral("? ?"));

        // Started with the tab's request; then drawn on to its quantity; then a new series.
        request(w.window.get(), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("2"));
        clickEntry();
        QVERIFY(!parado3);
        QCOMPARE(w->AdvToolButton_genera3->text(), QStringLiteral("&Siguiente"));
        QCOMPARE(drawn(w.window.get()).size(), 1);
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), drawn(w.window.get()).last());
        // The second number of a quantity of two, so this click also ends the series.
        clickEntry();
        QCOMPARE(watcher.texts(), (QStringList {kLimits, kDone}));
        QVERIFY(parado3);
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), drawn(w.window.get()).last());
        clickEntry();
        QVERIFY(!parado3);
        // One line and not three: a new series starts with an emptied memo.
        QCOMPARE(drawn(w.window.get()).size(), 1);
        QCOMPARE(Form_bingo->sLabelFX_numero->text(), drawn(w.window.get()).last());
    });
}

void TestBingo::maximisedAtEveryOpeningWithTheFontAsTallAsTheWindow()
{
    MainWindowFixture w;
    const QRect screen = Form_bingo->screen()->availableGeometry();
    tk::ShadowLabel *label = Form_bingo->sLabelFX_numero;
    const auto fillsTheWindow = [&] {
        // The cell as tall as the whole window, frame and menu bar included;
        // the label in the client area below the menu bar.
        QVERIFY(cellAsTallAsTheWindow(label));
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QVERIFY(label->font().bold());
        // bottom() of a QRect is its last row, so a bar 25 pixels high at the top has a bottom of
        // 24 and the label starts at 25.
        const int menu = Form_bingo->MainMenu1->geometry().bottom() + 1;
        // Makes sure the bar takes up room; with a height of 0 the next check would pass without
        // testing the layout.
        QVERIFY(menu > 10);
        QCOMPARE(label->geometry(), QRect(0, menu, Form_bingo->width(), Form_bingo->height() - menu));
    };
    // The first round leaves the window restored and at 500 by 300, so the second shows that
    // opening maximises it again.
    for (int opening = 0; opening < 2; ++opening) {
        openAndRun(w.window.get(), [&] {
            QVERIFY(Form_bingo->isMaximized());
            // The window manager changes the frame in its own time, so this waits instead of
            // comparing at once.
            QTRY_COMPARE(Form_bingo->frameGeometry(), screen);
            fillsTheWindow();
            // The user restores it: the digits shrink with the window.
            Form_bingo->setWindowState(Qt::WindowNoState);
            QTRY_VERIFY(Form_bingo->frameGeometry().height() < screen.height() - 100);
            fillsTheWindow();
            Form_bingo->resize(500, 300);
            QTRY_COMPARE(Form_bingo->height(), 300);
            fillsTheWindow();
        });
    }
}

void TestBingo::rightClickChoosesTheFont()
{
    MainWindowFixture w;
    ModalWatcher watcher;
    QFont chosen(QStringLiteral("Liberation Sans"));
    chosen.setItalic(true);
    chosen.setPointSize(150);
    QFont offered;
    QWidget *dialogOver = nullptr;
    int dialogs = 0;
    watcher.onOtherModal = [&](QWidget *modal) {
        // Read before the dialog is answered, since answering closes it.
        const QWidget *parent = modal->parentWidget();
        if (answerFontDialog(modal, &chosen, Qt::red, &offered)) {
            ++dialogs;
            dialogOver = const_cast<QWidget *>(parent);
        }
    };
    tk::ShadowLabel *label = Form_bingo->sLabelFX_numero;
    label->setText(QStringLiteral("47"));
    openAndRun(w.window.get(), [&] {
        QTRY_VERIFY(Form_bingo->height() > 700);
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(label, Qt::MiddleButton);
        QCOMPARE(dialogs, 0);
        const QFont before = label->font();
        QTest::mouseClick(label, Qt::RightButton);
        QCOMPARE(dialogs, 1);
        QCOMPARE(dialogOver, Form_bingo); // shown over this window
        // Compared with the family really in use, as the system may put another font in the place
        // of the one asked for.
        QCOMPARE(offered.family(), QFontInfo(before).family());
        QVERIFY(offered.bold());
        // A pixel of slack for rounding between the label's pixel size and the size the dialog
        // offers.
        QVERIFY(std::abs(QFontInfo(offered).pixelSize() - before.pixelSize()) <= 1);
        QCOMPARE(label->font().family(), QStringLiteral("Liberation Sans"));
        QVERIFY(label->font().italic());
        QVERIFY(!label->font().bold());

        // The text stays yellow over its shadow, whatever colour was chosen.
        const QImage shown = label->grab().toImage();
        int yellow = 0, red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb p = shown.pixel(x, y);
                // Adds 1 for a pixel of pure yellow; the blended edges of the digits are not
                // counted.
                yellow += p == qRgb(255, 255, 0);
                // Looser than the yellow test so that blended red edges count too. Yellow itself
                // has a green of 255 and stays out.
                red += qRed(p) > 200 && qGreen(p) < 100;
            }
        QVERIFY(yellow > 1000);
        QCOMPARE(red, 0);

        // The next size change keeps the face and the style, not the height.
        Form_bingo->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(Form_bingo->height() < 700);
        // The 150 points chosen in the dialog are gone: the resize has fitted the font to the
        // window again.
        QVERIFY(cellAsTallAsTheWindow(label));
        QCOMPARE(label->font().family(), QStringLiteral("Liberation Sans"));
        QVERIFY(label->font().italic());
    });
}

void TestBingo::bigNumberPaintsQuickly()
{
    MainWindowFixture w;
    tk::ShadowLabel *label = Form_bingo->sLabelFX_numero;
    label->setText(QStringLiteral("88"));
    // Renders straight into an image, so the time measured does not depend on when the screen gets
    // repainted.
    const auto paint = [label] {
        QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x00, 0x78, 0xF0)); // the window's colour behind the label
        label->render(&image);
        return image;
    };
    openAndRun(w.window.get(), [&] {
        Form_bingo->setWindowState(Qt::WindowNoState);
        // Starts from a small window, so the resize below really has to build a new font size.
        QTRY_VERIFY(Form_bingo->height() < 700);
        // As big as a 1280 x 1024 screen: the number about 1000 pixels high.
        QElapsedTimer clock;
        clock.start();
        Form_bingo->resize(1280, 1024);
        paint();
        // restart() returns the time so far and begins again at 0, so each of the three figures
        // covers one step.
        const qint64 resized = clock.restart();
        QCOMPARE(label->height(), 1024 - Form_bingo->MainMenu1->height());
        // Proves that the painting was timed at full size and not with the small window's font.
        QVERIFY(label->font().pixelSize() > 900);
        label->setText(QStringLiteral("89"));
        const QImage shown = paint();
        const qint64 newNumber = clock.restart();
        paint();
        const qint64 again = clock.elapsed();
        qInfo("resize and paint %lld ms, a new number %lld ms, the same again %lld ms", resized, newNumber, again);
        // Only the first two figures have a limit; the repeated paint is just reported.
        QVERIFY2(resized < 1000 && newNumber < 1000, qPrintable(QString::number(std::max(resized, newNumber))));
        // The shadow is there: dark pixels right below the digits' yellow.
        int shadow = 0;
        // Stops three rows early so that y + 3 stays inside the image. The background colour has a
        // grey value of (120 * 16 + 240 * 5) / 32 = 97, above the limit of 60, so only something
        // darker than it counts as shadow.
        for (int y = 0; y + 3 < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                shadow += shown.pixel(x, y) == qRgb(255, 255, 0) && qGray(shown.pixel(x, y + 3)) < 60;
        QVERIFY(shadow > 100);
    });
}

SORTELIA_TEST_MAIN(TestBingo)
#include "test_bingo.moc"
