/*
 * Builds modal boxes with a single OK button through one shared helper; the public functions
 * choose the parent, icon, caption and text for it.
 */
#include "toolkit/messagebox.h"

#include "toolkit/application.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace tk {

namespace {

void runBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // As escape button, OK also answers the Esc key and the window's close button.
    box.setEscapeButton(ok);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // This is the object name Qt gives the text label; if none is found, the box keeps its
        // default width.
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            label->setMaximumWidth(screen->availableGeometry().width() / 2);
    }
    box.exec();
}

} // namespace

void showMessage(const QString &text)
{
    runBox(nullptr, QMessageBox::NoIcon, Application::title(), text);
}

QString exceptionBoxText(const QString &message)
{
    // back() needs a non-empty string. The comparison is by character code: "Not found" becomes
    // "Not found.", while "Stop!" stays, as "!" sorts before ".".
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showExceptionBox(const QString &message)
{
    runBox(nullptr, QMessageBox::Critical, Application::title(), exceptionBoxText(message));
}

void showStopBox(QWidget *parent, const QString &title, const QString &text)
{
    runBox(parent, QMessageBox::Critical, title, text);
}

} // namespace tk
