// Inline codes: the input is the content of an XLIFF 2 target and of a TMX segment, so every
// mutation lands in the code rendering rather than in the file structure around it.
#include "UFuzzReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::string content(reinterpret_cast<const char*>(aData), aSize);
  const std::string xliff =
      "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\"><file id=\"f\">"
      "<unit id=\"1\"><segment><source>S</source><target>" +
      content + "</target></segment></unit></file></xliff>";
  Ryvel::Fuzz::ReadAsFile(reinterpret_cast<const uint8_t*>(xliff.data()), xliff.size(),
                          Ryvel::Host::TFileFormat::Xliff);
  const std::string tmx = "<tmx version=\"1.4\"><header srclang=\"en\"/><body><tu><tuv "
                          "xml:lang=\"ru\"><seg>" +
                          content + "</seg></tuv></tu></body></tmx>";
  Ryvel::Fuzz::ReadAsFile(reinterpret_cast<const uint8_t*>(tmx.data()), tmx.size(),
                          Ryvel::Host::TFileFormat::Tmx);
  return 0;
}
