// The chunk splitter against a plain re-statement of the splitting passes (one array, every pass
// walking every token, every range scanned afresh), and its indexes against the direct scans.
#include "lang/segment/UChunkSplit.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Veskora::Lang;

// The splitting passes written as directly as possible: the reference for the splitter.
class TPlainSplit {
public:
  // Keeps only a view, so the segment string must outlive the object, as the local string in
  // ExpectSameTokens does.
  TPlainSplit(std::u16string_view aSegment, TVeLWordListOptions aOptions)
      : FSegment(aSegment), FOptions(aOptions) {}

  // Seeds the list with one word over the whole chunk at index 0 and depth 0; every split lands
  // after it through Insert, so the result lists the chunk's tokens in text order.
  std::vector<TVeLWord> Split(int aPos, int aLen) {
    Insert(TVeLWord::Create(nullptr, aPos, aLen, wcWord, FOptions), 0, 0);
    return FWords;
  }

private:
  TVeLWord Make(int aPos, int aLen) const {
    return TVeLWord::Create(nullptr, aPos, aLen, wcWord, FOptions);
  }

  // Flags the word and puts it at aIndex; if it is still breakable below MaxSplitDepth, it runs
  // five passes over that word and every token after it. Each loop reads Count() anew, so the
  // later passes walk again over pieces that nested calls insert. Each w is a copy because those
  // insertions can move the vector's storage.
  void Insert(TVeLWord aWord, int aIndex, int aDepth) {
    aWord.SetFlags(FSegment);
    FWords.insert(FWords.begin() + aIndex, aWord);
    if (!aWord.Breakable() || aDepth >= TChunkSplitter::MaxSplitDepth)
      return;
    for (int i = aIndex; i < Count(); ++i) {
      const TVeLWord w = FWords[i];
      TDetectWork work;
      // Only a token boundary strictly inside the word splits it; a word that is not breakable
      // yields its own start and never splits.
      const int e =
          w.Breakable() ? DetectToken(FSegment, w.FPos, w.End(), wcWord, FOptions, work) : w.FPos;
      if (e != w.FPos && e != w.End())
        SplitAt(i, e, aDepth);
    }
    for (int i = aIndex; i < Count(); ++i) {
      const TVeLWord w = FWords[i];
      // A bracket pair of n units on each side cuts the word into opening, inner and closing
      // parts. The closing part goes in at i + 1 first, and the inner part then goes in front of
      // it. For "(x)" at 10 with n = 1, "(" keeps 10..11, the inner part is Make(11, 1) and the
      // closing part is Make(12, 1).
      const int n = w.Breakable() && w.FLen > 2 ? MatchBracketPair(FSegment, w.FPos, w.End()) : 0;
      if (n <= 0)
        continue;
      FWords[i].FLen = n;
      FWords[i].SetFlags(FSegment);
      Insert(Make(w.End() - n, n), i + 1, aDepth + 1);
      Insert(Make(w.FPos + n, w.FLen - 2 * n), i + 1, aDepth + 1);
    }
    for (int i = aIndex; i < Count(); ++i) {
      const TVeLWord w = FWords[i];
      // Steps over leading break characters and splits before the first later position where a
      // token is detected. The p < End() - 1 test leaves at least one unit after p.
      for (int p = w.FPos; w.Breakable() && p < w.End() - 1 && IsBreakChar(FSegment[p]);) {
        ++p;
        TDetectWork work;
        if (DetectToken(FSegment, p, w.End(), wcWord, FOptions, work) > p) {
          SplitAt(i, p, aDepth);
          break;
        }
      }
    }
    for (int i = aIndex; i < Count(); ++i) {
      const TVeLWord w = FWords[i];
      if (w.Breakable() && IsBreakChar(FSegment[w.FPos]))
        SplitAt(i, w.FPos + 1, aDepth);
    }
    for (int i = aIndex; i < Count(); ++i) {
      const TVeLWord w = FWords[i];
      // The first break character is split off: after it when it starts the word, before it
      // otherwise.
      for (int x = w.FPos; w.Breakable() && x < w.End(); ++x) {
        if (IsBreakChar(FSegment[x])) {
          SplitAt(i, x == w.FPos ? x + 1 : x, aDepth);
          break;
        }
      }
    }
  }

  // Shortens the word at aIndex to end at aAt and inserts the rest one level deeper. The reference
  // is used only before Insert, since insertion may reallocate FWords.
  void SplitAt(int aIndex, int aAt, int aDepth) {
    TVeLWord& w = FWords[aIndex];
    const TVeLWord rest = Make(aAt, w.End() - aAt);
    w.FLen = aAt - w.FPos;
    w.SetFlags(FSegment);
    Insert(rest, aIndex + 1, aDepth + 1);
  }

  int Count() const { return static_cast<int>(FWords.size()); }

  std::u16string_view FSegment;
  TVeLWordListOptions FOptions;
  std::vector<TVeLWord> FWords;
};

// A chunk that is not breakable stays one token, and the splitter is never called for it.
std::vector<TVeLWord> SplitterTokens(std::u16string_view aSegment, int aPos, int aLen,
                                     TVeLWordListOptions aOptions) {
  TVeLWord w = TVeLWord::Create(nullptr, aPos, aLen, wcWord, aOptions);
  w.SetFlags(aSegment);
  if (!w.Breakable())
    return {w};
  TChunkSplitter splitter(aSegment, aOptions);
  std::vector<TVeLWord> out;
  splitter.Split(w, nullptr, out);
  return out;
}

