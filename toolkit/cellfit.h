#pragma once
// The font a report cell's text is drawn in.

#include <QFont>
#include <QRectF>
#include <QString>

namespace tk {

// font, sized in pixels of the drawing, when text fits the cell rect; otherwise the same face at
// the largest pixel size whose text fits inside the frame, a line of frameWidth drawn centred on
// the cell's edges.
QFont cellFont(const QFont &font, const QString &text, const QRectF &rect, qreal frameWidth);

} // namespace tk
