// The splitting passes of the word list over one chunk: a whitespace-delimited token that mixes
// word characters with punctuation or symbols is cut into its parts.
//
// The passes run recursively: a new part is classified and, when it is Breakable, examined by
// the five passes in their fixed order, each pass walking from the new part to the end of the
// chunk. The tokens depend on exactly this order. To keep a long chunk (thousands of punctuation
// marks without a space) linear, the splitter
//   - keeps the parts in per-position records (the parts tile the chunk, so a part's successor
//     starts where it ends) instead of shifting an array on every insertion;
//   - walks only the parts that a pass can still change: a part that is not Breakable, or that a
//     pass has already examined in its present form without splitting it, is skipped, since the
//     pass would leave it as it is again;
//   - answers the character flags of any range from an index built once per chunk, and lets the
//     detectors and the pass that looks past leading break characters remember what they found.
#pragma once

#include "lang/segment/UDetectors.h"
#include "lang/segment/UWordList.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Veskora::Lang {

// The character flags of any range of one stretch of a text in constant time, as
// ComputeWordFlags gives them.
class TRangeFlags {
public:
  void Reset(std::u16string_view aText, int aFrom, int aTo);
  // ComputeWordFlags of [aStart, aEnd), which must lie inside the stretch and not be empty.
  std::uint16_t Flags(int aStart, int aEnd, TVeLWordListOptions aOptions) const;

private:
  // The flag bits of the code units of [aStart, aEnd), as if none were the first.
  std::uint16_t Bits(int aStart, int aEnd) const;

  std::u16string_view FText;
  int FFrom = 0;
  std::vector<std::uint16_t> FUnit;   // bits of each code unit
  std::vector<std::uint16_t> FPrefix; // bits from the start of its block to the unit
  std::vector<std::uint16_t> FSuffix; // bits from the unit to the end of its block
  // FBlocks[k][j]: bits of the 2^k blocks from block j on.
  std::vector<std::vector<std::uint16_t>> FBlocks;
};

// A set of positions 0..n-1 with the next member at or after a position in a few steps.
class TPositionSet {
public:
  TPositionSet() = default;
  TPositionSet(const TPositionSet&) = delete;
  TPositionSet& operator=(const TPositionSet&) = delete;

  void Reset(int aSize);
  void Insert(int aPos);
  void Erase(int aPos);
  // The smallest member >= aPos, or -1.
  int NextFrom(int aPos) const;

private:
  static constexpr std::size_t kMaxLevels = 6; // 64^6 positions

  // Level 0 holds one bit per position; a bit of level k+1 says that word of level k is not 0.
  std::uint64_t* Level(std::size_t aLevel) const { return FWords + FStart[aLevel]; }

  std::uint64_t FInline = 0;           // the only word of a set of up to 64 positions
  std::vector<std::uint64_t> FStorage; // all levels of a larger set
  std::uint64_t* FWords = &FInline;
  std::array<std::size_t, kMaxLevels> FStart{};
  std::array<std::size_t, kMaxLevels> FCount{};
  std::size_t FDepth = 0; // levels in use
};

class TChunkSplitter {
public:
  // Tokens that go deeper than this in the recursion are placed unsplit; the passes of the levels
  // above still walk over them and split them, so this bounds the stack, not the splitting.
  static constexpr int MaxSplitDepth = 1000;

  TChunkSplitter(std::u16string_view aSegment, TVeLWordListOptions aOptions);
  TChunkSplitter(const TChunkSplitter&) = delete;
  TChunkSplitter& operator=(const TChunkSplitter&) = delete;

  // Splits aWord, a Breakable wcWord token whose flags are set, and appends its parts to aOut in
  // text order, as tokens of aList.
  void Split(const TVeLWord& aWord, const TVeLWordList* aList, TVeLWordArray& aOut);

private:
  struct TPart {
    std::int32_t Len = 0;
    std::uint16_t Flags = 0;
    std::uint8_t Class = wcUnknown;
    std::uint8_t Examined = 0; // one bit per pass that left the part in this form as it was
  };

  TPart& At(int aPos) { return FParts[static_cast<std::size_t>(aPos - FFrom)]; }
  int End(int aPos) { return aPos + At(aPos).Len; }
  bool Breakable(int aPos);

  // Places a new wcWord part [aPos, aPos + aLen), classifies it and splits it further.
  void Insert(int aPos, int aLen, int aDepth);
  // Classifies the part at aPos after it was made or shortened (TVeLWord::SetFlags).
  void Classify(int aPos);
  // Keeps the walk's set of parts that a pass may still change up to date.
  void Track(int aPos);
  std::uint16_t FlagsOf(int aStart, int aEnd) const;
  int Detect(int aStart, int aEnd);

  using TPass = bool (TChunkSplitter::*)(int aPos, int aDepth);
  // The five passes in their order, from the part at aPos to the end of the chunk.
  void RunPasses(int aPos, int aDepth);
  // Runs one pass (aBit: its bit of TPart::Examined) over the parts from aPos on.
  void Walk(int aPos, int aDepth, TPass aPass, std::uint8_t aBit);
  // The passes; each returns true when it split the part at aPos.
  bool SplitDetectedPrefix(int aPos, int aDepth);
  bool SplitEnclosingPair(int aPos, int aDepth);
  bool SplitAfterLeadingBreaks(int aPos, int aDepth);
  bool SplitLeadingBreakChar(int aPos, int aDepth);
  bool SplitAtFirstBreakChar(int aPos, int aDepth);
  // Shortens the part at aPos to end at aAt and inserts the rest as a new part.
  void SplitAt(int aPos, int aAt, int aDepth);

  // The first position q after aPos, behind break characters only and before aEnd - 1 at most,
  // at which a token is detected in [q, aEnd); -1 when there is none.
  int FirstDetectionAfterBreaks(int aPos, int aEnd);
  // The first position at or after aPos that holds no break character (or the chunk's end).
  int BreakRunEnd(int aPos);

  std::u16string_view FSegment;
  TVeLWordListOptions FOptions;
  int FFrom = 0;
  int FTo = 0;
  bool FIndexed = false; // long chunk: flags and searches come from the indexes below
  // The parts of a short chunk live in FInlineParts, of a longer one in FHeapParts.
  static constexpr int kInlineParts = 64;
  std::array<TPart, kInlineParts> FInlineParts;
  std::vector<TPart> FHeapParts;
  TPart* FParts = FInlineParts.data();
  TPositionSet FLive; // parts that are Breakable and not yet examined by every pass
  TRangeFlags FFlags;
  TDetectMemo FMemo;
  // Detections after leading breaks for ranges ending at FDetectEnd: none at [FDetectFrom,
  // FDetectTo].
  int FDetectEnd = -1;
  int FDetectFrom = 0;
  int FDetectTo = -1;
  // [FBreakFrom, FBreakTo) are break characters and FBreakTo is none.
  int FBreakFrom = 0;
  int FBreakTo = -1;
};

} // namespace Veskora::Lang
