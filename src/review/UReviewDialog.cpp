/*
 * Keeps the review dialog's command state apart from any window. UpdateEnabledStates rebuilds a
 * per-action enabled table from the core's word rows and excluded list. Execute refreshes that
 * table, ignores disabled actions, and dispatches to TReviewCommands, the host or local setters,
 * then refreshes again. Menu item queries map onto the action queries; once FModeCaptionsSet is
 * on, the mode-dependent items take the working mode's verb. CommandUpdate is the idle-time pass:
 * it makes a lone selection follow the focus, flags column resizes and compares the current
 * instance with the one last shown to tell the window what to redraw.
 */
#include "review/UReviewDialog.h"

#include "speller/UAddendums.h"

#include <algorithm>

namespace {

using enum TActionId;

// Menu item Name values whose captions, visibility or enabled state depend on the working mode;
// Caption, Visible and Enabled compare item names against them.
constexpr std::string_view WordListDiscardSelection = "miWordListDiscardSelection";
constexpr std::string_view WordListDiscardAll = "miWordListDiscardAll";
constexpr std::string_view WordListDiscard = "miWordListDiscard";
constexpr std::string_view WordListExport = "miWordListExport";
constexpr std::string_view ExcludedAcceptSelection = "miExcludedAcceptSelection";
constexpr std::string_view ExcludedAcceptAll = "miExcludedAcceptAll";
constexpr std::string_view ExcludedAccept = "miExcludedAccept";
constexpr std::string_view ExcludedExport = "miExcludedExport";

// The verbs of the mode-dependent menu items.
std::u16string_view WordListVerb(TWorkingMode aMode) {
  // Any mode other than wmDiscard reads as the confirming verb.
  return aMode == wmDiscard ? u"Discard" : u"Confirm";
}

std::u16string_view ExcludedListVerb(TWorkingMode aMode) {
  return aMode == wmDiscard ? u"Accept" : u"Unconfirm";
}

// A caption as a label shows it: "&&" is a literal '&', a lone '&' marks the accelerator.
std::u16string DisplayedCaption(std::u16string_view aCaption) {
  std::u16string s;
  // A '&' with a character after it makes the loop skip to that character, so "&&" yields one '&'
  // and "Real &Misspellings" yields "Real Misspellings"; a trailing lone '&' is dropped.
  for (size_t i = 0; i < aCaption.size(); ++i) {
    if (aCaption[i] == u'&' && i + 1 < aCaption.size())
      ++i;
    else if (aCaption[i] == u'&')
      continue;
    s += aCaption[i];
  }
  return s;
}

} // namespace

TReviewDialog::TReviewDialog(TReviewCore& aCore, IReviewDialogHost* aHost)
    : FCore(aCore), FHost(aHost != nullptr ? aHost : &FNullHost), FCommands(aCore) {
  // A review that starts in mode wmAccept had its mode set while the dialog was created.
  if (FCore.WorkingMode() == wmAccept)
    UpdateModeCaptions();
  // Fills FEnabled so Enabled gives computed answers before the first command update.
  UpdateEnabledStates();
}

// ---------------------------------------------------------------------------------------------
// Actions

