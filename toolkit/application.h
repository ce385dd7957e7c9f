#pragma once
// The application object: its title, the windows it owns, and the exception
// box for whatever escapes an event handler.

#include <QApplication>
#include <QString>
#include <QWidget>

#include <vector>

namespace tk {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    static QString title();
    static void setTitle(const QString &title);

    // Creates a window of class T into var; var stays empty when the
    // construction fails, and the exception passes on. The application owns
    // the window until it is destroyed.
    template<class T>
    void createForm(T *&var)
    {
        var = nullptr;
        T *form = new T();
        forms_.push_back(form);
        if (!mainForm_)
            mainForm_ = form;
        var = form;
    }

    // The first window created: closing it ends the program.
    static QWidget *mainForm();

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the exception in flight (call from a catch block).
    static void showCurrentException();

private:
    std::vector<QWidget *> forms_;
    static inline QWidget *mainForm_ = nullptr;
};

} // namespace tk
