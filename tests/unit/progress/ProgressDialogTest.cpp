// The progress window's logic with an injected clock and a recording view: when it shows,
// when it refreshes, which calls read the clock, cancellation and the registration.
#include "platform/UText.h"
#include "platform/UTicks.h"
#include "model/UProgressDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Everything the dialog asked of its window.
struct TViewLog {
  // Show and Hide set this flag, and the view's Visible() reads it back, so the dialog sees the
  // state it last asked for.
  bool Visible = false;
  int Shows = 0;
  int Hides = 0;
  int Refreshes = 0;
  int MessagePasses = 0;
  int BroughtToFront = 0;
  // Holds a copy of the five strings from the last ShowValues call; Bar stays -1 until the first
  // call.
  std::array<std::u16string, 5> Counters;
  int Bar = -1;
  // Holds the handler the dialog passed to SetCancelHandler; a test calls it to play the Cancel
  // button.
  std::function<void()> Cancel;
  // When set, the next ProcessMessages call runs Cancel once and clears the flag, so a cancel
  // lands in the middle of a dialog call.
  bool ClickCancelOnNextPass = false;
};

// Writes every view call into a TViewLog that the test owns, so the log can still be read after
// the dialog has destroyed its view.
class TRecordingView final : public IProgressView {
public:
  explicit TRecordingView(TViewLog& aLog) : FLog(aLog) {}
  void Show() override {
    FLog.Visible = true;
    ++FLog.Shows;
  }
  void Hide() override {
    FLog.Visible = false;
    ++FLog.Hides;
  }
  bool Visible() const override { return FLog.Visible; }
  void ShowValues(const std::u16string (&aCounters)[5], int aBarPosition) override {
    ++FLog.Refreshes;
    std::copy(std::begin(aCounters), std::end(aCounters), FLog.Counters.begin());
    FLog.Bar = aBarPosition;
  }
  void ProcessMessages() override {
    ++FLog.MessagePasses;
    // A click that was waiting in the queue is handled now.
    if (FLog.ClickCancelOnNextPass && FLog.Cancel) {
      FLog.ClickCancelOnNextPass = false;
      FLog.Cancel();
    }
  }
  void BringToFront() override { ++FLog.BroughtToFront; }
  void SetCancelHandler(std::function<void()> aHandler) override { FLog.Cancel = aHandler; }

private:
  TViewLog& FLog;
};

class ProgressDialogTest : public ::testing::Test {
protected:
  // The tick source counts each read and returns FNow, so a test moves time by assigning FNow and
  // can see which dialog calls read the clock.
  void SetUp() override {
    Ryvel::Platform::SetTickSource([this] {
      ++FClockReads;
      return FNow;
    });
  }
  void TearDown() override {
    // The lambda captures this; resetting it keeps a later test from calling into a destroyed
    // fixture.
    Ryvel::Platform::SetTickSource({});
  }
  // FNow is set before construction, so any time the constructor reads comes from aCreatedAt.
  std::unique_ptr<TProgressDialog> MakeDialog(uint32_t aCreatedAt = 100000) {
    FNow = aCreatedAt;
    return std::make_unique<TProgressDialog>(std::make_unique<TRecordingView>(FLog));
  }

  uint32_t FNow = 0;
  int FClockReads = 0;
  TViewLog FLog;
};

// ---------------------------------------------------------------------------------------------
// Phase 1: segment intake.

TEST_F(ProgressDialogTest, NeverShownWithinTwoSecondsOfCreation) {
  auto dialog = MakeDialog();
  // The start moment is creation plus 2000 ms.
  EXPECT_EQ(dialog->StartTime(), 102000u);
  // 500 calls spread over the first 1996 ms; none of them shows the window.
  for (int i = 0; i < 500; ++i) {
    FNow = 100000 + i * 4; // up to 101996
    EXPECT_FALSE(dialog->AddSegment());
  }
  FNow = 102000; // not yet after the start moment
  for (int i = 0; i < 20; ++i)
    dialog->AddSegment();
  EXPECT_EQ(FLog.Shows, 0);
  EXPECT_EQ(FLog.Refreshes, 0);
  // Calls are counted even while the window is hidden.
  EXPECT_EQ(dialog->SegmentCount(), 520);

  FNow = 102001;
  EXPECT_TRUE(dialog->AddSegment()); // 521st: old count 520 is no multiple of 16
  // Showing, the first refresh and the first message pass all happen on the same call.
  EXPECT_EQ(FLog.Shows, 1);
  EXPECT_EQ(FLog.Refreshes, 1);
  EXPECT_EQ(FLog.MessagePasses, 1);
  EXPECT_EQ(FLog.Counters[0], Ryvel::Platform::FormatThousands(521));
}

