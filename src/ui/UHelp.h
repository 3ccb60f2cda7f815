// The Help command: opens the help page that lies next to the plug-in module.
#pragma once

#include <filesystem>

class QWidget;

namespace Ryvel::Ui {

// The help page's file name in the module's folder.
inline constexpr const char* HelpFileName = "RyvelSpellerOLH.html";

// Opens the help page with the desktop's program. When the file is missing or nothing opens it,
// a message box says so and names the file. Returns whether the page was opened.
bool ShowHelp(QWidget* aOwner);

// The same for a given file (ShowHelp passes the page next to the module).
bool ShowHelpFile(QWidget* aOwner, const std::filesystem::path& aFile);

} // namespace Ryvel::Ui
