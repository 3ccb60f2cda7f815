#include "speller/USpellerSpanish.h"

#include "lang/segment/UWordList.h"
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UText.h"
#include "speller/UAddendums.h"

#include <algorithm>

using Veskora::Lang::TVeLSpecialWordList;
using Veskora::Lang::TVeLWord;
using Veskora::Lang::TVeLWordList;

namespace {

constexpr char16_t CRightSingleQuote = u'\u2019';

bool IsSpaceOrControl(char16_t c) { return c <= u' '; }

std::u16string_view TrimRight(std::u16string_view s) {
  while (!s.empty() && IsSpaceOrControl(s.back()))
    s.remove_suffix(1);
  return s;
}

std::u16string_view TrimLeft(std::u16string_view s) {
  while (!s.empty() && IsSpaceOrControl(s.front()))
    s.remove_prefix(1);
  return s;
}

// The UTF-8 form in which the dictionary knows a word, into a reused buffer: every U+2019 is
// written as U+0027, the dictionary's apostrophe. Few words have a typographic apostrophe, so
// the others are converted as they are.
void ToDictionaryUtf8(std::u16string_view aText, std::string& aOut) {
  if (std::find(aText.begin(), aText.end(), CRightSingleQuote) == aText.end()) {
    Ryvel::Platform::Utf16ToUtf8(aText, aOut);
    return;
  }
  std::u16string text(aText);
  std::replace(text.begin(), text.end(), CRightSingleQuote, u'\'');
  Ryvel::Platform::Utf16ToUtf8(text, aOut);
}

// The platform's locale-independent lower-case mapping, answered directly for ASCII and the
// basic Cyrillic capitals (which make up nearly every word of a check run).
char16_t LowerCodeUnit(char16_t c) {
  if (c < 0x80)
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
  if (c >= 0x0410 && c <= 0x042F) // А..Я
    return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0430 && c <= 0x045F) // а..я, ѐ..џ
    return c;
  if (c >= 0x0400 && c <= 0x040F) // Ѐ..Џ
    return static_cast<char16_t>(c + 0x50);
  return Ryvel::Platform::ToLower(c);
}

// Endings of adjectives and participles, which hunspell-ru seldom knows with "не" written
// together ("нераспознанный").
constexpr std::u16string_view CAdjectiveEndings[] = {
    u"ый",  u"ий",  u"ой", u"ая", u"яя", u"ое", u"ее", u"ые", u"ие",  u"ого", u"его",
    u"ому", u"ему", u"ым", u"им", u"ых", u"их", u"ую", u"юю", u"ыми", u"ими"};
constexpr std::u16string_view CNegationPrefix = u"не";
constexpr size_t CMinNegatedLength = 6;

bool HasAdjectiveEnding(std::u16string_view aWord) {
  for (std::u16string_view ending : CAdjectiveEndings)
    if (aWord.ends_with(ending))
      return true;
  return false;
}

bool IsLatinLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         (c >= 0x00C0 && c <= 0x024F && Veskora::Lang::IsLetter(c));
}
bool IsCyrillicLetter(char16_t c) { return c >= 0x0400 && c <= 0x04FF; }

// A text with at least one letter whose letters all pass aIsScript.
template <typename TIsScript> bool LettersAllOf(std::u16string_view aText, TIsScript aIsScript) {
  bool anyLetter = false;
  for (char16_t c : aText) {
    if (!Veskora::Lang::IsLetter(c))
      continue;
    if (!aIsScript(c))
      return false;
    anyLetter = true;
  }
  return anyLetter;
}

bool IsLatinWord(std::u16string_view aText) { return LettersAllOf(aText, IsLatinLetter); }

bool IsMixedScript(std::u16string_view aText) {
  bool latin = false;
  bool cyrillic = false;
  for (char16_t c : aText) {
    latin = latin || IsLatinLetter(c);
    cyrillic = cyrillic || IsCyrillicLetter(c);
  }
  return latin && cyrillic;
}

