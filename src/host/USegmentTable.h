// The run's segments as the host holds them, once each, and the findings that refer to them.
#pragma once

#include "host/readers/USegmentReader.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ryvel::Host {

// One segment of the table, viewed in place.
struct TSegmentView {
  size_t File; // index into the run's file list
  std::string_view Id;
  std::string_view Source;
  std::string_view Target;
  std::string_view Context;
  uint64_t Line; // where the segment's entry starts in its file; 0: not known
};

// Every segment of the run, in the order read; a segment's 1-based position is the SegId
// handed to the plug-in. The texts of all segments lie end to end in large blocks and each
// segment is a small record of lengths, so a million segments cost their text and a few dozen
// bytes each, and the table grows without ever copying what it holds.
class TSegmentTable {
public:
  TSegmentTable() = default;
  TSegmentTable(const TSegmentTable&) = delete;
  TSegmentTable& operator=(const TSegmentTable&) = delete;

  void Add(size_t aFile, const TSourceSegment& aSegment);
  size_t size() const { return FRecords.size(); }
  bool empty() const { return FRecords.empty(); }
  TSegmentView operator[](size_t aIndex) const;

private:
  struct TRecord {
    const char* Text; // Id, Source, Target and Context, end to end
    uint32_t File;
    uint32_t IdLength;
    uint32_t SourceLength;
    uint32_t TargetLength;
    uint32_t ContextLength;
    uint32_t Line;
  };

  char* Allocate(size_t aBytes);

  std::vector<std::unique_ptr<char[]>> FBlocks;
  size_t FBlockFree = 0; // bytes left at the end of the last block
  char* FNext = nullptr;
  std::deque<TRecord> FRecords;
};

// A word the plug-in reported in a segment. The segment is referred to, not copied, so a long
// segment with many findings costs one copy of its text, not one per finding.
struct TFinding {
  size_t Segment; // index into the segment table
  std::string Word;
};

} // namespace Ryvel::Host