// A call whose old count is a multiple of 16 skips the clock. For example, call 17 has old count
// 16 and reads nothing, while call 18 has old count 17 and reads once.
TEST_F(ProgressDialogTest, EverySixteenthCallSkipsTheClock) {
  auto dialog = MakeDialog();
  struct TCall {
    int Number; // 1-based AddSegment call
    bool ReadsClock;
  };
  static const TCall calls[] = {{1, false},  {2, true},    {16, true},  {17, false},
                                {18, true},  {32, true},   {33, false}, {34, true},
                                {49, false}, {257, false}, {258, true}};
  int done = 0;
  for (const TCall& c : calls) {
    // Brings the count up to Number - 1 so that only the measured call is checked.
    while (done < c.Number - 1) {
      dialog->AddSegment();
      ++done;
    }
    const int before = FClockReads;
    dialog->AddSegment();
    ++done;
    EXPECT_EQ(FClockReads - before, c.ReadsClock ? 1 : 0) << "call " << c.Number;
  }
}

TEST_F(ProgressDialogTest, RefreshesAtMostOncePerSecondAndOnlyThenHandlesMessages) {
  auto dialog = MakeDialog();
  // 103000 is past the start moment of 102000, so the second call may show the window.
  FNow = 103000;
  dialog->AddSegment();              // 1st: no clock
  EXPECT_TRUE(dialog->AddSegment()); // shown and refreshed
  // LastTime is 103000 + 1000, and a refresh needs a time strictly after it. So 104000 does not
  // refresh, 104001 does, and the next one needs more than 105001.
  EXPECT_EQ(dialog->LastTime(), 104000u);
  struct TStep {
    uint32_t Now;
    bool Refreshed;
  };
  static const TStep steps[] = {
      {103500, false}, {104000, false}, {104001, true}, {104500, false}, {105002, true}};
  for (const TStep& s : steps) {
    FNow = s.Now;
    const int passes = FLog.MessagePasses;
    EXPECT_EQ(dialog->AddSegment(), s.Refreshed) << s.Now;
    EXPECT_EQ(FLog.MessagePasses - passes, s.Refreshed ? 1 : 0) << s.Now;
  }
  EXPECT_EQ(FLog.Shows, 1);
}

// After Cancel, the test expects no counting, no clock reads and no reappearing window, even
// though time jumps far past every deadline.
TEST_F(ProgressDialogTest, AfterCancelNothingCountsAndWindowStaysHidden) {
  auto dialog = MakeDialog();
  FNow = 103000;
  for (int i = 0; i < 10; ++i)
    dialog->AddSegment();
  ASSERT_TRUE(FLog.Visible);
  ASSERT_TRUE(FLog.Cancel) << "the view got no cancel handler";
  FLog.Cancel(); // the Cancel button
  EXPECT_TRUE(dialog->UserCancel());
  EXPECT_FALSE(FLog.Visible);
  const int reads = FClockReads;
  FNow = 200000;
  for (int i = 0; i < 40; ++i) {
    EXPECT_FALSE(dialog->AddSegment());
    EXPECT_FALSE(dialog->AddSegmentData(true, 5, 1));
  }
  EXPECT_EQ(dialog->SegmentCount(), 10);
  EXPECT_EQ(dialog->SegmentsDone(), 0);
  // No clock reads at all after the cancel.
  EXPECT_EQ(FClockReads, reads);
  EXPECT_FALSE(FLog.Visible);
  EXPECT_EQ(FLog.Hides, 1);

  dialog->SetUserCancel(true); // unchanged: no second hide
  EXPECT_EQ(FLog.Hides, 1);
}

