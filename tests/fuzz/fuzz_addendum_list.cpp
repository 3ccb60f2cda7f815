// The addendum list file of any content: the collection read from it has names without line
// ends, its text reads back the same, and saving an unchanged collection leaves the file exactly
// as it was.
#include "UFuzzFolders.h"
#include "platform/UFiles.h"
#include "platform/UKeyValueStore.h"
#include "platform/UText.h"
#include "speller/UAddendums.h"

#include <memory>
#include <string>
#include <string_view>

using Ryvel::Fuzz::Fault;

namespace {

const std::u16string BaseName = u"RyvelQASpellerH_ru_RU.";

// The speller's key names the private addendum folder.
void PrepareFolder() {
  static const bool done = [] {
    const auto dir = Ryvel::Fuzz::FuzzHome() / "addendums";
    std::filesystem::create_directories(dir);
    return Ryvel::Platform::TKeyValueStore::SpellerKey().Write(
        TVeAddendumFilesList::AddendumsDirValue, Ryvel::Platform::PathToUtf16(dir));
  }();
  if (!done)
    Fault("the speller's key cannot be written");
}

// Whether every name is unique. Two names that differ only in characters a file name cannot
// hold ("a:b", "a_b") give two addendums of the same name, whose list text then reads back
// as one.
bool CheckNames(const TVeAddendumFilesList& aList) {
  bool unique = true;
  for (int i = 0; i < aList.AddendumCount(); ++i) {
    const std::u16string& name = aList.GetAddendum(i)->Name();
    if (name.find_first_of(u"\r\n") != std::u16string::npos)
      Fault("an addendum name holds a line end");
    unique = unique && aList.FindAddendum(name) == aList.GetAddendum(i);
  }
  return unique;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  PrepareFolder();
  auto list = std::make_unique<TVeAddendumFilesList>(BaseName);
  if (list->BaseDir().empty())
    Fault("the addendum folder is not set");
  const auto file = Ryvel::Platform::PathFromUtf16(list->ListFileName());
  Ryvel::Fuzz::PutFile(file, aData, aSize);

  list->LoadFromDisk();
  const bool unique = CheckNames(*list);
  const std::u16string text = list->AsBuffer();
  list->SaveToDisk(); // nothing changed: nothing may be written
  const auto after = Ryvel::Fuzz::FileBytes(file);
  if (!after || *after != std::string_view(reinterpret_cast<const char*>(aData), aSize))
    Fault("saving an unchanged collection rewrote the list file");

  list->SetAsBuffer(text);
  CheckNames(*list);
  if (unique && list->AsBuffer() != text)
    Fault("the list text reads back differently");

  // The in-memory decoder agrees with what the collection read.
  const auto decoded = TVeAddendumFilesList::DecodeListFile(
      std::string_view(reinterpret_cast<const char*>(aData), aSize));
  if (decoded && TVeAddendumFilesList::IsListText(*decoded)) {
    TVeAddendumFilesList fresh(BaseName);
    fresh.SetAsBuffer(*decoded);
    if (fresh.AsBuffer() != text)
      Fault("the decoded list text gives another collection");
  }
  return 0;
}
