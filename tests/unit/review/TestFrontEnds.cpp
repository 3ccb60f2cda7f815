/*
 * Covers how the review front end is chosen and how each one decides. ParseReviewFrontEnd and
 * ParseRemember turn the RYVEL_REVIEW and RYVEL_REMEMBER values into a TReviewFrontEndChoice.
 * CreateReviewFrontEnd builds the front end from it and falls back to confirm-all when no window
 * can open. The headless front ends and TScriptFrontEnd run through the fixture's Run or Execute
 * over a small prepared review. The tests read back Confirmed and Discarded, the result code, and
 * what went to the error stream.
 */
#include "ReviewTestSupport.h"

#include "review/UReviewFrontEnd.h"
#include "review/UReviewScript.h"
#include "review/USpellerConfirmDialog.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Unset or empty picks the window only when a display is present, and confirm-all otherwise. Names
// match exactly: "Cancel" is not "cancel", and like "bogus" it falls back to that default with a
// Note. After "script:" comes the path, kept as written.
TEST(ReviewFrontEndChoice, FromTheVariableAndTheDisplay) {
  struct {
    const char* Value;
    bool Display;
    TReviewFrontEndKind Kind;
    std::string Path;
    bool Noted;
  } const cases[] = {
      {nullptr, false, TReviewFrontEndKind::ConfirmAll, "", false},
      {nullptr, true, TReviewFrontEndKind::Window, "", false},
      {"", false, TReviewFrontEndKind::ConfirmAll, "", false},
      {"window", false, TReviewFrontEndKind::Window, "", false},
      {"confirm-all", true, TReviewFrontEndKind::ConfirmAll, "", false},
      {"as-shown", true, TReviewFrontEndKind::AsShown, "", false},
      {"cancel", true, TReviewFrontEndKind::Cancel, "", false},
      {"script:/tmp/review.txt", false, TReviewFrontEndKind::Script, "/tmp/review.txt", false},
      {"Cancel", false, TReviewFrontEndKind::ConfirmAll, "", true},
      {"bogus", true, TReviewFrontEndKind::Window, "", true},
  };
  for (const auto& c : cases) {
    const TReviewFrontEndChoice choice = ParseReviewFrontEnd(c.Value, c.Display);
    const std::string label = c.Value ? c.Value : "(unset)";
    EXPECT_EQ(choice.Kind, c.Kind) << label;
    EXPECT_EQ(choice.ScriptPath, c.Path) << label;
    EXPECT_EQ(!choice.Note.empty(), c.Noted) << label;
  }
}

// "1", "yes", "True" and "on" give Yes. "11" is not read as a number and gives No, as any other
// value does.
TEST(ReviewFrontEndChoice, RememberFromTheVariable) {
  const struct {
    const char* Value;
    TRemember Remember;
  } cases[] = {
      {nullptr, TRemember::No}, {"", TRemember::No},    {"0", TRemember::No},
      {"no", TRemember::No},    {"1", TRemember::Yes},  {"yes", TRemember::Yes},
      {"True", TRemember::Yes}, {"on", TRemember::Yes}, {"11", TRemember::No},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseRemember(c.Value), c.Remember) << (c.Value ? c.Value : "(unset)");
}

class FrontEnds : public SmallReviewFixture {};

