#pragma once
// Watches for modal windows while a test runs: every message box is recorded
// and closed with its OK button; other modal windows go to a handler.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

class ModalWatcher : public QObject {
    Q_OBJECT
public:
    ModalWatcher();

    QList<BoxSeen> boxes;
    QStringList texts() const;

    // Called for a modal window that is not a message box; it must close it.
    std::function<void(QWidget *)> onOtherModal;
    // Called for each message box before it is closed.
    std::function<void(QMessageBox *)> onBox;

private:
    void poll();
    QTimer timer_;
};