bool IsSingleLetter(std::u16string_view aText) {
  return aText.size() == 1 && Veskora::Lang::IsLetter(aText[0]);
}

// The Cyrillic letter that looks like a Latin one, or 0.
char16_t CyrillicTwin(char16_t c) {
  constexpr std::u16string_view latin = u"aceopxyACEOPXY";
  constexpr std::u16string_view cyrillic = u"асеорхуАСЕОРХУ";
  const size_t k = latin.find(c);
  return k == std::u16string_view::npos ? u'\0' : cyrillic[k];
}

bool IsCyrillicWordToken(const TVeLWord& aToken, std::u16string_view aText) {
  return aToken.FClass == Veskora::Lang::wcWord &&
         LettersAllOf(aToken.TextView(aText), IsCyrillicLetter);
}

// Where a word of the source ends when a plural or possessive ending follows it ("DLLs",
// "UID's", "UID’s"); aEnd itself when none does.
size_t SkipPluralOrPossessive(std::u16string_view aText, size_t aEnd) {
  auto isS = [&](size_t i) { return i < aText.size() && (aText[i] == u's' || aText[i] == u'S'); };
  if (isS(aEnd))
    return aEnd + 1;
  if (aEnd < aText.size() && (aText[aEnd] == u'\'' || aText[aEnd] == u'\u2019') && isS(aEnd + 1))
    return aEnd + 2;
  return aEnd;
}

// Word characters and symbols that stand together form one compound run.
bool InCompoundRun(const TVeLWord& aToken) {
  return aToken.FClass == Veskora::Lang::wcWord || aToken.FClass == Veskora::Lang::wcSymbol;
}

// A token is examined when it is an abbreviation or a plain word (with digits allowed
// unless words with numbers are excluded).
bool IsCandidate(const TVeLWord& aToken, TRySpellerOptions aOptions) {
  if (aToken.IsAbbreviation())
    return true;
  return aOptions.Contains(CRysoExcludeWordsWithNumbers) ? aToken.IsNormal()
                                                         : aToken.IsNormalWithNumbers();
}

// The first and last index of the longest run of word and symbol tokens around token i.
void CompoundRun(const Veskora::Lang::TVeLWordArray& aWords, size_t i, size_t& aBegin,
                 size_t& aEnd) {
  aBegin = aEnd = i;
  while (aBegin > 0 && InCompoundRun(aWords[aBegin - 1]))
    --aBegin;
  while (aEnd + 1 < aWords.size() && InCompoundRun(aWords[aEnd + 1]))
    ++aEnd;
}

std::u16string FolderWithSeparator(const std::u16string& aFolder) {
  std::u16string folder =
      aFolder.empty() ? Ryvel::Platform::PathToUtf16(Ryvel::Platform::ModuleDir()) : aFolder;
  if (folder.empty() || folder.back() != u'/')
    folder.push_back(u'/');
  return folder;
}

} // namespace

std::shared_ptr<IRySpeller> TSpellerSpanish::Create(TVeAddendumFilesList* aAddendumFilesList) {
  return std::make_shared<TSpellerSpanish>(aAddendumFilesList, TLocation{});
}

std::shared_ptr<TSpellerSpanish> TSpellerSpanish::Create(TVeAddendumFilesList* aAddendumFilesList,
                                                         const TLocation& aLocation) {
  return std::make_shared<TSpellerSpanish>(aAddendumFilesList, aLocation);
}

TSpellerSpanish::TSpellerSpanish(TVeAddendumFilesList* aAddendumFilesList,
                                 const TLocation& aLocation)
    : FDict(std::make_unique<THunSpell>(aLocation.Lang, aLocation.Folder, aLocation.LibPath)),
      FSpecialWordsFile(FolderWithSeparator(aLocation.Folder) + FDict->Lang() +
                        std::u16string(CSpecialWordsExtension)),
      FAddendumFiles(aAddendumFilesList) {}

TSpellerSpanish::~TSpellerSpanish() = default;

bool TSpellerSpanish::Enabled() { return !FNoDictionary; }

