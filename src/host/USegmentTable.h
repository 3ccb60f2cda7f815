// The run's segments as the host holds them, once each, and the findings that refer to them.
#pragma once

#include "host/readers/USegmentReader.h"

#include <cstddef>
#include <deque>
#include <string>

namespace Ryvel::Host {

// One segment of the run's table; its 1-based position is the SegId handed to the plug-in.
struct THostSegment {
  size_t File; // index into the run's file list
  TSourceSegment Segment;
};

// A deque: a table of millions of segments grows without the copy a vector makes when it
// reallocates, which would double the peak memory of a large run.
using TSegmentTable = std::deque<THostSegment>;

// A word the plug-in reported in a segment. The segment is referred to, not copied, so a long
// segment with many findings costs one copy of its text, not one per finding.
struct TFinding {
  size_t Segment; // index into the segment table
  std::string Word;
};

} // namespace Ryvel::Host
