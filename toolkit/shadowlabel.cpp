/*
 * Paints one line of text over a blurred, tinted copy of itself. paintEvent asks shadowImage for
 * the shadow, draws it shifted by the offset, then draws the sharp text with the same alignment
 * flags. shadowImage draws the text as a mask, blurs its alpha, colours the result and keeps it
 * until its key changes or a setter drops it.
 */
#include "toolkit/shadowlabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

namespace {

// One pass of a 3 x 3 box blur over the alpha channel.
void blurAlpha(QImage &img)
{
    const int w = img.width(), h = img.height();
    // Sums come from this untouched copy, since rows already blurred in img would otherwise feed
    // into later ones.
    QImage src = img.copy();
    for (int y = 0; y < h; ++y) {
        auto *out = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int sum = 0, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h)
                    continue;
                const auto *row = reinterpret_cast<const QRgb *>(src.constScanLine(yy));
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= w)
                        continue;
                    sum += qAlpha(row[xx]);
                    ++count;
                }
            }
            // Only neighbours inside the image count: from 3 x 3 up, a corner averages 4 pixels,
            // an edge 6 and the interior 9.
            out[x] = qRgba(0, 0, 0, sum / count);
        }
    }
}

} // namespace

ShadowLabel::ShadowLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

QImage ShadowLabel::shadowImage()
{
    const QString key = text() + u'|' + font().toString() + u'|' + QString::number(width()) + u'x'
        + QString::number(height()) + u'|' + QString::number(int(alignment()));
    if (key == cacheKey_ && !cache_.isNull())
        return cache_;
    QImage mask(size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(rect(), int(alignment()) | Qt::TextSingleLine, text());
    }
    // Large type gets a proportionally wider blur, done at a reduced scale.
    const int scale = std::max(1, font().pixelSize() / 120);
    // Type of 240 pixels gives scale 2: the mask is halved, so four passes reach about eight
    // full-size pixels. A font sized in points has pixelSize -1, which max raises to 1.
    QImage small = scale > 1 ? mask.scaled(mask.size() / scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : mask;
    small = small.convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < blur_; ++i)
        blurAlpha(small);
    QImage shadow = scale > 1 ? small.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : small;
    QImage tinted(size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, shadow);
        // SourceIn keeps the blurred alpha and replaces the colour, multiplying in the shadow
        // colour's own alpha.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), shadowColor_);
    }
    cache_ = tinted;
    cacheKey_ = key;
    return cache_;
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (text().isEmpty())
        return;
    p.drawImage(offset_, offset_, shadowImage());
    p.setFont(font());
    p.setPen(textColor_);
    p.drawText(rect(), int(alignment()) | Qt::TextSingleLine, text());
}

void ShadowLabel::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button());
    QLabel::mousePressEvent(event);
}

} // namespace tk
