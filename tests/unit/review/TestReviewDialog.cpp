/*
 * Tests the review dialog's command logic against a real TReviewCore. The fixture joins words into
 * one segment, marks them unknown to the speller, runs a check, and then builds a TReviewDialog
 * bound to a host that records each window request as a string. Enabled states come from the last
 * CommandUpdate, so tests call Update before reading Enabled or the instance panel. Execute is
 * also tested with stale states, to show that it judges the lists as they are when it runs. The
 * Instances fixture builds words with known instance counts so spin positions can be traced.
 */
#include "ReviewTestSupport.h"

#include "review/UReviewDialog.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using enum TActionId;

// Records what the dialog asks of its window.
class TRecordingHost : public IReviewDialogHost {
public:
  // Every window request in order, as short strings such as "help" or "export words word"; tests
  // compare the whole vector, so clear it before each action you check.
  std::vector<std::string> Calls;
  // Every size passed to FontSizeChanged, in order; tests use it to count how often a change was
  // reported.
  std::vector<int> FontSizes;
  void OpenPopup(TMenuId aMenu) override {
    Calls.push_back("popup " + std::string(MenuName(aMenu)));
  }
  void ShowHelp() override { Calls.push_back("help"); }
  void ShowAbout() override { Calls.push_back("about"); }
  void ExportWords(TExportList aList, TExportTarget aTarget) override {
    // Indexed by aTarget's value, so the order here must follow TExportTarget's order for the
    // strings expected below to match.
    static const char* const targets[] = {"clipboard", "word", "excel"};
    // For example WordList with the first target gives "export words clipboard", and any other
    // list with the last gives "export excluded excel".
    Calls.push_back(std::string("export ") +
                    (aList == TExportList::WordList ? "words " : "excluded ") + targets[aTarget]);
  }
  void ManageAddendums() override { Calls.push_back("manage addendums"); }
  void SetAddendumFolder() override { Calls.push_back("addendum folder"); }
  void FontSizeChanged(int aSize) override { FontSizes.push_back(aSize); }
};

// Ten pixels a character.
class TFixedWidth : public ITextMeasure {
public:
  // Counts UTF-16 code units, so "False Alarms" (12 units) measures 120 and "Real Misspellings"
  // (17 units) measures 170.
  int TextWidth(std::u16string_view aText) const override {
    return 10 * static_cast<int>(aText.size());
  }
};

class ReviewDialog : public ReviewFixture {
protected:
  // Replaced on each Start through Assign, so a case loop gets fresh lists every time Rows runs.
  TReviewCore Core;
  TRecordingHost Host;
  // Rebuilt by every Start, so each case works with a dialog made after that run.
  std::unique_ptr<TReviewDialog> Dialog;

  // One segment holding the given words once each; the dialog is made after the first run, as
  // the window is.
  void Rows(const std::vector<std::u16string>& aWords, TWorkingMode aMode = wmDiscard) {
    // Words are joined by single spaces: {w0, w1} gives the segment "w0 w1".
    std::u16string target;
    for (const auto& w : aWords) {
      target += (target.empty() ? u"" : u" ") + w;
      // Each word is marked unknown so the check lists it; the set is never cleared, but cases
      // reuse the same words.
      Speller->Unknown.insert(w);
    }
    AddSegment(target);
    Start(aMode);
  }
  void Start(TWorkingMode aMode) {
    Assign(Core, aMode);
    // A failed run ends only this helper, before the dialog is made.
    ASSERT_TRUE(Core.RunCheck(false));
    // Passing &Host routes popups, exports, help and font changes into the recording host.
    Dialog = std::make_unique<TReviewDialog>(Core, &Host);
  }
  // A width of 300 and the word list focused are the defaults; several tests rely on both.
  TCommandUpdateResult Update(int aWidth = 300, bool aWordListHasFocus = true) {
    TCommandUpdateInput input;
    input.WordListClientWidth = aWidth;
    input.WordListHasFocus = aWordListHasFocus;
    return Dialog->CommandUpdate(input);
  }
  // Indices come out in ascending order, which the vector comparisons rely on.
  std::vector<int> SelectedRows() const {
    std::vector<int> v;
    for (int r = 0; r < Core.WordRows().RowCount(); ++r)
      if (Core.WordRows().Selected(r))
        v.push_back(r);
    return v;
  }
  std::vector<int> SelectedEntries() const {
    std::vector<int> v;
    for (int e = 0; e < Core.Excluded().Count(); ++e)
      if (Core.Excluded().Selected(e))
        v.push_back(e);
    return v;
  }
  // A missing item yields "(missing)", so the comparison fails with a readable value instead of
  // dereferencing null.
  std::u16string ItemCaption(TMenuId aMenu, std::string_view aName) const {
    const TMenuItem* item = Find(MenuItems(aMenu), aName);
    return item != nullptr ? Dialog->Caption(*item) : u"(missing)";
  }
  const TMenuItem& Item(TMenuId aMenu, std::string_view aName) const {
    const TMenuItem* item = Find(MenuItems(aMenu), aName);
    // Reports the missing name but does not stop the test.
    EXPECT_NE(item, nullptr) << aName;
    return *item;
  }
  // Depth-first: a parent is checked before its submenu, and the first item with that Name wins.
  static const TMenuItem* Find(const std::vector<TMenuItem>& aItems, std::string_view aName) {
    for (const TMenuItem& item : aItems) {
      if (item.Name == aName)
        return &item;
      if (const TMenuItem* inner = Find(item.Items, aName))
        return inner;
    }
    return nullptr;
  }
};

