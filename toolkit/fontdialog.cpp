/*
 * Lets the user pick a font and a text colour in one modal window, built afresh for each call
 * around an embedded Qt font dialog. The font and color members carry the choice both ways:
 * takeFrom fills them from a widget, Execute starts from them and overwrites them only on
 * acceptance, and giveTo writes them to a widget. After a cancel they still hold the starting
 * values.
 */
#include "toolkit/fontdialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace tk {

namespace {

struct NamedColour {
    const char *name;
    QRgb rgb;
};

// The sixteen colours of the classic font dialog.
constexpr NamedColour kColours[] = {
    {"Negro", 0x000000}, {"Granate", 0x800000}, {"Verde", 0x008000}, {"Verde oliva", 0x808000},
    {"Azul marino", 0x000080}, {"Púrpura", 0x800080}, {"Verde azulado", 0x008080}, {"Gris", 0x808080},
    {"Plata", 0xC0C0C0}, {"Rojo", 0xFF0000}, {"Lima", 0x00FF00}, {"Amarillo", 0xFFFF00},
    {"Azul", 0x0000FF}, {"Fucsia", 0xFF00FF}, {"Aguamarina", 0x00FFFF}, {"Blanco", 0xFFFFFF},
};

} // namespace

bool FontDialog::Execute(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setWindowTitle(QStringLiteral("Fuente"));

    // The dialog lists installed families and their own style names: show the
    // face and style actually in use (a style named from the weight would be
    // the translated "Negrita", which no list holds).
    QFont shown = font;
    const QFontInfo inUse(font);
    shown.setFamily(inUse.family());
    shown.setStyleName(inUse.styleName());
    auto *fonts = new QFontDialog(shown, &dialog);
    // A dialog is a window of its own by default; the plain widget flag lets it sit in the layout
    // below.
    fonts->setWindowFlags(Qt::Widget);
    // The outer button box decides for font and colour together, so the inner dialog shows no
    // buttons.
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    auto *colours = new QComboBox(&dialog);
    colours->setObjectName(QStringLiteral("colour"));
    for (const NamedColour &c : kColours) {
        QPixmap swatch(16, 12);
        swatch.fill(QColor(c.rgb));
        colours->addItem(QIcon(swatch), QString::fromUtf8(c.name), QColor(c.rgb));
    }
    const int current = colours->findData(color);
    if (current >= 0) {
        colours->setCurrentIndex(current);
    } else {
        // A colour outside the list gets an entry of its own, named in the #rrggbb form, so
        // accepting without touching the list keeps it.
        colours->addItem(color.name(), color);
        colours->setCurrentIndex(colours->count() - 1);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *colourRow = new QFormLayout;
    colourRow->addRow(QStringLiteral("Color:"), colours);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The widgets die with the dialog on return, so their values are read here.
    font = fonts->currentFont();
    color = colours->currentData().value<QColor>();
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
    // Changing a copy of the palette leaves the widget's other colours as they were.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
    widget->update();
}

} // namespace tk
