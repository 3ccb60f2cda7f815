/*
 * Holds the data of a check run: exclusion option sets packed in one byte, segments stored as one
 * source-then-target buffer, and the unknown words. TUnknownWordList keeps entries sorted by the
 * platform collation key, with code units breaking ties, plus a hash index from key to word for
 * exact lookups. Between BeginBulkInsert and EndBulkInsert, entries are appended unsorted and Find
 * scans linearly; EndBulkInsert then sorts, drops later duplicates of a key and rebuilds the
 * index. TUnknownWord builds its key and collation keys on demand and clears them when its text
 * changes.
 */
#include "model/URySpellerClasses.h"

#include "platform/UText.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

using Ryvel::Platform::IsLowerChar;

// Only the low eight bits count: 0x1C5 gives the set with bits 0xC5.
TRySpellerOptions IntToSpellerOptions(int32_t aValue) {
  return TRySpellerOptions(
      static_cast<uint8_t>(static_cast<uint32_t>(aValue) & RySpellerOptionMask));
}

int32_t SpellerOptionsToInt(TRySpellerOptions aOptions) {
  return aOptions.Bits() & RySpellerOptionMask;
}

// Example: aCount 3 and aValue 0b101 take bits 0..2 from the record (0b101) and bits 3..7 from the
// defaults (0b11000000), giving 0b11000101. A count of 8 or more takes every bit from aValue.
TRySpellerOptions SpellerOptionsFromRecord(int32_t aValue, int32_t aCount) {
  if (aCount <= 0)
    return DefaultSpellerOptions;
  const uint32_t held =
      aCount >= RySpellerOptionCount ? RySpellerOptionMask : ((1u << aCount) - 1u);
  const uint32_t bits =
      (static_cast<uint32_t>(aValue) & held) | (DefaultSpellerOptions.Bits() & ~held);
  return TRySpellerOptions(static_cast<uint8_t>(bits & RySpellerOptionMask));
}

IRySpeller::~IRySpeller() = default;

