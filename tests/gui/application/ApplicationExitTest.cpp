// The module makes the QApplication when the host has none; the host's normal exit afterwards
// must not crash (the process's exit status is the test).
#include "ui/UProgressWindow.h"
#include "ui/UQtApplication.h"

#include <QCoreApplication>

#include <cstdio>

int main() {
  if (!Ryvel::Ui::EnsureApplication() || QCoreApplication::instance() == nullptr) {
    std::fputs("no application could be made\n", stderr);
    return 1;
  }
  // A second call finds the same application.
  QCoreApplication* first = QCoreApplication::instance();
  if (!Ryvel::Ui::EnsureApplication() || QCoreApplication::instance() != first)
    return 1;
  // A window made and shown on it, then released, as a run does.
  std::unique_ptr<IProgressView> window = Ryvel::Ui::CreateProgressWindow();
  if (!window)
    return 1;
  window->Show();
  window->ProcessMessages();
  window.reset();
  return 0; // the exit handlers run now
}
