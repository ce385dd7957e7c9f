#pragma once
// List box with a fixed item height, filled in order.

#include <QListWidget>

namespace tk {

class ListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit ListBox(QWidget *parent = nullptr);

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int px);

private:
    int itemHeight_ = 20;
};

} // namespace tk
