/*
 * Links the review's unknown words to addendum files. It lists the active addendums as menu
 * entries, finds how a word is spelled in its segments' targets, adds the ticked spellings to a
 * file and drops instances left with no unticked spelling. TAddendumCommands applies this to the
 * selected rows of the word list or the excluded list inside a view update guard. Words left with
 * no instances are removed from their list and from the core's pending list, and the file is saved
 * afterwards. A menu entry's tag is the addendum's index plus one, and AddendumOfTag undoes that.
 */
#include "review/UReviewAddendums.h"

#include "platform/UText.h"
#include "review/UReviewCore.h"
#include "speller/UAddendums.h"

namespace Platform = Ryvel::Platform;

namespace {

// Whether the aLength code units of aText at aPos stand as a whole word: no letter or digit
// just before or just after them.
bool IsWholeWordAt(std::u16string_view aText, size_t aPos, size_t aLength) {
  // A match at position 0 has nothing before it. The check also keeps aPos - 1 from wrapping.
  if (aPos > 0 && Platform::IsLetterOrDigitChar(aText[aPos - 1]))
    return false;
  const size_t end = aPos + aLength;
  // An end at or past the text's size means the match runs to the end of the text.
  return end >= aText.size() || !Platform::IsLetterOrDigitChar(aText[end]);
}

// Whether an unticked spelling stands as a whole word in the text (case-sensitive).
bool HasUntickedSpelling(const TAddendumSpellingList& aSpellings, std::u16string_view aText) {
  // Ticked spellings are added to the addendum, so only unticked ones keep an instance. An empty
  // text is skipped because find would match it at every position.
  for (const TAddendumSpelling& spelling : aSpellings.Items()) {
    if (spelling.Add || spelling.Text.empty())
      continue;
    // Steps one past each match, so overlapping occurrences are tried: "aa" in "aaa" is found at 0
    // and 1.
    for (size_t pos = aText.find(spelling.Text); pos != std::u16string_view::npos;
         pos = aText.find(spelling.Text, pos + 1))
      if (IsWholeWordAt(aText, pos, spelling.Text.size()))
        return true;
  }
  return false;
}

} // namespace

// Inactive addendums are skipped, but each tag stays the addendum's index plus one, so tags can
// skip numbers. A null list gives no entries.
std::vector<TAddendumMenuEntry> AddendumMenuEntries(const TVeAddendumFilesList* aList) {
  std::vector<TAddendumMenuEntry> entries;
  if (aList == nullptr)
    return entries;
  for (int i = 0; i < aList->AddendumCount(); ++i) {
    const TVeAddendumFile* addendum = aList->GetAddendum(i);
    if (addendum->IsActive())
      entries.push_back({std::u16string(AddToAddendumCaption) + addendum->Name(), i + 1});
  }
  return entries;
}

TAddendumSpellingList FindSpellings(const TUnknownWord& aWord) {
  TAddendumSpellingList spellings;
  // Both the word and each target are lowercased, so the search ignores case. Each spelling is cut
  // from the original target, so it keeps the casing found in the text.
  const std::u16string lw = Platform::LowerCase(aWord.Text());
  const size_t length = lw.size();
  if (length > 0) {
    for (const TSegmentData* segment : aWord.Data()) {
      if (segment == nullptr)
        continue;
      // Lowercasing keeps the length, so a position in lt is one in the target.
      const std::u16string lt = Platform::LowerCase(segment->Target());
      for (size_t pos = lt.find(lw); pos != std::u16string::npos; pos = lt.find(lw, pos + 1))
        if (IsWholeWordAt(lt, pos, length))
          spellings.Add(std::u16string(segment->Target().substr(pos, length)));
    }
  }
  // Falls back to the word's own text when no whole-word occurrence was found, or when the word is
  // empty.
  if (spellings.Count() == 0)
    spellings.Add(aWord.Text());
  return spellings;
}

