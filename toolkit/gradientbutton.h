#pragma once
// Tool button with a vertical gradient face. It takes no keyboard focus; an
// "&" in its caption sets its access key. Click() runs the click handlers
// whatever the enabled state, as a press made by the program.

#include <QAbstractButton>
#include <QColor>

namespace tk {

class GradientButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor faceTop MEMBER faceTop_ WRITE setFaceTop)
    Q_PROPERTY(QColor faceBottom MEMBER faceBottom_ WRITE setFaceBottom)
    Q_PROPERTY(QColor hoverTop MEMBER hoverTop_ WRITE setHoverTop)
    Q_PROPERTY(QColor hoverBottom MEMBER hoverBottom_ WRITE setHoverBottom)
    Q_PROPERTY(QColor pressedColor MEMBER pressed_ WRITE setPressedColor)
    Q_PROPERTY(QColor frameColor MEMBER frame_ WRITE setFrameColor)
    Q_PROPERTY(QColor frameHoverColor MEMBER frameHover_ WRITE setFrameHoverColor)
public:
    explicit GradientButton(QWidget *parent = nullptr);

    void Click();

    void setFaceTop(const QColor &c) { faceTop_ = c; update(); }
    void setFaceBottom(const QColor &c) { faceBottom_ = c; update(); }
    void setHoverTop(const QColor &c) { hoverTop_ = c; update(); }
    void setHoverBottom(const QColor &c) { hoverBottom_ = c; update(); }
    void setPressedColor(const QColor &c) { pressed_ = c; update(); }
    void setFrameColor(const QColor &c) { frame_ = c; update(); }
    void setFrameHoverColor(const QColor &c) { frameHover_ = c; update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QColor faceTop_ {Qt::white};
    QColor faceBottom_ {0x64, 0xB1, 0xFF};
    QColor hoverTop_ {0x64, 0xB1, 0xFF};
    QColor hoverBottom_ {Qt::white};
    QColor pressed_ {0xFF, 0xC1, 0x84};
    QColor frame_ {Qt::black};
    QColor frameHover_ {0x00, 0x00, 0xA0};
};

} // namespace tk