// The start moment is 0xFFFFF000 + 2000, so the window shows at +2500. After the wrap, tick 2000
// still counts as later than the last refresh.
TEST_F(ProgressDialogTest, KeepsRefreshingAcrossTickCounterWrap) {
  auto dialog = MakeDialog(0xFFFFF000u); // 4096 ms before the counter wraps
  FNow = 0xFFFFF000u + 2500;
  dialog->AddSegment();
  EXPECT_TRUE(dialog->AddSegment());
  EXPECT_EQ(dialog->LastTime(), 0xFFFFF000u + 3500);
  FNow = 0xFFFFF000u + 3000;
  EXPECT_FALSE(dialog->AddSegment()); // still before the next refresh
  FNow = 2000;                        // wrapped: 6096 ms after creation
  EXPECT_TRUE(dialog->AddSegment());
}

// ---------------------------------------------------------------------------------------------
// Phase 2: the check run.

TEST_F(ProgressDialogTest, CheckRunSkipsEvery4096thCallAndHandlesMessagesOnTheOthers) {
  // In the check run, a call whose old count is a multiple of 4096 skips both the clock and the
  // message pass. Call 4097 (old count 4096) and call 8193 (old count 8192) are skipped. Every
  // other call handles messages even though the window is not shown.
  auto dialog = MakeDialog();
  struct TCall {
    int Number; // 1-based AddSegmentData call
    bool Handled;
  };
  static const TCall calls[] = {{1, false},    {2, true},    {4096, true},
                                {4097, false}, {4098, true}, {8193, false}};
  int done = 0;
  for (const TCall& c : calls) {
    while (done < c.Number - 1) {
      dialog->AddSegmentData(false, done, 0);
      ++done;
    }
    const int passes = FLog.MessagePasses, reads = FClockReads;
    // The measured call passes Number - 1 times 7 words. WordCount afterwards equals that
    // argument, so the dialog stores the value it is given rather than adding it to a sum.
    dialog->AddSegmentData(done % 3 == 0, done * 7, done / 2);
    ++done;
    EXPECT_EQ(FLog.MessagePasses - passes, c.Handled ? 1 : 0) << "call " << c.Number;
    EXPECT_EQ(FClockReads - reads, c.Handled ? 1 : 0) << "call " << c.Number;
    // The running totals are taken on every counted call, skipped or not.
    EXPECT_EQ(dialog->WordCount(), (done - 1) * 7);
    EXPECT_EQ(dialog->WordErrorCount(), (done - 1) / 2);
  }
  EXPECT_EQ(dialog->SegmentsDone(), 8193);
}

// Three of the five calls report errors.
TEST_F(ProgressDialogTest, CheckRunCountsSegmentsWithErrors) {
  auto dialog = MakeDialog();
  static const bool withErrors[] = {true, false, true, true, false};
  for (bool e : withErrors)
    dialog->AddSegmentData(e, 10, 2);
  EXPECT_EQ(dialog->SegmentsDone(), 5);
  EXPECT_EQ(dialog->SegmentsWithErrors(), 3);
}

// The click queued on the second call's message pass cancels the run. The dialog then returns
// false and does not show, even though 105000 is past the start moment.
TEST_F(ProgressDialogTest, CancelClickedDuringCheckRunIsNotUndoneByShowing) {
  auto dialog = MakeDialog();
  FNow = 105000; // late enough to show
  dialog->AddSegmentData(false, 1, 0);
  FLog.ClickCancelOnNextPass = true;
  EXPECT_FALSE(dialog->AddSegmentData(false, 2, 0));
  EXPECT_TRUE(dialog->UserCancel());
  EXPECT_FALSE(FLog.Visible);
  EXPECT_EQ(FLog.Shows, 0);
}

// ---------------------------------------------------------------------------------------------
// What is displayed.

struct TBarCase {
  // The number of AddSegment calls, then the number of AddSegmentData calls, then the expected bar
  // position.
  int Received;
  int Checked;
  int Bar;
};

