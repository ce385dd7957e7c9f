#include "toolkit/timer.h"

#include <climits>

namespace tk {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The next tick is scheduled afresh before this one is handled: a
        // running QTimer never fires again from inside its own timeout, and a
        // handler may run a nested event loop (a message box) that ticks go on in.
        timer_.start();
        emit timeout();
    });
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    rearm();
}

void Timer::setInterval(std::uint32_t ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    rearm();
}

void Timer::rearm()
{
    timer_.stop();
    if (enabled_ && interval_ > 0 && interval_ <= std::uint32_t(INT_MAX))
        timer_.start(int(interval_));
}

} // namespace tk