// ---------------------------------------------------------------------------------------------
// Enabling rules

TEST_F(ReviewDialog, EnabledStatesFollowTheListsAndTheirSelections) {
  struct TCase {
    const char* Name;
    void (*Prepare)(TReviewCore&);
    // The expected enabled states for the two selection moves and the two bulk moves.
    bool DiscardSelection, DiscardAll, AcceptSelection, AcceptAll;
  } const cases[] = {
      {"RowSelected", [](TReviewCore&) {}, true, true, false, false},
      {"RowsWithoutSelectionOrFocus",
       [](TReviewCore& c) {
         // With no selection and no focus mark the selection move has nothing to act on, but the
         // bulk move still does.
         c.WordRows().ClearSelection();
         c.WordRows().SetFocused(-1);
       },
       false, true, false, false},
      {"ExcludedSelected", [](TReviewCore& c) { c.DiscardWord(u"w0"); }, true, true, true, true},
      {"ExcludedWithoutSelection",
       [](TReviewCore& c) {
         c.DiscardWord(u"w0");
         c.Excluded().ClearSelection();
       },
       true, true, false, true},
      {"EverythingExcluded",
       [](TReviewCore& c) {
         // Always taking index 0 empties the word list whatever its order.
         while (c.UnknownWords().Count() > 0)
           c.DiscardIndex(0);
       },
       false, false, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Segments.clear();
    // Clearing Segments first means each case starts with only these three words.
    Rows({u"w0", u"w1", u"w2"});
    c.Prepare(Core);
    // Enabled reports what this update computed, so it must follow Prepare.
    Update();
    EXPECT_EQ(Dialog->Enabled(DiscardSelection), c.DiscardSelection);
    EXPECT_EQ(Dialog->Enabled(AcceptSelection), c.AcceptSelection);
    // Everything else that needs a word in the list follows its list's bulk move.
    for (TActionId id : {DiscardMenu, DiscardAll, DiscardUpper, DiscardUpperInSource,
                         DiscardAbbreviations, DiscardCopy, DiscardOpenMSWord, DiscardOpenMSExcel})
      EXPECT_EQ(Dialog->Enabled(id), c.DiscardAll) << ActionInfoOf(id).Name;
    for (TActionId id : {AcceptMenu, AcceptAll, AcceptUpper, AcceptUpperInSource,
                         AcceptAbbreviations, AcceptCopy, AcceptOpenMSWord, AcceptOpenMSExcel})
      EXPECT_EQ(Dialog->Enabled(id), c.AcceptAll) << ActionInfoOf(id).Name;
    // The popup items share the enabled state of their list's bulk move.
    for (std::string_view name : {"miWordListDiscard", "miWordListExport"})
      EXPECT_EQ(Dialog->Enabled(Item(TMenuId::WordListPopup, name)), c.DiscardAll) << name;
    for (std::string_view name : {"miExcludedAccept", "miExcludedExport"})
      EXPECT_EQ(Dialog->Enabled(Item(TMenuId::ExcludedPopup, name)), c.AcceptAll) << name;
  }
}

TEST_F(ReviewDialog, WithNoWordsOnlyTheListCommandsAreDisabled) {
  // No segment was added, so the run finds no words and both lists are empty.
  Start(wmDiscard);
  Update();
  const std::vector<TActionId> alwaysEnabled = {
      InstancePrevious,  InstanceNext,          LayoutIncFontSize,
      LayoutDecFontSize, LayoutSwapWorkingMode, SpellerCheck,
      ManageAddendums,   AddendumsDir,          HelpHelp,
      HelpAbout};
  // Every action in the table is checked, so a new action must either need a word or be added to
  // alwaysEnabled.
  for (const TActionInfo& a : ActionTable()) {
    const bool always =
        std::find(alwaysEnabled.begin(), alwaysEnabled.end(), a.Id) != alwaysEnabled.end();
    EXPECT_EQ(Dialog->Enabled(a.Id), always) << a.Name;
  }
}

// A disabled command does nothing, also when it is asked for directly (a stale button).
TEST_F(ReviewDialog, CommandsRunOnlyWhenEnabled) {
  Rows({u"w0", u"w1"});
  Update();
  Core.WordRows().ClearSelection();
  Core.WordRows().SetFocused(-1);
  // No Update has run since the selection was cleared, so the stored state is stale.
  EXPECT_TRUE(Dialog->Enabled(DiscardSelection)); // as the last update left it
  Dialog->Execute(DiscardSelection);
  Dialog->WordListDoubleClick();
  Dialog->Execute(AcceptMenu);
  Dialog->Execute(AcceptCopy);
  // The word list is unchanged and the excluded list is empty, so no accept command reached the
  // host either.
  EXPECT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"w0", u"w1"}));
  EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(ReviewDialog, WindowCommandsGoToTheHost) {
  Rows({u"w0", u"w1"});
  // This gives the excluded list an entry, which the accept-side exports and popup need.
  Core.DiscardWord(u"w1");
  const std::pair<TActionId, std::string> cases[] = {
      {DiscardMenu, "popup DiscardPopup"},
      {AcceptMenu, "popup AcceptPopup"},
      {DiscardCopy, "export words clipboard"},
      {DiscardOpenMSWord, "export words word"},
      {DiscardOpenMSExcel, "export words excel"},
      {AcceptCopy, "export excluded clipboard"},
      {AcceptOpenMSWord, "export excluded word"},
      {AcceptOpenMSExcel, "export excluded excel"},
      {ManageAddendums, "manage addendums"},
      {AddendumsDir, "addendum folder"},
      {HelpHelp, "help"},
      {HelpAbout, "about"},
  };
  for (const auto& [action, call] : cases) {
    Host.Calls.clear();
    // No Update runs before these; they still reach the host, so Execute judges the current lists.
    Dialog->Execute(action);
    EXPECT_EQ(Host.Calls, std::vector<std::string>{call}) << ActionInfoOf(action).Name;
  }
  // Nothing was moved by any of them.
  EXPECT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"w0"}));
}

