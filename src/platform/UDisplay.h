// Whether a window can be shown: a display server named by the environment that accepts a
// connection. Qt ends the whole process when its platform cannot connect, so the windows are
// tried only after this answers yes.
#pragma once

namespace Ryvel::Platform {

// DISPLAY (X11: ":N", "unix:N", "host:N", with an optional ".screen") or WAYLAND_DISPLAY (a
// socket name under XDG_RUNTIME_DIR, or an absolute path) names a server that accepts a
// connection now.
bool DisplayReachable();

// The same for given values (either may be null); for tests.
bool DisplayReachable(const char* aDisplay, const char* aWaylandDisplay, const char* aRuntimeDir);

} // namespace Ryvel::Platform
