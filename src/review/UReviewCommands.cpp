#include "review/UReviewCommands.h"

#include "platform/UMessages.h"
#include "platform/UText.h"

#include <algorithm>
#include <vector>

using Ryvel::Platform::IsLetterChar;
using Ryvel::Platform::IsUpperChar;

namespace {

constexpr char16_t MessageCaption[] = u"Veskora Ryvel SpellChecker";

// Whether a comes before b in the locale's case-sensitive order of texts (code units break ties):
// the order in which the commands pick the row to focus among several.
bool LocaleBefore(const TUnknownWord& a, const TUnknownWord& b) {
  const int r = a.TextSortKey().compare(b.TextSortKey());
  return r != 0 ? r < 0 : a.Text() < b.Text();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rule tests

bool TReviewCommands::IsUpperCaseWord(std::u16string_view aWord) {
  for (char16_t c : aWord)
    if (!IsUpperChar(c))
      return false;
  return true;
}

bool TReviewCommands::HasWholeWord(std::u16string_view aWord, std::u16string_view aText) {
  for (size_t pos = aText.find(aWord); pos != std::u16string_view::npos;
       pos = aText.find(aWord, pos + 1)) {
    const bool letterBefore = pos > 0 && IsLetterChar(aText[pos - 1]);
    const size_t end = pos + aWord.size();
    const bool letterAfter = end < aText.size() && IsLetterChar(aText[end]);
    if (!letterBefore && !letterAfter)
      return true;
    if (pos >= aText.size())
      break;
  }
  return false;
}

bool TReviewCommands::IsAbbreviation(std::u16string_view aWord) {
  return !aWord.empty() && aWord.back() == u'.';
}

bool TReviewCommands::IsUpperCaseInSource(std::u16string_view aText, const TUnknownWord& aWord) {
  if (!IsUpperCaseWord(aText))
    return false;
  for (const TSegmentData* s : aWord.Data())
    if (s == nullptr || !HasWholeWord(aText, s->Source()))
      return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Word list -> excluded list

void TReviewCommands::DiscardRows(const std::vector<int>& aRowsDescending) {
  if (aRowsDescending.empty())
    return;
  TUnknownWordSortedList& words = FCore.UnknownWords();
  std::vector<TExcludedEntry> entries;
  entries.reserve(aRowsDescending.size());
  // Marks by row: a word stands in one row only.
  std::vector<char> moved(static_cast<size_t>(words.Count()), 0);
  for (int r : aRowsDescending) {
    if (r < 0 || r >= words.Count() || moved[static_cast<size_t>(r)] != 0)
      continue;
    moved[static_cast<size_t>(r)] = 1;
    entries.push_back({words[r]->Text(), words[r], true});
  }
  words.RemoveRows(moved);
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
  // Texts are unique within a run, so the rows are remembered by their words: the selected ones
  // that stay, and the focused one. One pass each way keeps a move of every row linear.
  const int count = words.Count();
  const int focusMark = rows.Focused();
  const TUnknownWord* focusedWord =
      focusMark >= 0 && focusMark < count ? words[focusMark] : nullptr;
  std::vector<char> moving(static_cast<size_t>(count), 0);
  {
    TUpdateGuard update(FCore.View());
    FCore.Excluded().ClearSelection();
    std::vector<int> rowsToMove;
    for (int r = count - 1; r >= 0; --r)
      if (aTest(words[r]->Text(), *words[r])) {
        rowsToMove.push_back(r);
        moving[static_cast<size_t>(r)] = 1;
      }
    std::vector<TUnknownWord*> staying;
    std::vector<int> stayingSelected; // the staying words' new rows, of those that were selected
    std::vector<TUnknownWord*> all(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
      all[static_cast<size_t>(r)] = words[r];
    int newRow = 0;
    int focus = -1;
    const TUnknownWord* firstSelected = nullptr;
    int firstSelectedRow = -1;
    for (int r = 0; r < count; ++r) {
      if (moving[static_cast<size_t>(r)])
        continue;
      TUnknownWord* w = all[static_cast<size_t>(r)];
      if (r < rows.RowCount() && rows.Selected(r)) {
        stayingSelected.push_back(newRow);
        if (firstSelected == nullptr || LocaleBefore(*w, *firstSelected)) {
          firstSelected = w;
          firstSelectedRow = newRow;
        }
      }
      if (w == focusedWord)
        focus = newRow;
      ++newRow;
    }
    DiscardRows(rowsToMove);
    rows.ClearSelection();
    if (words.Count() > 0) {
      for (int r : stayingSelected)
        rows.SetSelected(r, true);
      if (focus < 0)
        focus = firstSelectedRow;
      if (focus < 0)
        focus = 0;
      FocusRow(focus, stayingSelected.empty());
    }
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
  TUnknownWordSortedList& words = FCore.UnknownWords();
  {
    TUpdateGuard update(FCore.View());
    // The entries go back from the last to the first, as one accept per entry would append them.
    // The moved words, sorted by address once all are known, to find their rows after the sort.
    std::vector<const TUnknownWord*> moved;
    std::vector<char> marks(static_cast<size_t>(ex.Count()), 0);
    const TUnknownWord* first = nullptr; // the moved word first in the locale's order
    int lowest = -1;
    for (int e = ex.Count() - 1; e >= 0; --e) {
      const TExcludedEntry& entry = ex.Entry(e);
      if (!aTest(entry))
        continue;
      words.Add(entry.Word);
      moved.push_back(entry.Word);
      marks[static_cast<size_t>(e)] = 1;
      if (entry.Word != nullptr && (first == nullptr || LocaleBefore(*entry.Word, *first)))
        first = entry.Word;
      lowest = e;
    }
    ex.RemoveMarked(marks);
    std::sort(moved.begin(), moved.end());
    FCore.UpdateWordRowCount();
    FCore.View().ExcludedListChanged();
    if (lowest >= 0 && ex.Count() > 0)
      ex.SetSelected(lowest < ex.Count() ? lowest : ex.Count() - 1, true);
    FCore.SortWords();
    TListRowState& rows = FCore.WordRows();
    rows.ClearSelection();
    int focus = -1;
    for (int r = 0; r < words.Count(); ++r)
      if (std::binary_search(moved.begin(), moved.end(), words[r])) {
        rows.SetSelected(r, true);
        if (words[r] == first)
          focus = r;
      }
    if (focus < 0)
      focus = 0;
    FocusRow(focus, false);
  }
  FCore.View().SelectionChanged();
  FocusActiveList(true);
}

// ---------------------------------------------------------------------------------------------
// Runs and working mode

void TReviewCommands::ApplySpellerOptions(TRySpellerOptions aOptions) {
  FCore.SetSpellerOptions(aOptions);
  FCore.RunCheck(true);
  FCore.View().FocusList(false);
}

void TReviewCommands::SetWorkingMode(TWorkingMode aMode) {
  if (aMode == FCore.WorkingMode())
    return;
  FCore.SetWorkingModeField(aMode);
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
      ex.SetItemIndex(-1);
      ex.SetSelected(0, true);
    }
  }
  FCore.View().SelectionChanged();
}

// ---------------------------------------------------------------------------------------------
// Selection

bool TReviewCommands::SelectWord(std::u16string_view aText) {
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
  case TActiveList::None:
    FCore.View().FocusList(aDefaultExcluded);
    break;
  }
}
