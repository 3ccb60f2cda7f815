// The Help command: opens the help page that lies next to the plug-in module.
#pragma once

class QWidget;

namespace Ryvel::Ui {

// The help page's file name in the module's folder.
inline constexpr const char* HelpFileName = "RyvelSpellerOLH.html";

// Opens the help page with the desktop's program. When the file is missing or nothing opens it,
// a message box says so and names the file. Returns whether the page was opened.
bool ShowHelp(QWidget* aOwner);

} // namespace Ryvel::Ui
