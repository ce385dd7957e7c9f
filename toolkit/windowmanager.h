#pragma once
// Whether a window manager applies the windows' states (maximised, restored).
// True everywhere but on X11 with no window manager running, as on a bare
// X server.

namespace tk {

bool windowManagerRunning();

} // namespace tk
