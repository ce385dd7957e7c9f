/*
 * Draws a button by hand from its state: a flat fill while pressed, otherwise a vertical gradient
 * whose colours change under the mouse. Hover events only request a repaint, and paintEvent reads
 * the state afresh each time.
 */
#include "toolkit/gradientbutton.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace tk {

GradientButton::GradientButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt sends hover events only to widgets with this attribute, and event() relies on them.
    setAttribute(Qt::WA_Hover);
}

void GradientButton::Click()
{
    // The signal is emitted directly because QAbstractButton::click() does nothing on a disabled
    // button.
    emit clicked(false);
}

QSize GradientButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return text + QSize(16, 10);
}

bool GradientButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Half a pixel in, the frame line stays inside the widget: a width of 20 puts its edges at 0.5
    // and 19.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hover = isEnabled() && underMouse();
    if (isDown()) {
        p.fillRect(rect(), pressed_);
    } else {
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, hover ? hoverTop_ : faceTop_);
        g.setColorAt(1, hover ? hoverBottom_ : faceBottom_);
        p.fillRect(rect(), g);
    }
    p.setPen(hover ? frameHover_ : frame_);
    p.drawRect(r);
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                         : palette().color(QPalette::Disabled, QPalette::ButtonText));
    QRect textRect = rect().adjusted(3, 2, -3, -2);
    if (isDown())
        textRect.translate(1, 1);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
}

} // namespace tk
