#include "modalwatcher.h"

#include <QAbstractButton>
#include <QApplication>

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
}
