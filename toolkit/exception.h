#pragma once
// The program's own exception kind: a message for the exception box.

#include <QString>

#include <stdexcept>

namespace tk {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The text an exception of another kind shows.
inline QString externalExceptionText() { return QStringLiteral("External exception EEFFACE"); }

} // namespace tk
