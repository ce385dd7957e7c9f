#pragma once
// Binds an event of a component to a handler of a window. An exception that
// escapes the handler is shown in the exception box, and the program goes on.

#include "toolkit/application.h"

#include <QObject>

#include <functional>
#include <utility>

namespace tk {

template<typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection bind(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver,
        [receiver, handler](auto &&...args) -> decltype(std::invoke(handler, receiver, std::forward<decltype(args)>(args)...)) {
            try {
                std::invoke(handler, receiver, std::forward<decltype(args)>(args)...);
            } catch (...) {
                Application::showCurrentException();
            }
        });
}

// Runs a handler the same way, for events the window raises itself.
template<typename Fn>
void guarded(Fn &&fn)
{
    try {
        std::forward<Fn>(fn)();
    } catch (...) {
        Application::showCurrentException();
    }
}

} // namespace tk