void TReviewDialog::UpdateEnabledStates() {
  // The bulk moves need only a non-empty list, while the selection moves need a selected row or
  // entry.
  const bool anyRow = FCore.UnknownWords().Count() > 0;
  const bool anyRowSelected = FCore.WordRows().SelectedCount() > 0;
  const bool anyEntry = FCore.Excluded().Count() > 0;
  const bool anyEntrySelected = FCore.Excluded().SelectedCount() > 0;
  // Every action in the table gets an entry; actions not named in the switch stay enabled. For
  // example, at FFontSize 14 the increase action is disabled and the decrease action is enabled.
  for (const TActionInfo& a : ActionTable()) {
    bool enabled = true;
    switch (a.Id) {
    case LayoutIncFontSize:
      enabled = FFontSize < MaxFontSize;
      break;
    case LayoutDecFontSize:
      enabled = FFontSize > MinFontSize;
      break;
    case DiscardSelection:
      enabled = anyRowSelected;
      break;
    case DiscardMenu:
    case DiscardAll:
    case DiscardUpper:
    case DiscardUpperInSource:
    case DiscardAbbreviations:
    case DiscardCopy:
    case DiscardOpenMSWord:
    case DiscardOpenMSExcel:
      enabled = anyRow;
      break;
    case AcceptSelection:
      enabled = anyEntrySelected;
      break;
    case AcceptMenu:
    case AcceptAll:
    case AcceptUpper:
    case AcceptUpperInSource:
    case AcceptAbbreviations:
    case AcceptCopy:
    case AcceptOpenMSWord:
    case AcceptOpenMSExcel:
      enabled = anyEntry;
      break;
    default:
      break;
    }
    // FEnabled is indexed by the action's numeric id and sized to hold ids up to HelpAbout.
    FEnabled[static_cast<size_t>(a.Id)] = enabled;
  }
}

bool TReviewDialog::Enabled(TActionId aId) const { return FEnabled[static_cast<size_t>(aId)]; }

bool TReviewDialog::Visible(TActionId aId) const {
  switch (aId) {
  case DiscardUpper:
  case DiscardUpperInSource:
  case DiscardAbbreviations:
    // Only these rule-based discards are hidden outside wmDiscard; every other action is visible.
    return WorkingMode() == wmDiscard;
  default:
    return true;
  }
}

void TReviewDialog::Execute(TActionId aId) {
  // Recomputed first so that a call made on a stale state, such as a shortcut pressed after the
  // list emptied, cannot run a disabled action. A disabled action returns silently.
  UpdateEnabledStates();
  if (!Enabled(aId))
    return;
  switch (aId) {
  case DiscardSelection:
    FCommands.DiscardSelection();
    break;
  case DiscardMenu:
    FHost->OpenPopup(TMenuId::DiscardPopup);
    break;
  case DiscardAll:
    FCommands.DiscardAll();
    break;
  case DiscardUpper:
    FCommands.DiscardUpper();
    break;
  case DiscardUpperInSource:
    FCommands.DiscardUpperInSource();
    break;
  case DiscardAbbreviations:
    FCommands.DiscardAbbreviations();
    break;
  case DiscardCopy:
    Export(TExportList::WordList, etClipboard);
    break;
  case DiscardOpenMSWord:
    Export(TExportList::WordList, etWord);
    break;
  case DiscardOpenMSExcel:
    Export(TExportList::WordList, etExcel);
    break;
  case AcceptSelection:
    FCommands.AcceptSelection();
    break;
  case AcceptMenu:
    FHost->OpenPopup(TMenuId::AcceptPopup);
    break;
  case AcceptAll:
    FCommands.AcceptAll();
    break;
  case AcceptUpper:
    FCommands.AcceptUpper();
    break;
  case AcceptUpperInSource:
    FCommands.AcceptUpperInSource();
    break;
  case AcceptAbbreviations:
    FCommands.AcceptAbbreviations();
    break;
  case AcceptCopy:
    Export(TExportList::ExcludedList, etClipboard);
    break;
  case AcceptOpenMSWord:
    Export(TExportList::ExcludedList, etWord);
    break;
  case AcceptOpenMSExcel:
    Export(TExportList::ExcludedList, etExcel);
    break;
  case InstancePrevious:
    // SetSpinPosition clamps the value, so Previous at the spin's Min leaves the position where it
    // is.
    SetSpinPosition(FSpin.Position - 1);
    break;
  case InstanceNext:
    SetSpinPosition(FSpin.Position + 1);
    break;
  case LayoutIncFontSize:
    // SetFontSize clamps as well, and the host hears of the size even when the clamp leaves it
    // unchanged.
    SetFontSize(FFontSize + 1);
    break;
  case LayoutDecFontSize:
    SetFontSize(FFontSize - 1);
    break;
  case LayoutSwapWorkingMode:
    SwapWorkingMode();
    break;
  case SpellerCheck:
    FCommands.SpellerCheck();
    break;
  case ManageAddendums:
    FHost->ManageAddendums();
    // Changes made to the addendum files meanwhile (in an editor) take effect.
    if (FCore.Options().Addendums != nullptr)
      FCore.Options().Addendums->Refresh();
    break;
  case AddendumsDir:
    FHost->SetAddendumFolder();
    break;
  case HelpHelp:
    FHost->ShowHelp();
    break;
  case HelpAbout:
    FHost->ShowAbout();
    break;
  }
  // Recomputed afterwards because moves change the list counts and selections that the rules read.
  UpdateEnabledStates();
}