// The chunk starts at 2 in the padded segment; the first differing count or token field ends the
// comparison.
void ExpectSameTokens(std::u16string_view aText, TVeLWordListOptions aOptions) {
  // The chunk sits inside a longer text, as in a segment.
  const std::u16string segment = u"x " + std::u16string(aText) + u" y";
  const int len = static_cast<int>(aText.size());
  const auto expected = TPlainSplit(segment, aOptions).Split(2, len);
  const auto actual = SplitterTokens(segment, 2, len, aOptions);
  ASSERT_EQ(actual.size(), expected.size()) << "length " << len;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].FPos, expected[i].FPos) << "token " << i << " of length " << len;
    ASSERT_EQ(actual[i].FLen, expected[i].FLen) << "token " << i;
    ASSERT_EQ(actual[i].FClass, expected[i].FClass) << "token " << i;
    ASSERT_EQ(actual[i].FFlags, expected[i].FFlags) << "token " << i;
  }
}

// Builds aLength code units by cycling through aCycle, so Repeat(u"-.", 5) is "-.-.-"; aCycle must
// not be empty.
std::u16string Repeat(std::u16string_view aCycle, int aLength) {
  std::u16string run;
  for (int i = 0; i < aLength; ++i)
    run += aCycle[static_cast<std::size_t>(i) % aCycle.size()];
  return run;
}

const TVeLWordListOptions kOptionSets[] = {{}, {opNonBreakableApostrophes}};

// Short and long runs of one shape each, also past the depth where the recursion stops.
TEST(ChunkSplitTest, RunsSplitAsThePlainPasses) {
  const std::u16string_view cycles[] = {
      u"-",    u",",   u"(",      u")(",      u"()",     u"[a]",  u"+-*/=<>",
      u"'",    u"'a",  u"\u00B7", u"\u00B7-", u"\u2019", u"-.",   u"a-",
      u"1.",   u"1,",  u"<=>",    u"((x))",   u"@.",     u"a@b.", u"\u65E5\u65E5-",
      u"a_b,", u"...", u"*)(*",   u"\"",
  };
  for (const auto options : kOptionSets)
    for (const auto cycle : cycles)
      for (const int n : {2, 3, 7, 64, 65, 200})
        ExpectSameTokens(Repeat(cycle, n), options);
  // Past the depth limit the levels above split the rest in their own order.
  for (const auto cycle : {u"-,", u"'a("})
    ExpectSameTokens(Repeat(cycle, TChunkSplitter::MaxSplitDepth + 7), {});
}

TEST(ChunkSplitTest, MixedRunsSplitAsThePlainPasses) {
  const std::u16string alphabet =
      u"-,.:;()[]{}<>+*/=&#%'\"\u00B7\u2019@_aZe1F\u65E5\u0301\u00AB\u00BB\u2212";
  std::mt19937 random(20261212);
  // The fixed seed makes each failing text repeat. The first 390 rounds use 2 to 151 units and the
  // last 10 use 1000 to 1299; the option sets alternate by round.
  for (int round = 0; round < 400; ++round) {
    const int len = round < 390 ? 2 + static_cast<int>(random() % 150)
                                : 1000 + static_cast<int>(random() % 300);
    std::u16string text;
    for (int i = 0; i < len; ++i)
      text += alphabet[random() % alphabet.size()];
    ExpectSameTokens(text, kOptionSets[round % 2]);
  }
}

TEST(ChunkSplitTest, RangeFlagsAreTheFlagsOfTheRange) {
  const std::u16string_view texts[] = {
      u"abc-DEF,12'XY\u00B7z\u2019AB\u65E5\u0301 x+1",
      u"l'\u00C9COLE d'ABC cafe 1F 123 1.5 a\u00B7b",
      u"0123456789abcdefABCDEF-0x1F,,,''''",
  };
  for (const auto options : kOptionSets) {
    for (const auto text : texts) {
      // Long enough to cross several blocks of the index.
      const std::u16string long_text = Repeat(text, 700);
      TRangeFlags index;
      // The index is built once over the whole text, and each sampled range a..b must give the
      // flags that ComputeWordFlags finds in that slice. Repeat counts code units, so each text is
      // 700 units long.
      index.Reset(long_text, 0, static_cast<int>(long_text.size()));
      const int n = static_cast<int>(long_text.size());
      // Starts fall every 37 units; ends step by one for the first 79 units of a range and by 61
      // after that.
      for (int a = 0; a < n; a += 37)
        for (int b = a + 1; b <= n; b += (b - a < 80 ? 1 : 61))
          ASSERT_EQ(index.Flags(a, b, options),
                    ComputeWordFlags(std::u16string_view(long_text).substr(a, b - a), options))
              << a << ".." << b;
    }
  }
}

TEST(ChunkSplitTest, PositionSetFindsTheNextMember) {
  std::mt19937 random(7);
  // Each size gets 3000 random steps, about a third of them erasures. NextFrom(q) must give the
  // smallest member at or after q, or -1 when there is none; q can equal size.
  for (const int size : {1, 63, 64, 65, 4096, 5000, 300000}) {
    TPositionSet set;
    set.Reset(size);
    std::set<int> expected;
    for (int step = 0; step < 3000; ++step) {
      const int p = static_cast<int>(random() % static_cast<unsigned>(size));
      if (random() % 3 == 0) {
        set.Erase(p);
        expected.erase(p);
      } else {
        set.Insert(p);
        expected.insert(p);
      }
      const int q = static_cast<int>(random() % static_cast<unsigned>(size + 1));
      const auto it = expected.lower_bound(q);
      ASSERT_EQ(set.NextFrom(q), it == expected.end() ? -1 : *it) << size << " from " << q;
    }
  }
}

} // namespace
