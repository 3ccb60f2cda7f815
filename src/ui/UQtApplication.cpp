#include "ui/UQtApplication.h"

#include <QApplication>
#include <QGuiApplication>

namespace Ryvel::Ui {

namespace {

// Qt keeps references to argc and argv for the application's life.
int GArgc = 1;
char GArgv0[] = "ryvel";
char* GArgv[] = {GArgv0, nullptr};

} // namespace

bool EnsureApplication() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    return true;
  if (QCoreApplication::instance() != nullptr)
    return false; // the host runs a non-widget application: no windows can be made in it
  // Never destroyed: a static owner would delete it from the exit handlers, after Qt's own
  // statics are gone, and crash the host on exit. Qt keeps the pointer (QCoreApplication::
  // instance()); the module is never unloaded while Qt lives (-z nodelete).
  new QApplication(GArgc, GArgv);
  return QGuiApplication::primaryScreen() != nullptr;
}

} // namespace Ryvel::Ui
