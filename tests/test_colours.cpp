/*
 * Paints real widgets of the application's windows and compares the colour that fills most of each
 * with an expected one. A data row names a window, a child widget or none, and a colour. The test
 * sets up the main window fixture, looks up the form and the child by name, grabs the widget as an
 * image and counts its pixels by colour.
 */
#include "generation/bingo.h"
#include "generation/comparar.h"
#include "generation/principal.h"
#include "printing/min_max.h"

#include "support/mainwindow.h"
#include "support/testmain.h"

#include <QHash>
#include <QImage>

namespace {

// The colour that covers most of what the widget paints, its children included.
QRgb dominantColour(QWidget *w)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++count[image.pixel(x, y) & 0xFFFFFF];
    QRgb best = 0;
    // Starting below zero lets the first counted colour win at once, so the 0 in best is returned
    // only for black or for an image without pixels. On a tie the colour met first in the hash
    // stays.
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

QWidget *windowNamed(const QString &name)
{
    if (name == u"principal")
        return Form_principal;
    if (name == u"comparar")
        return Form_comparar;
    if (name == u"bingo")
        return Form_bingo;
    // Any other name ends here, "min_max" included, so a misspelt window in a data row would test
    // the print dialog.
    return Form_min_max;
}

} // namespace

// Every background colour that the layouts give, as it is painted on screen.
class TestColours : public QObject {
    Q_OBJECT
private slots:
    void backgroundAsPainted_data();
    void backgroundAsPainted();
};

void TestColours::backgroundAsPainted_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("component"); // empty: the window itself
    QTest::addColumn<QColor>("colour");
    QTest::newRow("main window") << "principal" << "" << QColor(0xCE, 0xFF, 0xE7);
    QTest::newRow("tab 1 list") << "principal" << "Memo_salidos" << QColor(0xCC, 0xE6, 0xFF);
    QTest::newRow("tab 2 note") << "principal" << "Label1" << QColor(0xFF, 0xFF, 0x80);
    QTest::newRow("tab 2 repeat option") << "principal" << "sRadioGroup_repeticion2" << QColor(0xCE, 0xE7, 0xFF);
    QTest::newRow("tab 3 auto box") << "principal" << "NxCheckBox_auto" << QColor(0xBB, 0xDD, 0xFF);
    QTest::newRow("tab 3 repeat option") << "principal" << "sRadioGroup_repeticion3" << QColor(0xCE, 0xE7, 0xFF);
    QTest::newRow("check window") << "comparar" << "" << QColor(0xFF, 0xDC, 0xB9);
    QTest::newRow("big-number window") << "bingo" << "" << QColor(0x00, 0x78, 0xF0);
    QTest::newRow("print dialog") << "min_max" << "" << QColor(0xD2, 0xE9, 0xFF);
}

void TestColours::backgroundAsPainted()
{
    QFETCH(QString, window);
    QFETCH(QString, component);
    QFETCH(QColor, colour);
    MainWindowFixture w;
    QWidget *form = windowNamed(window);
    QWidget *widget = component.isEmpty() ? form : form->findChild<QWidget *>(component);
    QVERIFY(widget);
    // QColor takes no notice of the alpha byte of a QRgb, so the masked colour compares equal to
    // an opaque one.
    QCOMPARE(QColor(dominantColour(widget)), colour);
}

SORTELIA_TEST_MAIN(TestColours)
#include "test_colours.moc"
