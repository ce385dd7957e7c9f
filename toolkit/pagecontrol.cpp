/*
 * Draws notebook-style tabs and gradient pages. The tab bar holds no colours or height of its own:
 * it asks the page control for the height and the page at the same index for its fill. Measuring
 * and painting share assumptions about the bold caption and the slanted left edge, so a change to
 * one needs a look at the other.
 */
#include "toolkit/pagecontrol.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

namespace tk {

namespace {

class NotebookTabBar : public QTabBar {
public:
    NotebookTabBar(PageControl *control) : QTabBar(control), control_(control)
    {
        setDrawBase(false);
        setExpanding(false);
        setElideMode(Qt::ElideNone);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QFont bold = font();
        bold.setBold(true);
        // Measured in bold even for inactive tabs, so a tab keeps its width when it becomes
        // active. A caption 100 wide gives a 134 wide tab; painting leaves it 133 - 18 = 115.
        const int textWidth = QFontMetrics(bold).horizontalAdvance(tabText(index));
        return QSize(textWidth + 34, control_->tabHeight());
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // the active tab is drawn last, over its neighbours
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < count(); ++i) {
                const bool active = i == currentIndex();
                if (active != (pass == 1))
                    continue;
                paintTab(p, i, active);
            }
        }
    }

private:
    void paintTab(QPainter &p, int i, bool active)
    {
        const auto *sheet = qobject_cast<const TabSheet *>(control_->widget(i));
        // A page that is not a TabSheet has no tab colours and falls back to the palette's button
        // colour.
        const QColor fill = sheet ? (active ? sheet->activeTabColor() : sheet->tabColor()) : palette().color(QPalette::Button);
        // The half-pixel offsets centre the one-pixel outline on pixels. Inactive tabs start two
        // pixels lower, and the active one reaches past the bottom edge.
        const QRectF r = QRectF(tabRect(i)).adjusted(0.5, active ? 0.5 : 2.5, -0.5, active ? 1.0 : -0.5);
        QPainterPath shape;
        shape.moveTo(r.left(), r.bottom());
        shape.lineTo(r.left() + 14, r.top() + 3);
        shape.quadTo(r.left() + 16, r.top(), r.left() + 20, r.top());
        shape.lineTo(r.right() - 4, r.top());
        shape.quadTo(r.right(), r.top(), r.right(), r.top() + 4);
        shape.lineTo(r.right(), r.bottom());
        p.setPen(QColor(0x7F, 0x9D, 0xB9));
        p.setBrush(fill);
        // The path is left open at the bottom: the brush still fills it, but no line separates the
        // tab from its page.
        p.drawPath(shape);
        QFont f = font();
        f.setBold(active);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(14, 0, -4, 0), Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
    }

    PageControl *control_;
};

} // namespace

TabSheet::TabSheet(QWidget *parent)
    : QWidget(parent)
{
}

void TabSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, pageTop_);
    g.setColorAt(1, pageBottom_);
    p.fillRect(rect(), g);
    p.setPen(QColor(0x7F, 0x9D, 0xB9));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, hence the -1 to keep it
    // inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    // The bar has to be in place before the first page is added.
    setTabBar(new NotebookTabBar(this));
    setDocumentMode(true);
}

void PageControl::setTabHeight(int px)
{
    tabHeight_ = px;
    tabBar()->updateGeometry();
}

} // namespace tk
