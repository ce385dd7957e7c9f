#pragma once

// One page of a page store drawn as white paper with a shadow, at a zoom in pixels per
// millimetre. The widget sizes itself to the paper, its shadow and a margin around them.

#include <QSizeF>
#include <QWidget>

namespace tk {

class PageStore;

class ReportPageView : public QWidget {
    Q_OBJECT

public:
    static constexpr int Margin = 14; // around the paper, in pixels
    static constexpr int Shadow = 5;  // offset of the shadow, in pixels

    ReportPageView(const PageStore &store, const QSizeF &pageMm, QWidget *parent = nullptr);

    int page() const { return page_; }
    void setPage(int page); // -1: paper without content

    double zoom() const { return zoom_; }
    void setZoom(double pixelsPerMm);

    // The zoom at which the paper with margin and shadow fits into the given size.
    double zoomToFit(const QSize &available) const;
    QRect paperRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PageStore &store_;
    QSizeF pageMm_;
    int page_ = -1;
    double zoom_ = 1.0;
};

} // namespace tk
