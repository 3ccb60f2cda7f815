// The Qt application object a plug-in needs before it shows a window. The host may have one of
// its own; otherwise the module makes one on first use and keeps it for the module's life.
#pragma once

namespace Ryvel::Ui {

// True when a QApplication exists or could be made (a display is reachable).
bool EnsureApplication();

} // namespace Ryvel::Ui