int TSpellerSpanish::Check(const TSegmentData& aSegment, TRySpellerOptions aOptions,
                           int& aTotalWords, const TWordProc& aProc) {
  return Check(aSegment.Source(), aSegment.Target(), aOptions, aTotalWords, aProc);
}

std::u16string_view TSpellerSpanish::LowerSource(std::u16string_view aSource) {
  if (!FSourceLowered) {
    FSourceLower.resize(aSource.size());
    for (size_t k = 0; k < aSource.size(); ++k)
      FSourceLower[k] = LowerCodeUnit(aSource[k]);
    FSourceLowered = true;
  }
  return FSourceLower;
}

bool TSpellerSpanish::Lookup(std::u16string_view aText) {
  ToDictionaryUtf8(aText, FUtf8);
  return FDict->CheckUtf8(FUtf8);
}

// The decision for one examined token, step by step; W is the token's text as written and L
// its lower-case form, both shortened by one code unit for an abbreviation.
struct TSpellerSpanish::TTokenCheck {
  TSpellerSpanish& Speller;
  std::u16string_view Source;
  std::u16string_view Target;
  const Veskora::Lang::TVeLWordArray& Words;
  size_t Index;
  TRySpellerOptions Options;
  const TVeLWord& Token;
  std::u16string_view W;
  std::u16string_view L;

  // Looks up L, then W when it differs: an all lower-case word costs one lookup, and a
  // capitalised word shares the entry of its lower-case form.
  bool LookupWord() { return Speller.Lookup(L) || (W != L && Speller.Lookup(W)); }

  // An abbreviation is tried without its full stop, or accepted outright by the option.
  bool ShortenAbbreviation() {
    if (W.empty())
      return false;
    W.remove_suffix(1);
    L.remove_suffix(1);
    if (Options.Contains(CRysoExcludeAbbreviations) && !IsMixedScript(W))
      return true;
    return Speller.Lookup(L);
  }

  // A mixed-case word found in the source is excused, except a word capitalised only because
  // it opens both texts.
  bool ExcusedByMixedCase() const {
    int pos = 0;
    if (!FindWholeWord(W, Source, pos))
      return false;
    const bool onlyFirstCapital = (Token.FFlags & Veskora::Lang::WordFlags::Upper) == 0;
    return !(onlyFirstCapital && Token.FPos == 0 && pos == 1);
  }

  bool ExcusedByUpperCase() const {
    if (Options.Contains(CRysoExcludeUppercaseWords))
      return true;
    int pos = 0;
    return Options.Contains(CRysoExcludeUppercaseWordsInSource) && FindWholeWord(W, Source, pos);
  }

  // "не" written together with an adjective or participle that the dictionary knows: a word
  // of at least six letters whose rest ends like an adjective ("неподдерживаемый"); not
  // "неудалось".
  bool AcceptedAsNegatedAdjective() const {
    if (L.size() < CMinNegatedLength || !L.starts_with(CNegationPrefix))
      return false;
    const std::u16string_view rest = L.substr(CNegationPrefix.size());
    return HasAdjectiveEnding(rest) && Speller.Lookup(rest);
  }

  // The nearest token before (aStep -1) or after (+1) this one that is not whitespace.
  const TVeLWord* Neighbour(int aStep) const {
    for (size_t k = Index;;) {
      if (aStep < 0 ? k == 0 : k + 1 >= Words.size())
        return nullptr;
      k = aStep < 0 ? k - 1 : k + 1;
      if (Words[k].FClass != Veskora::Lang::wcWhiteSpace)
        return &Words[k];
    }
  }

  // A Latin letter or word that looks like a Russian word ("c" for "с", "a" for "а") and stands
  // between Russian words: a Cyrillic word follows, and a Cyrillic word or a punctuation mark
  // comes before ("NUL, a не символом").
  bool IsHomoglyphOfRussianWord() const {
    std::u16string twin(W);
    for (char16_t& c : twin) {
      c = CyrillicTwin(c);
      if (c == u'\0')
        return false;
    }
    const TVeLWord* next = Neighbour(+1);
    if (next == nullptr || !IsCyrillicWordToken(*next, Target))
      return false;
    const TVeLWord* prev = Neighbour(-1);
    if (prev == nullptr ||
        !(IsCyrillicWordToken(*prev, Target) || prev->FClass == Veskora::Lang::wcPunctuation))
      return false;
    if (Speller.Lookup(twin))
      return true;
    for (char16_t& c : twin)
      c = LowerCodeUnit(c);
    return Speller.Lookup(twin);
  }

