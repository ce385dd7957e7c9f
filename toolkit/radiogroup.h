#pragma once
// Group of radio buttons read by item index, laid out in columns.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace tk {

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList &items);
    int columns() const { return columns_; }
    void setColumns(int n);
    int itemIndex() const;
    void setItemIndex(int index);

    // The group takes no keyboard stop of its own: its buttons go between
    // before and after in the tab order.
    void placeInTabOrder(QWidget *before, QWidget *after);

protected:
    // A frame line and the caption over the group's own background, which
    // no shade of the style's covers.
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QStringList items_;
    int columns_ = 1;
    int index_ = -1; // kept while the items are not there yet
    QButtonGroup *group_;
    QGridLayout *grid_;
};

} // namespace tk