TEST_F(ReviewDialog, DoubleClicksMoveTheSelection) {
  // Ten rows; rows 2 and 5 are selected and row 5 carries the focus mark.
  Rows({u"w0", u"w1", u"w2", u"w3", u"w4", u"w5", u"w6", u"w7", u"w8", u"w9"});
  Core.WordRows().ClearSelection();
  Core.WordRows().SetSelected(2, true);
  Core.WordRows().SetSelected(5, true);
  Core.WordRows().SetFocused(5);
  Dialog->WordListDoubleClick();
  // Both selected rows moved, leaving 8 words.
  EXPECT_EQ(Core.UnknownWords().Count(), 8);
  // Focus was on row 5; removing row 2 above it shifts it to 4, which is then the only selected
  // row.
  EXPECT_EQ(Core.WordRows().Focused(), 4);
  EXPECT_EQ(SelectedRows(), std::vector<int>{4});
  EXPECT_EQ(ExcludedTexts(Core), (std::vector<std::u16string>{u"w2", u"w5"}));

  // Only w5 stays selected, so the double-click returns just that entry.
  Core.Excluded().SetSelected(0, false);
  Dialog->ExcludedListDoubleClick();
  EXPECT_EQ(ExcludedTexts(Core), (std::vector<std::u16string>{u"w2"}));
  Core.Excluded().ClearSelection();
  // With no selected entry the double-click moves nothing.
  Dialog->ExcludedListDoubleClick();
  EXPECT_EQ(ExcludedTexts(Core), (std::vector<std::u16string>{u"w2"}));
}

// ---------------------------------------------------------------------------------------------
// Working mode

