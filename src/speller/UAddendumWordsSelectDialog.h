// "Select Instances to add" without its window: one ticked row per spelling of a word; closing
// writes the ticks back into the spelling list. Also the spelling list itself: sorted,
// case-sensitive, each spelling once, each with a flag whether it is to be added.
#pragma once

#include "speller/UModalResult.h"

#include <string>
#include <string_view>
#include <vector>

struct TAddendumSpelling {
  std::u16string Text;
  bool Add = true;
};

// Spellings in the locale's case-sensitive order (code units break ties); adding a spelling that
// is already there changes nothing.
class TAddendumSpellingList {
public:
  // Returns whether the spelling was new.
  bool Add(std::u16string aText, bool aAdd = true);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TAddendumSpelling& operator[](int aIndex) const {
    return FItems[static_cast<size_t>(aIndex)];
  }
  void SetAdd(int aIndex, bool aAdd) { FItems[static_cast<size_t>(aIndex)].Add = aAdd; }
  const std::vector<TAddendumSpelling>& Items() const { return FItems; }

private:
  std::vector<TAddendumSpelling> FItems;
};

class TAddendumWordsSelectDialog {
public:
  static constexpr std::u16string_view Caption = u"Select Instances to add";

  struct TRow {
    std::u16string Caption;
    bool Checked = true;
  };

  // The spellings to offer; borrowed, may be null.
  TAddendumSpellingList* WordList = nullptr;

  // When the window first becomes active: one ticked row per spelling, in list order.
  void Activate();
  const std::vector<TRow>& Rows() const { return FRows; }
  void SetChecked(int aRow, bool aChecked);
  // Closing, whatever the result: the list becomes the rows with their ticks. Returns aResult.
  TModalResult Close(TModalResult aResult);

private:
  std::vector<TRow> FRows;
  bool FFilled = false;
};
