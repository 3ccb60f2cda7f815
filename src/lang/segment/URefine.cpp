// The refinement of a scanned token list: the passes that need to see neighbouring tokens.
#include "lang/segment/UChunkSplit.h"
#include "lang/segment/USpecialWords.h"
#include "lang/segment/UWordList.h"

namespace Veskora::Lang {

namespace {

int Count(const TVeLWordArray& aWords) { return static_cast<int>(aWords.size()); }

bool IsPunctuationText(const TVeLWord& aWord, std::u16string_view aSegment,
                       std::u16string_view aTexts) {
  if (aWord.FClass != wcPunctuation)
    return false;
  const std::u16string_view text = aWord.TextView(aSegment);
  return text.size() == 1 && aTexts.find(text[0]) != std::u16string_view::npos;
}

bool IsFullStop(const TVeLWord& aWord, std::u16string_view aSegment) {
  return IsPunctuationText(aWord, aSegment, u".");
}

bool IsApostrophe(const TVeLWord& aWord, std::u16string_view aSegment) {
  return IsPunctuationText(aWord, aSegment, u"'\u2019");
}

// A short word without digits, punctuation or symbols and without a capital after its first
// code unit, that has a lower-case letter or starts with a capital.
bool IsAbbreviationCandidate(const TVeLWord& aWord) {
  if (aWord.FClass != wcWord || aWord.FLen >= 6)
    return false;
  const std::uint16_t f = aWord.FFlags;
  if (f & (WordFlags::Digit | WordFlags::Punctuation | WordFlags::Symbol))
    return false;
  return (f & 0x0006) == WordFlags::Lower || (f & 0x0003) == WordFlags::Capitalized;
}

// The tokens of a pass that removes tokens as it goes. A removed token is only unlinked; the list
// is compacted once when the pass ends, so that removing many tokens costs no more than walking
// them. Index arithmetic of the passes ("the token after i") follows the links.
class TTokenChain {
public:
  explicit TTokenChain(TVeLWordArray& aWords) : FWords(aWords), FCount(Count(aWords)) {}
  TTokenChain(const TTokenChain&) = delete;
  TTokenChain& operator=(const TTokenChain&) = delete;
  ~TTokenChain() { Compact(); }

  int End() const { return FCount; }
  // The token after / before token i that is still in the list; End() / -1 when there is none.
  int Next(int i) const { return FNext.empty() ? i + 1 : FNext[static_cast<size_t>(i)]; }
  int Prev(int i) const { return FPrev.empty() ? i - 1 : FPrev[static_cast<size_t>(i)]; }
  TVeLWord& operator[](int i) { return FWords[static_cast<size_t>(i)]; }

  void Remove(int i) {
    if (FNext.empty()) {
      // The links are made on the first removal: most lists lose no token.
      FNext.resize(static_cast<size_t>(FCount));
      FPrev.resize(static_cast<size_t>(FCount));
      for (int k = 0; k < FCount; ++k) {
        FNext[static_cast<size_t>(k)] = k + 1;
        FPrev[static_cast<size_t>(k)] = k - 1;
      }
    }
    const int next = Next(i);
    const int prev = Prev(i);
    if (prev >= 0)
      FNext[static_cast<size_t>(prev)] = next;
    if (next < FCount)
      FPrev[static_cast<size_t>(next)] = prev;
    FRemoved.push_back(i);
  }

private:
  void Compact() {
    if (FRemoved.empty())
      return;
    std::vector<bool> removed(static_cast<size_t>(FCount), false);
    for (const int i : FRemoved)
      removed[static_cast<size_t>(i)] = true;
    size_t out = 0;
    for (size_t i = 0; i < FWords.size(); ++i)
      if (!removed[i])
        FWords[out++] = FWords[i];
    FWords.resize(out);
  }

