#include "toolkit/timer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QtTest>

// The window timer's ticks.
class TestTimer : public QObject {
    Q_OBJECT
private slots:
    void ticksComeInsideANestedLoopOfTheirOwnHandler();
    void ticksDueMeanwhileAreNotStoredUp();
};

void TestTimer::ticksComeInsideANestedLoopOfTheirOwnHandler()
{
    tk::Timer timer;
    timer.setInterval(50);
    int depth = 0, deepest = 0, ticks = 0;
    connect(&timer, &tk::Timer::timeout, this, [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        if (depth < 3) {
            QEventLoop loop; // as a message box runs
            QTimer::singleShot(400, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    });
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(deepest == 3, 3000);
    timer.setEnabled(false);
    QCOMPARE(depth, 0);
}

void TestTimer::ticksDueMeanwhileAreNotStoredUp()
{
    tk::Timer timer;
    timer.setInterval(50);
    QList<qint64> at;
    QElapsedTimer clock;
    connect(&timer, &tk::Timer::timeout, this, [&] {
        at << clock.elapsed();
        if (at.size() == 1)
            QTest::qSleep(300); // no event handled: six intervals fall due
    });
    clock.start();
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(at.size() >= 3, 3000);
    timer.setEnabled(false);
    // One tick comes right after the blocked handler, the next an interval later.
    QVERIFY2(at[2] - at[1] >= 40, qPrintable(QString("%1 %2 %3").arg(at[0]).arg(at[1]).arg(at[2])));
}

QTEST_MAIN(TestTimer)
#include "test_timer.moc"