TEST_F(ReviewDialog, ModeCaptionsAreSetOnlyWhenTheModeChanges) {
  struct TCase {
    const char* Name;
    TWorkingMode Start;
    std::optional<TWorkingMode> SwitchTo;
    // Expected captions for the word list popup and the excluded list popup items.
    std::u16string DiscardSelection, DiscardAll, DiscardSubmenu;
    std::u16string AcceptSelection, AcceptAll, AcceptSubmenu;
    bool DiscardRulesVisible;
  } const cases[] = {
      {"StartInDiscard", wmDiscard, std::nullopt, u"Selected Words", u"All Words", u"Discard",
       u"Selected Words", u"All Words", u"Accept", true},
      {"StartInAccept", wmAccept, std::nullopt, u"Confirm Selected Words", u"Confirm All Words",
       u"Confirm", u"Unconfirm Selected Words", u"Unconfirm All Words", u"Unconfirm", false},
      {"DiscardToAccept", wmDiscard, wmAccept, u"Confirm Selected Words", u"Confirm All Words",
       u"Confirm", u"Unconfirm Selected Words", u"Unconfirm All Words", u"Unconfirm", false},
      {"AcceptToDiscard", wmAccept, wmDiscard, u"Discard Selected Words", u"Discard All Words",
       u"Discard", u"Accept Selected Words", u"Accept All Words", u"Accept", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Segments.clear();
    // Starting in accept mode means the first run already uses accept mode.
    Rows({u"w0"}, c.Start);
    // Only the switch cases change mode after the dialog exists, which is how start-mode captions
    // differ from switched ones ("Selected Words" against "Discard Selected Words").
    if (c.SwitchTo)
      Dialog->SetWorkingMode(*c.SwitchTo);
    EXPECT_EQ(ItemCaption(TMenuId::WordListPopup, "miWordListDiscardSelection"),
              c.DiscardSelection);
    EXPECT_EQ(ItemCaption(TMenuId::WordListPopup, "miWordListDiscardAll"), c.DiscardAll);
    EXPECT_EQ(ItemCaption(TMenuId::WordListPopup, "miWordListDiscard"), c.DiscardSubmenu);
    EXPECT_EQ(ItemCaption(TMenuId::ExcludedPopup, "miExcludedAcceptSelection"), c.AcceptSelection);
    EXPECT_EQ(ItemCaption(TMenuId::ExcludedPopup, "miExcludedAcceptAll"), c.AcceptAll);
    EXPECT_EQ(ItemCaption(TMenuId::ExcludedPopup, "miExcludedAccept"), c.AcceptSubmenu);
    // The other menus keep the action captions.
    EXPECT_EQ(ItemCaption(TMenuId::DiscardPopup, "miDiscardSelection"), u"Selected Words");
    EXPECT_EQ(ItemCaption(TMenuId::AcceptPopup, "miAcceptAll"), u"All Words");
    EXPECT_EQ(ItemCaption(TMenuId::WordListPopup, "miWordListExport"), u"Export");

    // The discard rules are shown only in discard mode, and the accept rules in both modes.
    for (TActionId id : {DiscardUpper, DiscardUpperInSource, DiscardAbbreviations})
      EXPECT_EQ(Dialog->Visible(id), c.DiscardRulesVisible) << ActionInfoOf(id).Name;
    EXPECT_EQ(Dialog->Visible(Item(TMenuId::WordListPopup, "miWordListDiscard")),
              c.DiscardRulesVisible);
    EXPECT_EQ(Dialog->Visible(Item(TMenuId::DiscardPopup, "miDiscardUpper")),
              c.DiscardRulesVisible);
    for (TActionId id : {AcceptUpper, AcceptUpperInSource, AcceptAbbreviations})
      EXPECT_TRUE(Dialog->Visible(id)) << ActionInfoOf(id).Name;
    EXPECT_TRUE(Dialog->Visible(Item(TMenuId::ExcludedPopup, "miExcludedAccept")));
  }
}

// The window hears of the new mode while the lists swap; the captions must be ready by then.
TEST_F(ReviewDialog, CaptionsAreReadyWhenTheViewHearsOfTheModeChange) {
  class TModeView : public IReviewView {
  public:
    // Left empty until the dialog exists; a notice before then would call an empty std::function,
    // which throws.
    std::function<void()> OnModeChanged;
    void WorkingModeChanged() override { OnModeChanged(); }
  } view;
  TReviewCore core(&view);
  AddSegment(u"w0");
  Unknown({u"w0"});
  Options.WorkingMode = wmDiscard;
  core.Assign(Options, Segments, Confirmed, Discarded, Speller);
  ASSERT_TRUE(core.RunCheck(false));
  // Made without a host, so window requests have nowhere to go here.
  TReviewDialog dialog(core);
  std::u16string seen;
  view.OnModeChanged = [&] {
    // Read during the notice itself, which shows whether the caption was updated before the view
    // heard of the change.
    seen = dialog.Caption(*Find(MenuItems(TMenuId::WordListPopup), "miWordListDiscardAll"));
  };
  dialog.SetWorkingMode(wmAccept);
  EXPECT_EQ(seen, u"Confirm All Words");
}

TEST_F(ReviewDialog, ExcludedCaptionIsShortWhenTheListIsNarrowerThanTheLongOne) {
  struct {
    TWorkingMode Mode;
    int Width;
    std::u16string Caption;
  } const cases[] = {
      // "False Alarms" is 120 pixels wide: the '&' is not shown, so it is not measured.
      {wmDiscard, 120, u"&False Alarms"}, {wmDiscard, 119, u"&False Al."},
      {wmDiscard, 0, u"&False Al."},      {wmAccept, 170, u"Real &Misspellings"},
      {wmAccept, 169, u"&Misspellings"},  {wmAccept, 1000, u"Real &Misspellings"},
  };
  // Ten pixels per character makes the widths in the table exact.
  const TFixedWidth measure;
  for (const auto& c : cases) {
    Segments.clear();
    // A fresh core and dialog per case, so the mode comes only from the start.
    Rows({u"w0"}, c.Mode);
    // Width 0 still gives the short caption rather than an empty one, and any width at or above
    // the long caption's keeps it.
    EXPECT_EQ(Dialog->ExcludedCaption(c.Width, measure), c.Caption) << c.Width;
  }
}

TEST_F(ReviewDialog, SwitchingModeThroughTheCommandSwapsTheLists) {
  Rows({u"A", u"B", u"C"});
  // C goes to the excluded list first, so the swap can be seen in both directions.
  Core.DiscardWord(u"C");
  ::testing::internal::CaptureStderr(); // the message box of a run without windows
  // The swap moves the word list into the excluded list and the excluded list back, so A and B
  // change places with C.
  Dialog->Execute(LayoutSwapWorkingMode);
  const std::string message = ::testing::internal::GetCapturedStderr();
  // The captured text has to name the new mode.
  EXPECT_NE(message.find("Real Misspellings mode"), std::string::npos) << message;
  EXPECT_EQ(Core.WorkingMode(), wmAccept);
  EXPECT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"C"}));
  EXPECT_EQ(ExcludedTexts(Core), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(ItemCaption(TMenuId::ExcludedPopup, "miExcludedAcceptAll"), u"Unconfirm All Words");
}

