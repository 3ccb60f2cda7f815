// The settings record of any content: it loads as a working mode of 0 or 1 and options the
// session can save, and what is saved loads back the same.
#include "UFuzzFolders.h"
#include "session/URySpeller.h"

using Ryvel::Fuzz::Fault;

namespace {

bool SameOptions(const TSpellerConfirmOptions& a, const TSpellerConfirmOptions& b) {
  return a.WorkingMode == b.WorkingMode &&
         SpellerOptionsToInt(a.Speller) == SpellerOptionsToInt(b.Speller);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Fuzz::FuzzHome();
  Ryvel::Fuzz::PutFile(TDeclareSpeller::GetSettingsFileName(), aData, aSize);
  TSpellerConfirmOptions loaded;
  TDeclareSpeller::LoadSettings(loaded);
  if (loaded.WorkingMode != wmAccept && loaded.WorkingMode != wmDiscard)
    Fault("a working mode other than 0 or 1 was loaded");
  TDeclareSpeller::SaveSettings(loaded);
  TSpellerConfirmOptions again;
  again.WorkingMode = loaded.WorkingMode == wmAccept ? wmDiscard : wmAccept;
  again.Speller = TRySpellerOptions(static_cast<uint8_t>(~SpellerOptionsToInt(loaded.Speller)));
  TDeclareSpeller::LoadSettings(again);
  if (!SameOptions(loaded, again))
    Fault("the saved settings load differently");
  return 0;
}
