/*
 * Puts vetoes in front of a plain text editor's typed input and handles its text as lines. A key
 * event raises keyDown, then keyPress if it carries text, and reaches the editor only if neither
 * argument was set to 0; input method text takes the same keyPress route. The arguments are
 * references read right after the emit, so handlers must be connected directly, not queued.
 */
#include "toolkit/memo.h"

#include "toolkit/popupmenu.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace tk {

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void Memo::setText(const QString &text)
{
    // setPlainText() resets the caret and the undo history even for equal text, so an equal write
    // is skipped.
    if (text != toPlainText())
        setPlainText(text);
}

void Memo::appendLine(const QString &line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A last line typed without its line break keeps a line of its own.
    const bool open = !cursor.block().text().isEmpty();
    // With "ab" as unfinished last line, adding "cd" inserts "\ncd\n"; after "ab\n" the last block
    // is empty and "cd\n" is enough.
    cursor.insertText((open ? QStringLiteral("\n") : QString()) + line + u'\n');
}

void Memo::clear()
{
    setText(QString());
}

QStringList Memo::lines() const
{
    // A line ends at a line break (Shift+Enter types one too); wrapping on
    // screen splits nothing.
    QStringList result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result << block.text().split(QChar::LineSeparator);
    // A document has at least one block, so last() is valid. "a\nb\n" splits into "a", "b" and "",
    // and the empty end goes; an empty memo yields no lines.
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    emit keyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        QChar ch = text.front();
        emit keyPress(ch);
        if (ch.isNull()) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    const auto passing = [this](const QString &typed) {
        QString out;
        for (QChar c : typed) {
            emit keyPress(c);
            if (!c.isNull())
                out += c;
        }
        return out;
    };
    const QString commit = passing(event->commitString());
    // A pre-edit is shown only where its characters could be typed.
    const bool preeditPasses = passing(event->preeditString()) == event->preeditString();
    if (commit == event->commitString() && preeditPasses) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Attributes describe positions inside the pre-edit, so they are dropped together with it.
    QInputMethodEvent filtered(preeditPasses ? event->preeditString() : QString(),
                               preeditPasses ? event->attributes() : QList<QInputMethodEvent::Attribute>());
    // With nothing left to commit, the replacement range is not passed on either, so the text it
    // covers stays.
    if (!commit.isEmpty())
        filtered.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    event->accept();
}

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    if (popupMenu_ && popupMenu_->autoPopup()) {
        popupMenu_->exec(event->globalPos());
        return;
    }
    QPlainTextEdit::contextMenuEvent(event);
}

} // namespace tk
