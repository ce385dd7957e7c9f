#include "toolkit/form.h"

#include "toolkit/application.h"
#include "toolkit/bind.h"
#include "toolkit/numberfield.h"
#include "toolkit/windowmanager.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QLineEdit>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace tk {

namespace {

void applyTo(QWidget *w)
{
    const QVariant pixels = w->property("fontPixels");
    if (pixels.isValid()) {
        QFont f = w->font();
        f.setPixelSize(pixels.toInt());
        w->setFont(f);
    }
    const QVariant color = w->property("color");
    if (color.isValid()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color.value<QColor>());
        // the role the widget fills its background from (a button's is Button)
        w->setBackgroundRole(QPalette::Window);
        // an edit's own background; a window's, a check box's or a radio group's
        // stays white for the edits and indicators inside
        if (qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QLineEdit *>(w))
            pal.setColor(QPalette::Base, color.value<QColor>());
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    const QVariant textColor = w->property("textColor");
    if (textColor.isValid()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, textColor.value<QColor>());
        pal.setColor(QPalette::Text, textColor.value<QColor>());
        w->setPalette(pal);
    }
    for (QObject *child : w->children())
        if (auto *cw = qobject_cast<QWidget *>(child))
            applyTo(cw);
}

} // namespace

void applyLayoutProperties(QWidget *root)
{
    applyTo(root);
}

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
}

Form::~Form() = default;

void Form::finishCreation(const std::function<void()> &onCreate)
{
    applyLayoutProperties(this);
    designSize_ = size();
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property("proportional").toBool())
            proportional_.push_back({w, w->geometry()});
    for (NumberField *field : findChildren<NumberField *>())
        field->rewrite();
    // An exception of the creation handler is shown, and the creation goes on.
    if (onCreate)
        guarded(onCreate);
}

int Form::ShowModal()
{
    if (modalLoop_)
        return 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    return 0;
}

void Form::centerOnScreen()
{
    moveFrameToScreenCentre();
    centreWhenFramed_ = frameGeometry().size() == size();
}

void Form::moveFrameToScreenCentre()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft()); // a window's position is its frame's
    }
}

bool Form::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The window manager tells the frame when it has framed the window, which
    // then moves or is activated; a maximised window waits for its normal size.
    const QEvent::Type type = event->type();
    if (centreWhenFramed_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
        && frameGeometry().size() != size()
        && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        centreWhenFramed_ = false;
        moveFrameToScreenCentre();
    }
    return handled;
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        emit shown();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

void Form::closeEvent(QCloseEvent *event)
{
    emit closing();
    event->accept();
    if (Application::mainForm() == this)
        QCoreApplication::quit();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Controls without anchors keep their place in proportion to the window.
    if (designSize_.width() > 0 && designSize_.height() > 0) {
        for (const auto &[w, design] : proportional_) {
            if (!w)
                continue;
            const QPoint centre(design.center().x() * width() / designSize_.width(),
                                design.center().y() * height() / designSize_.height());
            QRect r = design;
            r.moveCenter(centre);
            w->setGeometry(r);
        }
    }
    emit resized();
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || windowManagerRunning())
        return;
    // With no window manager to do it, the window covers the screen's
    // available area itself while maximised, and gets its size back after.
    const bool was = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized;
    const bool is = windowState() & Qt::WindowMaximized;
    if (is && !was) {
        unmanagedNormal_ = geometry();
        if (QScreen *s = screen())
            setGeometry(s->availableGeometry());
    } else if (!is && was && unmanagedNormal_.isValid()) {
        setGeometry(std::exchange(unmanagedNormal_, QRect()));
    }
}

} // namespace tk
