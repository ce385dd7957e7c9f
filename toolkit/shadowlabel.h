/*
 * A QLabel whose colours, shadow offset and blur are also Qt properties, written through the
 * setters. Each setter schedules a repaint. Those that alter the shadow image also empty its
 * cache.
 */
#pragma once
// Label drawn over a blurred drop shadow.

#include <QColor>
#include <QImage>
#include <QLabel>

namespace tk {

class ShadowLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor textColor MEMBER textColor_ WRITE setTextColor)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor_ WRITE setShadowColor)
    Q_PROPERTY(int shadowOffset MEMBER offset_ WRITE setShadowOffset)
    Q_PROPERTY(int blurPasses MEMBER blur_ WRITE setBlurPasses)
public:
    explicit ShadowLabel(QWidget *parent = nullptr);

    void setTextColor(const QColor &c) { textColor_ = c; update(); }
    void setShadowColor(const QColor &c) { shadowColor_ = c; cache_ = {}; update(); }
    void setShadowOffset(int px) { offset_ = px; update(); }
    void setBlurPasses(int n) { blur_ = n; cache_ = {}; update(); }

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage shadowImage();

    QColor textColor_ {Qt::white};
    QColor shadowColor_ {Qt::black};
    int offset_ = 1;
    int blur_ = 4;
    QImage cache_;
    // The text, font, size and alignment cache_ was made for; shadow colour and blur are absent,
    // so their setters must clear cache_.
    QString cacheKey_;
};

} // namespace tk
