/*
 * Shrinks a font until a text fits its cell, by measuring the text as one line at trial sizes.
 */
#include "toolkit/cellfit.h"

#include <QFontMetricsF>

namespace tk {

namespace {

bool fits(const QFont &font, const QString &text, const QSizeF &room)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

} // namespace

QFont cellFont(const QFont &font, const QString &text, const QRectF &rect, qreal frameWidth)
{
    if (text.isEmpty() || font.pixelSize() <= 1 || fits(font, text, rect.size()))
        return font;
    const QSizeF inside = rect.size() - QSizeF(frameWidth, frameWidth);
    QFont sized(font);
    // The largest size that fits: sizes below the cell's own, searched by halves.
    int low = 1, high = font.pixelSize() - 1;
    while (low < high) {
        // Rounding up keeps the search moving: with low 1 and high 2 it tries 2, where rounding
        // down could retry 1 for ever.
        const int middle = (low + high + 1) / 2;
        sized.setPixelSize(middle);
        if (fits(sized, text, inside))
            low = middle;
        else
            high = middle - 1;
    }
    // Size 1 is never measured, so it is the answer even when nothing fits.
    sized.setPixelSize(low);
    return sized;
}

} // namespace tk