// Only the window saves the decisions on its own; every stand-in for the user saves them only
// when the caller (RYVEL_REMEMBER) or the script (remember) asks.
TEST_F(FrontEnds, WhoSavesTheDecisions) {
  // A real file for the Script kind to read; it only says ok.
  const std::string path = ::testing::TempDir() + "remember-front-end.script";
  std::ofstream(path) << "ok\n";
  const struct {
    TReviewFrontEndKind Kind;
    TRemember Asked;
    TRemember Saved;
  } cases[] = {
      {TReviewFrontEndKind::ConfirmAll, TRemember::No, TRemember::No},
      {TReviewFrontEndKind::ConfirmAll, TRemember::Yes, TRemember::Yes},
      {TReviewFrontEndKind::AsShown, TRemember::No, TRemember::No},
      {TReviewFrontEndKind::AsShown, TRemember::Yes, TRemember::Yes},
      {TReviewFrontEndKind::Script, TRemember::No, TRemember::No},
      {TReviewFrontEndKind::Script, TRemember::Yes, TRemember::Yes},
      // A window that cannot open falls back to confirm-all, which is no window.
      {TReviewFrontEndKind::Window, TRemember::No, TRemember::No},
  };
  for (const auto& c : cases) {
    TReviewFrontEndChoice choice;
    choice.Kind = c.Kind;
    choice.ScriptPath = path;
    choice.Remember = c.Asked;
    ::testing::internal::CaptureStderr();
    const auto frontEnd = CreateReviewFrontEnd(choice, {}, nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(frontEnd->Remember(), c.Saved) << int(c.Kind) << " " << int(c.Asked);
  }
  std::remove(path.c_str());
  // The window itself (any front end that does not say otherwise) saves.
  struct TWindowLike : IReviewFrontEnd {
    int ShowModal(TReviewCore&) override { return 1; }
  };
  EXPECT_EQ(TWindowLike().Remember(), TRemember::Yes);
}

// as-shown without remembered decisions shows nothing anyone decided: it says so.
TEST_F(FrontEnds, AsShownOnAFirstRunSaysNothingWasReviewed) {
  const struct {
    TWorkingMode Mode;
    bool Remembered;
    const char* Says; // null: says nothing
  } cases[] = {
      {wmAccept, false, "no word is reported"},
      {wmDiscard, false, "every unknown word is reported"},
      {wmAccept, true, nullptr},
      {wmDiscard, true, nullptr},
  };
  for (const auto& c : cases) {
    // Clearing both remembered lists after Prepare turns the review into a first run.
    Prepare(c.Mode);
    if (!c.Remembered) {
      Confirmed.Clear();
      Discarded.Clear();
    }
    // As-shown writes its notice to this stream.
    std::ostringstream errors;
    TAsShownFrontEnd asShown(TRemember::No, errors);
    EXPECT_EQ(Run(asShown), 1);
    const std::string said = errors.str();
    if (c.Says == nullptr) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find("nothing was reviewed yet"), std::string::npos) << said;
      EXPECT_NE(said.find(c.Says), std::string::npos) << said;
    }
    // The shared segments and lists are reset, so the next Prepare starts clean.
    Segments.clear();
    Confirmed.Clear();
    Discarded.Clear();
  }
}

struct TFrontEndCase {
  const char* Name;
  TReviewFrontEndKind Kind;
  TWorkingMode Mode;
  int Result;
  std::vector<std::u16string> Confirmed;
  std::vector<std::u16string> Discarded;
};

class HeadlessFrontEnds : public FrontEnds, public ::testing::WithParamInterface<TFrontEndCase> {};

