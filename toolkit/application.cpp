#include "toolkit/application.h"

#include "toolkit/exception.h"
#include "toolkit/messagebox.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace tk {

namespace {
QString g_title;
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The layouts name the classic Windows faces; these are their metric twins.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    setQuitOnLastWindowClosed(false);
    // Qt's own texts (standard menus and dialogs) in Spanish, where installed.
    auto *qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

Application::~Application()
{
    mainForm_ = nullptr;
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
}

QWidget *Application::mainForm()
{
    return mainForm_;
}

QString Application::title()
{
    return g_title;
}

void Application::setTitle(const QString &title)
{
    g_title = title;
    // Window titles stay as the layouts give them; the title names the program.
    QCoreApplication::setApplicationName(title);
}

void Application::showCurrentException()
{
    try {
        throw;
    } catch (const Exception &e) {
        showExceptionBox(e.message());
    } catch (...) {
        showExceptionBox(externalExceptionText());
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

} // namespace tk
