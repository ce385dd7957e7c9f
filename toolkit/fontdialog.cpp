#include "toolkit/fontdialog.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QWidget>

namespace tk {

bool FontDialog::Execute(QWidget *parent)
{
    // The dialog lists installed families: show the face actually in use.
    QFont shown = font;
    shown.setFamily(QFontInfo(font).family());
    QFontDialog dialog(shown, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

void FontDialog::takeFrom(const QWidget *widget)
{
    font = widget->font();
    color = widget->palette().color(QPalette::WindowText);
}

void FontDialog::giveTo(QWidget *widget) const
{
    widget->setFont(font);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
    widget->update();
}

} // namespace tk
