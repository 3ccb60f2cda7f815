// The review's own costs over a large project, with a speller that only splits at spaces:
// merging the reported occurrences into the pending list, restoring remembered words, moving
// every word across (confirm-all) and handing the results to the session's lists.
#include "model/UProgressDialog.h"
#include "model/URySpellerClasses.h"
#include "review/UReviewCommands.h"
#include "review/UReviewCore.h"
#include "review/UReviewFrontEnd.h"
#include "review/USpellerConfirmDialog.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "ReviewBenchProject.h"

namespace {

using namespace RyvelBench;

void BM_CheckRun(benchmark::State& state) {
  TProject project(static_cast<int>(state.range(0)), static_cast<unsigned>(state.range(1)));
  auto speller = std::make_shared<TSplitSpeller>();
  TUnknownWordList confirmed, discarded;
  TSpellerConfirmOptions options;
  int64_t words = 0;
  for (auto _ : state) {
    TReviewCore core;
    core.Assign(options, project.Segments, confirmed, discarded, speller);
    core.RunCheck(false);
    words += core.WordCount();
    state.counters["distinct"] = core.Pending().Count();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["words/s"] =
      benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckRun)
    ->Args({100000, 20000})
    ->Args({100000, 200000})
    ->Unit(benchmark::kMillisecond);

// The first run with many remembered words, then confirm-all and the results.
void BM_ReviewConfirmAll(benchmark::State& state) {
  TProject project(static_cast<int>(state.range(0)), static_cast<unsigned>(state.range(1)));
  auto speller = std::make_shared<TSplitSpeller>();
  for (auto _ : state) {
    state.PauseTiming();
    TUnknownWordList confirmed, discarded;
    for (unsigned i = 0; i < static_cast<unsigned>(state.range(1)); i += 2)
      confirmed.Add(UnknownWord(i), nullptr);
    TSpellerConfirmOptions options;
    options.WorkingMode = wmAccept;
    TConfirmAllFrontEnd frontEnd;
    std::unique_ptr<TProgressDialog> noProgress;
    state.ResumeTiming();
    const int result = TSpellerConfirmDialog::Execute(frontEnd, options, project.Segments,
                                                      confirmed, discarded, speller, noProgress);
    benchmark::DoNotOptimize(result);
    state.counters["confirmed"] = confirmed.Count();
  }
}
BENCHMARK(BM_ReviewConfirmAll)
    ->Args({100000, 20000})
    ->Args({100000, 200000})
    ->Unit(benchmark::kMillisecond);

// Switching the mode with half the words excluded.
void BM_SwapLists(benchmark::State& state) {
  TProject project(static_cast<int>(state.range(0)), static_cast<unsigned>(state.range(1)));
  auto speller = std::make_shared<TSplitSpeller>();
  TUnknownWordList confirmed, discarded;
  TSpellerConfirmOptions options;
  options.WorkingMode = wmDiscard;
  TReviewCore core;
  core.Assign(options, project.Segments, confirmed, discarded, speller);
  core.RunCheck(false);
  TReviewCommands commands(core);
  for (int r = core.UnknownWords().Count() - 1; r >= 0; r -= 2)
    core.WordRows().SetSelected(r, true);
  commands.DiscardSelection();
  for (auto _ : state)
    commands.SetWorkingMode(core.WorkingMode() == wmDiscard ? wmAccept : wmDiscard);
}
BENCHMARK(BM_SwapLists)->Args({100000, 20000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
