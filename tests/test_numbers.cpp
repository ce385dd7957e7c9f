/*
 * Checks the number routines one at a time: text form, conversion, seeded random draws, partial
 * sort, membership, waiting and buffer allocation. The table-driven tests take their cases from
 * the matching _data slot, which Qt Test runs first. The draw tests share one generator, so each
 * seeds it before drawing and its result does not depend on which tests ran earlier. Fairness is
 * judged by counting many draws against a tolerance, the other routines by exact results. The
 * buffer test also changes a process-wide limit and puts it back at its end.
 */
#include "numbers/numbers.h"

#include <QtTest>

#include <chrono>
#include <ctime>
#include <set>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void textForm_data();
    void textForm();
    void conversion_data();
    void conversion();
    void drawBoundaries_data();
    void drawBoundaries();
    void drawWholeSpanReachesBothEnds();
    void drawIsFair();
    void drawTakesNoValueForOneNumber();
    void sameSeedSameDraws();
    void sort_data();
    void sort();
    void membership();
    void waitLastsAtLeastItsTime();
    void bufferThatCannotBeHadLeavesItEmpty();
};

void TestNumbers::textForm_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("min") << qint64(INT32_MIN) << "-2147483648";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("seven") << qint64(7) << "7";
    // 2^32 is how many numbers the full 32-bit span holds, one more than an unsigned 32-bit value
    // can express, so counts need 64 bits here.
    QTest::newRow("whole span count") << (qint64(1) << 32) << "4294967296";
}

void TestNumbers::textForm()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value), text);
}

void TestNumbers::conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The test passes 1 as the fallback, so an expected 1 on malformed text means the conversion
    // gave up. Leading blanks are accepted and trailing ones are not. Hexadecimal digits fill the
    // 32 bits as a pattern, which makes $FFFFFFFF come out as -1, while a decimal beyond the
    // signed range falls back.
    const struct { const char *text; int value; } rows[] = {
        {" 12", 12}, {"12 ", 1}, {"\t12", 1}, {"+7", 7}, {"-0", 0}, {"007", 7}, {"010", 10},
        {"2147483647", 2147483647}, {"2147483648", 1}, {"-2147483648", INT32_MIN}, {"-2147483649", 1},
        {"99999999999999999999", 1}, {"$1F", 31}, {"x1f", 31}, {"X1F", 31}, {"0x1F", 31}, {"0X1f", 31},
        {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN}, {"$000000001", 1}, {"$100000000", 1},
        {"-$1F", 1}, {"-0x1F", 1}, {"+$1F", 1}, {"0x", 1}, {"$", 1}, {"", 1}, {"   ", 1}, {"-", 1}, {"+", 1},
        {"1.5", 1}, {"1,5", 1}, {"1e3", 1}, {"12a", 1}, {"$1G", 1}, {"0", 0}, {" -5", -5},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QString::fromUtf8(r.text)))) << QString::fromUtf8(r.text) << r.value;
}

void TestNumbers::conversion()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(toNumber(text, 1), Number(expected));
}

void TestNumbers::drawBoundaries_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::newRow("one number") << 5 << 5;
    QTest::newRow("two numbers") << 0 << 1;
    QTest::newRow("negative to zero") << INT32_MIN << 0;
    QTest::newRow("zero to max") << 0 << INT32_MAX;
    QTest::newRow("top two") << INT32_MAX - 1 << INT32_MAX;
    QTest::newRow("bottom two") << INT32_MIN << INT32_MIN + 1;
}

void TestNumbers::drawBoundaries()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    // A fixed seed makes the 2000 draws repeatable, so a failure can be reproduced.
    generator().seed(12345);
    std::set<Number> seen;
    for (int i = 0; i < 2000; ++i) {
        const Number v = sortear(lower, upper);
        QVERIFY2(v >= lower && v <= upper, qPrintable(QString::number(v)));
        seen.insert(v);
    }
    // Only ranges of one or two numbers are small enough to demand that every value turned up; for
    // 0 .. 1 the set must hold exactly 2 entries.
    if (rangeCount(lower, upper) <= 2)
        QCOMPARE(qint64(seen.size()), rangeCount(lower, upper)); // both ends come out
}

