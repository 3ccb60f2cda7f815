/*
 * Drives TReviewCore's check pass and the Execute entry point against a fake speller and segments
 * held by the fixture. The tick source is controlled by the fixture, so timings come out exact.
 * Each test adds segments, marks which words the speller rejects and runs RunCheck or Execute. It
 * then inspects the pending list, the word and excluded lists, and the Confirmed and Discarded
 * lists that the run reads and writes, as well as the view's bar, its repaint depth and the
 * progress window. TRecordingFrontEnd stands in for the user at ShowModal, so a test can see
 * whether the review was shown and change its state before it answers.
 */
#include "ReviewTestSupport.h"

#include "platform/UTicks.h"
#include "review/UReviewFrontEnd.h"

#include <stdexcept>

namespace {

using Ryvel::Platform::SetTickSource;

// A clock that stands still unless a test moves it.
class CheckRun : public ReviewFixture {
protected:
  // The value the next clock reading returns.
  uint32_t Now = 100000;
  uint32_t Step = 0; // added after every reading
  void SetUp() override {
    // The lambda returns the reading before advancing it. With Step 3, two readings give 100000
    // and 100003, an elapsed time of 3 ms.
    SetTickSource([this] {
      const uint32_t t = Now;
      Now += Step;
      return t;
    });
  }
  void TearDown() override {
    // The tick source captures this, so it is cleared before the fixture goes away. Otherwise a
    // later clock reading would go through a dangling pointer.
    SetTickSource({});
    ReviewFixture::TearDown();
  }
};

// A front end that records whether it was asked and answers as told.
class TRecordingFrontEnd : public IReviewFrontEnd {
public:
  // The value ShowModal returns: these tests treat 1 as OK and 2 as Cancel.
  int Answer = 1;
  int Calls = 0;
  bool ProgressGoneWhenShown = false;
  // An optional hook run inside ShowModal, so a test can change the core's fields as a user would
  // before answering.
  std::function<void(TReviewCore&)> Act;
  int ShowModal(TReviewCore& aCore) override {
    ++Calls;
    ProgressGoneWhenShown = ProgressDialog == nullptr; // the registration is cleared with it
    if (Act)
      Act(aCore);
    return Answer;
  }
};

// Segment 1 holds "Масква" and "масква", and segment 2 holds "МАСКВА". The title-case and
// lowercase spellings merge into one pending entry shown as "масква", with ids {1,1}, one per
// instance. The all-caps spelling stays separate with {2}. WordCount counts every word the pass
// read, "и" included: 3 + 1 = 4. The speller is reloaded once for the run.
TEST_F(CheckRun, MergesSpellingsThatShareAKey) {
  AddSegment(u"Масква и масква");
  AddSegment(u"МАСКВА");
  Unknown({u"Масква", u"масква", u"МАСКВА"});
  TReviewCore core;
  Assign(core, wmDiscard);

  ASSERT_TRUE(core.RunCheck(false));

  const TUnknownWordList& pending = core.Pending();
  ASSERT_EQ(pending.Count(), 2);
  const TUnknownWord* lower = pending.FindWord(u"масква");
  const TUnknownWord* upper = pending.FindWord(u"МАСКВА");
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(lower->Text(), u"масква");
  EXPECT_EQ(Ids(*lower), (std::vector<uintptr_t>{1, 1}));
  EXPECT_EQ(upper->Text(), u"МАСКВА");
  EXPECT_EQ(Ids(*upper), (std::vector<uintptr_t>{2}));
  // Most frequent first in mode wmDiscard.
  EXPECT_EQ(WordTexts(core), (std::vector<std::u16string>{u"масква", u"МАСКВА"}));
  EXPECT_EQ(core.WordRows().RowCount(), 2);
  EXPECT_EQ(core.WordCount(), 4);
  EXPECT_EQ(Speller->ReloadCount, 1);
}

// The word gets one row, but Ids lists one id per occurrence, so the segment's id appears twice.
TEST_F(CheckRun, SameWordTwiceInOneSegmentIsOneRowWithTwoInstances) {
  AddSegment(u"кот и кот");
  Unknown({u"кот"});
  TReviewCore core;
  Assign(core, wmAccept);
  ASSERT_TRUE(core.RunCheck(false));
  ASSERT_EQ(core.UnknownWords().Count(), 1);
  EXPECT_EQ(Ids(*core.UnknownWords()[0]), (std::vector<uintptr_t>{1, 1}));
}

// "редко" occurs once and "часто" three times. Both modes sort on LsCount; only the direction
// differs.
TEST_F(CheckRun, InitialSortFollowsTheWorkingMode) {
  AddSegment(u"редко часто часто часто");
  Unknown({u"редко", u"часто"});
  struct {
    TWorkingMode Mode;
    std::vector<std::u16string> Rows;
  } const cases[] = {
      {wmDiscard, {u"часто", u"редко"}}, // the most frequent first
      {wmAccept, {u"редко", u"часто"}},  // the rarest first
  };
  // A fresh core per case, so one mode's sort cannot carry into the next.
  for (const auto& c : cases) {
    TReviewCore core;
    Assign(core, c.Mode);
    ASSERT_TRUE(core.RunCheck(false));
    EXPECT_EQ(core.SortCol(), LsCount);
    EXPECT_EQ(WordTexts(core), c.Rows) << "mode " << int(c.Mode);
  }
}

// Remembered words of the mode's list that the run finds go to the excluded list; the match is
// exact, and the other mode's list is not consulted.
struct TRememberCase {
  const char* Name;
  TWorkingMode Mode;
  bool InConfirmed; // the remembered word sits in Confirmed (else in Discarded)
  std::u16string Remembered;
  // The expected contents of the excluded list after the run.
  std::vector<std::u16string> Excluded;
  // The expected word-list rows, in the mode's initial sort order.
  std::vector<std::u16string> Rows;
};

class RememberedWords : public CheckRun, public ::testing::WithParamInterface<TRememberCase> {};

// Segment 1 holds "Москва Тверь" and segment 2 holds "Москва", so "Москва" has two instances and
// sorts after "Тверь" in wmAccept and before it in wmDiscard. A remembered "москва" does not match
// "Москва", although the pass merges case variants when collecting. wmDiscard looks only in
// Discarded, so an entry in Confirmed is ignored there.
TEST_P(RememberedWords, MoveToTheExcludedListOnlyWhenFoundExactly) {
  const TRememberCase& c = GetParam();
  AddSegment(u"Москва Тверь");
  AddSegment(u"Москва");
  Unknown({u"Москва", u"Тверь"});
  (c.InConfirmed ? Confirmed : Discarded).Add(c.Remembered, nullptr);
  TReviewCore core;
  Assign(core, c.Mode);

  ASSERT_TRUE(core.RunCheck(false));

  EXPECT_EQ(ExcludedTexts(core), c.Excluded);
  EXPECT_EQ(WordTexts(core), c.Rows);
  // An excluded entry keeps both its instances, with ids {1, 2}.
  for (int i = 0; i < core.Excluded().Count(); ++i)
    EXPECT_EQ(Ids(*core.Excluded().Entry(i).Word), (std::vector<uintptr_t>{1, 2}));
}

// The name lambda turns each case's Name into the suffix of the generated test name.
INSTANTIATE_TEST_SUITE_P(
    CheckRun, RememberedWords,
    ::testing::Values(
        TRememberCase{"AcceptModeFound", wmAccept, true, u"Москва", {u"Москва"}, {u"Тверь"}},
        TRememberCase{"DiffersInCaseStays", wmAccept, true, u"москва", {}, {u"Тверь", u"Москва"}},
        TRememberCase{"DiscardModeFound", wmDiscard, false, u"Москва", {u"Москва"}, {u"Тверь"}},
        TRememberCase{
            "OtherModesListIgnored", wmDiscard, true, u"Москва", {}, {u"Москва", u"Тверь"}},
        TRememberCase{"NotFoundIgnored", wmAccept, true, u"Казань", {}, {u"Тверь", u"Москва"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// In wmAccept, "бета" and "гамма" are discarded into the excluded list, and then the speller stops
// rejecting "гамма".
TEST_F(CheckRun, RerunKeepsTheExcludedWordsItStillFinds) {
  AddSegment(u"альфа бета гамма");
  Unknown({u"альфа", u"бета", u"гамма"});
  TReviewCore core;
  Assign(core, wmAccept);
  ASSERT_TRUE(core.RunCheck(false));
  core.DiscardWord(u"бета");
  core.DiscardWord(u"гамма");
  Speller->Unknown.erase(u"гамма"); // the next run no longer finds it

  // "гамма" is no longer found, so only "бета" returns to the excluded list. Confirmed still keeps
  // both words it received before the run.
  ASSERT_TRUE(core.RunCheck(true));

  EXPECT_EQ(ExcludedTexts(core), (std::vector<std::u16string>{u"бета"}));
  EXPECT_EQ(WordTexts(core), (std::vector<std::u16string>{u"альфа"}));
  // The excluded list became the remembered words of the mode before the run.
  EXPECT_EQ(Keys(Confirmed), (std::vector<std::u16string>{u"бета", u"гамма"}));
  // Discarded is neither read nor written in wmAccept.
  EXPECT_TRUE(Discarded.Count() == 0);
}

struct TCollectCase {
  TWorkingMode Mode;
  std::vector<std::u16string> Confirmed;
  std::vector<std::u16string> Discarded;
};

// Segments are "а б в" (id 1) and "б" (id 2), and "в" is discarded before collecting. wmDiscard
// reports the words left in the list as Confirmed and the excluded ones as Discarded. wmAccept
// swaps the two.
TEST_F(CheckRun, CollectResultsInBothModes) {
  const TCollectCase cases[] = {
      {wmDiscard, {u"а", u"б"}, {u"в"}},
      // The words left in the word list are handed back as seen and not reported.
      {wmAccept, {u"в"}, {u"а", u"б"}},
  };
  AddSegment(u"а б в");
  AddSegment(u"б");
  Unknown({u"а", u"б", u"в"});
  for (const auto& c : cases) {
    // The lists are shared fixture state, so they are reset for each mode.
    Confirmed.Clear();
    Discarded.Clear();
    Discarded.Add(u"старое", nullptr); // emptied by the collection
    TReviewCore core;
    Assign(core, c.Mode);
    ASSERT_TRUE(core.RunCheck(false));
    core.DiscardWord(u"в");
    core.CollectResults();
    EXPECT_EQ(Keys(Confirmed), c.Confirmed) << "mode " << int(c.Mode);
    EXPECT_EQ(Keys(Discarded), c.Discarded) << "mode " << int(c.Mode);
    // Collecting hands every pending word over and leaves none behind.
    EXPECT_EQ(core.Pending().Count(), 0);
    // "б" reaches Confirmed only in wmDiscard, and its two instances keep ids {1, 2}.
    if (const TUnknownWord* b = Confirmed.FindWord(u"б")) {
      EXPECT_EQ(Ids(*b), (std::vector<uintptr_t>{1, 2}));
    }
  }
}

// In mode wmAccept only the excluded words are reported: a word left in the word list is not,
// even when an excluded word differs from it only in case.
TEST_F(CheckRun, AcceptModeReportsNoWordLeftInTheWordList) {
  AddSegment(u"масква МАСКВА");
  Unknown({u"масква", u"МАСКВА"});
  TReviewCore core;
  Assign(core, wmAccept);
  ASSERT_TRUE(core.RunCheck(false));
  core.DiscardWord(u"масква");
  ASSERT_EQ(WordTexts(core), (std::vector<std::u16string>{u"МАСКВА"}));
  core.CollectResults();
  // Only the excluded "масква" reaches Confirmed; "МАСКВА" is not pulled in with it.
  EXPECT_EQ(Keys(Confirmed), (std::vector<std::u16string>{u"масква"}));
}

// With Step 0, the start and end readings match, giving 0 ms, and the rate part is left out. With
// Step 3, the two readings are 3 ms apart, and 0 words give "(0 word/s)".
TEST_F(CheckRun, NoSegmentsCompletesWithEmptyLists) {
  struct {
    uint32_t Step;
    std::u16string Status;
  } const cases[] = {
      {0, u"Elapsed Time 0ms    Total Words: 0         "},
      {3, u"Elapsed Time 3ms    Total Words: 0            (0 word/s)"},
  };
  for (const auto& c : cases) {
    Step = c.Step;
    TRecordingView view;
    TReviewCore core(&view);
    Assign(core, wmDiscard);
    EXPECT_TRUE(core.RunCheck(false));
    EXPECT_EQ(core.UnknownWords().Count(), 0);
    EXPECT_EQ(core.Excluded().Count(), 0);
    EXPECT_EQ(view.Status, c.Status);
    // Depth 0 means every repaint suspension the run opened on the view was closed again.
    EXPECT_EQ(view.Depth, 0);
  }
}

// The word count is grouped with commas and padded to ten characters; when a rate is shown, three
// spaces and the rate follow. Below 10000 ms the time is given in ms. From 10000 ms it reads
// "Elapsed Time: Ns" with the seconds truncated, so 10999 gives 10 s. The rate is words × 1000 /
// ms, rounded, on the exact ms: 250000 in 12345 ms gives 20251, and 2 in 3 ms gives 666.7, shown
// as 667. At 0 ms the rate is dropped.
TEST_F(CheckRun, StatisticsTexts) {
  struct {
    uint32_t Elapsed;
    int64_t Words;
    std::u16string Text;
  } const cases[] = {
      {2500, 12345, u"Elapsed Time 2500ms    Total Words: 12,345       (4,938 word/s)"},
      {12345, 250000, u"Elapsed Time: 12s    Total Words: 250,000      (20,251 word/s)"},
      {9999, 1, u"Elapsed Time 9999ms    Total Words: 1            (0 word/s)"},
      {10000, 0, u"Elapsed Time: 10s    Total Words: 0            (0 word/s)"},
      {10999, 3, u"Elapsed Time: 10s    Total Words: 3            (0 word/s)"},
      {0, 5, u"Elapsed Time 0ms    Total Words: 5         "},
      {1, 1234567890,
       u"Elapsed Time 1ms    Total Words: 1,234,567,890   (1,234,567,890,000 word/s)"},
      {3, 2, u"Elapsed Time 3ms    Total Words: 2            (667 word/s)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TReviewCore::FormatStatistics(c.Elapsed, c.Words), c.Text) << c.Elapsed;
}

TEST_F(CheckRun, ElapsedTimeSpansTheWholePass) {
  AddSegment(u"раз два");
  Unknown({u"раз"});
  Step = 1500; // every clock reading moves 1.5 s on
  TRecordingView view;
  TReviewCore core(&view);
  Assign(core, wmDiscard);
  ASSERT_TRUE(core.RunCheck(false));
  // Start, the first segment's deadline, the end: two steps between start and end.
  EXPECT_EQ(core.ElapsedTime(), 3000u);
  // Two words in 3000 ms make 0.67 word/s, which is shown rounded as 1.
  EXPECT_EQ(view.Status, u"Elapsed Time 3000ms    Total Words: 2            (1 word/s)");
}

// Three segments, and no word is unknown. Without a progress window the run sets the view's bar
// maximum to the segment count and hides the bar at the end. It nests repaint suspensions at least
// two deep and closes them all.
TEST_F(CheckRun, RunWithoutProgressWindowUsesTheViewsBar) {
  for (int i = 0; i < 3; ++i)
    AddSegment(u"слово");
  TRecordingView view;
  TReviewCore core(&view);
  Assign(core, wmDiscard);
  ASSERT_TRUE(core.RunCheck(false));
  EXPECT_EQ(view.BarMaximum, 3);
  EXPECT_FALSE(view.BarShown);
  EXPECT_EQ(view.Depth, 0);
  EXPECT_GE(view.MaxDepth, 2);
}

// Segments 1 and 3 hold unknown words, so 2 of the 3 segments have errors, and 2 + 1 + 3 = 6 words
// are read. WordErrorCount is 2, the distinct words "раз" and "четыре", not their four instances.
TEST_F(CheckRun, ReportsPhaseTwoToTheProgressWindow) {
  AddSegment(u"раз два");
  AddSegment(u"три");
  AddSegment(u"раз четыре раз");
  Unknown({u"раз", u"четыре"});
  CreateProgress();
  TRecordingView view;
  TReviewCore core(&view);
  Assign(core, wmDiscard);

  ASSERT_TRUE(core.RunCheck(false));

  EXPECT_EQ(Progress->SegmentsDone(), 3);
  EXPECT_EQ(Progress->SegmentsWithErrors(), 2);
  EXPECT_EQ(Progress->WordCount(), 6);
  EXPECT_EQ(Progress->WordErrorCount(), 2);
  EXPECT_EQ(view.BarMaximum, -1); // the window's own bar stays away
}

// OnCheck counts calls from 0, so call 4 is the fifth segment. CheckCount 5 shows that the pass
// stops right after it.
TEST_F(CheckRun, CancelInTheProgressWindowEndsTheReviewWithoutShowingIt) {
  for (int i = 0; i < 10; ++i)
    AddSegment(u"ошибка");
  Unknown({u"ошибка"});
  CreateProgress();
  // Cancel is pressed while the 5th segment is checked.
  Speller->OnCheck = [this](int aCall) {
    if (aCall == 4)
      Progress->CancelButtonClick();
  };
  TRecordingFrontEnd frontEnd;
  Options.WorkingMode = wmAccept;

  const int result = Execute(frontEnd);

  // Execute returns 2, as for Cancel in the review, and the progress window is destroyed.
  EXPECT_EQ(result, 2);
  EXPECT_EQ(frontEnd.Calls, 0);
  EXPECT_EQ(Speller->CheckCount, 5);
  EXPECT_EQ(Progress, nullptr);
}

// Cancel is set while the second and last segment is checked, so both words are already pending.
// RunCheck reports false and fills neither the word list nor its rows.
TEST_F(CheckRun, CancelledRunKeepsTheWordsPendingButShowsNone) {
  AddSegment(u"ошибка");
  AddSegment(u"ещё");
  Unknown({u"ошибка", u"ещё"});
  CreateProgress();
  Speller->OnCheck = [this](int aCall) {
    if (aCall == 1)
      Progress->SetUserCancel(true);
  };
  TReviewCore core;
  Assign(core, wmDiscard);
  EXPECT_FALSE(core.RunCheck(false));
  EXPECT_EQ(core.Pending().Count(), 2);
  EXPECT_EQ(core.UnknownWords().Count(), 0);
  EXPECT_EQ(core.WordRows().RowCount(), 0);
}

// The same checks run for a disabled speller and for no speller at all. Execute answers 2 without
// any check or reload. It destroys the progress window and changes neither the options nor
// Confirmed. Confirmed.Add runs in each pass, yet the second add of "слово" still leaves one
// entry.
TEST_F(CheckRun, SpellerNotEnabledOrMissingGivesTwoWithoutShowing) {
  AddSegment(u"слово");
  Unknown({u"слово"});
  Speller->IsEnabled = false;
  const std::shared_ptr<IRySpeller> spellers[] = {Speller, nullptr};
  for (const auto& speller : spellers) {
    CreateProgress();
    Confirmed.Add(u"слово", nullptr);
    TRecordingFrontEnd frontEnd;
    const TSpellerConfirmOptions before = Options;
    EXPECT_EQ(Execute(frontEnd, speller), 2);
    EXPECT_EQ(frontEnd.Calls, 0);
    EXPECT_EQ(Progress, nullptr);
    EXPECT_EQ(Options.WorkingMode, before.WorkingMode);
    EXPECT_EQ(Confirmed.Count(), 1); // the session's lists are untouched
  }
  EXPECT_EQ(Speller->CheckCount, 0);
  EXPECT_EQ(Speller->ReloadCount, 0);
}

// Act changes the working mode and the speller options as a user would. After OK, Execute writes
// both back into Options, while Addendums keeps its very pointer. ProgressGoneWhenShown shows the
// progress window was gone before ShowModal ran.
TEST_F(CheckRun, OkWritesTheOptionsBackWithTheSameAddendums) {
  AddSegment(u"слово");
  Unknown({u"слово"});
  auto* addendums = reinterpret_cast<TVeAddendumFilesList*>(&Options); // only compared
  Options.Addendums = addendums;
  Options.WorkingMode = wmDiscard;
  CreateProgress();
  TRecordingFrontEnd frontEnd;
  frontEnd.Act = [](TReviewCore& aCore) {
    aCore.SetWorkingModeField(wmAccept);
    aCore.SetSpellerOptions(TRySpellerOptions{CRysoExcludeAbbreviations});
  };
  ASSERT_EQ(Execute(frontEnd), 1);
  EXPECT_TRUE(frontEnd.ProgressGoneWhenShown);
  EXPECT_EQ(Options.WorkingMode, wmAccept);
  EXPECT_EQ(Options.Speller, TRySpellerOptions{CRysoExcludeAbbreviations});
  EXPECT_EQ(Options.Addendums, addendums);
}

// With Answer 2, the mode changed inside ShowModal is dropped and nothing reaches Confirmed.
TEST_F(CheckRun, CancelLeavesTheOptionsAsTheyWere) {
  AddSegment(u"слово");
  Unknown({u"слово"});
  Options.WorkingMode = wmDiscard;
  TRecordingFrontEnd frontEnd;
  frontEnd.Answer = 2;
  frontEnd.Act = [](TReviewCore& aCore) { aCore.SetWorkingModeField(wmAccept); };
  EXPECT_EQ(Execute(frontEnd), 2);
  EXPECT_EQ(Options.WorkingMode, wmDiscard);
  EXPECT_EQ(Confirmed.Count(), 0);
}

// The speller's exception escapes Execute, but only after the progress window has been destroyed,
// and the review is never shown.
TEST_F(CheckRun, SpellerErrorPassesThroughAfterTheProgressWindowIsGone) {
  AddSegment(u"слово");
  Speller->OnCheck = [](int) { throw std::runtime_error("dictionary failed"); };
  CreateProgress();
  TRecordingFrontEnd frontEnd;
  EXPECT_THROW(Execute(frontEnd), std::runtime_error);
  EXPECT_EQ(Progress, nullptr);
  EXPECT_EQ(frontEnd.Calls, 0);
}

// After the throw, the view's repaint depth is back to 0 and its bar is hidden.
TEST_F(CheckRun, SpellerErrorResumesRepaintingAndHidesTheBar) {
  AddSegment(u"слово");
  Speller->OnCheck = [](int) { throw std::runtime_error("dictionary failed"); };
  TRecordingView view;
  TReviewCore core(&view);
  Assign(core, wmDiscard);
  EXPECT_THROW(core.RunCheck(true), std::runtime_error);
  EXPECT_EQ(view.Depth, 0);
  EXPECT_FALSE(view.BarShown);
}

} // namespace
