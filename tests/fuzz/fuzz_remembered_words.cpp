// The remembered-words file of any content: every word loaded is a non-empty line, and the
// list the session saves loads back word for word.
#include "UFuzzFolders.h"
#include "session/URySpeller.h"

#include <string>
#include <vector>

using Ryvel::Fuzz::Fault;

namespace {

std::vector<std::u16string> Words(const TUnknownWordList& aList) {
  std::vector<std::u16string> words;
  for (int i = 0; i < aList.Count(); ++i)
    words.push_back(aList.UnknownWord(i)->Text());
  return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Fuzz::FuzzHome();
  Ryvel::Fuzz::PutFile(TDeclareSpeller::GetItemsFileName(), aData, aSize);
  TUnknownWordList loaded;
  TDeclareSpeller::LoadRememberedWords(loaded);
  const std::vector<std::u16string> words = Words(loaded);
  for (const std::u16string& w : words)
    if (w.empty() || w.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string::npos)
      Fault("a remembered word is empty or holds a line end or NUL");
  TDeclareSpeller::SaveRememberedWords(loaded);
  TUnknownWordList again;
  TDeclareSpeller::LoadRememberedWords(again);
  if (Words(again) != words)
    Fault("the saved remembered words load differently");
  return 0;
}