class ProgressBarTest : public ProgressDialogTest,
                        public ::testing::WithParamInterface<TBarCase> {};

// The bar is Checked * 100 / Received, truncated. For example, 3 and 2 give 66 and 7 and 1 give
// 14. When nothing was received the bar is 0, even with 5 checked.
TEST_P(ProgressBarTest, BarIsCheckedPercentOfReceived) {
  auto dialog = MakeDialog();
  const TBarCase& c = GetParam();
  for (int i = 0; i < c.Received; ++i)
    dialog->AddSegment();
  for (int i = 0; i < c.Checked; ++i)
    dialog->AddSegmentData(false, 0, 0);
  dialog->UpdateData();
  EXPECT_EQ(FLog.Bar, c.Bar);
}

INSTANTIATE_TEST_SUITE_P(Bar, ProgressBarTest,
                         ::testing::Values(TBarCase{0, 0, 0}, TBarCase{0, 5, 0}, TBarCase{3, 2, 66},
                                           TBarCase{3, 3, 100}, TBarCase{7, 1, 14}),
                         [](const auto& info) {
                           // Names each case from its counts, for example received3checked2.
                           return "received" + std::to_string(info.param.Received) + "checked" +
                                  std::to_string(info.param.Checked);
                         });

TEST_F(ProgressDialogTest, BarDoesNotOverflowOnHugeRuns) {
  auto dialog = MakeDialog();
  // 21.5 million segments received and checked: 21.5e6 * 100 does not fit 32 bits.
  for (int i = 0; i < 21'500'000; ++i)
    dialog->AddSegment();
  for (int i = 0; i < 21'500'000; ++i)
    dialog->AddSegmentData(false, 0, 0);
  // A bar of 100 needs the product 2,150,000,000 to be computed without wrapping.
  EXPECT_EQ(dialog->BarPosition(), 100);
}

// The counters are received, checked, segments with errors (999, from i < 999) and the last word
// count and word error count. The bar is 1002 * 100 / 12345, which is 8.
TEST_F(ProgressDialogTest, CountersShowThousandsSeparatorsOfTheLocale) {
  const std::string saved = Ryvel::Platform::DefaultLocaleName();
  Ryvel::Platform::SetDefaultLocale("en_US");
  auto dialog = MakeDialog();
  for (int i = 0; i < 12345; ++i)
    dialog->AddSegment();
  for (int i = 0; i < 1002; ++i)
    dialog->AddSegmentData(i < 999, 1234567, 1000);
  dialog->UpdateData();
  // UpdateData has already formatted the counters, so the locale can be restored before any
  // assertion.
  Ryvel::Platform::SetDefaultLocale(saved.c_str());
  EXPECT_EQ(FLog.Counters,
            (std::array<std::u16string, 5>{u"12,345", u"1,002", u"999", u"1,234,567", u"1,000"}));
  EXPECT_EQ(FLog.Bar, 8);
}

// ---------------------------------------------------------------------------------------------
// The registration of the run's window.

TEST_F(ProgressDialogTest, FirstWindowRegistersAndSecondLeavesItThere) {
  // The first dialog constructed registers itself in ProgressDialog. A second one leaves the
  // registration alone, and only destroying the registered dialog clears it.
  ASSERT_EQ(ProgressDialog, nullptr);
  auto first = MakeDialog();
  EXPECT_EQ(ProgressDialog, first.get());
  {
    TViewLog otherLog;
    TProgressDialog second(std::make_unique<TRecordingView>(otherLog));
    EXPECT_EQ(ProgressDialog, first.get());
  }
  EXPECT_EQ(ProgressDialog, first.get()); // destroying the second does not clear it
  first.reset();
  EXPECT_EQ(ProgressDialog, nullptr);
}

// The headless view needs no window; Visible only reports the last Show or Hide.
TEST_F(ProgressDialogTest, HeadlessViewReportsWhatShowAndHideSaid) {
  auto view = CreateHeadlessProgressView();
  EXPECT_FALSE(view->Visible());
  view->Show();
  EXPECT_TRUE(view->Visible());
  view->Hide();
  EXPECT_FALSE(view->Visible());
}

} // namespace