void TReviewDialog::Export(TExportList aList, TExportTarget aTarget) {
  FHost->ExportWords(aList, aTarget);
}

void TReviewDialog::WordListDoubleClick() { Execute(DiscardSelection); }

void TReviewDialog::ExcludedListDoubleClick() { Execute(AcceptSelection); }

// ---------------------------------------------------------------------------------------------
// Menu items

std::u16string TReviewDialog::Caption(const TMenuItem& aItem) const {
  const TWorkingMode mode = WorkingMode();
  switch (aItem.Kind) {
  case TMenuItemKind::Action: {
    const std::u16string_view caption = ActionInfoOf(aItem.Action).Caption;
    // Until mode captions are set, every action shows its table caption. Afterwards, the four
    // selection and all moves get the verb as a prefix: in wmAccept a word-list caption X reads
    // "Confirm X".
    if (FModeCaptionsSet) {
      if (aItem.Name == WordListDiscardSelection || aItem.Name == WordListDiscardAll)
        return std::u16string(WordListVerb(mode)) + u" " + std::u16string(caption);
      if (aItem.Name == ExcludedAcceptSelection || aItem.Name == ExcludedAcceptAll)
        return std::u16string(ExcludedListVerb(mode)) + u" " + std::u16string(caption);
    }
    return std::u16string(caption);
  }
  case TMenuItemKind::Submenu:
    // The two move submenus show the bare verb instead of their own caption.
    if (FModeCaptionsSet && aItem.Name == WordListDiscard)
      return std::u16string(WordListVerb(mode));
    if (FModeCaptionsSet && aItem.Name == ExcludedAccept)
      return std::u16string(ExcludedListVerb(mode));
    return std::u16string(aItem.Caption);
  case TMenuItemKind::Separator:
  case TMenuItemKind::AddendumEntries:
    break;
  }
  // Separators and addendum entries keep the item's own caption.
  return std::u16string(aItem.Caption);
}

bool TReviewDialog::Visible(const TMenuItem& aItem) const {
  if (aItem.Kind == TMenuItemKind::Action)
    return Visible(aItem.Action);
  // The word list's discard submenu is hidden outside wmDiscard, like the rule-based discards it
  // holds.
  if (aItem.Kind == TMenuItemKind::Submenu && aItem.Name == WordListDiscard)
    return WorkingMode() == wmDiscard;
  return true;
}