  TVeLWordArray& FWords;
  int FCount;
  std::vector<int> FNext;
  std::vector<int> FPrev;
  std::vector<int> FRemoved;
};

// The first token from aFrom on (following the chain) whose class is neither of the two.
int SkipClasses(TTokenChain& aChain, int aFrom, TWordClass aFirst, TWordClass aSecond) {
  int j = aFrom;
  while (j < aChain.End() && (aChain[j].FClass == aFirst || aChain[j].FClass == aSecond))
    j = aChain.Next(j);
  return j;
}

// Whether the full stop after a candidate belongs to it, judged by what follows from token aNext
// on: a word without a leading capital, an opening bracket before a word like "iPhone", further
// punctuation, or a closing bracket that something follows.
bool AbbreviationFollows(TTokenChain& aChain, int aNext, std::u16string_view aSegment) {
  int j = SkipClasses(aChain, aNext, wcTag, wcTag);
  if (j >= aChain.End())
    return false;
  const TVeLWord& next = aChain[j];
  if (next.FClass == wcWhiteSpace) {
    j = SkipClasses(aChain, j, wcWhiteSpace, wcTag);
    if (j >= aChain.End())
      return false;
    const TVeLWord& after = aChain[j];
    if (after.FClass == wcWord)
      return (after.FFlags & WordFlags::Capitalized) == 0;
    if (IsPunctuationText(after, aSegment, u"([{")) {
      const int k = aChain.Next(j);
      return k < aChain.End() && aChain[k].FClass == wcWord &&
             (aChain[k].FFlags & 0x0003) == WordFlags::Upper;
    }
    return false;
  }
  if (IsPunctuationText(next, aSegment, u",.:;"))
    return true;
  if (IsPunctuationText(next, aSegment, u")]}"))
    return SkipClasses(aChain, aChain.Next(j), wcWhiteSpace, wcTag) < aChain.End();
  return false;
}

// Tokens aFirst..aLast (following the chain) become one wcOther token of the given kind.
void JoinAsOther(TTokenChain& aChain, int aFirst, int aLast, std::uint16_t aKind) {
  TVeLWord& w = aChain[aFirst];
  w.FLen = aChain[aLast].End() - w.FPos;
  w.FClass = wcOther;
  w.FFlags = aKind;
  for (int k = aChain.Next(aFirst); k <= aLast && k < aChain.End();) {
    const int next = aChain.Next(k);
    w.FExtraFlags |= aChain[k].FExtraFlags;
    aChain.Remove(k);
    k = next;
  }
}

} // namespace

void TVeLWordList::PostProcess(std::u16string_view aSegment,
                               const TVeLSpecialWordList* aSpecialWordList) {
  if (FWords.empty())
    return;
  SplitTrailingPunctuation(aSegment);
  ReclassifyWords(aSegment);
  MarkAbbreviations(aSegment);
  MarkParagraphEnds(aSegment);
  if (FOptions.Contains(opNonBreakableApostrophes))
    JoinApostrophes(aSegment);
  if (aSpecialWordList != nullptr)
    MarkSpecialWords(aSegment, *aSpecialWordList);
  // Program text inside translations: a format placeholder or a file name is no word to check.
  MarkPlaceholders(aSegment);
  MarkFileNames(aSegment);
}

// A final punctuation mark that a detector took into the last token ("12.") goes off on its own;
// it is appended after any trailing whitespace. The first token is never examined.
void TVeLWordList::SplitTrailingPunctuation(std::u16string_view aSegment) {
  int i = Count(FWords) - 1;
  while (i > 0 && FWords[i].FClass == wcWhiteSpace)
    --i;
  if (i <= 0)
    return;
  TVeLWord& w = FWords[i];
  if (w.FClass == wcSymbol || w.FClass == wcOther || w.FLen <= 1)
    return;
  const int last = w.End() - 1;
  if (last >= static_cast<int>(aSegment.size()) || !IsPunctuation(aSegment[last]))
    return;
  w.FLen -= 1;
  w.SetFlags(aSegment);
  // A single code unit is never split, so the splitter stays unused.
  TChunkSplitter splitter(aSegment, FOptions);
  InsertWord(aSegment, MakeWord(last, 1, wcWord), splitter);
}

// Words made only of punctuation or only of symbols become tokens of those classes.
void TVeLWordList::ReclassifyWords(std::u16string_view aSegment) {
  for (TVeLWord& w : FWords) {
    if (w.FClass != wcWord)
      continue;
    if (w.FFlags == WordFlags::Punctuation)
      w.FClass = wcPunctuation;
    else if (w.FFlags == WordFlags::Symbol)
      w.FClass = wcSymbol;
    else
      continue;
    w.SetFlags(aSegment);
  }
}

// "etc." becomes one word with Abbreviation when what follows shows that the full stop ends no
// sentence. A candidate and its full stop as the last two tokens never qualify.
void TVeLWordList::MarkAbbreviations(std::u16string_view aSegment) {
  TTokenChain chain(FWords);
  // Tokens are removed only after i, so i is always in the list.
  for (int i = Count(FWords) - 3; i >= 0; --i) {
    const int stop = chain.Next(i);
    if (stop >= chain.End() || !IsAbbreviationCandidate(chain[i]) ||
        !IsFullStop(chain[stop], aSegment))
      continue;
    if (!AbbreviationFollows(chain, chain.Next(stop), aSegment))
      continue;
    TVeLWord& w = chain[i];
    w.FLen += 1;
    w.SetFlags(aSegment);
    w.FFlags |= WordFlags::Abbreviation;
    chain.Remove(stop);
  }
}

// A full stop marks a paragraph end on the last whitespace token of the run right after it, or on
// itself when it ends the list.
void TVeLWordList::MarkParagraphEnds(std::u16string_view aSegment) {
  const int count = Count(FWords);
  for (int i = count - 1; i >= 0; --i) {
    if (!IsFullStop(FWords[i], aSegment))
      continue;
    int j = i;
    while (j + 1 < count && FWords[j + 1].FClass == wcWhiteSpace)
      ++j;
    if (j != i || i == count - 1)
      FWords[j].FExtraFlags |= ExtraFlags::ParagraphEnd;
  }
}

// word, apostrophe, word -> one word; walking backwards joins chains such as "rock'n'roll".
void TVeLWordList::JoinApostrophes(std::u16string_view aSegment) {
  TTokenChain chain(FWords);
  // Tokens are removed only after i, so i is always in the list.
  for (int i = Count(FWords) - 3; i >= 0; --i) {
    const int ib = chain.Next(i);
    const int ic = ib < chain.End() ? chain.Next(ib) : chain.End();
    if (ic >= chain.End())
      continue;
    const TVeLWord a = chain[i];
    const TVeLWord b = chain[ib];
    const TVeLWord c = chain[ic];
    if (a.FClass != wcWord || !IsApostrophe(b, aSegment) || c.FClass != wcWord)
      continue;
    TVeLWord& w = chain[i];
    w.FLen += b.FLen + c.FLen;
    w.SetFlags(aSegment);
    if (c.IsUpperCase())
      w.FFlags |= WordFlags::UpperApostrophed;
    chain.Remove(ib);
    chain.Remove(ic);
  }
}

// A whole word that the special word list holds becomes wcOther with the entry's type.
void TVeLWordList::MarkSpecialWords(std::u16string_view aSegment,
                                    const TVeLSpecialWordList& aSpecialWordList) {
  for (TVeLWord& w : FWords) {
    if (w.FClass != wcWord || w.FLen <= 1)
      continue;
    if (const TVeLSpecialWord* entry = aSpecialWordList.FindExact(w.TextView(aSegment))) {
      w.FClass = wcOther;
      w.FFlags = entry->FType;
    }
  }
}

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiIdentChar(char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_'; }

// The end of a printf-style conversion starting with the "%" at aPos, or aPos when there is none:
// %[argument$][flags][width][.precision][length]conversion.
int PrintfConversionEnd(std::u16string_view s, int aPos) {
  const int n = static_cast<int>(s.size());
  int i = aPos + 1;
  auto digits = [&] {
    while (i < n && IsAsciiDigit(s[i]))
      ++i;
  };
  int save = i;
  digits();
  if (i > save && i < n && s[i] == u'$')
    ++i;
  else
    i = save;
  // No space flag: "% d" in running text is far more often prose than a conversion.
  while (i < n && (s[i] == u'-' || s[i] == u'+' || s[i] == u'#' || s[i] == u'0'))
    ++i;
  if (i < n && s[i] == u'*')
    ++i;
  else
    digits();
  if (i < n && s[i] == u'.') {
    ++i;
    if (i < n && s[i] == u'*')
      ++i;
    else
      digits();
  }
  for (std::u16string_view length :
       {u"hh", u"ll", u"I64", u"I32", u"h", u"l", u"L", u"q", u"j", u"z", u"t"})
    if (s.substr(static_cast<size_t>(i), length.size()) == length) {
      i += static_cast<int>(length.size());
      break;
    }
  if (i >= n ||
      std::u16string_view(u"diouxXeEfFgGaAcCsSpn@").find(s[i]) == std::u16string_view::npos)
    return aPos;
  ++i;
  // "%sfile" is no conversion followed by a word: a letter right after it makes it ordinary text.
  if (i < n && IsLetter(s[i]))
    return aPos;
  return i;
}

// The end of "{name}" (ASCII identifier, optionally doubled braces) starting at aPos, or aPos.
int BracePlaceholderEnd(std::u16string_view s, int aPos) {
  const int n = static_cast<int>(s.size());
  int i = aPos + 1;
  const bool doubled = i < n && s[i] == u'{';
  if (doubled)
    ++i;
  const int start = i;
  while (i < n && IsAsciiIdentChar(s[i]))
    ++i;
  if (i == start || !IsAsciiLetter(s[start]))
    return aPos;
  if (i >= n || s[i] != u'}')
    return aPos;
  ++i;
  if (doubled) {
    if (i >= n || s[i] != u'}')
      return aPos;
    ++i;
  }
  return i;
}

} // namespace

// "%s", "%1$d", "%-5.2f", "{0}" stay apart from the words anyway; "{name}" and the printf
// conversions would otherwise leave their letters as words to check.
void TVeLWordList::MarkPlaceholders(std::u16string_view aSegment) {
  TTokenChain chain(FWords);
  for (int i = 0; i < chain.End(); i = chain.Next(i)) {
    const TVeLWord& w = chain[i];
    if (w.FLen != 1 || (w.FClass != wcPunctuation && w.FClass != wcSymbol))
      continue;
    const char16_t c = aSegment[static_cast<size_t>(w.FPos)];
    int end = w.FPos;
    if (c == u'%')
      end = PrintfConversionEnd(aSegment, w.FPos);
    else if (c == u'{')
      end = BracePlaceholderEnd(aSegment, w.FPos);
    if (end == w.FPos)
      continue;
    // Join only whole tokens: the placeholder must end where a token ends.
    int last = i;
    while (chain.Next(last) < chain.End() && chain[last].End() < end)
      last = chain.Next(last);
    if (chain[last].End() == end && last != i)
      JoinAsOther(chain, i, last, OtherKind::Placeholder);
  }
}

// "config" + ".ini": a name right before a detected extension is a file name, not a word.
// Hyphens and low lines inside the name ("my-app_2.log") belong to it.
void TVeLWordList::MarkFileNames(std::u16string_view aSegment) {
  if (FWords.empty())
    return;
  TTokenChain chain(FWords);
  for (int i = chain.Next(0); i < chain.End(); i = chain.Next(i)) {
    const TVeLWord& ext = chain[i];
    if (ext.FClass != wcOther || ext.FFlags != OtherKind::Extension)
      continue;
    int first = i;
    for (int p = chain.Prev(first); p >= 0; p = chain.Prev(first)) {
      const TVeLWord& prev = chain[p];
      if (prev.End() != chain[first].FPos)
        break;
      const bool namePart = prev.FClass == wcWord || prev.FClass == wcNumber;
      const bool joiner = prev.FLen == 1 &&
                          (prev.FClass == wcPunctuation || prev.FClass == wcSymbol) &&
                          (aSegment[static_cast<size_t>(prev.FPos)] == u'-' ||
                           aSegment[static_cast<size_t>(prev.FPos)] == u'_');
      if (!namePart && !joiner)
        break;
      first = p;
    }
    // A name never starts with a joiner.
    while (first != i && chain[first].FClass != wcWord && chain[first].FClass != wcNumber)
      first = chain.Next(first);
    if (first != i) {
      JoinAsOther(chain, first, i, OtherKind::FileName);
      i = first;
    }
  }
}

} // namespace Veskora::Lang
