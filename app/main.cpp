/*
 * Keeps the application object alive around the whole of startUp and returns its result.
 */
#include "app/startup.h"
#include "toolkit/application.h"

int main(int argc, char **argv)
{
    tk::Application app(argc, argv);
    return startUp(app, sorteliaWindows(app));
}
