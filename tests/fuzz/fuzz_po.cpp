// gettext PO files of any content, with fuzzy entries kept and skipped.
#include "UFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Host::TReadOptions options;
  options.SkipFuzzy = aSize > 0 && (aData[0] & 1);
  Ryvel::Fuzz::ReadAsFile(aData, aSize, Ryvel::Host::TFileFormat::Po, options);
  return 0;
}
