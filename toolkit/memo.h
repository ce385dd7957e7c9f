#pragma once
// Multi-line memo with key filter hooks and the line rules of the lists:
// a line is a line as written or typed, ended by a line break (a line that
// wraps on screen is still one line), and one empty last line, after a final
// line break, is not counted.

#include <QPlainTextEdit>
#include <QStringList>

namespace tk {

class PopupMenu;

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

    // While set and its autoPopup is on, a right click shows it instead of
    // the memo's own edit menu.
    void setPopupMenu(PopupMenu *menu) { popupMenu_ = menu; }
    PopupMenu *popupMenu() const { return popupMenu_; }

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    void appendLine(const QString &line); // a new last line, with a line break at its end
    void clear();

    QStringList lines() const;
    int lineCount() const { return int(lines().size()); }

signals:
    // A handler that sets key (or ch) to 0 keeps the key from the memo. Text
    // that an input method commits (dead keys, compose) is typed text: each
    // of its characters goes through keyPress.
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    void keyPress(QChar &ch);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    PopupMenu *popupMenu_ = nullptr;
};

} // namespace tk
