#include "review/UReviewExport.h"

#include "review/UReviewCore.h"

namespace {

void AppendLine(std::u16string& aText, const std::u16string& aWord, const TUnknownWord* aEntry,
                TExportTarget aTarget) {
  aText += aWord;
  if (aTarget == etExcel) {
    aText += u'\t';
    const std::string count = std::to_string(aEntry != nullptr ? aEntry->Data().size() : 0);
    aText.append(count.begin(), count.end());
  }
  aText += u"\r\n";
}

} // namespace

std::u16string ExportText(const TReviewCore& aCore, TExportList aList, TExportTarget aTarget) {
  std::u16string text;
  if (aList == TExportList::WordList) {
    const TUnknownWordSortedList& words = aCore.UnknownWords();
    for (int i = 0; i < words.Count(); ++i)
      AppendLine(text, words[i]->Text(), words[i], aTarget);
  } else {
    const TExcludedList& excluded = aCore.Excluded();
    for (int i = 0; i < excluded.Count(); ++i)
      AppendLine(text, excluded.Entry(i).Text, excluded.Entry(i).Word, aTarget);
  }
  return text;
}
