#pragma once
// The plain message box and the exception box, both captioned with the
// application's title and closed by their one OK button.

#include <QString>

class QWidget;

namespace tk {

// Modal; returns when the user has closed it. No icon.
void showMessage(const QString &text);

// The exception box's text: a message ending in a character that sorts after
// "." gains a full stop.
QString exceptionBoxText(const QString &message);

// Modal box with the stop icon showing exceptionBoxText(message).
void showExceptionBox(const QString &message);

// Modal box with the stop icon and a title of its own, owned by parent.
void showStopBox(QWidget *parent, const QString &title, const QString &text);

} // namespace tk