bool TReviewDialog::Enabled(const TMenuItem& aItem) const {
  if (aItem.Kind == TMenuItemKind::Action)
    return Enabled(aItem.Action);
  // Separators and addendum entries are always enabled.
  if (aItem.Kind != TMenuItemKind::Submenu)
    return true;
  // The list submenus follow the bulk moves of their list, which share their rule.
  if (aItem.Name == WordListDiscard || aItem.Name == WordListExport)
    return Enabled(DiscardAll);
  if (aItem.Name == ExcludedAccept || aItem.Name == ExcludedExport)
    return Enabled(AcceptAll);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Working mode

void TReviewDialog::SetWorkingMode(TWorkingMode aMode) {
  // Asking for the current mode does nothing, and it does not turn on the mode captions.
  if (aMode == WorkingMode())
    return;
  // The captions are the new mode's before the window hears of the change.
  UpdateModeCaptions();
  FCommands.SetWorkingMode(aMode);
}

void TReviewDialog::SwapWorkingMode() {
  // Unlike SetWorkingMode, this does not compare modes: it turns on the mode captions and swaps
  // every time. FModeCaptionsSet is never cleared here, so the verbs stay in the captions after
  // switching back to wmDiscard.
  UpdateModeCaptions();
  FCommands.SwapWorkingMode();
}

std::u16string TReviewDialog::ExcludedCaption(int aListWidth, const ITextMeasure& aMeasure) const {
  const bool discard = WorkingMode() == wmDiscard;
  const std::u16string_view caption = discard ? u"&False Alarms" : u"Real &Misspellings";
  // The caption's width is measured without its accelerator markers. For example, with a list 80
  // pixels wide and a long caption measuring 95, the short caption "&False Al." is returned in
  // wmDiscard.
  if (aListWidth < aMeasure.TextWidth(DisplayedCaption(caption)))
    return discard ? u"&False Al." : u"&Misspellings";
  return std::u16string(caption);
}

void TReviewDialog::ApplySpellerOptions(TRySpellerOptions aOptions) {
  FCommands.ApplySpellerOptions(aOptions);
}

// ---------------------------------------------------------------------------------------------
// Font size

void TReviewDialog::SetFontSize(int aSize) {
  // A request of 20 becomes 14 and a request of 3 becomes 8; the host is told even when the size
  // did not change.
  FFontSize = std::clamp(aSize, MinFontSize, MaxFontSize);
  FHost->FontSizeChanged(FFontSize);
}

// ---------------------------------------------------------------------------------------------
// Instance navigation

void TReviewDialog::SetSpinPosition(int aPosition) {
  // std::max keeps the upper bound at least Min, which std::clamp requires. With the empty spin
  // {0, 0, 0}, any position becomes 0.
  FSpin.Position = std::clamp(aPosition, FSpin.Min, std::max(FSpin.Min, FSpin.Max));
}

void TReviewDialog::GetCurrentInstance(TUnknownWord*& aWord, int& aInstance,
                                       std::u16string& aText) {
  // The outputs are reset first so that every path leaves them defined when no word is found.
  aWord = nullptr;
  aText.clear();
  switch (FCore.ActiveList()) {
  case TActiveList::WordList: {
    const int row = FCore.WordRows().Focused();
    // The focused row may be -1 or out of range after a run shrinks the list, so it is checked
    // against the word count.
    if (row >= 0 && row < FCore.UnknownWords().Count()) {
      aWord = FCore.UnknownWords()[row];
      aText = aWord->Text();
    }
    break;
  }
  case TActiveList::ExcludedList: {
    const int entry = FCore.Excluded().ItemIndex();
    if (entry >= 0 && entry < FCore.Excluded().Count()) {
      aWord = FCore.Excluded().Entry(entry).Word;
      aText = FCore.Excluded().Entry(entry).Text;
    }
    break;
  }
  case TActiveList::None:
    break;
  }
  // No word, or a word without instances, leaves instance 0 and the spin {0, 0, 0}, which means
  // nothing is shown.
  const int count = aWord != nullptr ? static_cast<int>(aWord->Data().size()) : 0;
  if (count == 0) {
    aInstance = 0;
    FSpin = {0, 0, 0};
    return;
  }
  // The spin keeps its number across words, capped to the new word's count. For example, position
  // 5 on a word with 3 instances gives instance 3 and spin {1, 3, 3}. A position of 0, left by an
  // empty word, starts at 1.
  aInstance = FSpin.Position > 0 ? std::min(FSpin.Position, count) : 1;
  FSpin = {1, count, aInstance};
}

// ---------------------------------------------------------------------------------------------
// Command update and activation

TCommandUpdateResult TReviewDialog::CommandUpdate(const TCommandUpdateInput& aInput) {
  TCommandUpdateResult result;
  // The options frame collapses only while it is expanded and the focus has moved out of it.
  result.CollapseOptionsFrame = aInput.OptionsFrameExpanded && !aInput.FocusInOptionsFrame;

  // A lone selection follows the focus mark.
  TListRowState& rows = FCore.WordRows();
  const int focused = rows.Focused();
  // A multi-selection is left alone. Otherwise, a focused row that is not selected becomes the
  // only selected row, and the view is told.
  if (rows.SelectedCount() <= 1 && rows.RowCount() > 0 && focused >= 0 &&
      focused < rows.RowCount() && !rows.Selected(focused)) {
    rows.ClearSelection();
    rows.SetSelected(focused, true);
    FCore.View().SelectionChanged();
  }

  // FLastListWidth starts at -1, so the first update always asks for a column resize.
  if (aInput.WordListClientWidth != FLastListWidth || FDoListResize) {
    FLastListWidth = aInput.WordListClientWidth;
    FDoListResize = false;
    result.ResizeListColumns = true;
  }

  UpdateEnabledStates();

  TShownInstance current;
  GetCurrentInstance(current.Word, current.Instance, current.Text);
  // Instances are numbered from 1, so instance n reads Data()[n-1]. A positive instance implies a
  // non-null word, as GetCurrentInstance sets it.
  const TSegmentData* segment =
      current.Instance > 0 ? current.Word->Data()[static_cast<size_t>(current.Instance - 1)]
                           : nullptr;
  // When word, instance, text and segment all match what was last shown, the result carries no
  // ShowInstance and the panel keeps its content.
  if (current.Word == FShown.Word && current.Instance == FShown.Instance &&
      current.Text == FShown.Text && segment == FShownSegment)
    return result;
  // The row is repainted only when the instance number changed and the word list has the focus.
  result.RepaintWordList = current.Instance != FShown.Instance && aInput.WordListHasFocus;
  FShown = current;
  FShownSegment = segment;
  result.ShowInstance = std::move(current);
  return result;
}

TActiveList TReviewDialog::Activate(bool aWordListHasFocus) {
  // Activation always reports the font size to the host, even when it is already 10.
  SetFontSize(ActivationFontSize);
  TListRowState& rows = FCore.WordRows();
  TExcludedList& excluded = FCore.Excluded();
  bool wordListFocused = aWordListHasFocus;
  // A non-empty word list gets its first row focused and selected, and then counts as focused
  // whatever the argument said.
  if (rows.RowCount() > 0) {
    rows.SetFocused(0);
    rows.SetSelected(0, true);
    wordListFocused = true;
  }
  excluded.ClearSelection();
  // The excluded list takes the focus only when it has entries and the word list neither has rows
  // nor had the focus. Otherwise, including when both lists are empty, the word list does.
  TActiveList focus = TActiveList::WordList;
  if (excluded.Count() > 0) {
    excluded.SetSelected(0, true);
    if (!wordListFocused)
      focus = TActiveList::ExcludedList;
  }
  FCore.View().SelectionChanged();
  return focus;
}

// ---------------------------------------------------------------------------------------------
// Per-list shortcuts

std::vector<TListShortcut> TReviewDialog::ListShortcuts(TActiveList aList) {
  if (aList == TActiveList::None)
    return {};
  const bool words = aList == TActiveList::WordList;
  // The four move shortcuts are the same for both lists; only the Word, Excel and copy shortcuts
  // switch to the focused list's export actions.
  return {
      {"Ctrl+Right", DiscardSelection},
      {"Ctrl+Shift+Right", DiscardAll},
      {"Ctrl+Left", AcceptSelection},
      {"Ctrl+Shift+Left", AcceptAll},
      {"Ctrl+W", words ? DiscardOpenMSWord : AcceptOpenMSWord},
      {"Ctrl+E", words ? DiscardOpenMSExcel : AcceptOpenMSExcel},
      {"Ctrl+C", words ? DiscardCopy : AcceptCopy},
  };
}

void TReviewDialog::ListFocusEntered(TActiveList aList) {
  if (aList == TActiveList::None)
    return;
  // None is ignored, so the core's active list stays on the last list that had the focus.
  FCore.SetActiveList(aList);
  FFocusedList = aList;
}

void TReviewDialog::ListFocusLeft(TActiveList aList) {
  // Only the recorded list is cleared, so a late leave event from the other list cannot remove
  // shortcuts of the list that just received the focus.
  if (FFocusedList == aList)
    FFocusedList = TActiveList::None;
}
