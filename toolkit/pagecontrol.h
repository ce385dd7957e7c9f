/*
 * Declares a page that carries its own colours and a tab widget that carries the tab height. The
 * tab bar fetches the tab colours and the height from here, while the page uses the gradient
 * colours in its own paintEvent().
 */
#pragma once
// Page control: notebook tabs whose active one is captioned in bold, over
// pages painted with a vertical gradient.

#include <QColor>
#include <QTabWidget>
#include <QWidget>

namespace tk {

class TabSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor tabColor READ tabColor WRITE setTabColor)
    Q_PROPERTY(QColor activeTabColor READ activeTabColor WRITE setActiveTabColor)
    Q_PROPERTY(QColor pageTop MEMBER pageTop_ WRITE setPageTop)
    Q_PROPERTY(QColor pageBottom MEMBER pageBottom_ WRITE setPageBottom)
public:
    explicit TabSheet(QWidget *parent = nullptr);

    QColor tabColor() const { return tabColor_; }
    QColor activeTabColor() const { return activeTabColor_; }
    void setTabColor(const QColor &c) { tabColor_ = c; }
    void setActiveTabColor(const QColor &c) { activeTabColor_ = c; }
    // The page paints this colour itself, so it schedules its own repaint.
    void setPageTop(const QColor &c) { pageTop_ = c; update(); }
    void setPageBottom(const QColor &c) { pageBottom_ = c; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor tabColor_ {0xBB, 0xDD, 0xFF};
    QColor activeTabColor_ {0xBB, 0xDD, 0xFF};
    // Starts as the same colour as the active tab, so tab and page join without a visible step.
    QColor pageTop_ {0xBB, 0xDD, 0xFF};
    QColor pageBottom_ {0xEE, 0xF6, 0xFF};
};

class PageControl : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(int tabHeight READ tabHeight WRITE setTabHeight)
public:
    explicit PageControl(QWidget *parent = nullptr);

    int tabHeight() const { return tabHeight_; }
    void setTabHeight(int px);

private:
    // Initialised before the constructor body runs, hence valid when the tab bar is created there.
    int tabHeight_ = 25;
};

} // namespace tk
