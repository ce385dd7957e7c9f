/*
 * Gives the rows one common height through an item delegate that takes the width Qt computed and
 * reads the box's current itemHeight() on each size query.
 */
#include "toolkit/listbox.h"

#include <QStyledItemDelegate>

namespace tk {

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(const ListBox *box) : QStyledItemDelegate(const_cast<ListBox *>(box)), box_(box) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(box_->itemHeight());
        return s;
    }

private:
    const ListBox *box_;
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListBox::setItemHeight(int px)
{
    itemHeight_ = px;
    // Rows are measured during layout, so a fresh layout makes the existing ones take the new
    // height.
    doItemsLayout();
}

} // namespace tk
