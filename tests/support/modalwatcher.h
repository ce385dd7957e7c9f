#pragma once
// Watches for modal windows while a test runs: every message box is recorded
// and closed with its OK button; other modal windows go to a handler.

#include <QMessageBox>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// When modal is the program's font dialog: records what it offers, then
// accepts it with `choose` (and `colour`, when valid) or cancels it when
// `choose` is null. Answers whether it was that dialog.
bool answerFontDialog(QWidget *modal, const QFont *choose, const QColor &colour = QColor(),
                      QFont *offered = nullptr, QColor *offeredColour = nullptr);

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
    QPointer<QWidget> unhandled_;
    QElapsedTimer unhandledFor_;
};
