/*
 * Filters what enters a line edit through keys, input methods, the clipboard, the context menu and
 * the middle mouse button. Typed text is checked by typedCharPasses() and typedTextPassing(),
 * while pastes meet in pasteCleaned(). Several handlers leave out the base class because it would
 * insert the raw text. While being edited the text may be unfinished, such as a lone "-"; losing
 * the focus brings it to plain form through rewrite().
 */
#include "toolkit/numberfield.h"

#include "toolkit/numbertext.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace tk {

NumberField::NumberField(QWidget *parent)
    : QLineEdit(parent)
{
    // A drop would insert its text without passing the filter or the paste cleaning.
    setAcceptDrops(false);
    setDragEnabled(false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text == lastText_)
            return;
        lastText_ = text;
        emit changed();
    });
}

void NumberField::rewrite()
{
    const QString plain = plainInteger(text());
    // setText() drops the selection and the undo history, so text already plain is left alone.
    // "+007" becomes "7" and an empty field "0".
    if (plain != text())
        setText(plain);
}

void NumberField::pasteCleaned(bool fromSelection)
{
    if (isReadOnly())
        return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString clip = clipboard->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    // insert() replaces the selection, so the sign counts as leading when the selection or caret
    // starts at 0. With "12", the caret at its end and "-034" on the clipboard, "34" goes in,
    // giving "1234" with the caret back at 2.
    insert(cleanPaste(clip, start == 0));
    setCursorPosition(start);
}

void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteCleaned();
        return;
    }
    // The event text of these shortcuts can be a control character, which the filter below would
    // refuse.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const QString typed = event->text();
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_Delete || typed.isEmpty() || typed.front() == QChar(0x7f)) {
        // editing and navigation keys are not characters: they pass
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    if (typed.size() == 1) {
        if (typedCharPasses(typed.front(), text(), selStart, selectedText(), typingLimit_)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
    } else if (const QString passing = typedTextPassing(typed, text(), selStart, int(selectedText().size()),
                                                        typingLimit_);
               !passing.isEmpty()) {
        insert(passing); // several characters in one key event, each filtered
    }
    // Accepting the event keeps a refused character from travelling on to the parent widget.
    event->accept();
}

void NumberField::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
    // The commit is typing; a pre-edit is never shown.
    const QString commit = event->commitString();
    if (commit.isEmpty())
        return;
    // Where the commit goes: the selection and the range the input method
    // replaces are gone first, as the line edit does it.
    QString current = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        current.remove(caret, selectedText().size());
    }
    // The replacement start is relative to the caret. This copy only serves the filter: with "-12"
    // wholly selected and "+5" committed, it is empty at caret 0, so the new sign passes. The base
    // class makes the real removal below.
    caret = std::clamp(caret + event->replacementStart(), 0, int(current.size()));
    current.remove(caret, event->replacementLength());
    const QString passing = typedTextPassing(commit, current, caret, 0, typingLimit_);
    if (passing.isEmpty())
        return;
    QInputMethodEvent filtered;
    filtered.setCommitString(passing, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void NumberField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Opening the context menu also takes the focus; a rewrite then could drop the selection the
    // menu is to act on.
    if (event->reason() != Qt::PopupFocusReason)
        rewrite();
}

void NumberField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        // Qt may append a tab and the shortcut to the action's text, so only the part before the
        // tab is compared.
        if (action->text().section(u'\t', 0, 0) != pasteText)
            continue;
        // The built-in paste must be disconnected first, or one click would insert the raw text as
        // well as the cleaned one.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteCleaned(); });
    }
    // The caller owns the standard menu, and popup() returns at once, so the menu deletes itself
    // on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NumberField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The press only places the caret; the release then pastes there.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void NumberField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection())
            pasteCleaned(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace tk
