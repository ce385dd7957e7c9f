#pragma once
// Numbers and the draw: conversion of texts, the generator, the draw step,
// sort, membership test and wait. No widgets here.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <random>
#include <vector>

using Number = std::int32_t;

// Plain decimal: "-" for negatives, no "+", no grouping, no leading zeros.
QString numberText(std::int64_t value);

// Text to Number with a default for every text that is not a valid integer:
// leading blanks, then a signed decimal, or a hexadecimal after "$", "x",
// "X", "0x" or "0X" (at most 8 significant digits, read as a 32-bit pattern).
Number toNumber(QStringView text, Number fallback);

// Count of possible numbers of a range, never wrapped (0 or negative when
// upper is below lower).
inline std::int64_t rangeCount(Number lower, Number upper)
{
    return std::int64_t(upper) - std::int64_t(lower) + 1;
}

// The process' pseudo-random generator. The same seed gives the same draws.
class Generator {
public:
    void seed(std::uint32_t value);
    void seedFromTime(); // current calendar time in whole seconds
    // Uniform over 0 .. count - 1 for count from 1 to 2^32, by rejection of the
    // top values, so that every value is equally likely.
    std::uint32_t below(std::uint64_t count);

private:
    std::mt19937 engine_ {1};
};

Generator &generator();

// The draw step: a number from lower to upper, both included, every number of
// the range equally likely. Takes no value from the generator when lower == upper.
Number sortear(Number lower, Number upper);

// Ascending in-place exchange sort of the first n entries; n below 2 does nothing.
void ordenar(Number *a, std::int64_t n);
void ordenar(std::vector<Number> &a, std::int64_t n);

// 1 when value is among the first n entries, 0 otherwise (n of 0 or less: 0).
// The vector form never reads past what the vector holds.
int esta_en(const Number *a, Number value, std::int64_t n);
int esta_en(const std::vector<Number> &a, Number value, std::int64_t n);

// Makes buffer a new, empty number buffer with room for `room` entries. A
// room that cannot be had (negative, or more than memory gives) throws
// std::bad_alloc and leaves the buffer empty. bufferRoomLimit() caps what
// can be had, so that tests can make an allocation fail.
void newBuffer(std::vector<Number> &buffer, std::int64_t room);
std::int64_t &bufferRoomLimit();

// Blocks the thread, handling no events, for at least ms milliseconds.
void espera(std::uint32_t ms);
