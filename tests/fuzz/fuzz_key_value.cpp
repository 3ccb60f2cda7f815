// The key=value file of any content: reading never fails, and writing one value keeps every
// other value and reads back exactly (the value is taken from the input too).
#include "UFuzzFolders.h"
#include "platform/UKeyValueStore.h"
#include "platform/UText.h"

#include <optional>
#include <string>
#include <string_view>

using Ryvel::Fuzz::Fault;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const auto file = Ryvel::Fuzz::FuzzHome() / "store" / "Speller.conf";
  Ryvel::Fuzz::PutFile(file, aData, aSize);
  const Ryvel::Platform::TKeyValueStore store(file);
  const char* const others[] = {"Other", "", "#AddendumsDir", "addendumsdir", "AddendumsDir "};
  std::optional<std::u16string> before[std::size(others)];
  for (size_t i = 0; i < std::size(others); ++i)
    before[i] = store.Read(others[i]);

  // The value: the input's last 64 bytes as UTF-8, any line ends and backslashes included.
  const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  const std::u16string value =
      Ryvel::Platform::Utf8ToUtf16(bytes.substr(bytes.size() > 64 ? bytes.size() - 64 : 0));
  if (!store.Write("AddendumsDir", value))
    Fault("the store cannot be written");
  if (store.Read("AddendumsDir") != value)
    Fault("the written value reads back differently");
  for (size_t i = 0; i < std::size(others); ++i)
    if (store.Read(others[i]) != before[i])
      Fault("writing one value changed another");
  return 0;
}