namespace {
// A text longer than 4 GiB code units cannot come through the plug-in interface.
uint32_t CheckedLength(std::u16string_view aText) {
  if (aText.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("segment text too long");
  return static_cast<uint32_t>(aText.size());
}
} // namespace

// The buffer is allocated without initialisation; the two copies together fill all of it. A source
// or target longer than 2^32 - 1 code units makes CheckedLength throw std::length_error.
TSegmentData::TSegmentData(void* aId, std::u16string_view aSource, std::u16string_view aTarget)
    : FId(aId), FText(std::make_unique_for_overwrite<char16_t[]>(aSource.size() + aTarget.size())),
      FSourceLength(CheckedLength(aSource)), FTargetLength(CheckedLength(aTarget)) {
  std::copy(aSource.begin(), aSource.end(), FText.get());
  std::copy(aTarget.begin(), aTarget.end(), FText.get() + aSource.size());
}

// ---------------------------------------------------------------------------------------------

TUnknownWord::TUnknownWord(std::u16string aText) : FText(std::move(aText)) {}

// ASCII units are tested directly; only the others go through the platform's lowercase test.
bool TUnknownWord::HasLowercaseLetter(std::u16string_view aWord) {
  for (char16_t c : aWord) {
    if (c < 128) {
      if (c >= u'a' && c <= u'z')
        return true;
    } else if (IsLowerChar(c)) {
      return true;
    }
  }
  return false;
}

// "Paris" is keyed "paris", while "NATO" has no lowercase letter and keys as written, so "NATO"
// and "nato" stay separate words.
std::u16string TUnknownWord::KeyOf(std::u16string_view aWord) {
  if (HasLowercaseLetter(aWord))
    return Ryvel::Platform::LowerCase(aWord);
  return std::u16string(aWord);
}

// A new text may have a new key, so every cached key, FKeySortKey included, is dropped and rebuilt
// on demand.
void TUnknownWord::SetText(const std::u16string& aValue) {
  if (aValue != FText) {
    FText = aValue;
    FKey.clear();
    FKeySortKey.clear();
    FTextSortKey.clear();
    FTextSortKeyIgnoreCase.clear();
  }
}

// The list fills FKeySortKey at insertion only when the word's key equals the entry key; that
// value then stands for the text's collation key whenever text and key are the same string.
const std::string& TUnknownWord::TextSortKey() const {
  // Most words are written as their key, whose collation key the list already has.
  if (!FKeySortKey.empty() && FText == Key())
    return FKeySortKey;
  if (FTextSortKey.empty())
    FTextSortKey = Ryvel::Platform::SortKey(FText);
  return FTextSortKey;
}

const std::string& TUnknownWord::TextSortKeyIgnoreCase() const {
  if (FTextSortKeyIgnoreCase.empty())
    FTextSortKeyIgnoreCase = Ryvel::Platform::SortKeyIgnoreCase(FText);
  return FTextSortKeyIgnoreCase;
}

const std::u16string& TUnknownWord::Key() const {
  if (FKey.empty())
    FKey = KeyOf(FText);
  return FKey;
}

void TUnknownWord::RemoveInstance(int aIndex) {
  if (aIndex >= 0 && aIndex < static_cast<int>(FData.size()))
    FData.erase(FData.begin() + aIndex);
}

// The key does not change, so FKeySortKey stays valid and only the text collation caches are
// dropped.
void TUnknownWord::UpdateText(std::u16string_view aWord) {
  if (aWord != FText && FText != Key()) {
    FText = Key();
    FTextSortKey.clear();
    FTextSortKeyIgnoreCase.clear();
  }
}

// ---------------------------------------------------------------------------------------------

int TUnknownWordList::Compare(const TEntry& a, std::string_view aSortKey,
                              std::u16string_view aKey) {
  // Orders by collation key first; equal collation keys fall back to code-unit order, so two
  // spellings that collate alike still get distinct places and compare equal only when identical.
  const int r = std::string_view(a.SortKey).compare(aSortKey);
  if (r != 0)
    return r < 0 ? -1 : 1;
  const int t = std::u16string_view(a.Key).compare(aKey);
  return t < 0 ? -1 : (t > 0 ? 1 : 0);
}

bool TUnknownWordList::Less(const TEntry& a, std::string_view aSortKey, std::u16string_view aKey) {
  return Compare(a, aSortKey, aKey) < 0;
}

void TUnknownWordList::CheckIndex(int aIndex) const {
  if (aIndex < 0 || aIndex >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
}

bool TUnknownWordList::Find(std::u16string_view aKey, int& aIndex) const {
  if (FBulkInsertCount > 0) {
    // Entries are in insertion order while a bulk insert is open.
    for (int i = 0; i < Count(); ++i)
      if (FList[i].Key == aKey) {
        aIndex = i;
        return true;
      }
    aIndex = Count();
    return false;
  }
  // On a miss, lo ends at the first entry greater than aKey, which is where a sorted insert would
  // go; in bulk mode the miss position is Count().
  const std::string sortKey = Ryvel::Platform::SortKey(aKey);
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = Compare(FList[mid], sortKey, aKey);
    if (c < 0)
      lo = mid + 1;
    else if (c > 0)
      hi = mid - 1;
    else {
      aIndex = mid;
      return true;
    }
  }
  aIndex = lo;
  return false;
}

TUnknownWord* TUnknownWordList::FindWord(std::u16string_view aKey) const {
  const auto it = FIndex.find(aKey);
  return it == FIndex.end() ? nullptr : it->second;
}

// emplace leaves an existing index entry in place, so in bulk mode a repeated key keeps pointing
// at its first word. Outside bulk mode, lower_bound puts the entry before any equal one.
void TUnknownWordList::Insert(std::u16string aKey, std::unique_ptr<TUnknownWord> aWord) {
  TEntry e{std::move(aKey), {}, std::move(aWord)};
  e.SortKey = Ryvel::Platform::SortKey(e.Key);
  // Fills the word's FKeySortKey so that TextSortKey can skip the collator.
  if (e.Word->Key() == e.Key)
    e.Word->FKeySortKey = e.SortKey;
  FIndex.emplace(e.Key, e.Word.get());
  if (FBulkInsertCount > 0) {
    FList.push_back(std::move(e));
    return;
  }
  const auto pos =
      std::lower_bound(FList.begin(), FList.end(), e,
                       [](const TEntry& a, const TEntry& b) { return Less(a, b.SortKey, b.Key); });
  FList.insert(pos, std::move(e));
}

// Looks the word up through the hash index under its KeyOf form. A second spelling of a known key
// switches the display text to the key: "Haus" followed by "haus" leaves the text "haus".
TUnknownWord* TUnknownWordList::Add(std::u16string_view aWord, TSegmentData* aSegmentData) {
  std::u16string key = TUnknownWord::KeyOf(aWord);
  TUnknownWord* w = FindWord(key);
  if (w == nullptr) {
    auto created = std::make_unique<TUnknownWord>(std::u16string(aWord));
    w = created.get();
    Insert(std::move(key), std::move(created));
  }
  if (aWord != w->FText)
    w->FText = w->Key();
  w->Add(aSegmentData);
  return w;
}

// In bulk mode duplicates are accepted here; EndBulkInsert resolves them and keeps the first.
bool TUnknownWordList::Add(std::unique_ptr<TUnknownWord>& aUnknownWord) {
  if (!aUnknownWord)
    return false;
  const std::u16string& key = aUnknownWord->Key();
  if (FBulkInsertCount <= 0 && FindWord(key) != nullptr)
    return false;
  Insert(key, std::move(aUnknownWord));
  return true;
}

// Remove itself checks no bounds; Delete(int) checks first, and Delete(key) uses the index that
// Find found.
void TUnknownWordList::Remove(int aIndex) {
  const auto it = FIndex.find(std::u16string_view(FList[aIndex].Key));
  // In bulk mode two entries may share a key; only drop the index entry of this word.
  if (it != FIndex.end() && it->second == FList[aIndex].Word.get())
    FIndex.erase(it);
  FList.erase(FList.begin() + aIndex);
}

void TUnknownWordList::Delete(int aIndex) {
  CheckIndex(aIndex);
  Remove(aIndex);
}

// aKey must already be in key form; a miss changes nothing.
void TUnknownWordList::Delete(std::u16string_view aKey) {
  int i = 0;
  if (Find(aKey, i))
    Remove(i);
}

// The caller takes ownership; the index entry goes only if it points at this word.
std::unique_ptr<TUnknownWord> TUnknownWordList::Extract(int aIndex) {
  CheckIndex(aIndex);
  std::unique_ptr<TUnknownWord> w = std::move(FList[aIndex].Word);
  const auto it = FIndex.find(std::u16string_view(FList[aIndex].Key));
  if (it != FIndex.end() && it->second == w.get())
    FIndex.erase(it);
  FList.erase(FList.begin() + aIndex);
  return w;
}

// Returns the entry key, not the word's display text.
const std::u16string& TUnknownWordList::Text(int aIndex) const {
  CheckIndex(aIndex);
  return FList[aIndex].Key;
}

TUnknownWord* TUnknownWordList::UnknownWord(int aIndex) const {
  CheckIndex(aIndex);
  return FList[aIndex].Word.get();
}

void TUnknownWordList::Clear() {
  FIndex.clear();
  FList.clear();
}

// Nesting is counted; a count left negative by an extra EndBulkInsert restarts from zero here.
void TUnknownWordList::BeginBulkInsert() {
  if (FBulkInsertCount <= 0)
    FBulkInsertCount = 0;
  ++FBulkInsertCount;
}

void TUnknownWordList::EndBulkInsert() {
  --FBulkInsertCount;
  if (FBulkInsertCount != 0)
    return;
  // stable_sort keeps arrival order among equal keys, so the first arrival stays first and
  // survives the pass below, which erases the later duplicates together with their words.
  std::stable_sort(FList.begin(), FList.end(),
                   [](const TEntry& a, const TEntry& b) { return Less(a, b.SortKey, b.Key); });
  // Keys that arrived twice during the bulk insert: keep the first, as a sorted insert would.
  for (size_t i = 1; i < FList.size();) {
    if (FList[i].Key == FList[i - 1].Key)
      FList.erase(FList.begin() + static_cast<long>(i));
    else
      ++i;
  }
  // Rebuilt from the surviving entries so that every index pointer matches an entry of FList.
  FIndex.clear();
  for (auto& e : FList)
    FIndex.emplace(e.Key, e.Word.get());
}
