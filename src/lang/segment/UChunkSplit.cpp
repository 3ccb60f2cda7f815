/*
 * Splits one chunk by seeding a single record that covers the whole token and running the five
 * passes over it at depth 0. A pass that cuts a part calls SplitAt or Insert, which classify each
 * new part and run the passes again from it, so the records always tile [FFrom, FTo) and Split
 * reads them back by following End(). TPositionSet holds the offsets of parts a pass may still
 * change, and Walk jumps between them with NextFrom. For chunks of at least kIndexedLength units,
 * flags come from TRangeFlags and the detectors use TDetectMemo. Shorter chunks compute flags with
 * ComputeWordFlags instead.
 */
#include "lang/segment/UChunkSplit.h"

#include "platform/UText.h"

#include <algorithm>
#include <bit>

namespace Veskora::Lang {

namespace {

using Ryvel::Platform::CharType;
using Ryvel::Platform::IsPunctuationCategory;
using Ryvel::Platform::IsSeparatorCategory;
using Ryvel::Platform::IsSymbolCategory;
using Ryvel::Platform::TCharCategory;

// Bits of a code unit in TRangeFlags: the character flags it sets when it is not the first code
// unit, and two markers of its own above them.
constexpr std::uint16_t kNotDigit = 0x1000;
constexpr std::uint16_t kNotHexDigit = 0x2000;
// The bits Flags may report directly; the two marker bits are masked off and turned into Hexa and
// XDigit instead.
constexpr std::uint16_t kCharacterBits =
    WordFlags::Capitalized | WordFlags::Upper | WordFlags::Lower | WordFlags::Digit |
    WordFlags::Punctuation | WordFlags::Separator | WordFlags::Symbol | WordFlags::Other;
// A query that stays inside one block ORs at most 64 units; a longer one combines a suffix, a
// prefix and at most two table entries.
constexpr int kBlockBits = 6; // blocks of 64 code units
constexpr int kBlock = 1 << kBlockBits;

// Below this length a chunk is split without indexes: building them would cost more than the
// scans they save.
constexpr int kIndexedLength = 64;

// One bit for each pass of RunPasses, 0x01 to 0x10; a part whose Examined equals this value leaves
// FLive.
constexpr std::uint8_t kAllPasses = 0x1F;

// A hex digit lacks kNotHexDigit and an ASCII digit lacks kNotDigit, so after ORing a range, a
// missing marker means every unit was one. Each unit gets exactly one character bit, tested in the
// order digit, lowercase, uppercase, punctuation, separator, symbol, other. The middle dot is the
// exception: it falls in a punctuation category but gets only its markers, so it adds no character
// flag to a range.
std::uint16_t UnitBits(char16_t c) {
  std::uint16_t bits = IsHexDigit(c) ? 0 : kNotHexDigit;
  if (IsAsciiDigit(c))
    return bits | WordFlags::Digit;
  bits |= kNotDigit;
  const TCharCategory t = CharType(c);
  if (t == TCharCategory::LowercaseLetter)
    return bits | WordFlags::Lower;
  if (t == TCharCategory::UppercaseLetter)
    return bits | WordFlags::Upper;
  if (IsPunctuationCategory(t))
    return c == u'\u00B7' ? bits : bits | WordFlags::Punctuation;
  if (IsSeparatorCategory(t))
    return bits | WordFlags::Separator;
  if (IsSymbolCategory(t))
    return bits | WordFlags::Symbol;
  return bits | WordFlags::Other;
}

bool IsApostrophe(char16_t c) { return c == u'\'' || c == u'\u2019'; }

// Only a wcWord part of two or more units that has a punctuation, separator, symbol or other flag
// can still be cut; a single unit, or a part the detectors gave another class, stays as it is.
bool IsBreakable(int aLen, std::uint8_t aClass, std::uint16_t aFlags) {
  return aLen > 1 && aClass == wcWord &&
         (aFlags & (WordFlags::Punctuation | WordFlags::Separator | WordFlags::Symbol |
                    WordFlags::Other)) != 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TRangeFlags

void TRangeFlags::Reset(std::u16string_view aText, int aFrom, int aTo) {
  // FText keeps the whole text, not just the stretch, so Flags reads it at absolute positions; the
  // arrays are indexed from aFrom.
  FText = aText;
  FFrom = aFrom;
  const auto n = static_cast<std::size_t>(aTo - aFrom);
  FUnit.resize(n);
  FPrefix.resize(n);
  FSuffix.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    FUnit[i] = UnitBits(aText[static_cast<std::size_t>(aFrom) + i]);
  // Example: 200 units give 4 blocks, and the last block holds units 192 to 199.
  const std::size_t blocks = (n + kBlock - 1) / kBlock;
  FBlocks.resize(1);
  FBlocks[0].assign(blocks, 0);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t first = b * kBlock;
    const std::size_t last = std::min(n, first + kBlock);
    // Within a block, FPrefix[i] is the OR from the block's first unit to i and FSuffix[i] is the
    // OR from i to the block's last unit. After the backward loop, acc holds the whole block,
    // which becomes level 0.
    std::uint16_t acc = 0;
    for (std::size_t i = first; i < last; ++i)
      FPrefix[i] = acc |= FUnit[i];
    acc = 0;
    for (std::size_t i = last; i-- > first;)
      FSuffix[i] = acc |= FUnit[i];
    FBlocks[0][b] = acc;
  }
  // A sparse table over blocks: level k has one entry for each start j from which 2^k blocks fit,
  // built from two halves of level k-1. With 5 blocks the levels cover spans 1, 2 and 4 and have
  // 5, 4 and 2 entries.
  for (std::size_t span = 2; span <= blocks; span *= 2) {
    const std::vector<std::uint16_t>& below = FBlocks.back();
    std::vector<std::uint16_t> level(blocks - span + 1);
    for (std::size_t j = 0; j < level.size(); ++j)
      level[j] = below[j] | below[j + span / 2];
    FBlocks.push_back(std::move(level));
  }
}

// An empty range gives 0, which lets Flags ask for the units after a one-unit range.
std::uint16_t TRangeFlags::Bits(int aStart, int aEnd) const {
  if (aEnd <= aStart)
    return 0;
  const auto i = static_cast<std::size_t>(aStart - FFrom);
  const auto j = static_cast<std::size_t>(aEnd - FFrom) - 1; // inclusive
  const std::size_t bi = i >> kBlockBits;
  const std::size_t bj = j >> kBlockBits;
  // Both ends lie in one block, so a direct loop of at most 64 units is used.
  if (bi == bj) {
    std::uint16_t bits = 0;
    for (std::size_t k = i; k <= j; ++k)
      bits |= FUnit[k];
    return bits;
  }
  // The partial first and last blocks come from FSuffix and FPrefix, and the whole blocks between
  // them from two overlapping entries of one level. Example: bi = 0 and bj = 6 leave 5 middle
  // blocks, so k = 2 and span = 4; the entries at blocks 1 and 2 cover blocks 1 to 4 and 2 to 5.
  std::uint16_t bits = FSuffix[i] | FPrefix[j];
  if (bj - bi > 1) {
    const std::size_t first = bi + 1;
    const std::size_t count = bj - bi - 1;
    const int k = std::bit_width(count) - 1;
    const std::size_t span = std::size_t{1} << k;
    bits |= FBlocks[static_cast<std::size_t>(k)][first] |
            FBlocks[static_cast<std::size_t>(k)][first + count - span];
  }
  return bits;
}

std::uint16_t TRangeFlags::Flags(int aStart, int aEnd, TVeLWordListOptions aOptions) const {
  // Only the first unit can make a range Capitalized: its Upper becomes Capitalized, while Upper
  // bits from Bits for the later units stay Upper.
  std::uint16_t first = FUnit[static_cast<std::size_t>(aStart - FFrom)];
  if (first & WordFlags::Upper)
    first = static_cast<std::uint16_t>((first & ~WordFlags::Upper) | WordFlags::Capitalized);
  const std::uint16_t all = first | Bits(aStart + 1, aEnd);
  auto flags = static_cast<std::uint16_t>(all & kCharacterBits);
  // Hexa: every code unit a hex digit, and not all of them decimal digits.
  if ((all & kNotHexDigit) == 0 && (all & kNotDigit) != 0)
    flags |= WordFlags::Hexa | WordFlags::XDigit;
  // UpperApostrophed needs more than two units, the option, an apostrophe as the second unit and
  // no lowercase letter from the third unit on.
  if (aEnd - aStart > 2 && aOptions.Contains(opNonBreakableApostrophes) &&
      IsApostrophe(FText[static_cast<std::size_t>(aStart) + 1]) &&
      (Bits(aStart + 2, aEnd) & WordFlags::Lower) == 0)
    flags |= WordFlags::UpperApostrophed;
  return flags;
}

// ---------------------------------------------------------------------------------------------
// TPositionSet

void TPositionSet::Reset(int aSize) {
  // Each level has one bit per word of the level below, until a level fits in one word. Example:
  // 5000 positions give 79, 2 and 1 words, so the depth is 3 and there are 82 words in all. Up to
  // 64 positions, and a size of 0 counted as 1, use only FInline.
  auto bits = static_cast<std::size_t>(std::max(aSize, 1));
  std::size_t total = 0;
  FDepth = 0;
  do {
    const std::size_t words = (bits + 63) / 64;
    FStart[FDepth] = total;
    FCount[FDepth] = words;
    total += words;
    ++FDepth;
    bits = words;
  } while (bits > 1);
  if (total == 1) {
    FInline = 0;
    FWords = &FInline;
  } else {
    // The storage is kept from chunk to chunk.
    FStorage.assign(total, 0);
    FWords = FStorage.data();
  }
}

void TPositionSet::Insert(int aPos) {
  auto p = static_cast<std::size_t>(aPos);
  for (std::size_t level = 0; level < FDepth; ++level) {
    // Sets the position's bit and the bit of each containing word on every level above, so a set
    // summary bit always means a non-zero word.
    Level(level)[p >> 6] |= std::uint64_t{1} << (p & 63);
    p >>= 6;
  }
}

void TPositionSet::Erase(int aPos) {
  auto p = static_cast<std::size_t>(aPos);
  for (std::size_t level = 0; level < FDepth; ++level) {
    std::uint64_t& word = Level(level)[p >> 6];
    word &= ~(std::uint64_t{1} << (p & 63));
    // Clearing moves upward only while a word becomes zero; a word that still has members must
    // keep its summary bit.
    if (word != 0)
      return;
    p >>= 6;
  }
}

int TPositionSet::NextFrom(int aPos) const {
  // A negative start is read as 0.
  auto p = static_cast<std::size_t>(std::max(aPos, 0));
  for (std::size_t level = 0; level < FDepth; ++level) {
    const std::size_t w = p >> 6;
    if (w >= FCount[level])
      return -1;
    // While the current word has no member at or after p, p moves to the next word's index on the
    // level above. Once a set bit shows, the search descends, taking the lowest set bit of each
    // lower word, which the summary bits guarantee is non-zero. Running past a level's words gives
    // -1.
    const std::uint64_t word = Level(level)[w] & (~std::uint64_t{0} << (p & 63));
    if (word != 0) {
      p = (w << 6) + static_cast<std::size_t>(std::countr_zero(word));
      while (level-- > 0)
        p = (p << 6) + static_cast<std::size_t>(std::countr_zero(Level(level)[p]));
      return static_cast<int>(p);
    }
    p = w + 1;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// TChunkSplitter

TChunkSplitter::TChunkSplitter(std::u16string_view aSegment, TVeLWordListOptions aOptions)
    : FSegment(aSegment), FOptions(aOptions) {}

void TChunkSplitter::Split(const TVeLWord& aWord, const TVeLWordList* aList, TVeLWordArray& aOut) {
  FFrom = aWord.FPos;
  FTo = aWord.End();
  const int length = FTo - FFrom;
  // Only chunks of at least kIndexedLength units build the range index and the detector memo.
  FIndexed = length >= kIndexedLength;
  if (FIndexed) {
    FFlags.Reset(FSegment, FFrom, FTo);
    FMemo.Reset(FSegment, FFrom, FTo);
  }
  // Records are indexed by offset from FFrom, and only the record at a part's start is meaningful;
  // chunks of up to kInlineParts units need no heap allocation.
  if (length <= kInlineParts) {
    FParts = FInlineParts.data();
    std::fill_n(FParts, length, TPart{});
  } else {
    FHeapParts.assign(static_cast<std::size_t>(length), TPart{});
    FParts = FHeapParts.data();
  }
  FLive.Reset(length);
  // The caches of an earlier chunk are emptied: FDetectEnd of -1 matches no range, and FBreakTo
  // below FBreakFrom marks an empty run.
  FDetectEnd = -1;
  FBreakFrom = 0;
  FBreakTo = -1;

  // The whole token starts as one part with the caller's class and flags.
  TPart& first = At(FFrom);
  first.Len = aWord.FLen;
  first.Class = aWord.FClass;
  first.Flags = aWord.FFlags;
  Track(FFrom);
  RunPasses(FFrom, 0);

  // Following End() from FFrom works because every split leaves records that tile the chunk.
  for (int p = FFrom; p < FTo; p = End(p)) {
    const TPart& part = At(p);
    TVeLWord w =
        TVeLWord::Create(aList, p, part.Len, static_cast<TWordClass>(part.Class), FOptions);
    w.FFlags = part.Flags;
    aOut.push_back(w);
  }
}

bool TChunkSplitter::Breakable(int aPos) {
  const TPart& part = At(aPos);
  return IsBreakable(part.Len, part.Class, part.Flags);
}

void TChunkSplitter::Track(int aPos) {
  // Called after every change to a part, so FLive holds only parts that are Breakable and still
  // have a pass bit clear.
  if (Breakable(aPos) && At(aPos).Examined != kAllPasses)
    FLive.Insert(aPos - FFrom);
  else
    FLive.Erase(aPos - FFrom);
}

std::uint16_t TChunkSplitter::FlagsOf(int aStart, int aEnd) const {
  if (FIndexed)
    return FFlags.Flags(aStart, aEnd, FOptions);
  return ComputeWordFlags(
      FSegment.substr(static_cast<std::size_t>(aStart), static_cast<std::size_t>(aEnd - aStart)),
      FOptions);
}

// Passes the whole segment as the text, so only the range ends bound the detectors here; Classify
// instead cuts the text at the part's end.
int TChunkSplitter::Detect(int aStart, int aEnd) {
  TDetectWork work;
  return DetectTokenWithFlags(FSegment, aStart, aEnd, wcWord, FlagsOf(aStart, aEnd), work,
                              FIndexed ? &FMemo : nullptr);
}

void TChunkSplitter::Classify(int aPos) {
  TPart& part = At(aPos);
  const int end = aPos + part.Len;
  part.Flags = FlagsOf(aPos, end);
  // The token's own text is the detectors' whole text: nothing after it may be read.
  TDetectWork work;
  if (DetectTokenWithFlags(FSegment.substr(0, static_cast<std::size_t>(end)), aPos, end,
                           static_cast<TWordClass>(part.Class), part.Flags, work,
                           FIndexed ? &FMemo : nullptr) == end) {
    // The detection's class and flags are taken only when the token spans the whole part;
    // otherwise the part keeps its class with the range's flags.
    part.Class = work.Class;
    part.Flags = work.Flags;
  }
}

void TChunkSplitter::Insert(int aPos, int aLen, int aDepth) {
  TPart& part = At(aPos);
  // The record may still hold data from a longer part that covered this position, so it is
  // cleared, Examined included.
  part = TPart{};
  part.Len = aLen;
  part.Class = wcWord;
  Classify(aPos);
  Track(aPos);
  // Past MaxSplitDepth the part is only classified and tracked; the walks of the levels above
  // still reach it through FLive.
  if (!Breakable(aPos) || aDepth >= MaxSplitDepth)
    return;
  RunPasses(aPos, aDepth);
}

void TChunkSplitter::RunPasses(int aPos, int aDepth) {
  // Each pass finishes its walk to the chunk's end before the next pass starts.
  Walk(aPos, aDepth, &TChunkSplitter::SplitDetectedPrefix, 0x01);
  Walk(aPos, aDepth, &TChunkSplitter::SplitEnclosingPair, 0x02);
  Walk(aPos, aDepth, &TChunkSplitter::SplitAfterLeadingBreaks, 0x04);
  Walk(aPos, aDepth, &TChunkSplitter::SplitLeadingBreakChar, 0x08);
  Walk(aPos, aDepth, &TChunkSplitter::SplitAtFirstBreakChar, 0x10);
}

// A part that is no longer Breakable, or that this pass left alone in its present form, is
// skipped: the pass would leave it alone again.
void TChunkSplitter::Walk(int aPos, int aDepth, TPass aPass, std::uint8_t aBit) {
  for (int p = FLive.NextFrom(aPos - FFrom); p >= 0; p = FLive.NextFrom(p)) {
    const int pos = p + FFrom;
    // When a pass splits, it returns true and the bit stays clear; the shortened part is not
    // examined again in this walk, which moves on to the part after it.
    if ((At(pos).Examined & aBit) == 0 && !(this->*aPass)(pos, aDepth)) {
      At(pos).Examined |= aBit;
      Track(pos);
    }
    // The parts tile the chunk, so End gives the next part's start; NextFrom then skips the dead
    // parts between.
    p = End(pos) - FFrom;
  }
}

void TChunkSplitter::SplitAt(int aPos, int aAt, int aDepth) {
  // The old end must be read before the part is shortened, because End follows Len.
  const int end = End(aPos);
  TPart& part = At(aPos);
  part.Len = aAt - aPos;
  part.Class = wcWord;
  // The shortened part is a new form, so all its pass bits are cleared.
  part.Examined = 0;
  Classify(aPos);
  Track(aPos);
  Insert(aAt, end - aAt, aDepth + 1);
}

// A detected token (number, address ...) at the start of the part is split off.
bool TChunkSplitter::SplitDetectedPrefix(int aPos, int aDepth) {
  const int end = End(aPos);
  const int e = Detect(aPos, end);
  // There is no split when nothing is detected at the start, or when the detection already covers
  // the whole part.
  if (e == aPos || e == end)
    return false;
  SplitAt(aPos, e, aDepth);
  return true;
}

// A part enclosed in a delimiter pair becomes opener, middle and closer.
bool TChunkSplitter::SplitEnclosingPair(int aPos, int aDepth) {
  const int end = End(aPos);
  // At least three units are needed: an opener, one middle unit and a closer.
  if (end - aPos <= 2)
    return false;
  const int n = MatchBracketPair(FSegment, aPos, end);
  if (n <= 0)
    return false;
  TPart& part = At(aPos);
  part.Len = n;
  part.Examined = 0;
  Classify(aPos);
  Track(aPos);
  // The closer is placed first so that the middle part's own passes, which walk to the chunk's
  // end, find a valid record at end - n. Example: a 4-unit part at 0 with n = 1 gives the opener
  // [0,1), the closer [3,4) and the middle [1,3), of length 4 - 2 - 0.
  Insert(end - n, n, aDepth + 1);
  Insert(aPos + n, end - 2 * n - aPos, aDepth + 1);
  return true;
}

// After leading break characters, a detected token starts a part of its own (",5" -> ",", "5").
bool TChunkSplitter::SplitAfterLeadingBreaks(int aPos, int aDepth) {
  const int at = FirstDetectionAfterBreaks(aPos, End(aPos));
  if (at < 0)
    return false;
  SplitAt(aPos, at, aDepth);
  return true;
}

bool TChunkSplitter::SplitLeadingBreakChar(int aPos, int aDepth) {
  // A leading break character alone becomes a one-unit part.
  if (!IsBreakChar(FSegment[static_cast<std::size_t>(aPos)]))
    return false;
  SplitAt(aPos, aPos + 1, aDepth);
  return true;
}

bool TChunkSplitter::SplitAtFirstBreakChar(int aPos, int aDepth) {
  const int end = End(aPos);
  for (int x = aPos; x < end; ++x) {
    if (IsBreakChar(FSegment[static_cast<std::size_t>(x)])) {
      // A split at the first code unit would leave an empty part; the break character goes
      // off on its own instead.
      SplitAt(aPos, x == aPos ? x + 1 : x, aDepth);
      return true;
    }
  }
  return false;
}

int TChunkSplitter::BreakRunEnd(int aPos) {
  // Remembers the last run it scanned, so a query from inside [FBreakFrom, FBreakTo] returns
  // FBreakTo without a rescan, which keeps repeated queries along one long run linear. The scan
  // goes to FTo, not to the current part's end, so the caller clips the result.
  if (aPos >= FBreakFrom && aPos <= FBreakTo)
    return FBreakTo;
  int p = aPos;
  while (p < FTo && IsBreakChar(FSegment[static_cast<std::size_t>(p)]))
    ++p;
  FBreakFrom = aPos;
  FBreakTo = p;
  return p;
}

int TChunkSplitter::FirstDetectionAfterBreaks(int aPos, int aEnd) {
  // Detection is tried at q when every code unit from aPos to q - 1 is a break character.
  const int last = std::min(BreakRunEnd(aPos), aEnd - 1);
  int q = aPos + 1;
  // Ranges that end at the same place and start further on (the rest of a run after each split)
  // skip the starts already tried.
  if (aEnd == FDetectEnd && q >= FDetectFrom && q <= FDetectTo + 1) {
    q = FDetectTo + 1;
  } else {
    FDetectEnd = aEnd;
    FDetectFrom = q;
    FDetectTo = q - 1;
  }
  for (; q <= last; ++q) {
    if (Detect(q, aEnd) > q)
      return q;
    // Each failed start widens the window for the next call with the same aEnd.
    FDetectTo = q;
  }
  return -1;
}

} // namespace Veskora::Lang
