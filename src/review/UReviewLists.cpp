/*
 * Implements the plain data behind the review dialog's two lists. The word list is a non-owning
 * sequence of word pointers that sorts stably, reading each word's key once. The row state tracks
 * selection marks and focus by position and keeps a running count of marks. The excluded list
 * stays ordered by a case-ignoring collation key, and its current item index is adjusted through
 * inserts, merges and removals so it keeps pointing at the same entry, or becomes -1 when that
 * entry goes.
 */
#include "review/UReviewLists.h"

#include "platform/UText.h"

#include <algorithm>
#include <iterator>

// Out-of-range indexes are ignored rather than failing.
void TUnknownWordSortedList::Delete(int aIndex) {
  if (aIndex >= 0 && aIndex < Count())
    FItems.erase(FItems.begin() + aIndex);
}

// Compares the exact UTF-16 text; when several words share a spelling, the first one wins.
int TUnknownWordSortedList::IndexOfText(std::u16string_view aText) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->Text() == aText)
      return i;
  return -1;
}

void TUnknownWordSortedList::RemoveIf(const std::function<bool(const TUnknownWord*)>& aRemove) {
  FItems.erase(std::remove_if(FItems.begin(), FItems.end(), aRemove), FItems.end());
}

// Compacts in place in one pass. Rows beyond the end of aMarks count as unmarked and stay.
// Example: marks {0,1} over words A,B,C leave A,C.
void TUnknownWordSortedList::RemoveRows(const std::vector<char>& aMarks) {
  size_t kept = 0;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (i >= aMarks.size() || aMarks[i] == 0)
      FItems[kept++] = FItems[i];
  FItems.resize(kept);
}

namespace {

// Sorts aItems by the key aKeyOf reads once per item (a stable sort, so equal keys keep their
// order).
template <typename TKeyOf>
void SortDecorated(std::vector<TUnknownWord*>& aItems, TKeyOf aKeyOf, TSortDirection aDirection) {
  using TKey = decltype(aKeyOf(*aItems.front()));
  // Each key is computed once here instead of in every comparison. For SortByKey the keys are
  // string views, so the text they point to must live until the sort ends.
  std::vector<std::pair<TKey, TUnknownWord*>> keyed;
  keyed.reserve(aItems.size());
  for (TUnknownWord* w : aItems)
    keyed.emplace_back(aKeyOf(*w), w);
  const bool descending = aDirection == TSortDirection::Descending;
  // Descending swaps the operands rather than negating the result, so equal keys keep their
  // original order in both directions.
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i)
    aItems[i] = keyed[i].second;
}

} // namespace

void TUnknownWordSortedList::SortByKey(
    const std::function<std::string_view(const TUnknownWord&)>& aKeyOf, TSortDirection aDirection) {
  SortDecorated(FItems, aKeyOf, aDirection);
}

void TUnknownWordSortedList::SortByCount(TSortDirection aDirection) {
  // The count key is the size of the word's Data.
  SortDecorated(
      FItems, [](const TUnknownWord& aWord) { return aWord.Data().size(); }, aDirection);
}

// ---------------------------------------------------------------------------------------------

void TListRowState::SetRowCount(int aCount) {
  // A negative count is treated as zero.
  aCount = std::max(aCount, 0);
  if (aCount < RowCount())
    FSelectedCount -= static_cast<int>(std::count(FSelected.begin() + aCount, FSelected.end(), 1));
  // Rows added by growing start unselected.
  FSelected.resize(static_cast<size_t>(aCount), 0);
  if (FFocused >= aCount)
    FFocused = -1;
}

bool TListRowState::Selected(int aRow) const {
  return aRow >= 0 && aRow < RowCount() && FSelected[static_cast<size_t>(aRow)] != 0;
}

void TListRowState::SetSelected(int aRow, bool aValue) {
  if (aRow < 0 || aRow >= RowCount())
    return;
  char& mark = FSelected[static_cast<size_t>(aRow)];
  // Setting a mark to the value it already has returns early, so the count changes only on a real
  // change.
  if ((mark != 0) == aValue)
    return;
  mark = aValue ? 1 : 0;
  FSelectedCount += aValue ? 1 : -1;
}

void TListRowState::ClearSelection() {
  std::fill(FSelected.begin(), FSelected.end(), 0);
  FSelectedCount = 0;
}

void TListRowState::SetFocused(int aRow) {
  // An out-of-range row clears the focus to -1 instead of being clamped.
  FFocused = (aRow >= 0 && aRow < RowCount()) ? aRow : -1;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The list's order, through the entries' collation keys (the order of CompareTextIgnoreCase).
bool LessIgnoreCase(const TExcludedEntry& a, const TExcludedEntry& b) {
  return a.SortKey < b.SortKey;
}

// The word's own key serves when the entry shows the word's text, as it does after a run.
void FillSortKey(TExcludedEntry& aEntry) {
  // Reuses the key the word already holds when the entry's text is the word's own text. A
  // different text, or a null word, gets a freshly computed key.
  aEntry.SortKey = aEntry.Word != nullptr && aEntry.Word->Text() == aEntry.Text
                       ? aEntry.Word->TextSortKeyIgnoreCase()
                       : Ryvel::Platform::SortKeyIgnoreCase(aEntry.Text);
}

} // namespace

