#include "ui/UQtApplication.h"

#include "platform/UDisplay.h"

#include <QApplication>
#include <QGuiApplication>

namespace Ryvel::Ui {

namespace {

// Qt keeps references to argc and argv for the application's life.
int GArgc = 1;
char GArgv0[] = "ryvel";
char* GArgv[] = {GArgv0, nullptr};

// Qt ends the whole process when its platform plug-in cannot start, so a window is tried only
// where one can open: a platform chosen explicitly, or a display server that answers.
bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || Ryvel::Platform::DisplayReachable();
}

} // namespace

bool EnsureApplication() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    return true;
  if (QCoreApplication::instance() != nullptr)
    return false; // the host runs a non-widget application: no windows can be made in it
  if (!DisplayAvailable())
    return false;
  // Never destroyed: a static owner would delete it from the exit handlers, after Qt's own
  // statics are gone, and crash the host on exit. Qt keeps the pointer (QCoreApplication::
  // instance()); the module is never unloaded while Qt lives (-z nodelete).
  new QApplication(GArgc, GArgv); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
  return QGuiApplication::primaryScreen() != nullptr;
}

} // namespace Ryvel::Ui
