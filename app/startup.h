#pragma once
// Start-up: the title, the windows in their order, the message loop, and the
// last-resort exception box.

#include <functional>
#include <vector>

namespace tk {
class Application;
}

using WindowCreation = std::function<void()>;

// The program's windows, created in this order; the first is the main window.
std::vector<WindowCreation> sorteliaWindows(tk::Application &app);

// Runs the start-up with the given creations and the message loop; always 0.
int startUp(tk::Application &app, const std::vector<WindowCreation> &windows);
