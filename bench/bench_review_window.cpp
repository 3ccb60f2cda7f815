// The review window over a large run, offscreen: how long the user waits for the first painted
// window after the check run, and for each command that touches every word or a page of rows.
// Prints one figure a line; goals: first paint within 1 s, every command within 100 ms, and the
// window adding less than 20% to the run's peak memory.
#include "review/UReviewCommands.h"
#include "review/UReviewCore.h"
#include "review/UReviewDialog.h"
#include "review/UWordListPresentation.h"
#include "ui/UQtApplication.h"
#include "ui/UReviewViewRelay.h"
#include "ui/UReviewWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "ReviewBenchProject.h"

namespace {

using namespace RyvelBench;

// The process's peak resident memory in KiB (VmHWM).
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Runs aCommand, then lets the window paint what changed; returns the milliseconds of both.
double Timed(QWidget& aWindow, const std::function<void()>& aCommand) {
  QElapsedTimer timer;
  timer.start();
  aCommand();
  QCoreApplication::processEvents();
  aWindow.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Print(const char* aWhat, double aMs, double aGoalMs) {
  std::printf("%-44s %9.1f ms   (goal %s %.0f ms)\n", aWhat, aMs, aMs <= aGoalMs ? "met," : "MISSED,",
              aGoalMs);
}

} // namespace

int main(int argc, char** argv) {
  const int segments = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const unsigned vocabulary = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 100000;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!Ryvel::Ui::EnsureApplication()) {
    std::fprintf(stderr, "bench_review_window: no Qt application could be made\n");
    return 2;
  }

  TProject project(segments, vocabulary);
  auto speller = std::make_shared<TSplitSpeller>();
  TUnknownWordList confirmed, discarded;
  TSpellerConfirmOptions options;
  options.WorkingMode = wmAccept;

  Ryvel::Ui::TReviewWindow* window = nullptr;
  // The core reports to the window once it exists, as in a real review.
  Ryvel::Ui::TReviewViewRelay relay;
  TReviewCore core(&relay);
  core.Assign(options, project.Segments, confirmed, discarded, speller);
  QElapsedTimer run;
  run.start();
  core.RunCheck(false);
  const double runMs = static_cast<double>(run.nsecsElapsed()) / 1e6;
  const long runPeak = PeakKiB();
  std::printf("%d segments, %d distinct unknown words; check run %.0f ms, peak %ld MiB\n",
              segments, core.Pending().Count(), runMs, runPeak / 1024);

  QElapsedTimer open;
  open.start();
  window = new Ryvel::Ui::TReviewWindow(core);
  relay.SetTarget(window);
  window->show();
  QCoreApplication::processEvents();
  window->repaint();
  Print("first painted window after the check run", static_cast<double>(open.nsecsElapsed()) / 1e6,
        1000);

  TWordListPresenter& presenter = window->Presenter();
  TReviewDialog& dialog = window->Dialog();
  QTableView* list = window->WordList();
  list->setFocus();
  Print("column click (Word)", Timed(*window, [&] { presenter.ColumnClick(ColWord); }), 100);
  Print("column click (Instances)",
        Timed(*window, [&] { presenter.ColumnClick(ColInstances); }), 100);
  Print("scrolling one page", Timed(*window, [&] {
          QScrollBar* bar = list->verticalScrollBar();
          bar->setValue(bar->value() + bar->pageStep());
        }),
        100);
  double down = 0;
  for (int i = 0; i < 100; ++i)
    down += Timed(*window, [&] {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(list, &key);
    });
  Print("moving the focus down 100 rows (each)", down / 100, 100);
  Print("Discard All", Timed(*window, [&] { dialog.Execute(TActionId::DiscardAll); }), 100);
  Print("mode switch (words change sides)",
        Timed(*window, [&] { dialog.SetWorkingMode(wmDiscard); }), 100);
  Print("Accept All", Timed(*window, [&] { dialog.Execute(TActionId::AcceptAll); }), 100);

  const long windowPeak = PeakKiB();
  const double added = runPeak > 0 ? 100.0 * static_cast<double>(windowPeak - runPeak) / runPeak : 0;
  std::printf("peak memory with the window %ld MiB: +%.1f%% over the run (goal < 20%%, %s)\n",
              windowPeak / 1024, added, added < 20 ? "met" : "MISSED");
  delete window;
  return 0;
}
