/*
 * Copies each segment's four texts end to end into large blocks handed out by a moving pointer,
 * and keeps for each segment only a record of a text pointer, lengths, file and line. Add
 * measures, allocates and copies the texts. operator[] walks the same lengths in the same Id,
 * Source, Target, Context order to rebuild the views. The bytes of a block never move, so views
 * and record pointers stay valid as the table grows.
 */
#include "host/USegmentTable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Ryvel::Host {
namespace {

constexpr size_t BlockBytes = size_t{4} << 20;

uint32_t Length(std::string_view aText) {
  if (aText.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("a segment text longer than 4 GiB");
  return static_cast<uint32_t>(aText.size());
}

} // namespace

char* TSegmentTable::Allocate(size_t aBytes) {
  // When the current block lacks room, its remainder is abandoned and a new block starts. With 10
  // bytes free, a 100-byte segment opens a fresh 4 MiB block, while a 6 MiB segment gets a block
  // of exactly 6 MiB.
  if (aBytes > FBlockFree) {
    // A segment larger than a block gets a block of its own.
    const size_t size = std::max(BlockBytes, aBytes);
    FBlocks.push_back(std::make_unique<char[]>(size));
    FNext = FBlocks.back().get();
    FBlockFree = size;
  }
  char* out = FNext;
  FNext += aBytes;
  FBlockFree -= aBytes;
  return out;
}

void TSegmentTable::Add(size_t aFile, const TSourceSegment& aSegment) {
  TRecord r{};
  r.File = static_cast<uint32_t>(aFile);
  r.IdLength = Length(aSegment.Id);
  r.SourceLength = Length(aSegment.Source);
  r.TargetLength = Length(aSegment.Target);
  r.ContextLength = Length(aSegment.Context);
  // A line beyond the 32-bit range is not told rather than told wrong.
  r.Line = aSegment.Line <= std::numeric_limits<uint32_t>::max()
               ? static_cast<uint32_t>(aSegment.Line)
               : 0;
  // The sum is taken in size_t, so four 32-bit lengths cannot wrap when added.
  char* text = Allocate(size_t{r.IdLength} + r.SourceLength + r.TargetLength + r.ContextLength);
  r.Text = text;
  // The copy order here must match the order operator[] reads the lengths back in.
  for (const std::string* part :
       {&aSegment.Id, &aSegment.Source, &aSegment.Target, &aSegment.Context}) {
    std::memcpy(text, part->data(), part->size());
    text += part->size();
  }
  FRecords.push_back(r);
}

TSegmentView TSegmentTable::operator[](size_t aIndex) const {
  const TRecord& r = FRecords[aIndex];
  const char* p = r.Text;
  TSegmentView v{r.File, {}, {}, {}, {}, r.Line};
  v.Id = std::string_view(p, r.IdLength);
  p += r.IdLength;
  v.Source = std::string_view(p, r.SourceLength);
  p += r.SourceLength;
  v.Target = std::string_view(p, r.TargetLength);
  p += r.TargetLength;
  v.Context = std::string_view(p, r.ContextLength);
  return v;
}

} // namespace Ryvel::Host
