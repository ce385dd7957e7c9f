/*
 * Works out how many bytes a build may keep, from two /proc files, the soft address-space limit
 * and the heap's count of free bytes. buildMemoryBudget() takes the fixed budget if one is set;
 * otherwise it gathers fresh figures and passes them to memoryBudget(), which does only
 * arithmetic. The fixed budget is a plain global without a lock.
 */
#include "toolkit/memorybudget.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <limits>

namespace tk {

namespace {

std::int64_t fixedBudget = -1;

// A "Key:   1234 kB" line of a /proc file, in bytes; -1 when it is not there.
std::int64_t procValue(const char *path, const QByteArray &key)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QList<QByteArray> words = line.mid(key.size()).simplified().split(' ');
        bool ok = false;
        const std::int64_t kilobytes = words.value(0).toLongLong(&ok);
        // "MemAvailable:    2048 kB" leaves the words "2048" and "kB", which gives 2097152; a
        // value that is no number counts as unknown.
        return ok && kilobytes >= 0 ? kilobytes * 1024 : -1;
    }
    return -1;
}

} // namespace

std::int64_t memoryBudget(const MemoryFigures &figures)
{
    std::int64_t room = std::numeric_limits<std::int64_t>::max();
    if (figures.availableBytes >= 0)
        room = figures.availableBytes;
    // This goes negative when the program already takes more than the limit; the last line of the
    // function turns that into 0.
    if (figures.addressLimitBytes >= 0)
        room = std::min(room, figures.addressLimitBytes - std::max<std::int64_t>(figures.programBytes, 0));
    if (room == std::numeric_limits<std::int64_t>::max())
        return room;
    // With 1152 MiB of room, 1024 are left after the reserve and the budget is 768 MiB. Dividing
    // first keeps a huge room from overflowing.
    return std::max<std::int64_t>(0, (room - MemoryKeptForTheProgram) / 4 * 3);
}

MemoryFigures systemMemoryFigures()
{
    MemoryFigures figures;
    figures.availableBytes = procValue("/proc/meminfo", "MemAvailable:");
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        figures.addressLimitBytes = std::int64_t(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<std::int64_t>::max()));
    figures.programBytes = procValue("/proc/self/status", "VmSize:");
#if defined(__GLIBC__)
    // An unknown size of -1 drops further below zero here, so the clamp below has to come after
    // it.
    figures.programBytes -= std::int64_t(mallinfo2().fordblks);
#endif
    figures.programBytes = std::max<std::int64_t>(0, figures.programBytes);
    return figures;
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::int64_t buildMemoryBudget()
{
    return fixedBudget >= 0 ? fixedBudget : memoryBudget(systemMemoryFigures());
}

void setBuildMemoryBudget(std::int64_t bytes)
{
    fixedBudget = bytes < 0 ? -1 : bytes;
}

} // namespace tk
