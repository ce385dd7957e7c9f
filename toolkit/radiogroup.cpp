/*
 * Keeps a set of radio buttons in step with a list of captions, using the item index as button id.
 * Changing the items or columns deletes and recreates the buttons; index_ outlives them and
 * restores the choice afterwards.
 */
#include "toolkit/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

namespace tk {

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(8, 2, 8, 2);
    grid_->setVerticalSpacing(0);
    // Changing the choice also reports the old button going off; only the one going on sets the
    // index.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            index_ = id;
    });
}

void RadioGroup::setItems(const QStringList &items)
{
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int n)
{
    // At least one column, as rebuild() divides by this number.
    columns_ = std::max(1, n);
    rebuild();
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Stored even if no such button exists yet, so an index set before the items takes effect in
    // rebuild().
    index_ = index;
    if (QAbstractButton *b = group_->button(index))
        b->setChecked(true);
}

void RadioGroup::placeInTabOrder(QWidget *before, QWidget *after)
{
    // Each button becomes the predecessor of the next. Call this after the items are set, since
    // rebuild() replaces the buttons.
    for (QAbstractButton *b : group_->buttons()) {
        QWidget::setTabOrder(before, b);
        before = b;
    }
    QWidget::setTabOrder(before, after);
}

void RadioGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString caption = title();
    // The caption, its blanks included, interrupts the frame's top line.
    const QFontMetrics metrics(font());
    const QRect label(8, 0, metrics.horizontalAdvance(caption), metrics.height());
    // The top line runs through the caption's middle: a caption 16 high has its centre at 7, so
    // the line is at 7.5.
    const QRectF frame = QRectF(rect()).adjusted(0.5, caption.isEmpty() ? 0.5 : label.center().y() + 0.5, -0.5, -0.5);

    painter.save();
    // Clipping the caption's area out makes the gap in the line; restore() lifts the clip so the
    // caption can be drawn there.
    painter.setClipRegion(QRegion(rect()).subtracted(label));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Window).darker(150));
    painter.drawRoundedRect(frame, 2, 2);
    painter.restore();

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void RadioGroup::rebuild()
{
    const int current = index_;
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // Rounded up, and filled column by column: 5 items in 2 columns give 3 rows, with items 0 to 2
    // in the first column and 3 and 4 in the second.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto *b = new QRadioButton(items_[i], this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        group_->addButton(b, i);
        grid_->addWidget(b, i % std::max(1, rows), i / std::max(1, rows));
    }
    setItemIndex(current);
}

} // namespace tk
