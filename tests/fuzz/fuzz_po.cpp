// gettext PO files of any content, with fuzzy entries kept and skipped.
#include "UFuzzReader.h"

// libgettextpo keeps a few bytes of a plural-forms header it never frees; that is the
// library's, not the reader's.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libgettextpo\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Host::TReadOptions options;
  options.SkipFuzzy = aSize > 0 && (aData[0] & 1);
  Ryvel::Fuzz::ReadAsFile(aData, aSize, Ryvel::Host::TFileFormat::Po, options);
  return 0;
}
