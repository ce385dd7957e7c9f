#pragma once
// Window timer: an on/off state and an interval in milliseconds. Setting a
// value it already has changes nothing; a change re-arms it, so that the first
// tick comes one full interval later. An interval of 0, or one beyond what the
// event loop can time, counts as on but never ticks. Each tick schedules the
// next one an interval later before it is handled, so that ticks also come
// inside a nested event loop (a message box) of a tick's own handler; ticks
// that fall due while no event is handled are not stored up.

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace tk {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    std::uint32_t interval() const { return interval_; }
    void setInterval(std::uint32_t ms);
    // Whether ticks are actually scheduled.
    bool ticking() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void rearm();

    QTimer timer_;
    bool enabled_ = false;
    std::uint32_t interval_ = 1000;
};

} // namespace tk