void TestNumbers::drawWholeSpanReachesBothEnds()
{
    // The whole span comes out in both halves and near both ends; so does the
    // top of -2147483648 .. 0, which a wrapped count would never reach.
    generator().seed(7);
    int top = 0, bottom = 0, negative = 0;
    const int n = 1'000'000;
    for (int i = 0; i < n; ++i) {
        const Number v = sortear(INT32_MIN, INT32_MAX);
        // The window at each end holds 2^22 of the 2^32 numbers, or 1 in 1024, so a million fair
        // draws should land there about 977 times.
        top += v > INT32_MAX - (1 << 22);
        bottom += v < INT32_MIN + (1 << 22);
        negative += v < 0;
    }
    QVERIFY(top > 0 && bottom > 0);
    QVERIFY(negative > n * 0.45 && negative < n * 0.55);
    int high = 0;
    for (int i = 0; i < 100'000; ++i) {
        const Number v = sortear(INT32_MIN, 0);
        QVERIFY(v <= 0);
        // Here the window is about 1 in 512 of the range, so some 195 hits are expected in 100000
        // draws and the bound of 50 leaves wide room for chance.
        high += v > -(1 << 22);
    }
    QVERIFY2(high > 50, "the top of -2147483648 .. 0 never came out");
    generator().seed(1);
    bool zero = false;
    for (int i = 0; i < 1000 && !zero; ++i)
        zero = sortear(-1, 0) == 0;
    QVERIFY(zero);
}

void TestNumbers::drawIsFair()
{
    // A range of 3 * 2^30 numbers: a remainder folded from 32 bits would make
    // the lowest third twice as likely as the rest (1/2 of the draws, not 1/3).
    generator().seed(99);
    const Number lower = INT32_MIN;
    // Computed in 64 bits because 3 * 2^30 exceeds a signed 32-bit value. The result, 1073741823,
    // fits a Number again.
    const Number upper = Number(std::int64_t(INT32_MIN) + 3 * (std::int64_t(1) << 30) - 1);
    const Number third = Number(std::int64_t(INT32_MIN) + (std::int64_t(1) << 30));
    int low = 0;
    const int n = 300'000;
    for (int i = 0; i < n; ++i)
        if (sortear(lower, upper) < third)
            ++low;
    const double share = double(low) / n;
    // With 300000 draws the share strays from 1/3 by about 0.001, so 0.01 tolerates chance yet
    // still catches the 0.5 of a biased draw.
    QVERIFY2(std::abs(share - 1.0 / 3) < 0.01, qPrintable(QString::number(share)));

    // A small range: every number as often as the others, and no off-by-one.
    int counts[7] = {};
    for (int i = 0; i < 70'000; ++i) {
        const Number v = sortear(-3, 3);
        QVERIFY(v >= -3 && v <= 3);
        // Adding 3 maps -3 .. 3 onto the indexes 0 .. 6; the range check just before keeps the
        // index inside the array.
        ++counts[v + 3];
    }
    double chi2 = 0;
    for (int c : counts)
        chi2 += (c - 10'000.0) * (c - 10'000.0) / 10'000.0;
    QVERIFY2(chi2 < 22.46, qPrintable(QString::number(chi2))); // 6 degrees of freedom, p = 0.001
}

// A range of one number must leave the generator's state alone: after the same seed, the draw that
// follows it has to equal the very first draw.
void TestNumbers::drawTakesNoValueForOneNumber()
{
    generator().seed(3);
    const Number first = sortear(1, 1000);
    generator().seed(3);
    QCOMPARE(sortear(42, 42), Number(42));
    QCOMPARE(sortear(1, 1000), first);
}