int TExcludedList::Add(std::u16string aText, TUnknownWord* aWord, bool aSelected) {
  TExcludedEntry e{std::move(aText), aWord, aSelected};
  FillSortKey(e);
  // upper_bound places the new entry after every entry with an equal key. Example: keys a,b,b,c
  // with item index 2. Adding b inserts at 3 and leaves the index at 2; adding a inserts at 1 and
  // moves the index to 3.
  const auto pos = std::upper_bound(FEntries.begin(), FEntries.end(), e, LessIgnoreCase);
  const int index = static_cast<int>(pos - FEntries.begin());
  FEntries.insert(pos, std::move(e));
  if (FItemIndex >= index)
    ++FItemIndex;
  return index;
}

void TExcludedList::AddMany(std::vector<TExcludedEntry> aEntries) {
  if (aEntries.empty())
    return;
  for (TExcludedEntry& e : aEntries)
    FillSortKey(e);
  // Adding one by one puts each entry after its equals; a stable sort of the new entries merged
  // after the old equal ones gives the same order without shifting the list once per entry.
  std::stable_sort(aEntries.begin(), aEntries.end(), LessIgnoreCase);
  const bool hadCurrent = FItemIndex >= 0;
  // The current entry is remembered by its word pointer, because the merge moves every entry to a
  // new position.
  const TUnknownWord* currentWord =
      hadCurrent ? FEntries[static_cast<size_t>(FItemIndex)].Word : nullptr;
  std::vector<TExcludedEntry> merged;
  merged.reserve(FEntries.size() + aEntries.size());
  // std::merge takes equal elements from the first range before the second, so old entries stay
  // ahead of new entries with an equal key.
  std::merge(std::make_move_iterator(FEntries.begin()), std::make_move_iterator(FEntries.end()),
             std::make_move_iterator(aEntries.begin()), std::make_move_iterator(aEntries.end()),
             std::back_inserter(merged), LessIgnoreCase);
  FEntries = std::move(merged);
  if (hadCurrent) {
    FItemIndex = -1;
    // The first entry holding that word becomes current again; if none holds it, the index stays
    // -1.
    for (int i = 0; i < Count(); ++i)
      if (FEntries[static_cast<size_t>(i)].Word == currentWord) {
        FItemIndex = i;
        break;
      }
  }
}

void TExcludedList::Delete(int aIndex) {
  if (aIndex < 0 || aIndex >= Count())
    return;
  FEntries.erase(FEntries.begin() + aIndex);
  // Deleting the current entry clears the index; deleting an entry before it shifts the index down
  // by one.
  if (FItemIndex == aIndex)
    FItemIndex = -1;
  else if (FItemIndex > aIndex)
    --FItemIndex;
}

void TExcludedList::RemoveMarked(const std::vector<char>& aMarks) {
  size_t kept = 0;
  int itemIndex = -1;
  for (size_t i = 0; i < FEntries.size(); ++i) {
    if (i < aMarks.size() && aMarks[i] != 0)
      continue;
    // The current entry's new position is the number of entries kept before it. If it is itself
    // removed, itemIndex stays -1.
    if (static_cast<int>(i) == FItemIndex)
      itemIndex = static_cast<int>(kept);
    if (kept != i)
      FEntries[kept] = std::move(FEntries[i]);
    ++kept;
  }
  FEntries.resize(kept);
  FItemIndex = itemIndex;
}

void TExcludedList::Clear() {
  FEntries.clear();
  FItemIndex = -1;
}

int TExcludedList::IndexOf(std::u16string_view aText) const {
  // Empty text returns -1 without computing a key.
  if (aText.empty())
    return -1;
  const std::string key = Ryvel::Platform::SortKeyIgnoreCase(aText);
  const auto first =
      std::lower_bound(FEntries.begin(), FEntries.end(), key,
                       [](const TExcludedEntry& e, const std::string& k) { return e.SortKey < k; });
  // Entries with the same key are contiguous, so the scan stops at the first different key.
  // Example: searching "Word" skips a neighbouring "word" and returns the exact match.
  for (auto it = first; it != FEntries.end() && it->SortKey == key; ++it)
    if (it->Text == aText)
      return static_cast<int>(it - FEntries.begin());
  return -1;
}

void TExcludedList::SetSelected(int aIndex, bool aValue) {
  if (aIndex >= 0 && aIndex < Count())
    FEntries[static_cast<size_t>(aIndex)].Selected = aValue;
}

void TExcludedList::ClearSelection() {
  for (auto& e : FEntries)
    e.Selected = false;
}

int TExcludedList::SelectedCount() const {
  // Counted on each call, because the selection flags live in the entries.
  return static_cast<int>(std::count_if(FEntries.begin(), FEntries.end(),
                                        [](const TExcludedEntry& e) { return e.Selected; }));
}

void TExcludedList::SetItemIndex(int aIndex) {
  FItemIndex = (aIndex >= 0 && aIndex < Count()) ? aIndex : -1;
}
