#pragma once
// Draws a report page from what it printed: the preview's page view, printers and PDF files all
// draw through here.

class QPainter;

namespace tk {

class PageRecord;

// The drawing unit of a page: 0.1 mm.
constexpr double PaintUnitsPerMm = 10.0;

// Draws the page's rows, each a white band with its framed cells, in drawing units from the
// paper's top-left corner. A text is centred in its cell and wrapped at word boundaries; one wider
// than its cell is drawn in the same face at the largest size that fits inside the frame.
void paintPage(QPainter &painter, const PageRecord &page);

} // namespace tk
