/*
 * Carries out the user's commands on the review state that TReviewCore holds. It moves selected or
 * rule-matched words from the word list to the excluded list and back, swaps the two lists when
 * the working mode changes, and selects a word by its text. Each bulk move runs under a
 * TUpdateGuard and goes through DiscardRows or AcceptEntriesWhere. Afterwards the word list's
 * selection and focus are rebuilt by text, because row numbers shift when rows leave or the list
 * is re-sorted. The rule tests look at a word's text alone, or, for capitals in source, also at
 * the source of every segment the word occurs in.
 */
#include "review/UReviewCommands.h"

#include "platform/UMessages.h"
#include "platform/UText.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

using Ryvel::Platform::IsLetterChar;
using Ryvel::Platform::IsUpperChar;

namespace {

constexpr char16_t MessageCaption[] = u"Veskora Ryvel SpellChecker";

// A sorted set of texts in the locale's case-sensitive order (code units break ties).
struct TLocaleLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const {
    return Ryvel::Platform::CompareKeys(a, b) < 0;
  }
};
using TTextSet = std::set<std::u16string, TLocaleLess>;


// Row positions of the word list by text (texts are unique within a run).
std::unordered_map<std::u16string_view, int> RowsByText(const TUnknownWordSortedList& aWords) {
  // The keys are views of the words' texts, so callers build the map after the last move and use
  // it before the next one.
  std::unordered_map<std::u16string_view, int> rows;
  rows.reserve(static_cast<size_t>(aWords.Count()));
  for (int i = 0; i < aWords.Count(); ++i)
    rows.emplace(aWords[i]->Text(), i);
  return rows;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rule tests

bool TReviewCommands::IsUpperCaseWord(std::u16string_view aWord) {
  // An empty text passes, since no character fails.
  for (char16_t c : aWord)
    if (!IsUpperChar(c))
      return false;
  return true;
}

bool TReviewCommands::HasWholeWord(std::u16string_view aWord, std::u16string_view aText) {
  // Tries each occurrence in turn. For example, "NATO" in "NATOs NATO." fails at 0 because 's'
  // follows, then matches at 6, where '.' follows.
  for (size_t pos = aText.find(aWord); pos != std::u16string_view::npos;
       pos = aText.find(aWord, pos + 1)) {
    const bool letterBefore = pos > 0 && IsLetterChar(aText[pos - 1]);
    const size_t end = pos + aWord.size();
    const bool letterAfter = end < aText.size() && IsLetterChar(aText[end]);
    if (!letterBefore && !letterAfter)
      return true;
    // Only an empty aWord can be found at the very end of the text; the search stops there.
    if (pos >= aText.size())
      break;
  }
  return false;
}

bool TReviewCommands::IsAbbreviation(std::u16string_view aWord) {
  // Only the final period decides, so "etc." counts and "e.g" does not.
  return !aWord.empty() && aWord.back() == u'.';
}

bool TReviewCommands::IsUpperCaseInSource(std::u16string_view aText, const TUnknownWord& aWord) {
  if (!IsUpperCaseWord(aText))
    return false;
  // The capitals must appear as a whole word in every segment of the word; a null segment entry
  // fails the test, and a word with no segments passes on its capitals alone.
  for (const TSegmentData* s : aWord.Data())
    if (s == nullptr || !HasWholeWord(aText, s->Source()))
      return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Word list -> excluded list

void TReviewCommands::DiscardRows(const std::vector<int>& aRowsDescending) {
  // Rows outside the list are skipped, and a word listed twice is moved once; its excluded entry
  // is added selected.
  if (aRowsDescending.empty())
    return;
  TUnknownWordSortedList& words = FCore.UnknownWords();
  std::vector<TExcludedEntry> entries;
  entries.reserve(aRowsDescending.size());
  std::unordered_set<const TUnknownWord*> moved;
  for (int r : aRowsDescending) {
    if (r < 0 || r >= words.Count())
      continue;
    TUnknownWord* w = words[r];
    if (moved.insert(w).second)
      entries.push_back({w->Text(), w, true});
  }
  // Removing by identity in one pass avoids deleting by row number, which would shift the rows
  // still to be removed.
  words.RemoveIf([&moved](const TUnknownWord* w) { return moved.count(w) != 0; });
  FCore.Excluded().AddMany(std::move(entries));
  FCore.UpdateWordRowCount();
  FCore.View().ExcludedListChanged();
}

void TReviewCommands::DiscardSelection() {
  TListRowState& rows = FCore.WordRows();
  if (rows.SelectedCount() == 0)
    return;
  {
    TUpdateGuard update(FCore.View());
    FCore.Excluded().ClearSelection();
    // The focus mark stays on its position while rows above it go: it ends on the row that
    // followed the focused one.
    const int focusMark = rows.Focused();
    int focus = -1;
    std::vector<int> selected;
    // Example: rows 0 to 4, focus on 2, rows 1 and 2 selected. Row 2 is pushed, then sets the
    // focus to 2; row 1 lowers it to 1. After the move, row 1 is the old row 3.
    for (int r = rows.RowCount() - 1; r >= 0; --r) {
      if (rows.Selected(r)) {
        selected.push_back(r);
        if (focus >= 0)
          --focus;
      }
      if (r == focusMark)
        focus = r;
    }
    DiscardRows(selected);
    if (focus >= 0) {
      rows.ClearSelection();
      // When the focused row was the last one, the new last row takes the focus; an emptied list
      // gets no focus.
      if (focus >= rows.RowCount())
        focus = rows.RowCount() - 1;
      if (focus >= 0)
        FocusRow(focus, true);
    }
  }
  FCore.View().SelectionChanged();
  FocusActiveList(false);
}

void TReviewCommands::DiscardUpper() {
  DiscardWhere([](std::u16string_view t, const TUnknownWord&) { return IsUpperCaseWord(t); });
}

void TReviewCommands::DiscardUpperInSource() { DiscardWhere(IsUpperCaseInSource); }

void TReviewCommands::DiscardAbbreviations() {
  DiscardWhere([](std::u16string_view t, const TUnknownWord&) { return IsAbbreviation(t); });
}

void TReviewCommands::DiscardWhere(const TRowTest& aTest) {
  TUnknownWordSortedList& words = FCore.UnknownWords();
  TListRowState& rows = FCore.WordRows();
  // Selected texts that stay are remembered by text, because their rows shift once the matched
  // words leave.
  TTextSet remembered;
  for (int r = 0; r < rows.RowCount() && r < words.Count(); ++r)
    if (rows.Selected(r))
      remembered.insert(words[r]->Text());
  const int focusMark = rows.Focused();
  // Taken before the move; if the focused word is moved, its text is not found afterwards and the
  // first remembered row or row 0 takes the focus.
  const std::u16string focusedText =
      focusMark >= 0 && focusMark < words.Count() ? words[focusMark]->Text() : std::u16string();
  {
    TUpdateGuard update(FCore.View());
    FCore.Excluded().ClearSelection();
    std::vector<int> moving;
    // Scans from the last row, since DiscardRows expects descending rows.
    for (int r = words.Count() - 1; r >= 0; --r)
      if (aTest(words[r]->Text(), *words[r])) {
        moving.push_back(r);
        remembered.erase(words[r]->Text());
      }
    DiscardRows(moving);
  }
  rows.ClearSelection();
  if (words.Count() > 0) {
    const auto byText = RowsByText(words);
    int focus = -1;
    for (const std::u16string& t : remembered) {
      const auto it = byText.find(t);
      if (it == byText.end())
        continue;
      rows.SetSelected(it->second, true);
      if (focus < 0)
        focus = it->second;
    }
    // An empty text means no row was focused.
    const auto f = focusedText.empty() ? byText.end() : byText.find(focusedText);
    if (f != byText.end())
      focus = f->second;
    if (focus < 0)
      focus = 0;
    // The focused row is selected as well only when no earlier selection survives.
    FocusRow(focus, remembered.empty());
  }
  FCore.View().SelectionChanged();
  FocusActiveList(false);
}

// ---------------------------------------------------------------------------------------------
// Excluded list -> word list

void TReviewCommands::AcceptSelection() {
  if (FCore.Excluded().SelectedCount() == 0)
    return;
  AcceptEntriesWhere([](const TExcludedEntry& aEntry) { return aEntry.Selected; });
}

void TReviewCommands::AcceptAll() {
  // After every entry is accepted, the old selection is replaced by the first row alone.
  AcceptWhere([](std::u16string_view, const TUnknownWord&) { return true; });
  TListRowState& rows = FCore.WordRows();
  rows.ClearSelection();
  if (rows.RowCount() > 0)
    FocusRow(0, true);
  FCore.View().SelectionChanged();
}

void TReviewCommands::AcceptUpper() {
  AcceptWhere([](std::u16string_view t, const TUnknownWord&) { return IsUpperCaseWord(t); });
}

void TReviewCommands::AcceptUpperInSource() { AcceptWhere(IsUpperCaseInSource); }

void TReviewCommands::AcceptAbbreviations() {
  AcceptWhere([](std::u16string_view t, const TUnknownWord&) { return IsAbbreviation(t); });
}

void TReviewCommands::AcceptWhere(const TRowTest& aTest) {
  AcceptEntriesWhere(
      [&aTest](const TExcludedEntry& aEntry) { return aTest(aEntry.Text, *aEntry.Word); });
}

void TReviewCommands::AcceptEntriesWhere(const std::function<bool(const TExcludedEntry&)>& aTest) {
  TExcludedList& ex = FCore.Excluded();
  TTextSet moved;
  {
    TUpdateGuard update(FCore.View());
    int lowest = -1;
    // Scans from the last entry, so AcceptIndex's deletion never shifts an entry not yet tested;
    // lowest ends on the smallest accepted index.
    for (int e = ex.Count() - 1; e >= 0; --e) {
      const TExcludedEntry& entry = ex.Entry(e);
      if (!aTest(entry))
        continue;
      moved.insert(entry.Text);
      FCore.AcceptIndex(e);
      lowest = e;
    }
    if (lowest >= 0 && ex.Count() > 0)
      ex.SetSelected(lowest < ex.Count() ? lowest : ex.Count() - 1, true);
    // AcceptIndex appends unsorted, so the list is sorted before the moved words are looked up by
    // row.
    FCore.SortWords();
    TListRowState& rows = FCore.WordRows();
    rows.ClearSelection();
    const auto byText = RowsByText(FCore.UnknownWords());
    int focus = -1;
    // The moved text first in locale order takes the focus.
    for (const std::u16string& t : moved) {
      const auto it = byText.find(t);
      if (it == byText.end())
        continue;
      rows.SetSelected(it->second, true);
      if (focus < 0)
        focus = it->second;
    }
    if (focus < 0)
      focus = 0;
    // The moved rows are already selected; when none were found, row 0 is only focused.
    FocusRow(focus, false);
  }
  FCore.View().SelectionChanged();
  FocusActiveList(true);
}

// ---------------------------------------------------------------------------------------------
// Runs and working mode

void TReviewCommands::ApplySpellerOptions(TRySpellerOptions aOptions) {
  FCore.SetSpellerOptions(aOptions);
  // Rerunning with aKeepExcluded set keeps the user's excluded words across the new run.
  FCore.RunCheck(true);
  FCore.View().FocusList(false);
}

void TReviewCommands::SetWorkingMode(TWorkingMode aMode) {
  if (aMode == FCore.WorkingMode())
    return;
  FCore.SetWorkingModeField(aMode);
  // With an empty excluded list the word list stays as it is.
  if (FCore.Excluded().Count() > 0)
    SwapLists();
}

void TReviewCommands::SwapWorkingMode() {
  if (FCore.WorkingMode() == wmAccept) {
    SetWorkingMode(wmDiscard);
    Ryvel::Platform::ShowMessage(
        MessageCaption, u"You are now in False Alarms mode.\nPlease move to the False Alarms list "
                        u"box all words that are not spelling errors.");
  } else {
    SetWorkingMode(wmAccept);
    Ryvel::Platform::ShowMessage(MessageCaption,
                                 u"You are now in Real Misspellings mode.\nPlease move to the Real "
                                 u"Misspellings list box all words that are spelling errors.");
  }
}

void TReviewCommands::SwapLists() {
  TUnknownWordSortedList& words = FCore.UnknownWords();
  TExcludedList& ex = FCore.Excluded();
  TListRowState& rows = FCore.WordRows();
  {
    TUpdateGuard update(FCore.View());
    // The excluded words come back in the excluded list's order, and every row goes over, as
    // moving each row from the last one and then accepting each old entry by its text would do.
    std::vector<TUnknownWord*> back;
    back.reserve(static_cast<size_t>(ex.Count()));
    for (int e = 0; e < ex.Count(); ++e)
      back.push_back(ex.Entry(e).Word);
    std::vector<TExcludedEntry> entries;
    entries.reserve(static_cast<size_t>(words.Count()));
    // The word list goes over from its last row, unselected.
    for (int r = words.Count() - 1; r >= 0; --r)
      entries.push_back({words[r]->Text(), words[r], false});
    ex.Clear();
    ex.AddMany(std::move(entries));
    words.Clear();
    for (TUnknownWord* w : back)
      words.Add(w);
    FCore.UpdateWordRowCount();
    FCore.View().ExcludedListChanged();
    rows.ClearSelection();
    ex.ClearSelection();
    if (rows.RowCount() > 0)
      FocusRow(0, true);
    if (ex.Count() > 0) {
      // The item index is cleared and only the first entry is selected.
      ex.SetItemIndex(-1);
      ex.SetSelected(0, true);
    }
  }
  FCore.View().SelectionChanged();
}

// ---------------------------------------------------------------------------------------------
// Selection

bool TReviewCommands::SelectWord(std::u16string_view aText) {
  // Exact-text lookup; an unknown text leaves the selection unchanged and returns false.
  const int r = FCore.UnknownWords().IndexOfText(aText);
  if (r < 0)
    return false;
  FCore.WordRows().ClearSelection();
  FCore.WordRows().SetSelected(r, true);
  FCore.WordRows().SetFocused(r);
  FCore.SetActiveList(TActiveList::WordList);
  FCore.View().SelectionChanged();
  return true;
}

bool TReviewCommands::SelectExcluded(std::u16string_view aText) {
  const int e = FCore.Excluded().IndexOf(aText);
  if (e < 0)
    return false;
  FCore.Excluded().ClearSelection();
  FCore.Excluded().SetSelected(e, true);
  FCore.Excluded().SetItemIndex(e);
  FCore.SetActiveList(TActiveList::ExcludedList);
  FCore.View().SelectionChanged();
  return true;
}

void TReviewCommands::FocusRow(int aRow, bool aSelect) {
  TListRowState& rows = FCore.WordRows();
  // Rows outside the list are ignored, with no scrolling.
  if (aRow < 0 || aRow >= rows.RowCount())
    return;
  rows.SetFocused(aRow);
  if (aSelect)
    rows.SetSelected(aRow, true);
  FCore.View().ScrollFocusedRowIntoView();
}

void TReviewCommands::FocusActiveList(bool aDefaultExcluded) {
  switch (FCore.ActiveList()) {
  case TActiveList::WordList:
    FCore.View().FocusList(false);
    break;
  case TActiveList::ExcludedList:
    FCore.View().FocusList(true);
    break;
  // When neither list has had the focus, the caller's default picks the list.
  case TActiveList::None:
    FCore.View().FocusList(aDefaultExcluded);
    break;
  }
}
