/*
 * Keeps spellings in a sorted, duplicate-free list and mirrors it into rows for ticking. Activate
 * copies the list once into rows, all ticked whatever their Add flag; SetChecked changes one tick;
 * Close rebuilds the list from the rows, so each spelling's Add flag becomes its row's tick.
 */
#include "speller/UAddendumWordsSelectDialog.h"

#include "platform/UText.h"

#include <algorithm>

namespace {

// The locale comparison decides, and only strings it calls equal fall back to code-unit order, so
// two different spellings never tie.
bool Before(const std::u16string& a, const std::u16string& b) {
  const int r = Ryvel::Platform::CompareText(a, b);
  return r != 0 ? r < 0 : a < b;
}

} // namespace

bool TAddendumSpellingList::Add(std::u16string aText, bool aAdd) {
  const auto at = std::lower_bound(FItems.begin(), FItems.end(), aText,
                                   [](const TAddendumSpelling& item, const std::u16string& text) {
                                     return Before(item.Text, text);
                                   });
  // Since only identical text ties, an equal spelling can only sit at the lower_bound position.
  if (at != FItems.end() && at->Text == aText)
    return false;
  FItems.insert(at, {std::move(aText), aAdd});
  return true;
}

void TAddendumWordsSelectDialog::Activate() {
  // Activation comes again whenever the window regains the focus; the rows are made once.
  if (WordList == nullptr || FFilled)
    return;
  FFilled = true;
  for (const TAddendumSpelling& spelling : WordList->Items())
    FRows.push_back({spelling.Text, true});
}

void TAddendumWordsSelectDialog::SetChecked(int aRow, bool aChecked) {
  if (aRow >= 0 && aRow < static_cast<int>(FRows.size()))
    FRows[static_cast<size_t>(aRow)].Checked = aChecked;
}

TModalResult TAddendumWordsSelectDialog::Close(TModalResult aResult) {
  if (WordList != nullptr) {
    WordList->Clear();
    for (const TRow& row : FRows)
      WordList->Add(row.Caption, row.Checked);
  }
  return aResult;
}