bool AddToAddendum(TUnknownWord& aWord, TVeAddendumFile& aFile,
                   IAddendumSpellingChooser& aChooser) {
  TAddendumSpellingList spellings = FindSpellings(aWord);
  // The chooser is asked only when there are several spellings. If it declines, nothing is added
  // and no instance is removed.
  if (spellings.Count() > 1 && !aChooser.ChooseSpellings(spellings))
    return false;
  for (const TAddendumSpelling& spelling : spellings.Items())
    if (spelling.Add)
      aFile.Add(spelling.Text);
  // Walks backwards so that RemoveInstance(i) cannot shift instances not yet visited. An instance
  // stays only while its target still holds an unticked spelling as a whole word.
  for (int i = static_cast<int>(aWord.Data().size()) - 1; i >= 0; --i) {
    const TSegmentData* segment = aWord.Data()[static_cast<size_t>(i)];
    if (segment == nullptr || !HasUntickedSpelling(spellings, segment->Target()))
      aWord.RemoveInstance(i);
  }
  return true;
}

TAddendumCommands::TAddendumCommands(TReviewCore& aCore, IAddendumSpellingChooser& aChooser)
    : FCore(aCore), FChooser(aChooser) {}

TVeAddendumFile* TAddendumCommands::AddendumOfTag(int aTag) const {
  TVeAddendumFilesList* list = FCore.Options().Addendums;
  // A tag of 0 or less maps to no addendum.
  if (list == nullptr || aTag - 1 < 0)
    return nullptr;
  return list->GetAddendum(aTag - 1);
}

void TAddendumCommands::DestroyWord(const TUnknownWord* aWord) {
  TUnknownWordList& pending = FCore.Pending();
  int index = -1;
  // Extracts only when the entry found under the word's key is this same object, so a different
  // word with an equal key stays pending.
  if (pending.Find(aWord->Key(), index) && pending.UnknownWord(index) == aWord)
    pending.Extract(index);
}

void TAddendumCommands::WordListAddToAddendum(int aTag) {
  TListRowState& rows = FCore.WordRows();
  TVeAddendumFile* file = AddendumOfTag(aTag);
  if (rows.SelectedCount() == 0 || file == nullptr)
    return;
  TUnknownWordSortedList& words = FCore.UnknownWords();
  int last = -1;
  {
    TUpdateGuard update(FCore.View());
    // Walks rows downwards so that Delete(r) leaves the lower rows' indices valid. last ends as
    // the lowest deleted row.
    for (int r = words.Count() - 1; r >= 0; --r) {
      if (!rows.Selected(r))
        continue;
      rows.SetSelected(r, false);
      TUnknownWord* word = words[r];
      AddToAddendum(*word, *file, FChooser);
      if (word->Data().empty()) {
        words.Delete(r);
        DestroyWord(word);
        last = r;
      }
    }
    // The row count is refreshed before last is clamped to it. For example, if rows 3 and 4 of 5
    // are deleted, last is 3 and the new count is 3, so row 2 gets focus and selection.
    FCore.UpdateWordRowCount();
    if (last >= rows.RowCount())
      last = rows.RowCount() - 1;
    if (last >= 0) {
      rows.SetFocused(last);
      rows.SetSelected(last, true);
    }
    FCore.View().SelectionChanged();
  }
  // Saved after the guard closes, and also when no word changed.
  file->SaveToDisk();
}

void TAddendumCommands::ExcludedAddToAddendum(int aTag) {
  TExcludedList& excluded = FCore.Excluded();
  TVeAddendumFile* file = AddendumOfTag(aTag);
  if (excluded.SelectedCount() == 0 || file == nullptr)
    return;
  int last = -1;
  {
    TUpdateGuard update(FCore.View());
    // Same backwards walk as the word list. Entries without a word are skipped.
    for (int i = excluded.Count() - 1; i >= 0; --i) {
      if (!excluded.Selected(i))
        continue;
      TUnknownWord* word = excluded.Entry(i).Word;
      if (word == nullptr)
        continue;
      AddToAddendum(*word, *file, FChooser);
      if (word->Data().empty()) {
        excluded.Delete(i);
        DestroyWord(word);
        last = i;
      }
    }
    // Clamps last to the shortened list, as for the word list.
    if (last >= excluded.Count())
      last = excluded.Count() - 1;
    if (last >= 0) {
      excluded.SetItemIndex(last);
      excluded.SetSelected(last, true);
    }
    FCore.View().ExcludedListChanged();
    FCore.View().SelectionChanged();
  }
  file->SaveToDisk();
}
