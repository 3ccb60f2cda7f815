// The findings as the report shows them: one per (segment, word as written), with how often the
// plug-in reported it there and where it first stands in the target.
#pragma once

#include "host/USegmentTable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Ryvel::Host {

struct TWordFinding {
  size_t Segment = 0; // index into the segment table
  size_t Check = 0;   // which check (plug-in function) of the run reported it
  std::string Word;   // as written in the target; the reported text when it was not found there
  size_t Count = 0;   // occurrences reported in this segment
  bool Located = false;
  // The first occurrence in the target, in UTF-16 code units (as the plug-in counts).
  size_t Offset = 0;
  size_t Length = 0;
  // 1 + the characters (code points) before the first occurrence in the target.
  size_t Column = 0;
  // The suggestions for the word when they were asked for (owned by whoever made them).
  const std::vector<std::string>* Suggestions = nullptr;
};

// Turns one check's raw results into report findings. A plug-in reports a word by its key (the
// lower-case form of a word with a lower-case letter) once per occurrence; each key is found
// again in its segment's target as a whole word whose key it is, the first occurrences in text
// order, one per result, so that "ФайлЛ" and "ФАЙЛЛ" in one segment are two findings with their
// own counts. Results beyond what the target shows are counted with the first form found; a key
// not found at all is reported as the plug-in gave it, without a position. The findings go to
// aSink one segment at a time, in segment order (the file order of the run), then by position:
// a run with many findings never holds them all at once.
using TFindingSink = std::function<void(std::vector<TWordFinding>& aSegmentFindings)>;
void LocateFindings(const std::vector<TFinding>& aResults, const TSegmentTable& aSegments,
                    size_t aCheck, const TFindingSink& aSink);

} // namespace Ryvel::Host