  // A Latin word that the source holds as a whole word, ignoring case, also with a plural or
  // possessive ending there.
  bool LatinWordInSource() {
    if (!IsLatinWord(W))
      return false;
    const std::u16string_view source = Speller.LowerSource(Source);
    for (size_t at = source.find(L); at != std::u16string_view::npos; at = source.find(L, at + 1)) {
      const size_t end = SkipPluralOrPossessive(source, at + L.size());
      const bool startsWord = at == 0 || !Veskora::Lang::IsLetter(source[at - 1]);
      const bool endsWord = end == source.size() || !Veskora::Lang::IsLetter(source[end]);
      if (startsWord && endsWord)
        return true;
    }
    return false;
  }

  bool ExcusedAsLatinOrSingleLetter() {
    const bool latin =
        Options.Contains(CRysoExcludeLatinWordsInSource) && !L.empty() && LatinWordInSource();
    const bool single = Options.Contains(CRysoExcludeSingleLetters) && IsSingleLetter(W);
    return (latin || single) && !IsHomoglyphOfRussianWord();
  }

  bool Decide() {
    bool ok = LookupWord();
    if (!ok && !Token.IsAbbreviation())
      ok = AcceptedAsNegatedAdjective();
    if (!ok && Token.IsAbbreviation())
      ok = ShortenAbbreviation();
    // Latin and Cyrillic letters in one word ("cжатый", "Рixbuf", "СPU") are a typo that no
    // option excuses.
    if (ok || IsMixedScript(W))
      return ok;
    if (Token.IsMixedCase() && Options.Contains(CRysoExcludeMixedCase))
      ok = ExcusedByMixedCase();
    if (!ok && (Token.IsUpperCase() || Token.IsAposUpperCase()))
      ok = ExcusedByUpperCase();
    if (!ok)
      ok = ExcusedAsLatinOrSingleLetter();
    return ok;
  }
};

int TSpellerSpanish::Check(std::u16string_view aSource, std::u16string_view aTarget,
                           TRySpellerOptions aOptions, int& aTotalWords, const TWordProc& aProc) {
  int count = 0;
  aTotalWords = 0;
  FSourceLowered = false;
  if (aOptions.Contains(CRysoExcludeSegmentsWithSimilarSource) && IsSimilarText(aSource, aTarget))
    return 0;

  const TVeLWordList list(aTarget, {Veskora::Lang::opCleanAllRTFEscapedChars}, FSpecialWords.get());
  const auto& words = list.Words();
  const size_t n = words.size();
  for (size_t i = 0; i < n; ++i) {
    const TVeLWord& t = words[i];
    if (!IsCandidate(t, aOptions))
      continue;
    ++aTotalWords;

    const std::u16string_view w = t.TextView(aTarget);
    FLower.resize(w.size());
    for (size_t k = 0; k < w.size(); ++k)
      FLower[k] = LowerCodeUnit(w[k]);
    TTokenCheck check{*this, aSource, aTarget, words, i, aOptions, t, w, FLower};
    bool ok = check.Decide();

    // The run of word and symbol tokens around this one is looked up as one compound; when
    // it is known, the rest of the run is neither examined nor counted. A run that ends here
    // is not looked up.
    if (!ok) {
      size_t b = 0, e = 0;
      CompoundRun(words, i, b, e);
      if (e != i) {
        FCompound.clear();
        for (size_t k = b; k <= e; ++k)
          FCompound.append(words[k].TextView(aTarget));
        ok = Lookup(FCompound);
        if (ok)
          i = e;
      }
    }

    if (!ok) {
      // The word as written, never its lower-case form; its own string, so that a callback
      // may call the speller again.
      std::u16string report(check.W);
      if (t.IsAbbreviation() && (report.empty() || report.back() != u'.'))
        report.push_back(u'.');
      ++count;
      if (aProc)
        aProc(report);
    }
  }
  return count;
}

