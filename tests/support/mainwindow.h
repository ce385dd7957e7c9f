#pragma once
// A main window for a test, with the windows it reaches, shown on screen.

#include "generation/principal.h"

#include <memory>

struct MainWindowFixture {
    MainWindowFixture();
    ~MainWindowFixture();
    TForm_principal *operator->() const { return window.get(); }
    std::unique_ptr<TForm_principal> window;
};

// Starts the module state afresh, as at program start.
void resetPrincipalState();
