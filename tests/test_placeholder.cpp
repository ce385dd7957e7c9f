/*
 * One slot that passes unconditionally, run through Qt's generated main.
 */
#include <QtTest>
class TestPlaceholder : public QObject { Q_OBJECT private slots: void ok() { QVERIFY(true); } };
QTEST_MAIN(TestPlaceholder)
#include "test_placeholder.moc"