// ---------------------------------------------------------------------------------------------
// Font size

TEST_F(ReviewDialog, FontSizeStaysWithinEightToFourteen) {
  Rows({u"w0"});
  // A fresh dialog starts at 9.
  EXPECT_EQ(Dialog->FontSize(), 9);
  for (int i = 0; i < 8; ++i) {
    Dialog->Execute(LayoutIncFontSize);
    // Update refreshes the enabled states so the checks after the loop see the limit.
    Update();
  }
  EXPECT_EQ(Dialog->FontSize(), 14);
  EXPECT_FALSE(Dialog->Enabled(LayoutIncFontSize));
  EXPECT_TRUE(Dialog->Enabled(LayoutDecFontSize));
  // Eight presses but only five reports: the three presses at 14 change nothing and report
  // nothing.
  EXPECT_EQ(Host.FontSizes, (std::vector<int>{10, 11, 12, 13, 14}));

  for (int i = 0; i < 8; ++i) {
    Dialog->Execute(LayoutDecFontSize);
    Update();
  }
  EXPECT_EQ(Dialog->FontSize(), 8);
  EXPECT_FALSE(Dialog->Enabled(LayoutDecFontSize));
  EXPECT_TRUE(Dialog->Enabled(LayoutIncFontSize));

  // SetFontSize clamps to 8..14, and the host's last report always shows the clamped value.
  const std::pair<int, int> clamped[] = {{3, 8}, {8, 8}, {11, 11}, {14, 14}, {99, 14}};
  for (const auto& [asked, got] : clamped) {
    Dialog->SetFontSize(asked);
    EXPECT_EQ(Dialog->FontSize(), got) << asked;
    EXPECT_EQ(Host.FontSizes.back(), got) << asked;
  }
}

// ---------------------------------------------------------------------------------------------
// Instance navigation

class Instances : public ReviewDialog {
protected:
  // 'Жзи' 9 times, 'Абв' 5 times, 'Где' twice; mode wmDiscard puts the most frequent first.
  void SetUp() override {
    // Rows 0 and 1 hold all three words, rows 2 to 4 add 'Абв', and rows 5 to 8 hold 'Жзи' alone,
    // which gives the counts of 9, 5 and 2.
    for (int i = 0; i < 9; ++i)
      AddSegment(i < 5 ? (i < 2 ? u"Жзи Абв Где" : u"Жзи Абв") : u"Жзи");
    Unknown({u"Абв", u"Где", u"Жзи"});
    Start(wmDiscard);
    // Rows are ordered by count, which the row numbers in the tests below rely on.
    ASSERT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"Жзи", u"Абв", u"Где"}));
    // The word list gets the focus, so the current word comes from its focus mark.
    Dialog->ListFocusEntered(TActiveList::WordList);
  }
  void FocusRow(int aRow) {
    // Selection is cleared so the focus mark alone picks the word.
    Core.WordRows().ClearSelection();
    Core.WordRows().SetFocused(aRow);
  }
};