void TestNumbers::sameSeedSameDraws()
{
    generator().seed(std::uint32_t(std::time(nullptr)));
    const Number a = sortear(1, 1'000'000);
    generator().seedFromTime();
    const Number b = sortear(1, 1'000'000);
    // seeded from the same second (a new second may just have begun)
    if (a != b) {
        // When the second changed between the two seedings, b belongs to the new second, so
        // seeding once more must reproduce b.
        generator().seedFromTime();
        QCOMPARE(sortear(1, 1'000'000), b);
    }
}

void TestNumbers::sort_data()
{
    QTest::addColumn<QList<int>>("input");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("three") << QList<int> {3, -1, 2} << 3 << QList<int> {-1, 2, 3};
    QTest::newRow("equal ones") << QList<int> {5, 5, 1} << 3 << QList<int> {1, 5, 5};
    QTest::newRow("signed extremes") << QList<int> {INT32_MAX, INT32_MIN, 0} << 3 << QList<int> {INT32_MIN, 0, INT32_MAX};
    // The 1 lies past the count and must keep its place although it is the smallest value.
    QTest::newRow("only the first n") << QList<int> {9, 8, 7, 1} << 3 << QList<int> {7, 8, 9, 1};
    QTest::newRow("n of 1") << QList<int> {2, 1} << 1 << QList<int> {2, 1};
    QTest::newRow("n of 0") << QList<int> {2, 1} << 0 << QList<int> {2, 1};
    // A zero or negative count leaves the list as it was.
    QTest::newRow("n of -3") << QList<int> {2, 1} << -3 << QList<int> {2, 1};
}

void TestNumbers::sort()
{
    QFETCH(QList<int>, input);
    QFETCH(int, n);
    QFETCH(QList<int>, expected);
    std::vector<Number> a(input.begin(), input.end());
    ordenar(a, n);
    QCOMPARE(QList<int>(a.begin(), a.end()), expected);
}

void TestNumbers::membership()
{
    const std::vector<Number> a {4, 8, 15, 16};
    QCOMPARE(esta_en(a, 8, 4), 1);
    QCOMPARE(esta_en(a, 16, 3), 0); // the entry just past the count
    QCOMPARE(esta_en(a, 4, 0), 0);
    QCOMPARE(esta_en(a, 4, -1), 0);
    QCOMPARE(esta_en(a, 23, 4), 0);
    QCOMPARE(esta_en(a, 15, 100), 1); // a count past the buffer reads only what it holds
    QCOMPARE(esta_en(std::vector<Number> {}, 0, 5), 0);
}

void TestNumbers::waitLastsAtLeastItsTime()
{
    for (std::uint32_t ms : {0u, 1u, 200u}) {
        // The steady clock is unaffected by changes to the system time, so the measured span is
        // real elapsed time.
        const auto start = std::chrono::steady_clock::now();
        espera(ms);
        const auto took = std::chrono::steady_clock::now() - start;
        QVERIFY(took >= std::chrono::milliseconds(ms));
        // The extra 150 ms allows for scheduling delay on a busy machine.
        QVERIFY(took < std::chrono::milliseconds(ms + 150));
    }
}

void TestNumbers::bufferThatCannotBeHadLeavesItEmpty()
{
    std::vector<Number> buffer {1, 2, 3};
    // Success drops the old contents and only reserves room: the size is 0 while the capacity is
    // at least 12.
    newBuffer(buffer, 12);
    QVERIFY(buffer.empty());
    QVERIFY(buffer.capacity() >= 12);
    buffer = {1, 2, 3};
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, newBuffer(buffer, -1));
    // On failure the old storage is released too, not merely cleared.
    QVERIFY(buffer.empty() && buffer.capacity() == 0);
    // The accessor returns a reference to the shared limit. It is inclusive: 101 throws and 100
    // succeeds.
    bufferRoomLimit() = 100;
    buffer = {1, 2, 3};
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, newBuffer(buffer, 101));
    QVERIFY(buffer.empty() && buffer.capacity() == 0);
    newBuffer(buffer, 100);
    // Restores the widest limit so that later allocations in this process are not refused.
    bufferRoomLimit() = INT64_MAX;
}

// No application object is created, so tests added here cannot rely on widgets or an application
// event loop.
QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
