// TSV files of any content; what the reader hands over must escape back to the same row.
#include "UFuzzReader.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Ryvel::Fuzz::ReadAsFile(aData, aSize, Ryvel::Host::TFileFormat::Tsv);
  // Every segment read survives a round trip through the writers' escaping.
  std::istringstream in(std::string(reinterpret_cast<const char*>(aData), aSize));
  try {
    Ryvel::Host::ReadTsvStream(in, "fuzz.tsv", {}, [](Ryvel::Host::TSourceSegment&& aSegment) {
      Ryvel::Fuzz::CheckSegment(aSegment);
      std::istringstream again("id\tsource\ttarget\n" + Ryvel::Host::EscapeTsvField(aSegment.Id) +
                               "\t" + Ryvel::Host::EscapeTsvField(aSegment.Source) + "\t" +
                               Ryvel::Host::EscapeTsvField(aSegment.Target) + "\n");
      bool same = false;
      Ryvel::Host::ReadTsvStream(again, "again.tsv", {}, [&](Ryvel::Host::TSourceSegment&& aBack) {
        same = aBack.Source == aSegment.Source && aBack.Target == aSegment.Target &&
               (aBack.Id == aSegment.Id || aSegment.Id.empty());
      });
      if (!same)
        __builtin_trap();
    });
  } catch (const Ryvel::Host::EReadError&) {
  }
  return 0;
}
