/*
 * Keeps tests from blocking on modal windows. A 5 ms timer, which also fires inside a modal
 * window's own event loop, looks at the active modal widget: message boxes are recorded and
 * clicked away, others are passed to onOtherModal. answerFontDialog is a ready answer that such a
 * handler can call.
 */
#include "modalwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>

ModalWatcher::ModalWatcher()
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::poll);
    timer_.start(5);
}

QStringList ModalWatcher::texts() const
{
    QStringList out;
    for (const BoxSeen &b : boxes)
        out << b.text;
    return out;
}

void ModalWatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        boxes.append({box->windowTitle(), box->text(), box->icon()});
        // The hook may close the box itself, which is why visibility is tested again before a
        // button is clicked.
        if (onBox)
            onBox(box);
        if (box->isVisible()) {
            QAbstractButton *ok = box->buttons().isEmpty() ? nullptr : box->buttons().first();
            if (ok)
                ok->click();
        }
        return;
    }
    if (onOtherModal)
        onOtherModal(modal);
    // A modal window that nobody closes would hang the suite: close it after a while.
    if (!modal->isVisible())
        return;
    // The clock restarts whenever a different window is seen, so each gets ten seconds of its own.
    // The handler is called again at every poll until then. As a QPointer, unhandled_ turns null
    // when its window is destroyed, so a new window at the same address is not mistaken for it.
    if (unhandled_ != modal) {
        unhandled_ = modal;
        unhandledFor_.start();
    } else if (unhandledFor_.elapsed() > 10'000) {
        qWarning("a modal window was left open: %s", qPrintable(modal->objectName()));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

bool answerFontDialog(QWidget *modal, const QFont *choose, const QColor &colour, QFont *offered, QColor *offeredColour)
{
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || modal->objectName() != QLatin1String("FontDialog1"))
        return false;
    auto *fonts = modal->findChild<QFontDialog *>();
    auto *colours = modal->findChild<QComboBox *>(QStringLiteral("colour"));
    if (offered)
        *offered = fonts->currentFont();
    if (offeredColour)
        *offeredColour = colours->currentData().value<QColor>();
    // The offered font and colour were copied out above, so a cancelled dialog still reports them.
    if (!choose) {
        dialog->reject();
        return true;
    }
    // By its style name, as the dialog lists it (the weight's own name is translated).
    QFont font = *choose;
    if (font.styleName().isEmpty())
        font.setStyleName(QFontInfo(font).styleName());
    fonts->setCurrentFont(font);
    if (colour.isValid())
        colours->setCurrentIndex(colours->findData(colour));
    dialog->accept();
    return true;
}
