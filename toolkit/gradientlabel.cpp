/*
 * Paints a label as stacked colour bands under a frame and a caption, and turns mouse presses into
 * signals before passing them to QLabel.
 */
#include "toolkit/gradientlabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

GradientLabel::GradientLabel(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
}

QColor GradientLabel::bandColor(const QColor &top, const QColor &bottom, int i, int n)
{
    if (n <= 1)
        return top;
    // Dividing by n - 1 makes the last band exactly the bottom colour: 0 to 255 in three bands
    // gives 0, 127, 255.
    auto mix = [&](int a, int b) { return a + (b - a) * i / (n - 1); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

void GradientLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int n = std::max(1, bands_);
    const int h = height();
    for (int i = 0; i < n; ++i) {
        // Neighbouring bands share an edge, so rounding leaves no gaps; at height 100 with 200
        // bands, every other band is empty.
        const int y0 = h * i / n;
        const int y1 = h * (i + 1) / n;
        if (y1 > y0)
            p.fillRect(0, y0, width(), y1 - y0, bandColor(top_, bottom_, i, n));
    }
    drawFrame(&p);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.setClipRect(contentsRect());
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void GradientLabel::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button());
    QLabel::mousePressEvent(event);
}

void GradientLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // The base handler calls mousePressEvent, so a left double click emits mouseDown after
    // doubleClicked.
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace tk