TEST_F(Instances, TheNumberStaysWhenMovingToAnotherWordWithinItsCount) {
  struct {
    int Row;
    std::optional<int> Asked;
    int Shown, Max;
  } const steps[] = {
      {1, std::nullopt, 1, 5}, // 'Абв', first instance
      {1, 4, 4, 5},            // the user asks for the fourth
      {2, std::nullopt, 2, 2}, // 'Где' has two
      {0, std::nullopt, 2, 9}, // 'Жзи' keeps the number 2
      {0, 12, 9, 9},           // the spin keeps within its bounds
      {0, -3, 1, 9},
  };
  // Moving to a word keeps the instance number if it fits the word's count and clamps it if not: 4
  // on 'Абв' becomes 2 on 'Где', then stays 2 on 'Жзи'.
  for (const auto& s : steps) {
    FocusRow(s.Row);
    if (s.Asked) {
      // The update before SetSpinPosition gives the spin the newly focused word's bounds, so 12
      // clamps to 9 and -3 to 1.
      Update();
      Dialog->SetSpinPosition(*s.Asked);
    }
    // This update reports the instance the spin now shows.
    const TCommandUpdateResult r = Update();
    ASSERT_TRUE(r.ShowInstance.has_value()) << s.Row;
    EXPECT_EQ(r.ShowInstance->Word, Core.UnknownWords()[s.Row]);
    EXPECT_EQ(r.ShowInstance->Instance, s.Shown);
    EXPECT_EQ(r.ShowInstance->Text, Core.UnknownWords()[s.Row]->Text());
    EXPECT_EQ(Dialog->Spin().Min, 1);
    EXPECT_EQ(Dialog->Spin().Max, s.Max);
    EXPECT_EQ(Dialog->Spin().Position, s.Shown);
  }
}

TEST_F(Instances, PreviousAndNextStepWithinTheWordsInstances) {
  FocusRow(2); // 'Где', two instances
  Update();
  Dialog->Execute(InstanceNext);
  EXPECT_EQ(Dialog->Spin().Position, 2);
  // Next at the last instance stays at 2, and Previous stops at 1.
  Dialog->Execute(InstanceNext);
  EXPECT_EQ(Dialog->Spin().Position, 2);
  Dialog->Execute(InstancePrevious);
  Dialog->Execute(InstancePrevious);
  EXPECT_EQ(Dialog->Spin().Position, 1);
}

TEST_F(Instances, NoCurrentWordShowsNothing) {
  struct {
    const char* Name;
    TActiveList List;
    int Focus, ItemIndex;
  } const cases[] = {
      {"WordListWithoutFocusMark", TActiveList::WordList, -1, -1},
      {"ExcludedListWithoutCurrentEntry", TActiveList::ExcludedList, 0, -1},
  };
  for (const auto& c : cases) {
    Dialog->ListFocusEntered(c.List);
    Core.WordRows().SetFocused(c.Focus);
    Core.Excluded().SetItemIndex(c.ItemIndex);
    // Outputs are pre-filled with non-empty values so the test shows they get cleared.
    TUnknownWord* word = Core.UnknownWords()[0];
    int instance = -1;
    std::u16string text = u"stale";
    // With no current word all three outputs and the spin are reset to zero or empty.
    Dialog->GetCurrentInstance(word, instance, text);
    EXPECT_EQ(word, nullptr) << c.Name;
    EXPECT_EQ(instance, 0) << c.Name;
    EXPECT_EQ(text, u"") << c.Name;
    EXPECT_EQ(Dialog->Spin().Max, 0) << c.Name;
    EXPECT_EQ(Dialog->Spin().Position, 0) << c.Name;
  }
}

TEST_F(Instances, TheExcludedListsCurrentEntryIsTheCurrentWord) {
  Core.DiscardWord(u"Абв");
  Dialog->ListFocusEntered(TActiveList::ExcludedList);
  // The entry at index 0 is the current word even though the word list does not have the focus.
  Core.Excluded().SetItemIndex(0);
  const TCommandUpdateResult r = Update(300, false);
  ASSERT_TRUE(r.ShowInstance.has_value());
  EXPECT_EQ(r.ShowInstance->Text, u"Абв");
  EXPECT_EQ(r.ShowInstance->Instance, 1);
  EXPECT_EQ(Dialog->Spin().Max, 5);
}

// ---------------------------------------------------------------------------------------------
// Command update

