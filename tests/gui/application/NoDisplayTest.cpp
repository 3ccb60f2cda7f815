// Without a display no window can open: the module says so instead of letting Qt end the host.
#include "ui/UProgressWindow.h"
#include "ui/UQtApplication.h"

#include <QCoreApplication>

#include <cstdio>

int main() {
  qunsetenv("QT_QPA_PLATFORM");
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  if (Ryvel::Ui::EnsureApplication() || QCoreApplication::instance() != nullptr) {
    std::fputs("an application was made without a display\n", stderr);
    return 1;
  }
  if (Ryvel::Ui::CreateProgressWindow() != nullptr) {
    std::fputs("a progress window was made without a display\n", stderr);
    return 1;
  }
  return 0;
}
