/*
 * Counts the different values of a range found in a draw buffer and turns seconds into timer
 * milliseconds, keeping no state between calls.
 */
#include "generation/series.h"

#include <algorithm>

std::int64_t distinctInRange(const std::vector<Number> &buffer, std::int64_t n, Number lower, Number upper)
{
    const auto count = std::size_t(std::clamp<std::int64_t>(n, 0, std::int64_t(buffer.size())));
    std::vector<Number> inside;
    std::copy_if(buffer.begin(), buffer.begin() + std::ptrdiff_t(count), std::back_inserter(inside),
                 [&](Number v) { return v >= lower && v <= upper; });
    std::sort(inside.begin(), inside.end());
    // unique moves the repeats behind the kept values, so the distance to its result is the count:
    // 3, 5, 5 gives 2.
    return std::unique(inside.begin(), inside.end()) - inside.begin();
}

std::uint32_t autoInterval(Number seconds)
{
    constexpr Number kLongest = 2147483; // 2147483000 ms still fits a signed 32-bit count
    if (seconds < 0 || seconds > kLongest)
        return 0;
    return std::uint32_t(seconds) * 1000u;
}
