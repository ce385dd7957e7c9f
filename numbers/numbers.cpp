/*
 * Turns text into numbers and back, draws and sorts them, and makes the buffers that hold them.
 * toNumber reports no error: text it cannot read comes back as the caller's fallback. sortear
 * takes its values from the one Generator behind generator(), so seeding that object settles the
 * draws that follow. Counts are kept in 64 bits because a full Number range has 2^32 members.
 */
#include "numbers/numbers.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <new>
#include <thread>

QString numberText(std::int64_t value)
{
    return QString::number(value);
}

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

Number toNumber(QStringView text, Number fallback)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i == n)
        return fallback;

    // Hexadecimal: "$", "x", "X", "0x", "0X"; no sign before the prefix.
    qsizetype hexStart = -1;
    if (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')
        hexStart = i + 1;
    else if (text[i] == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        hexStart = i + 2;
    if (hexStart >= 0) {
        if (hexStart == n)
            return fallback;
        std::uint32_t value = 0;
        int significant = 0;
        for (qsizetype j = hexStart; j < n; ++j) {
            const int d = hexValue(text[j]);
            if (d < 0)
                return fallback;
            // Leading zeros don't count towards the limit of eight digits: "$00000000FF" is read
            // as 255, while nine digits starting with a nonzero one give the fallback.
            if (significant > 0 || d != 0)
                ++significant;
            if (significant > 8)
                return fallback;
            value = (value << 4) | std::uint32_t(d);
        }
        // The 32 bits are reinterpreted as signed, so "$FFFFFFFF" gives -1.
        return Number(value);
    }

    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return fallback;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            return fallback;
        value = value * 10 + (text[i].unicode() - u'0');
        // One more than INT32_MAX is let through here because "-2147483648" needs it; stopping at
        // once beyond that also keeps long input from overflowing value.
        if (value > std::int64_t(INT32_MAX) + 1)
            return fallback;
    }
    if (negative)
        value = -value;
    // Catches the one magnitude that is valid only with a minus sign: "2147483648" ends here.
    if (value < INT32_MIN || value > INT32_MAX)
        return fallback;
    return Number(value);
}

void Generator::seed(std::uint32_t value)
{
    engine_.seed(value);
}

void Generator::seedFromTime()
{
    seed(std::uint32_t(std::time(nullptr)));
}

std::uint32_t Generator::below(std::uint64_t count)
{
    constexpr std::uint64_t span = std::uint64_t(1) << 32;
    if (count >= span)
        return std::uint32_t(engine_());
    // Values at and above the last whole multiple of count would favour the
    // low results: they are drawn again.
    const std::uint64_t limit = span - span % count;
    // For a count of 10, 2^32 % 10 is 6, so limit is 4294967290 and the six highest outputs are
    // redrawn.
    for (;;) {
        const std::uint64_t v = engine_();
        if (v < limit)
            return std::uint32_t(v % count);
    }
}

Generator &generator()
{
    static Generator g;
    return g;
}

Number sortear(Number lower, Number upper)
{
    const std::int64_t count = rangeCount(lower, upper);
    // An inverted range also ends here and gives lower, without advancing the generator.
    if (count <= 1)
        return lower;
    return Number(std::int64_t(lower) + generator().below(std::uint64_t(count)));
}

void ordenar(Number *a, std::int64_t n)
{
    for (std::int64_t i = 0; i < n - 1; ++i)
        for (std::int64_t j = i + 1; j < n; ++j)
            if (a[i] > a[j])
                std::swap(a[i], a[j]);
}

void ordenar(std::vector<Number> &a, std::int64_t n)
{
    ordenar(a.data(), std::min<std::int64_t>(n, std::int64_t(a.size())));
}

int esta_en(const Number *a, Number value, std::int64_t n)
{
    for (std::int64_t i = 0; i < n; ++i)
        if (a[i] == value)
            return 1;
    return 0;
}

int esta_en(const std::vector<Number> &a, Number value, std::int64_t n)
{
    return esta_en(a.data(), value, std::min<std::int64_t>(n, std::int64_t(a.size())));
}

std::int64_t &bufferRoomLimit()
{
    static std::int64_t limit = INT64_MAX;
    return limit;
}

void newBuffer(std::vector<Number> &buffer, std::int64_t room)
{
    // Swapping with a temporary frees the old storage before the new room is reserved; clear()
    // would keep the capacity.
    std::vector<Number>().swap(buffer);
    // The negative test has to come first, since the cast would turn a negative room into a huge
    // unsigned one.
    if (room < 0 || room > bufferRoomLimit() || std::uint64_t(room) > buffer.max_size())
        throw std::bad_alloc();
    buffer.reserve(std::size_t(room));
}

void espera(std::uint32_t ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_until(deadline);
}
