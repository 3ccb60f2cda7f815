// XLIFF 1.2 and 2.x files of any content: a clean error or whole segments, never a crash.
#include "UFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Fuzz::ReadAsFile(aData, aSize, Ryvel::Host::TFileFormat::Xliff);
  return 0;
}
