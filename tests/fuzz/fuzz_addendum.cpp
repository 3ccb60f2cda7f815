// An addendum file of any content: its lines hold no line end, the bytes a save writes decode
// to the same lines, and a word added and saved is read back with every line the file had.
#include "UFuzzFolders.h"
#include "platform/UFiles.h"
#include "platform/UKeyValueStore.h"
#include "platform/UText.h"
#include "speller/UAddendums.h"

#include <string>
#include <string_view>
#include <vector>

using Ryvel::Fuzz::Fault;

namespace {

// The collection reads its folder from the speller's key: point it into the private folder.
TVeAddendumFilesList& Collection() {
  static TVeAddendumFilesList* list = [] {
    const auto dir = Ryvel::Fuzz::FuzzHome() / "addendums";
    std::filesystem::create_directories(dir);
    Ryvel::Platform::TKeyValueStore::SpellerKey().Write(TVeAddendumFilesList::AddendumsDirValue,
                                                        Ryvel::Platform::PathToUtf16(dir));
    auto* l = new TVeAddendumFilesList(u"RyvelQASpellerH_ru_RU.");
    if (l->BaseDir().empty())
      Fault("the addendum folder is not set");
    return l;
  }();
  return *list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  const std::vector<std::u16string> lines = TVeAddendumFile::DecodeLines(bytes);
  for (const std::u16string& line : lines)
    if (line.find_first_of(u"\r\n") != std::u16string::npos)
      Fault("a decoded line holds a line end");
  if (TVeAddendumFile::DecodeLines(TVeAddendumFile::EncodeLines(lines)) != lines)
    Fault("the lines change when written and read again");

  // Through the file, as the session reads, extends and saves an addendum.
  TVeAddendumFilesList& list = Collection();
  const std::u16string name = u"fuzz";
  {
    TVeAddendumFile probe(&list, name);
    Ryvel::Fuzz::PutFile(Ryvel::Platform::PathFromUtf16(probe.FileName()), aData, aSize);
  }
  TVeAddendumFile addendum(&list, name);
  std::vector<std::u16string> expected = lines;
  if (expected.empty())
    expected = {std::u16string(TVeAddendumFile::HeaderLine1),
                std::u16string(TVeAddendumFile::HeaderLine2)};
  if (addendum.Entries() != expected)
    Fault("the addendum file reads differently from its decoded lines");
  if (addendum.Add(u"слово"))
    expected.push_back(u"слово");
  addendum.SetIsDirty(true);
  addendum.SaveToDisk();
  TVeAddendumFile reread(&list, name);
  if (reread.Entries() != expected)
    Fault("a saved addendum lost or changed lines");
  return 0;
}
