#pragma once
// Typing through an input method, as a dead key with its letter, a compose
// sequence or an East Asian input method types: a pre-edit shown while the
// sequence is under way, then the committed text.

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

inline void preeditText(QWidget *w, const QString &text)
{
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(w, &event);
}

inline void commitText(QWidget *w, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// A dead key and the letter after it: the accent pre-edited, then the letter.
inline void typeDeadKey(QWidget *w, const QString &accent, const QString &composed)
{
    preeditText(w, accent);
    commitText(w, composed);
}