// The expected lists show that Prepare leaves "а", "б" and "в" unknown, with "в" remembered in the
// mode's list. Confirm-all reports all three words in either mode. As-shown reports as the window
// would, with "в" excluded. Cancel returns 2.
TEST_P(HeadlessFrontEnds, DecideOverTheFirstRun) {
  const TFrontEndCase& c = GetParam();
  Prepare(c.Mode);
  TReviewFrontEndChoice choice;
  choice.Kind = c.Kind;
  const auto frontEnd = CreateReviewFrontEnd(choice, {}, nullptr);

  EXPECT_EQ(Run(*frontEnd), c.Result);

  // No progress window is left after a headless run.
  EXPECT_EQ(Progress, nullptr);
  EXPECT_EQ(ProgressDialog, nullptr);
  EXPECT_EQ(Keys(Confirmed), c.Confirmed);
  EXPECT_EQ(Keys(Discarded), c.Discarded);
  if (c.Result == 1) {
    // Each reported word must carry non-null segment pointers.
    for (int i = 0; i < Confirmed.Count(); ++i)
      for (const TSegmentData* s : Confirmed.UnknownWord(i)->Data()) {
        EXPECT_NE(s, nullptr) << "every reported word has its segments";
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnds, HeadlessFrontEnds,
    ::testing::Values(
        TFrontEndCase{"ConfirmAllAccept",
                      TReviewFrontEndKind::ConfirmAll,
                      wmAccept,
                      1,
                      {u"а", u"б", u"в"},
                      {}},
        TFrontEndCase{"ConfirmAllDiscard",
                      TReviewFrontEndKind::ConfirmAll,
                      wmDiscard,
                      1,
                      {u"а", u"б", u"в"},
                      {}},
        TFrontEndCase{
            "AsShownAccept", TReviewFrontEndKind::AsShown, wmAccept, 1, {u"в"}, {u"а", u"б"}},
        TFrontEndCase{
            "AsShownDiscard", TReviewFrontEndKind::AsShown, wmDiscard, 1, {u"а", u"б"}, {u"в"}},
        // Cancel leaves the session's lists as they came in.
        TFrontEndCase{"CancelAccept", TReviewFrontEndKind::Cancel, wmAccept, 2, {u"в"}, {}},
        TFrontEndCase{"CancelDiscard", TReviewFrontEndKind::Cancel, wmDiscard, 2, {}, {u"в"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The front end follows RYVEL_REVIEW when the review opens.
class EntryPoint : public FrontEnds {
protected:
  // The variable's previous value is saved so TearDown can restore it, or unset it if it was
  // absent.
  void SetUp() override {
    const char* old = std::getenv("RYVEL_REVIEW");
    FHadOld = old != nullptr;
    FOld = old ? old : "";
  }
  void TearDown() override {
    if (FHadOld)
      setenv("RYVEL_REVIEW", FOld.c_str(), 1);
    else
      unsetenv("RYVEL_REVIEW");
    FrontEnds::TearDown();
  }
  // Builds the front end from the environment at call time, so a test can change the variable
  // between calls.
  int Execute(const TWindowFrontEndFactory& aWindow = {}) {
    const auto frontEnd = CreateReviewFrontEnd(ReviewFrontEndFromEnvironment(), aWindow, nullptr);
    return FrontEnds::Execute(*frontEnd);
  }

private:
  bool FHadOld = false;
  std::string FOld;
};

TEST_F(EntryPoint, FollowsTheVariable) {
  Prepare(wmAccept);
  setenv("RYVEL_REVIEW", "cancel", 1);
  EXPECT_EQ(Execute(), 2);
  EXPECT_EQ(Progress, nullptr);

  setenv("RYVEL_REVIEW", "as-shown", 1);
  EXPECT_EQ(Execute(), 1);
  EXPECT_EQ(Keys(Confirmed), (std::vector<std::u16string>{u"в"}));

  // ReviewFrontEndFromEnvironment reads RYVEL_REMEMBER each time it runs: "1" gives Yes, and unset
  // gives No.
  setenv("RYVEL_REMEMBER", "1", 1);
  EXPECT_EQ(ReviewFrontEndFromEnvironment().Remember, TRemember::Yes);
  unsetenv("RYVEL_REMEMBER");
  EXPECT_EQ(ReviewFrontEndFromEnvironment().Remember, TRemember::No);
}

// No window factory is given, so "window" cannot open. The review still ends with 1, with all
// three words confirmed, and stderr names confirm-all.
TEST_F(EntryPoint, WindowWithoutWindowsFallsBackToConfirmAllAndSaysSo) {
  Prepare(wmAccept);
  setenv("RYVEL_REVIEW", "window", 1);
  ::testing::internal::CaptureStderr();
  const int result = Execute();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Keys(Confirmed), (std::vector<std::u16string>{u"а", u"б", u"в"}));
  EXPECT_NE(err.find("confirm-all"), std::string::npos) << err;
}

// A factory that returns no front end is treated the same as having no factory.
TEST_F(EntryPoint, WindowFactoryThatCannotOpenFallsBackToo) {
  Prepare(wmDiscard);
  setenv("RYVEL_REVIEW", "window", 1);
  ::testing::internal::CaptureStderr();
  const int result = Execute([](void*) { return std::unique_ptr<IReviewFrontEnd>(); });
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Keys(Confirmed), (std::vector<std::u16string>{u"а", u"б", u"в"}));
}

// ---------------------------------------------------------------------------------------------
// Scripts

struct TScriptCase {
  const char* Name;
  TWorkingMode Mode;
  const char* Script;
  int Result;
  std::vector<std::u16string> Confirmed;
  bool Complains;
};

class Scripts : public FrontEnds, public ::testing::WithParamInterface<TScriptCase> {};

// A failing script writes to errors and sets Failure. Confirmed is checked only when the run ended
// with 1.
TEST_P(Scripts, RunTheirCommands) {
  const TScriptCase& c = GetParam();
  Prepare(c.Mode);
  std::ostringstream errors;
  TScriptFrontEnd script(c.Script, "test.script", errors);
  EXPECT_EQ(Run(script), c.Result);
  if (c.Result == 1) {
    EXPECT_EQ(Keys(Confirmed), c.Confirmed);
  }
  EXPECT_EQ(!errors.str().empty(), c.Complains) << errors.str();
  EXPECT_EQ(!script.Failure().empty(), c.Complains) << "a broken script fails the run";
}

// Comment lines are skipped, and "ok" is read without a final newline. A cancel line ends the run
// before ok. An unknown command, a word not in the list, or a script that ends with neither ok nor
// cancel returns 2 and complains.
INSTANTIATE_TEST_SUITE_P(
    FrontEnds, Scripts,
    ::testing::Values(
        TScriptCase{"SelectAndDiscard",
                    wmAccept,
                    "\xEF\xBB\xBF# the user marks one more misspelling\nselect б\n"
                    "ActionDiscardSelection\nok\n",
                    1,
                    {u"б", u"в"},
                    false},
        TScriptCase{"AcceptTheRememberedWordBack",
                    wmAccept,
                    "focus-excluded\nclear-selection\nselect в\nActionAcceptSelection\nok\n",
                    1,
                    {},
                    false},
        TScriptCase{"SwitchModeThenOk", wmDiscard, "mode\nok\n", 1, {u"а", u"б"}, false},
        TScriptCase{"DiscardAllInDiscardMode", wmDiscard, "ActionDiscardAll\nok", 1, {}, false},
        TScriptCase{"RerunKeepsExcluded", wmAccept, "ActionSpellerCheck\nok\n", 1, {u"в"}, false},
        TScriptCase{"CancelLine", wmAccept, "ActionDiscardAll\ncancel\nok\n", 2, {}, false},
        TScriptCase{
            "UnknownCommandCancels", wmAccept, "ActionDiscardAll\nActionFly\nok\n", 2, {}, true},
        TScriptCase{"MissingWordCancels", wmAccept, "select нет\nok\n", 2, {}, true},
        TScriptCase{"NoEndCancels", wmAccept, "ActionDiscardAll\n", 2, {}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A missing script file does not throw: the review ends with 2, errors names the path, and Failure
// says the file cannot be read.
TEST_F(FrontEnds, UnreadableScriptCancelsWithAMessage) {
  Prepare(wmAccept);
  std::ostringstream errors;
  const auto script = TScriptFrontEnd::FromFile("/nonexistent/review.script", errors);
  EXPECT_EQ(Run(*script), 2);
  EXPECT_NE(errors.str().find("/nonexistent/review.script"), std::string::npos);
  EXPECT_NE(script->Failure().find("cannot be read"), std::string::npos);
}

// In wmAccept, "а" is discarded from the word list, so it joins the remembered "в" in Confirmed.
TEST_F(FrontEnds, ScriptFromAFile) {
  Prepare(wmAccept);
  const std::string path = ::testing::TempDir() + "review-front-end.script";
  std::ofstream(path) << "select а\nActionDiscardSelection\nok\n";
  std::ostringstream errors;
  const auto script = TScriptFrontEnd::FromFile(path, errors);
  EXPECT_EQ(Run(*script), 1);
  EXPECT_EQ(Keys(Confirmed), (std::vector<std::u16string>{u"а", u"в"}));
  std::remove(path.c_str());
}

} // namespace
