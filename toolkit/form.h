#pragma once
// Window base: creation, show, close and resize events, and modal showing in
// a nested event loop.
//
// Layouts may give any widget these dynamic properties, applied when the
// window is created (parents first, so that children inherit them):
//   fontPixels (int)   the font's height in pixels
//   color (QColor)     the background colour
//   textColor (QColor) the text colour
//   proportional (bool) keeps its place in proportion to the window's size

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QEventLoop;

namespace tk {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Shows the window modally and returns when it is hidden again.
    int ShowModal();
    bool showingModal() const { return modalLoop_ != nullptr; }

    // Centres the window, frame included. Where the window manager has not
    // framed it yet, it is centred again as soon as the frame is known.
    void centerOnScreen();

signals:
    void shown();   // before the window is first painted
    void closing(); // the user or the program closes the window
    void resized();

protected:
    // Call at the end of the derived constructor, after setupUi and the
    // bindings: applies the layout's properties, rewrites the number fields
    // and runs the creation handler.
    void finishCreation(const std::function<void()> &onCreate = {});

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void moveFrameToScreenCentre();

    bool centreWhenFramed_ = false;
    QEventLoop *modalLoop_ = nullptr;
    QSize designSize_;
    QRect unmanagedNormal_; // the geometry to restore where no window manager keeps it
    std::vector<std::pair<QPointer<QWidget>, QRect>> proportional_;
};

void applyLayoutProperties(QWidget *root);

} // namespace tk
