#pragma once
// Label filled with a vertical gradient of equal colour bands, with a sunken
// edge and its caption centred both ways.

#include <QColor>
#include <QLabel>

namespace tk {

class GradientLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor topColor MEMBER top_ WRITE setTopColor)
    Q_PROPERTY(QColor bottomColor MEMBER bottom_ WRITE setBottomColor)
    Q_PROPERTY(int bands MEMBER bands_ WRITE setBands)
public:
    explicit GradientLabel(QWidget *parent = nullptr);

    void setTopColor(const QColor &c) { top_ = c; update(); }
    void setBottomColor(const QColor &c) { bottom_ = c; update(); }
    void setBands(int n) { bands_ = n; update(); }

    // The colour of band i of n, from the top colour to the bottom one.
    static QColor bandColor(const QColor &top, const QColor &bottom, int i, int n);

signals:
    void mouseDown(Qt::MouseButton button);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QColor top_ {Qt::yellow};
    QColor bottom_ {Qt::red};
    int bands_ = 200;
};

} // namespace tk