TEST_F(ReviewDialog, OptionsFrameCollapsesOnlyWhenTheFocusLeftIt) {
  Rows({u"w0"});
  struct {
    bool Expanded, FocusInside, Collapse;
  } const cases[] = {
      {false, false, false}, {false, true, false}, {true, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    // A fresh input per case, so the other fields keep their default values.
    TCommandUpdateInput input;
    input.OptionsFrameExpanded = c.Expanded;
    input.FocusInOptionsFrame = c.FocusInside;
    EXPECT_EQ(Dialog->CommandUpdate(input).CollapseOptionsFrame, c.Collapse)
        << c.Expanded << c.FocusInside;
  }
}

TEST_F(ReviewDialog, ALoneSelectionFollowsTheFocusMark) {
  struct {
    std::vector<int> Selected;
    int Focus;
    std::vector<int> After;
  } const cases[] = {
      {{}, 3, {3}}, {{1}, 3, {3}}, {{3}, 3, {3}}, {{1, 2}, 3, {1, 2}}, {{1}, -1, {1}}, {{}, -1, {}},
  };
  Rows({u"w0", u"w1", u"w2", u"w3", u"w4"});
  for (const auto& c : cases) {
    Core.WordRows().ClearSelection();
    for (int r : c.Selected)
      Core.WordRows().SetSelected(r, true);
    Core.WordRows().SetFocused(c.Focus);
    Update();
    EXPECT_EQ(SelectedRows(), c.After) << "focus " << c.Focus;
  }
}

TEST_F(ReviewDialog, ColumnsResizeWhenTheWidthChangesOrTheUserResizedThem) {
  Rows({u"w0"});
  // The first update resizes; repeating the same width does not.
  EXPECT_TRUE(Update(300).ResizeListColumns);
  EXPECT_FALSE(Update(300).ResizeListColumns);
  EXPECT_TRUE(Update(280).ResizeListColumns);
  // The request forces one resize at an unchanged width and then clears.
  Dialog->RequestListResize();
  EXPECT_TRUE(Update(280).ResizeListColumns);
  EXPECT_FALSE(Update(280).ResizeListColumns);
}

TEST_F(Instances, AnInstanceChangeIsReportedOnce) {
  FocusRow(1);
  TCommandUpdateResult r = Update();
  ASSERT_TRUE(r.ShowInstance.has_value());
  // The first shown instance also repaints the word list.
  EXPECT_TRUE(r.RepaintWordList); // from none to instance 1
  r = Update();
  // Nothing changed, so the update reports nothing.
  EXPECT_FALSE(r.ShowInstance.has_value());
  EXPECT_FALSE(r.RepaintWordList);

  // Another word with the same instance number: the panel changes, the row needs no repaint.
  FocusRow(2);
  r = Update();
  ASSERT_TRUE(r.ShowInstance.has_value());
  EXPECT_FALSE(r.RepaintWordList);

  // Another number repaints the focused row only while the word list has the focus.
  Dialog->Execute(InstanceNext);
  r = Update(300, false);
  ASSERT_TRUE(r.ShowInstance.has_value());
  EXPECT_EQ(r.ShowInstance->Instance, 2);
  EXPECT_FALSE(r.RepaintWordList);
  Dialog->Execute(InstancePrevious);
  r = Update(300, true);
  // Returning to 1 with the word list focused repaints it, and the next update has nothing new.
  EXPECT_TRUE(r.RepaintWordList);
  EXPECT_FALSE(Update().ShowInstance.has_value());
}

// A run replaces every word; the panel must show the new word's instance even where the new
// word has the old one's text, number and (reused) address.
TEST_F(ReviewDialog, ARunThatChangesTheInstancesShowsTheNewOne) {
  AddSegment(u"X");
  AddSegment(u"X");
  Unknown({u"X"});
  Start(wmDiscard);
  Dialog->ListFocusEntered(TActiveList::WordList);
  TCommandUpdateResult r = Update();
  ASSERT_TRUE(r.ShowInstance.has_value());
  // The first instance of X lies in the first segment.
  EXPECT_EQ(r.ShowInstance->Word->Data()[0], Segments[0].get());

  // After the first segment is removed and the check reruns, X has one instance that lies in the
  // other segment.
  Segments.erase(Segments.begin());
  Dialog->Execute(SpellerCheck);
  r = Update();
  ASSERT_TRUE(r.ShowInstance.has_value());
  EXPECT_EQ(r.ShowInstance->Text, u"X");
  EXPECT_EQ(r.ShowInstance->Instance, 1);
  // The panel must follow the new word's data even though text and number match the old one.
  EXPECT_EQ(r.ShowInstance->Word->Data()[0], Segments[0].get());
}

TEST_F(ReviewDialog, WithoutACurrentWordTheFirstUpdateShowsNothingNew) {
  Rows({u"w0"});
  // Rows never entered a list, so no list is active and there is no current word.
  EXPECT_EQ(Core.ActiveList(), TActiveList::None);
  EXPECT_FALSE(Update().ShowInstance.has_value());
}

// ---------------------------------------------------------------------------------------------
// Activation

TEST_F(ReviewDialog, ActivationSelectsTheFirstItemsAndPicksTheListToFocus) {
  struct TCase {
    const char* Name;
    int Rows, Entries;
    bool WordListHasFocus;
    TActiveList Focus;
  } const cases[] = {
      {"RowsOnly", 3, 0, false, TActiveList::WordList},
      {"RowsAndEntries", 3, 2, false, TActiveList::WordList},
      {"EntriesOnly", 0, 2, false, TActiveList::ExcludedList},
      {"EntriesOnlyWordListFocused", 0, 2, true, TActiveList::WordList},
      {"NothingAtAll", 0, 0, false, TActiveList::WordList},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Segments.clear();
    Host.FontSizes.clear();
    std::vector<std::u16string> words;
    // Names are w0, w1 and so on; one digit suffices because no case needs more than five words.
    for (int i = 0; i < c.Rows + c.Entries; ++i)
      words.push_back(u"w" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    Rows(words);
    while (Core.Excluded().Count() < c.Entries)
      Core.DiscardIndex(Core.UnknownWords().Count() - 1);
    Core.WordRows().ClearSelection();
    // Row 2 is selected and focused only when it exists, so the test can show that activation adds
    // row 0 without dropping row 2.
    if (c.Rows > 2) {
      Core.WordRows().SetSelected(2, true);
      Core.WordRows().SetFocused(2);
    }
    Core.Excluded().ClearSelection();
    if (c.Entries > 1)
      Core.Excluded().SetSelected(1, true);
    // Set away from 10 so the reset made by activation is visible.
    Dialog->SetFontSize(13);

    // The word list is chosen unless only excluded entries exist and the word list does not
    // already have the focus.
    EXPECT_EQ(Dialog->Activate(c.WordListHasFocus), c.Focus);
    EXPECT_EQ(Dialog->FontSize(), 10);
    EXPECT_EQ(Host.FontSizes.back(), 10);
    if (c.Rows > 0) {
      EXPECT_EQ(Core.WordRows().Focused(), 0);
      EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2})); // rows selected before stay selected
    }
    // Entry 1 loses its selection: the excluded list ends with only entry 0 selected.
    EXPECT_EQ(SelectedEntries(), c.Entries > 0 ? std::vector<int>{0} : std::vector<int>{});
  }
}