int TSpellerSpanish::GetSuggestions(const std::u16string& aWord,
                                    std::vector<std::u16string>& aSuggestions) {
  return FDict->GetSuggestionsUtf8(Ryvel::Platform::Utf16ToUtf8(aWord), aSuggestions);
}

void TSpellerSpanish::ReloadSpecialWords() {
  // The new list is complete before it replaces the old one.
  auto words =
      std::make_unique<TVeLSpecialWordList>(Ryvel::Platform::PathFromUtf16(FSpecialWordsFile));
  if (FAddendumFiles) {
    for (int k = 0; k < FAddendumFiles->AddendumCount(); ++k) {
      const TVeAddendumFile* addendum = FAddendumFiles->GetAddendum(k);
      if (!addendum || !addendum->IsActive())
        continue;
      const auto path = Ryvel::Platform::PathFromUtf16(addendum->FileName());
      if (Ryvel::Platform::FileExists(path))
        words->LoadFromFile(path, true);
    }
  }
  FSpecialWords = std::move(words);
}

std::u16string TSpellerSpanish::CompanionFilesProblem() {
  using Ryvel::Platform::FileExists;
  using Ryvel::Platform::PathFromUtf16;
  const std::u16string reinstall = u": reinstall the plug-in, or put the file back next to it";
  if (!FDict->Load()) {
    const std::u16string& lib = FDict->LibPath();
    if (!lib.empty() && !FileExists(PathFromUtf16(lib)))
      return u"the spelling library " + lib + u" is missing" + reinstall;
    if (!HunSpellLibLoaded())
      return u"the spelling library " + lib + u" cannot be loaded" + reinstall;
    for (const std::u16string& file : {FDict->ActualDicFileName(), FDict->ActualAffFileName()})
      if (!FileExists(PathFromUtf16(file)))
        return u"the dictionary file " + file + u" is missing" + reinstall;
    return u"the dictionary " + FDict->ActualDicFileName() +
           u" cannot be opened (a damaged .dic or .aff file)" + reinstall;
  }
  const auto special = PathFromUtf16(FSpecialWordsFile);
  if (!FileExists(special))
    return u"the special-words file " + FSpecialWordsFile + u" is missing" + reinstall;
  if (!Ryvel::Platform::ReadWholeFile(special))
    return u"the special-words file " + FSpecialWordsFile + u" cannot be read" + reinstall;
  return {};
}

bool TSpellerSpanish::IsSimilarText(std::u16string_view aSource, std::u16string_view aTarget) {
  std::u16string_view s = TrimRight(aSource);
  std::u16string_view t = TrimRight(aTarget);
  if (s == t)
    return true;
  s = TrimLeft(s);
  t = TrimLeft(t);
  if (s.size() != t.size())
    return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != t[i] &&
        (Veskora::Lang::IsLetterOrDigit(s[i]) || Veskora::Lang::IsLetterOrDigit(t[i])))
      return false;
  return true;
}

bool TSpellerSpanish::FindWholeWord(std::u16string_view aWord, std::u16string_view aText,
                                    int& aPos) {
  aPos = 0;
  // An empty word stands nowhere; searching for it would match between any two non-letters.
  if (aWord.empty())
    return false;
  for (size_t at = aText.find(aWord); at != std::u16string_view::npos;
       at = aText.find(aWord, at + 1)) {
    const size_t end = at + aWord.size();
    const bool startsWord = at == 0 || !Veskora::Lang::IsLetter(aText[at - 1]);
    const bool endsWord = end == aText.size() || !Veskora::Lang::IsLetter(aText[end]);
    if (startsWord && endsWord) {
      aPos = static_cast<int>(at) + 1;
      return true;
    }
  }
  return false;
}
