#pragma once
// The font dialog: its font is copied in before Execute() and out after it.

#include <QColor>
#include <QFont>
#include <QObject>

class QWidget;

namespace tk {

class FontDialog : public QObject {
    Q_OBJECT
public:
    explicit FontDialog(QObject *parent = nullptr) : QObject(parent) {}

    QFont font;
    QColor color {Qt::black};

    // Shows the dialog modally; true when the user accepted a font.
    bool Execute(QWidget *parent = nullptr);

    // A widget's font and text colour into the dialog, and back.
    void takeFrom(const QWidget *widget);
    void giveTo(QWidget *widget) const;
};

} // namespace tk