// ---------------------------------------------------------------------------------------------
// Per-list shortcuts

TEST(ListShortcuts, EachListHasSevenWithItsOwnExports) {
  const auto keysOf = [](TActiveList aList) {
    std::vector<std::pair<std::string_view, TActionId>> v;
    // ListShortcuts is static, so these tables do not depend on any dialog.
    for (const TListShortcut& s : TReviewDialog::ListShortcuts(aList))
      v.emplace_back(s.Keys, s.Action);
    return v;
  };
  using V = std::vector<std::pair<std::string_view, TActionId>>;
  // Both lists share the four move keys, and Ctrl+W, Ctrl+E and Ctrl+C export the focused list.
  EXPECT_EQ(keysOf(TActiveList::WordList), (V{{"Ctrl+Right", DiscardSelection},
                                              {"Ctrl+Shift+Right", DiscardAll},
                                              {"Ctrl+Left", AcceptSelection},
                                              {"Ctrl+Shift+Left", AcceptAll},
                                              {"Ctrl+W", DiscardOpenMSWord},
                                              {"Ctrl+E", DiscardOpenMSExcel},
                                              {"Ctrl+C", DiscardCopy}}));
  EXPECT_EQ(keysOf(TActiveList::ExcludedList), (V{{"Ctrl+Right", DiscardSelection},
                                                  {"Ctrl+Shift+Right", DiscardAll},
                                                  {"Ctrl+Left", AcceptSelection},
                                                  {"Ctrl+Shift+Left", AcceptAll},
                                                  {"Ctrl+W", AcceptOpenMSWord},
                                                  {"Ctrl+E", AcceptOpenMSExcel},
                                                  {"Ctrl+C", AcceptCopy}}));
  EXPECT_TRUE(keysOf(TActiveList::None).empty());
}

TEST_F(ReviewDialog, ShortcutsExistOnlyWhileAListHasTheFocus) {
  Rows({u"w0"});
  const auto copyAction = [&]() -> std::optional<TActionId> {
    for (const TListShortcut& s : Dialog->ActiveShortcuts())
      if (s.Keys == "Ctrl+C")
        return s.Action;
    return std::nullopt;
  };
  // Before any list has the focus there are no shortcuts.
  EXPECT_TRUE(Dialog->ActiveShortcuts().empty());

  Dialog->ListFocusEntered(TActiveList::WordList);
  EXPECT_EQ(Core.ActiveList(), TActiveList::WordList);
  EXPECT_EQ(copyAction(), DiscardCopy);

  // Straight from one list to the other.
  Dialog->ListFocusLeft(TActiveList::WordList);
  Dialog->ListFocusEntered(TActiveList::ExcludedList);
  EXPECT_EQ(Core.ActiveList(), TActiveList::ExcludedList);
  EXPECT_EQ(copyAction(), AcceptCopy);
  // A late notice from the other list does not take the focused list's shortcuts away.
  Dialog->ListFocusLeft(TActiveList::WordList);
  EXPECT_EQ(Dialog->ActiveShortcuts().size(), 7u);

  // Into the options frame: no list shortcut (Ctrl+Right does nothing there), the active list
  // stays.
  Dialog->ListFocusLeft(TActiveList::ExcludedList);
  EXPECT_TRUE(Dialog->ActiveShortcuts().empty());
  EXPECT_EQ(Core.ActiveList(), TActiveList::ExcludedList);
}

} // namespace
