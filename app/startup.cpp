/*
 * Creates the windows in list order, then centres and shows the main one and runs the message
 * loop. All of them exist before the first is shown, since the main window's handlers reach the
 * others through global pointers. An exception from either stage ends in a message box.
 */
#include "app/startup.h"

#include "generation/bingo.h"
#include "generation/comparar.h"
#include "generation/principal.h"
#include "printing/imprimir.h"
#include "printing/min_max.h"
#include "toolkit/application.h"
#include "toolkit/exception.h"
#include "toolkit/messagebox.h"

std::vector<WindowCreation> sorteliaWindows(tk::Application &app)
{
    // Each creation holds app by reference, so the list must not outlive it.
    return {
        [&app] { app.createForm(Form_principal); },
        [&app] { app.createForm(Form_min_max); },
        [&app] { app.createForm(Form_bingo); },
        [&app] { app.createForm(Form_comparar); },
        [&app] { app.createForm(Form_imprimir_med); },
        [&app] { app.createForm(Form_imprimir_grand); },
    };
}

int startUp(tk::Application &app, const std::vector<WindowCreation> &windows)
{
    try {
        tk::Application::setTitle(QStringLiteral("Sortelia"));
        for (const WindowCreation &create : windows)
            create();
        // Without a main window of type tk::Form the cast gives null: nothing is shown, no loop
        // runs and the program ends with 0.
        if (auto *main = qobject_cast<tk::Form *>(tk::Application::mainForm())) {
            main->centerOnScreen();
            main->show();
            app.exec();
        }
    } catch (const tk::Exception &e) {
        tk::showExceptionBox(e.message());
    } catch (...) {
        tk::showExceptionBox(QString());
    }
    return 0;
}
