/*
 * Shows the last drawn number across a maximised window and lets the menu bar ask for the next. It
 * draws nothing itself: the menu click is passed to the main window's draw button, whose handler
 * writes the new number back into this window's label. Closing the window also ends the main
 * window's automatic mode. Form_principal must therefore exist before this window is shown.
 */
#include "generation/bingo.h"

#include "generation/principal.h"
#include "toolkit/bind.h"
#include "toolkit/cellheight.h"

#include <QApplication>
#include <QIcon>
#include <QVBoxLayout>

TForm_bingo *Form_bingo = nullptr;

TForm_bingo::TForm_bingo(QWidget *parent)
    : tk::Form(parent)
{
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

    // The menu bar sits above the client area, in the desktop's menu font and
    // colours, which the window's own do not override.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(MainMenu1);
    QFont menuFont = QApplication::font(MainMenu1);
    // Marks every font property as set, so the menu bar inherits none from the window.
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    MainMenu1->setFont(menuFont);
    QPalette menuColours = QApplication::palette(MainMenu1);
    // Setting each brush to its own value changes no colour but marks the role as set, so that the
    // window's palette cannot replace it.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            menuColours.setBrush(g, r, menuColours.brush(g, r));
        }
    MainMenu1->setPalette(menuColours);
    MainMenu1->setAutoFillBackground(true);

    tk::bind(this, &tk::Form::resized, this, &TForm_bingo::FormResize);
    tk::bind(this, &tk::Form::shown, this, &TForm_bingo::FormShow);
    tk::bind(this, &tk::Form::closing, this, &TForm_bingo::FormClose);
    tk::bind(sLabelFX_numero, &tk::ShadowLabel::mouseDown, this, &TForm_bingo::sLabelFX_numeroMouseDown);
    tk::bind(GENERARnmero1, &QAction::triggered, this, &TForm_bingo::GENERARnmero1Click);
    finishCreation([this] { FormCreate(); });
    centerOnScreen();
}

void TForm_bingo::FormCreate()
{
    // The label fills the client area, whatever its text needs.
    sLabelFX_numero->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout()->addWidget(sLabelFX_numero);
}

void TForm_bingo::FormResize()
{
    // The character cell is as tall as the whole window, frame and menu bar included.
    sLabelFX_numero->setFont(tk::withCellHeight(sLabelFX_numero->font(), frameGeometry().height()));
}

void TForm_bingo::FormShow()
{
    setWindowState(Qt::WindowMaximized);
    // The menu offers a draw by hand only while the automatic mode is off.
    GENERARnmero1->setEnabled(!Form_principal->NxCheckBox_auto->isChecked());
}

void TForm_bingo::FormClose()
{
    Form_principal->Timer1->setEnabled(false);
    Form_principal->AdvToolButton_genera3->setEnabled(true);
    Form_principal->NxCheckBox_auto->setChecked(false);
}

void TForm_bingo::sLabelFX_numeroMouseDown(Qt::MouseButton button)
{
    // A size chosen here lasts until the next resize, when FormResize sets the height again,
    // starting from the chosen font.
    Form_principal->chooseFont(sLabelFX_numero, button);
}

void TForm_bingo::GENERARnmero1Click()
{
    Form_principal->AdvToolButton_genera3->Click();
}
