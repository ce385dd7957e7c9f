#pragma once
// Context menu that can stand in for a control's own one while autoPopup is on.

#include <QMenu>

namespace tk {

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;
    bool autoPopup() const { return autoPopup_; }
    void setAutoPopup(bool on) { autoPopup_ = on; }

private:
    bool autoPopup_ = true;
};

} // namespace tk
