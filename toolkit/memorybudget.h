#pragma once
// How much a build may keep in memory: a budget taken when the build starts, from what the
// system says it can still give.

#include <cstdint>
#include <new>

namespace tk {

struct MemoryFigures {
    std::int64_t availableBytes = -1;    // MemAvailable of /proc/meminfo; -1: unknown
    std::int64_t addressLimitBytes = -1; // the soft limit on the address space; -1: none
    std::int64_t programBytes = 0;       // the address space the program takes already
};

// Room for the rest of the program (its windows, a message box) that a build leaves.
constexpr std::int64_t MemoryKeptForTheProgram = std::int64_t(128) << 20;

// Three quarters of what the system can still give, available memory or what the address-space
// limit leaves, whichever is less, once the room for the rest of the program is kept; 0 when
// nothing is left, INT64_MAX when the system tells neither.
std::int64_t memoryBudget(const MemoryFigures &figures);

// The figures of this process and this machine now. The program's size leaves out what the heap
// holds free, which it gives out again before it asks the system for more.
MemoryFigures systemMemoryFigures();

// Gives the heap's free pages back to the system, so that what a large build kept and let go is
// available again, to the next build as to other programs.
void returnFreedMemory();

// What a build takes when it starts: memoryBudget(systemMemoryFigures()), or the budget set here.
std::int64_t buildMemoryBudget();
// A fixed budget for every build from now on; a negative one gives the system's back.
void setBuildMemoryBudget(std::int64_t bytes);

// A build ends with this when its next page would pass its budget.
class MemoryBudgetExceeded : public std::bad_alloc {
public:
    const char *what() const noexcept override { return "tk::MemoryBudgetExceeded"; }
};

} // namespace tk
