#pragma once
// What the series step and the automatic mode compute without widgets.

#include "numbers/numbers.h"

#include <cstdint>
#include <vector>

// How many different values of lower .. upper are among the first n entries
// of a buffer (never past what it holds).
std::int64_t distinctInRange(const std::vector<Number> &buffer, std::int64_t n, Number lower, Number upper);

// The automatic mode's timer interval for a number of seconds: seconds x 1000 ms,
// or 0, which never ticks, for seconds below 0 or beyond what 32 bits of
// milliseconds the timer can wait (2147483 s).
std::uint32_t autoInterval(Number seconds);
