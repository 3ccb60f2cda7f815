#include "ReviewTestSupport.h"

#include "review/UReviewScript.h"

#include <algorithm>
#include <sstream>

namespace {

class ReviewScript : public SmallReviewFixture {};

struct TScriptCase {
  const char* Name;
  TWorkingMode Mode;
  const char* Script;
  int Result;
  // After OK: the words reported.
  std::vector<std::u16string> Confirmed;
  // After a failure: part of the message, which names the script and the line.
  const char* Error;
};

class Scripts : public ReviewScript, public ::testing::WithParamInterface<TScriptCase> {};

TEST_P(Scripts, RunOrFailWithTheLine) {
  const TScriptCase& c = GetParam();
  Prepare(c.Mode);
  std::ostringstream errors;
  TScriptFrontEnd script(c.Script, "test.script", errors);
  ::testing::internal::CaptureStderr(); // message boxes of the mode switch
  EXPECT_EQ(Run(script), c.Result);
  ::testing::internal::GetCapturedStderr();
  if (c.Result == 1) {
    EXPECT_EQ(Keys(Confirmed), c.Confirmed);
  }
  EXPECT_EQ(script.Failure().empty(), c.Error == nullptr) << script.Failure();
  if (c.Error != nullptr) {
    EXPECT_NE(script.Failure().find(c.Error), std::string::npos) << script.Failure();
    EXPECT_NE(errors.str().find(c.Error), std::string::npos) << errors.str();
  } else {
    EXPECT_EQ(errors.str(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReviewScript, Scripts,
    ::testing::Values(
        // Commands that work without a window.
        TScriptCase{"SelectExcludedAndAcceptIt",
                    wmAccept,
                    "select-excluded в\nActionAcceptSelection\nok\n",
                    1,
                    {},
                    nullptr},
        TScriptCase{"FocusThenMoveByShortcutAction",
                    wmAccept,
                    "focus-words\nActionDiscardAll\nfocus-excluded\nok\n",
                    1,
                    {u"а", u"б", u"в"},
                    nullptr},
        TScriptCase{"ActionNameOfTheModeSwitch",
                    wmDiscard,
                    "ActionLayoutSwapWorkingMode\nok\n",
                    1,
                    {u"а", u"б"},
                    nullptr},
        TScriptCase{"RuleActionOfTheMode",
                    wmDiscard,
                    "ActionDiscardAbbreviations\nok\n",
                    1,
                    {u"а", u"б"},
                    nullptr},
        TScriptCase{"FontAndInstanceCommands",
                    wmAccept,
                    "ActionLayoutIncFontSize\nActionLayoutDecFontSize\nActionInstanceNext\n"
                    "ActionInstancePrevious\ninstance 2\ninstance 99\nok\n",
                    1,
                    {u"в"},
                    nullptr},
        TScriptCase{
            "SortBothWays", wmAccept, "sort word\nsort word\nsort count\nok\n", 1, {u"в"}, nullptr},
        TScriptCase{"OptionsRunAgainKeepingTheExcludedWords",
                    wmAccept,
                    "options 3, 4\nok\n",
                    1,
                    {u"в"},
                    nullptr},
        TScriptCase{"NoOptions", wmAccept, "options none\nok\n", 1, {u"в"}, nullptr},
        // A disabled command does nothing, as its button would.
        TScriptCase{"DisabledCommandDoesNothing",
                    wmAccept,
                    "clear-selection\nActionAcceptSelection\nok\n",
                    1,
                    {u"в"},
                    nullptr},
        TScriptCase{"CancelIsNoFailure", wmAccept, "cancel\n", 2, {}, nullptr},
        // The verbs that say what happens to the findings, from 'в' reported (wmAccept) or 'а'
        // and 'б' reported (wmDiscard).
        TScriptCase{"ReportAWord", wmAccept, "report а\nok\n", 1, {u"а", u"в"}, nullptr},
        TScriptCase{
            "ReportAWordAlreadyReported", wmDiscard, "report б\nok\n", 1, {u"а", u"б"}, nullptr},
        TScriptCase{
            "ReportAFalseAlarm", wmDiscard, "report в\nok\n", 1, {u"а", u"б", u"в"}, nullptr},
        TScriptCase{"DismissAMisspelling", wmAccept, "dismiss в\nok\n", 1, {}, nullptr},
        TScriptCase{"FalseAlarm", wmDiscard, "false-alarm б\nok\n", 1, {u"а"}, nullptr},
        TScriptCase{
            "WordTheCheckDidNotFindIsIgnored", wmAccept, "report нет\nok\n", 1, {u"в"}, nullptr},
        TScriptCase{
            "ModeByNameKeepsTheFindings", wmAccept, "mode false-alarms\nok\n", 1, {u"в"}, nullptr},
        TScriptCase{"ModeByInternalName", wmDiscard, "mode accept\nok\n", 1, {u"а", u"б"}, nullptr},
        TScriptCase{"ModeThatIsAlreadySet",
                    wmAccept,
                    "mode misspellings\nmode accept\nok\n",
                    1,
                    {u"в"},
                    nullptr},
        TScriptCase{"ModeUnknown",
                    wmAccept,
                    "mode sideways\nok",
                    2,
                    {},
                    "test.script:1: mode needs false-alarms or misspellings"},
        TScriptCase{"ReportNeedsAWord",
                    wmAccept,
                    "report\nok",
                    2,
                    {},
                    "test.script:1: report needs an argument"},
        TScriptCase{"ReportAllTakesNoArgument",
                    wmAccept,
                    "report-all words\nok",
                    2,
                    {},
                    "test.script:1: report-all takes no argument"},
        TScriptCase{"RememberTakesNoArgument",
                    wmAccept,
                    "remember always\nok",
                    2,
                    {},
                    "test.script:1: remember takes no argument"},
        // Failures name the line.
        TScriptCase{"HelpNeedsTheWindow",
                    wmAccept,
                    "# the user asks for help\nActionHelpHelp\nok",
                    2,
                    {},
                    "test.script:2: ActionHelpHelp needs the review window"},
        TScriptCase{"ExportNeedsTheWindow",
                    wmAccept,
                    "ActionDiscardCopy\nok",
                    2,
                    {},
                    "test.script:1: ActionDiscardCopy needs the review window"},
        TScriptCase{"AddendumDialogNeedsTheWindow",
                    wmAccept,
                    "\nActionAddendumsDir\nok",
                    2,
                    {},
                    "test.script:2:"},
        TScriptCase{
            "PopupNeedsTheWindow", wmAccept, "ActionDiscardMenu\nok", 2, {}, "test.script:1:"},
        TScriptCase{"HiddenRuleOfTheOtherMode",
                    wmAccept,
                    "ActionDiscardUpper\nok",
                    2,
                    {},
                    "test.script:1: ActionDiscardUpper does not exist in the current working mode"},
        TScriptCase{"SelectExcludedLooksOnlyThere",
                    wmAccept,
                    "select-excluded а\nok",
                    2,
                    {},
                    "test.script:1: no word \"а\" in the excluded list"},
        TScriptCase{"SelectNeedsAWord",
                    wmAccept,
                    "select\nok",
                    2,
                    {},
                    "test.script:1: select needs an argument"},
        TScriptCase{"OkTakesNoArgument", wmAccept, "ok now", 2, {}, "test.script:1:"},
        TScriptCase{"SortNeedsAColumn",
                    wmAccept,
                    "sort sideways\nok",
                    2,
                    {},
                    "test.script:1: sort needs word or count"},
        TScriptCase{"OptionOutOfRange", wmAccept, "options 0,6\nok", 2, {}, "test.script:1:"},
        TScriptCase{"OptionsNotNumbers", wmAccept, "options 0,,1\nok", 2, {}, "test.script:1:"},
        TScriptCase{"InstanceNeedsANumber",
                    wmAccept,
                    "instance 2x\nok",
                    2,
                    {},
                    "test.script:1: instance needs a number"},
        TScriptCase{"UnknownCommand",
                    wmAccept,
                    "ActionDiscardAll\n\nActionFly\nok\n",
                    2,
                    {},
                    "test.script:3: unknown command \"ActionFly\""},
        TScriptCase{"NoEnd",
                    wmAccept,
                    "ActionDiscardAll\n# done\n",
                    2,
                    {},
                    "test.script:2: ends without ok or cancel"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The verbs of the findings mean the same in both working modes: the same script reports the
// same words from either.
struct TVerbCase {
  const char* Script;
  std::vector<std::u16string> Reported; // keys, sorted
};

class ScriptVerbs : public ReviewFixture, public ::testing::WithParamInterface<TVerbCase> {};

TEST_P(ScriptVerbs, SameFindingsInBothModes) {
  const TVerbCase& c = GetParam();
  AddSegment(u"МВД ООН. Масква НАТО", u"MVD, NATO: НАТО");
  Unknown({u"МВД", u"ООН.", u"Масква", u"НАТО"});
  for (const TWorkingMode mode : {wmAccept, wmDiscard}) {
    Options.WorkingMode = mode;
    Confirmed.Clear();
    Discarded.Clear();
    std::ostringstream errors;
    TScriptFrontEnd script(c.Script, "test.script", errors);
    ASSERT_EQ(Execute(script), 1) << errors.str();
    std::vector<std::u16string> reported = Keys(Confirmed);
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, c.Reported) << "mode " << int(mode);
    EXPECT_EQ(Options.WorkingMode, mode) << "the verbs leave the mode alone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReviewScript, ScriptVerbs,
    ::testing::Values(
        TVerbCase{"report-all\nok", {u"МВД", u"НАТО", u"ООН.", u"масква"}},
        TVerbCase{"dismiss-all\nok", {}},
        TVerbCase{"report-all\ndismiss-uppercase\nok", {u"ООН.", u"масква"}},
        TVerbCase{"report-all\ndismiss-uppercase-in-source\nok", {u"МВД", u"ООН.", u"масква"}},
        TVerbCase{"report-all\ndismiss-abbreviations\nok", {u"МВД", u"НАТО", u"масква"}},
        TVerbCase{"dismiss-all\nreport-uppercase\nok", {u"МВД", u"НАТО"}},
        TVerbCase{"dismiss-all\nreport-uppercase-in-source\nok", {u"НАТО"}},
        TVerbCase{"dismiss-all\nreport-abbreviations\nok", {u"ООН."}},
        // A word is found by its key: any spelling that makes the same key names it.
        TVerbCase{"dismiss-all\nreport масква\nreport ООН.\nok", {u"ООН.", u"масква"}},
        TVerbCase{"dismiss-all\nreport МАСКВА\nok", {}},
        TVerbCase{"report-all\ndismiss Масква\nfalse-alarm НАТО\nok", {u"МВД", u"ООН."}}));

TEST_F(ReviewScript, RememberIsSaidByTheScriptOrTheCaller) {
  const struct {
    const char* Script;
    TRemember Caller;
    TRemember Saved;
  } cases[] = {
      {"ok", TRemember::No, TRemember::No},
      {"remember\nok", TRemember::No, TRemember::Yes},
      {"ok\nremember", TRemember::No, TRemember::No}, // after ok nothing runs
      {"ok", TRemember::Yes, TRemember::Yes},
  };
  for (const auto& c : cases) {
    Prepare(wmAccept);
    std::ostringstream errors;
    TScriptFrontEnd script(c.Script, "test.script", errors, c.Caller);
    EXPECT_EQ(Run(script), 1) << errors.str();
    EXPECT_EQ(script.Remember(), c.Saved) << c.Script;
    Segments.clear();
    Confirmed.Clear();
    Discarded.Clear();
  }
}

TEST_F(ReviewScript, UnreadableScriptFails) {
  Prepare(wmAccept);
  std::ostringstream errors;
  const auto script = TScriptFrontEnd::FromFile("/nonexistent/review.script", errors);
  EXPECT_EQ(Run(*script), 2);
  EXPECT_EQ(script->Failure(), "review script /nonexistent/review.script: cannot be read");
}

// The options are handed back to the session after OK.
TEST_F(ReviewScript, AppliedOptionsAreKept) {
  Prepare(wmAccept);
  std::ostringstream errors;
  TScriptFrontEnd script("options 0,5\nok\n", "test.script", errors);
  EXPECT_EQ(Run(script), 1);
  EXPECT_EQ(Options.Speller,
            (TRySpellerOptions{CRysoExcludeWordsWithNumbers, CRysoExcludeAbbreviations}));
}

// sort works like a click on the column header: ascending first, reversed by the next click,
// the focus mark stays on its word.
TEST_F(ReviewScript, SortClicksTheColumnHeader) {
  AddSegment(u"в б а б в в");
  Unknown({u"а", u"б", u"в"});
  TReviewCore core;
  Assign(core, wmDiscard);
  ASSERT_TRUE(core.RunCheck(false));
  ASSERT_EQ(WordTexts(core), (std::vector<std::u16string>{u"в", u"б", u"а"}));
  struct {
    const char* Script;
    std::vector<std::u16string> Order;
  } const cases[] = {
      {"sort word\nok", {u"а", u"б", u"в"}},
      {"sort word\nok", {u"в", u"б", u"а"}},
      {"sort count\nok", {u"а", u"б", u"в"}},
      {"sort count\nok", {u"в", u"б", u"а"}},
  };
  for (const auto& c : cases) {
    std::ostringstream errors;
    TScriptFrontEnd script(c.Script, "test.script", errors);
    core.WordRows().SetFocused(core.UnknownWords().IndexOfText(u"в"));
    EXPECT_EQ(script.ShowModal(core), 1) << errors.str();
    EXPECT_EQ(WordTexts(core), c.Order) << c.Script;
  }
}

} // namespace
