// TMX files of any content, with the target language found in the file and given by name.
#include "UFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Fuzz::ReadAsFile(aData, aSize, Ryvel::Host::TFileFormat::Tmx);
  Ryvel::Host::TReadOptions options;
  options.TargetLang = "ru-RU";
  Ryvel::Fuzz::ReadAsFile(aData, aSize, Ryvel::Host::TFileFormat::Tmx, options);
  return 0;
}
