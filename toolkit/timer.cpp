#include "toolkit/timer.h"

#include <climits>

namespace tk {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::timeout);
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
