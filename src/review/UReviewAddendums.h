// Adding the selected words of either list to an addendum: the addendum entries of the two list
// context menus, the spellings of a word as its targets write it, the choice among them, and the
// removal of the instances the added spellings cover.
#pragma once

#include "speller/UAddendumWordsSelectDialog.h"

#include <string>
#include <string_view>
#include <vector>

class TReviewCore;
class TUnknownWord;
class TVeAddendumFile;
class TVeAddendumFilesList;

// One entry of a list context menu: "Add to addendum: " + name; Tag is the addendum's position in
// the collection plus 1.
struct TAddendumMenuEntry {
  std::u16string Caption;
  int Tag = 0;
};

inline constexpr std::u16string_view AddToAddendumCaption = u"Add to addendum: ";

// The entries of the active addendums in collection order (none without a collection).
std::vector<TAddendumMenuEntry> AddendumMenuEntries(const TVeAddendumFilesList* aList);

// Lets the user untick spellings before they are added ("Select Instances to add").
class IAddendumSpellingChooser {
public:
  virtual ~IAddendumSpellingChooser() = default;
  // aSpellings arrive all ticked; returns false for Cancel.
  virtual bool ChooseSpellings(TAddendumSpellingList& aSpellings) = 0;
};

// The spellings of the word as its targets write it, each found as a whole word (no letter or
// digit next to it) case-insensitively; the word's own text when there is none.
TAddendumSpellingList FindSpellings(const TUnknownWord& aWord);

// Adds the word's spellings to aFile (asking aChooser when there are several) and removes every
// instance that no unticked spelling covers. Returns false when the choice was cancelled:
// nothing is then added or removed. The file is not saved here.
bool AddToAddendum(TUnknownWord& aWord, TVeAddendumFile& aFile, IAddendumSpellingChooser& aChooser);

// The click handlers of the addendum entries of the two list context menus.
class TAddendumCommands {
public:
  // Both are borrowed.
  TAddendumCommands(TReviewCore& aCore, IAddendumSpellingChooser& aChooser);

  // Adds the selected rows of the word list to the addendum of aTag (position + 1); words with
  // nothing left leave the list and the run. The row of the last one removed becomes current.
  // The addendum is saved at the end (its write error reaches the caller).
  void WordListAddToAddendum(int aTag);
  // The same for the selected entries of the excluded list.
  void ExcludedAddToAddendum(int aTag);

private:
  TVeAddendumFile* AddendumOfTag(int aTag) const;
  // Destroys the word when the run's pending list owns it under its key.
  void DestroyWord(const TUnknownWord* aWord);

  TReviewCore& FCore;
  IAddendumSpellingChooser& FChooser;
};
