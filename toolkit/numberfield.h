#pragma once
// Number field: a line edit that takes digits and one leading sign.
// - the typing filter takes every typed character, key presses and the text
//   that input methods commit (dead keys, compose) alike; no pre-edit text is
//   ever shown;
// - typingLimit binds typing only; pastes and the program's writes may be longer;
// - every way to paste goes through the cleaning of cleanPaste();
// - the text is rewritten in plain form on focus loss and by rewrite();
// - changed() fires once for every change of the text, never for an equal write.

#include <QLineEdit>

namespace tk {

class NumberField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int typingLimit READ typingLimit WRITE setTypingLimit)
public:
    explicit NumberField(QWidget *parent = nullptr);

    int typingLimit() const { return typingLimit_; }
    void setTypingLimit(int limit) { typingLimit_ = limit; }

    void rewrite();
    void pasteCleaned(bool fromSelection = false);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int typingLimit_ = 0;
    QString lastText_;
};

} // namespace tk
