#include "lang/segment/UProgramText.h"

#include "lang/segment/UWord.h"

#include <array>

namespace Veskora::Lang {

namespace {

// No form is longer than this; a longer candidate is no form, which keeps a chunk linear.
constexpr int MaxFormLength = 256;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsAsciiAlnum(char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
bool IsIdentStart(char16_t c) { return IsAsciiLetter(c) || c == u'_'; }
bool IsIdentChar(char16_t c) { return IsAsciiAlnum(c) || c == u'_'; }
bool IsJoiner(char16_t c) { return c == u'-' || c == u'\'' || c == u'\u2019'; }
// A letter or digit, answered without a category lookup for ASCII (most calls here).
bool IsWordChar(char16_t c) { return c < 0x80 ? IsAsciiAlnum(c) : IsLetterOrDigit(c); }

// Characters of a Unix path after its first slash.
bool IsPathChar(char16_t c) {
  return IsAsciiAlnum(c) || c == u'.' || c == u'_' || c == u'-' || c == u'+' || c == u'/' ||
         c == u'~' || c == u'@' || c == u'%' || c == u'$' || c == u'{' || c == u'}' || c == u'=' ||
         c == u',' || c == u':';
}

// Characters of a Windows path: any letter or digit (user names), separators and the usual
// punctuation of file names.
bool IsWindowsPathChar(char16_t c) {
  return IsLetterOrDigit(c) || c == u'\\' || c == u'.' || c == u'_' || c == u'-' || c == u'+' ||
         c == u'~' || c == u'%' || c == u'$';
}

// Inflection endings written after a number or a Latin word ("4-х", "GID-ов").
constexpr std::array<std::u16string_view, 61> kEndings{
    u"а",   u"е",   u"и",   u"й",   u"м",    u"у",   u"х",   u"ы",   u"ю",   u"я",   u"го",
    u"му",  u"ми",  u"ти",  u"ть",  u"ой",   u"ом",  u"ов",  u"ам",  u"ах",  u"ая",  u"ое",
    u"ые",  u"ую",  u"ых",  u"ым",  u"ий",   u"ый",  u"ей",  u"ев",  u"ем",  u"ух",  u"ью",
    u"ья",  u"ье",  u"ия",  u"ии",  u"ие",   u"ию",  u"им",  u"их",  u"ее",  u"юю",  u"ям",
    u"ях",  u"ого", u"его", u"ему", u"ому",  u"ыми", u"ими", u"ами", u"ями", u"ный", u"ной",
    u"ном", u"ная", u"ные", u"ных", u"ного", u"ному"};

// A view of the chunk with bounds-checked reads: a position outside it reads as NUL.
struct TChunk {
  std::u16string_view Text;
  int Start;
  int End;

  // Reads the text before the chunk too (a piece after a special word sees that word), but
  // nothing at or after the chunk's end.
  char16_t At(int p) const { return p >= 0 && p < End ? Text[static_cast<std::size_t>(p)] : u'\0'; }
  // No letter or digit right before p.
  bool WordStartsAt(int p) const { return p == 0 || !IsWordChar(At(p - 1)); }
  // No letter right at p.
  bool WordEndsAt(int p) const { return p >= End || !IsLetter(At(p)); }
  int Limit(int p) const { return p + MaxFormLength < End ? p + MaxFormLength : End; }
  template <typename Pred> int Skip(int p, Pred aPred) const {
    const int limit = Limit(p);
    while (p < limit && aPred(At(p)))
      ++p;
    return p;
  }
};

// printf's "[argument$][flags][width][.precision][length]conversion" from just after the "%";
// any ASCII letter is a conversion ("%m", "%P"). Returns the position after the conversion
// letter, or 0 when there is none.
int ConversionEnd(const TChunk& c, int p) {
  const int save = p;
  p = c.Skip(p, IsAsciiDigit);
  if (p > save && c.At(p) == u'$')
    ++p;
  else
    p = save;
  p = c.Skip(p, [](char16_t x) { return x == u'-' || x == u'+' || x == u'#' || x == u'0'; });
  if (c.At(p) == u'*')
    ++p;
  else
    p = c.Skip(p, IsAsciiDigit);
  if (c.At(p) == u'.') {
    ++p;
    if (c.At(p) == u'*')
      ++p;
    else
      p = c.Skip(p, IsAsciiDigit);
  }
  for (std::u16string_view length :
       {u"hh", u"ll", u"I64", u"I32", u"h", u"l", u"L", u"q", u"j", u"z", u"t"}) {
    if (c.Text.substr(static_cast<std::size_t>(p)).starts_with(length) &&
        p + static_cast<int>(length.size()) < c.End &&
        IsAsciiLetter(c.At(p + static_cast<int>(length.size())))) {
      p += static_cast<int>(length.size());
      break;
    }
  }
  return IsAsciiLetter(c.At(p)) ? p + 1 : 0;
}

// What may follow a conversion: a further ASCII letter makes it ordinary text ("%sfoo"), except
// the pointer extensions ("%pB", "%pI4"); a word of another script is glued to it and stays a
// word of its own ("%sАвтор").
int AfterConversion(const TChunk& c, int aConversionEnd) {
  const int e = aConversionEnd;
  if (!IsAsciiLetter(c.At(e)))
    return e;
  if (c.At(e - 1) == u'p' && IsAsciiUpper(c.At(e)))
    return c.Skip(e, IsAsciiAlnum);
  return 0;
}

int PercentFormEnd(const TChunk& c, int p) {
  int q = p + 1;
  if (c.At(q) == u'%') // "%%s": an escaped conversion for a second formatting pass
    ++q;
  if (c.At(q) == u'(') { // "%(name)s"
    const int name = q + 1;
    const int close = c.Skip(name, IsIdentChar);
    if (close > name && c.At(close) == u')') {
      const int e = ConversionEnd(c, close + 1);
      return e ? AfterConversion(c, e) : 0;
    }
    return 0;
  }
  if (c.At(q) == u'<') { // "%<PRIuMAX>"
    const int close = c.Skip(q + 1, IsIdentChar);
    return close > q + 1 && c.At(close) == u'>' ? close + 1 : 0;
  }
  if (const int e = ConversionEnd(c, q)) {
    if (const int after = AfterConversion(c, e))
      return after;
  }
  if (q == p + 1 && IsIdentStart(c.At(q))) { // "%APPDATA%"
    const int close = c.Skip(q, IsIdentChar);
    if (c.At(close) == u'%')
      return close + 1;
  }
  return 0;
}

int DollarFormEnd(const TChunk& c, int p) {
  const char16_t open = c.At(p + 1);
  if (open == u'{' || open == u'(') {
    const char16_t close = open == u'{' ? u'}' : u')';
    const int e = c.Skip(p + 2, [close](char16_t x) {
      return x != close && x != u'{' && x != u'(' && !IsWhiteSpace(x) && x != u'\0';
    });
    return e > p + 2 && c.At(e) == close ? e + 1 : 0;
  }
  if (!IsIdentStart(open))
    return 0;
  return c.Skip(p + 1, IsIdentChar);
}

int AtVariableEnd(const TChunk& c, int p) {
  if (!IsIdentStart(c.At(p + 1)))
    return 0;
  const int close = c.Skip(p + 1, IsIdentChar);
  return c.At(close) == u'@' ? close + 1 : 0;
}

// "-x", "--word", "-cТЕГ": a dash that starts the token, then a Latin letter.
int OptionEnd(const TChunk& c, int p) {
  const char16_t prev = c.At(p - 1);
  if (IsLetterOrDigit(prev) || prev == u'-')
    return 0;
  int q = p + 1;
  if (c.At(q) == u'-')
    ++q;
  if (!IsAsciiLetter(c.At(q)))
    return 0;
  const int e = c.Skip(q, [](char16_t x) { return IsLetterOrDigit(x) || x == u'-' || x == u'_'; });
  // "-x.txt" is a file name after a dash, not an option.
  return c.At(e) == u'.' && IsLetterOrDigit(c.At(e + 1)) ? 0 : e;
}

int BackslashCommandEnd(const TChunk& c, int p) {
  // "\n", "\r" and "\t" start escape pairs, not commands.
  const char16_t first = c.At(p + 1);
  if (!c.WordStartsAt(p) || !IsAsciiLetter(first) || first == u'n' || first == u'r' ||
      first == u't')
    return 0;
  return c.Skip(p + 1, IsAsciiLetter);
}

// A path's end without the sentence punctuation that may follow it.
int TrimPathEnd(const TChunk& c, int aStart, int aEnd) {
  while (aEnd > aStart + 1) {
    const char16_t last = c.At(aEnd - 1);
    if (last != u'.' && last != u',' && last != u':' && last != u'=')
      break;
    --aEnd;
  }
  return aEnd;
}

// "/usr/share/doc/pkg/README.Debian": a slash that starts the token, then a path character
// that is no slash; at least one letter.
int UnixPathEnd(const TChunk& c, int p) {
  const char16_t first = c.At(p + 1);
  if (!IsPathChar(first) || first == u'/')
    return 0;
  const int e = TrimPathEnd(c, p, c.Skip(p + 1, IsPathChar));
  for (int k = p + 1; k < e; ++k)
    if (IsAsciiLetter(c.At(k)))
      return e;
  return 0;
}

// From a separator or a drive letter's colon on.
int WindowsPathEnd(const TChunk& c, int p, int aFrom) {
  return TrimPathEnd(c, p, c.Skip(aFrom, IsWindowsPathChar));
}

// A placeholder ("%APPDATA%", "$HOME", "${prefix}") that a path continues.
TProgramTextMatch PlaceholderOrPath(const TChunk& c, int aEnd) {
  const char16_t next = c.At(aEnd);
  if (next == u'\\' && IsLetterOrDigit(c.At(aEnd + 1)))
    return {WindowsPathEnd(c, aEnd, aEnd), OtherKind::Path};
  if (next == u'/' && IsPathChar(c.At(aEnd + 1)) && c.At(aEnd + 1) != u'/')
    return {TrimPathEnd(c, aEnd, c.Skip(aEnd, IsPathChar)), OtherKind::Path};
  return {aEnd, OtherKind::Placeholder};
}

// "<http://host/path>", "<user@host.org>": a scheme with "://" or an "@" inside, no whitespace,
// closed by ">" in the same chunk.
int BracketedAddressEnd(const TChunk& c, int p) {
  const int close = c.Skip(p + 1, [](char16_t x) { return x != u'>' && x != u'<'; });
  if (c.At(close) != u'>' || close < p + 4)
    return 0;
  const std::u16string_view inside =
      c.Text.substr(static_cast<std::size_t>(p + 1), static_cast<std::size_t>(close - p - 1));
  const std::size_t scheme = inside.find(u"://");
  const bool uri = scheme != std::u16string_view::npos && scheme > 0 && IsAsciiLetter(inside[0]);
  const std::size_t at = inside.find(u'@');
  const bool mail = at != std::u16string_view::npos && at > 0 && at + 1 < inside.size() &&
                    inside.find(u'.', at) != std::u16string_view::npos;
  return uri || mail ? close + 1 : 0;
}

bool IsEnding(std::u16string_view aText) {
  for (std::u16string_view e : kEndings)
    if (aText == e)
      return true;
  return false;
}

// A joiner and an inflection ending right after aBaseEnd, the ending a whole word.
int InflectionEnd(const TChunk& c, int aBaseEnd) {
  if (!IsJoiner(c.At(aBaseEnd)))
    return 0;
  const int start = aBaseEnd + 1;
  const int e = c.Skip(start, [](char16_t x) { return x >= u'\u0430' && x <= u'\u044F'; });
  if (e == start || e - start > 4 || !c.WordEndsAt(e))
    return 0;
  const std::u16string_view ending =
      c.Text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(e - start));
  return IsEnding(ending) ? e : 0;
}

// A capital after at least two small letters: "AtkHypertext", "microMIPS"; not "iPhone".
bool IsCamelCase(const TChunk& c, int aStart, int aEnd) {
  int lowerRun = 0;
  for (int k = aStart; k < aEnd; ++k) {
    const char16_t x = c.At(k);
    if (IsAsciiLower(x)) {
      ++lowerRun;
    } else {
      if (IsAsciiUpper(x) && lowerRun >= 2)
        return true;
      lowerRun = 0;
    }
  }
  return false;
}

// Forms that start with a Latin letter or a digit at the start of a word.
TProgramTextMatch AlnumForm(const TChunk& c, int p) {
  const int runEnd = c.Skip(p, IsAsciiAlnum);
  if (runEnd - p == 1 && IsAsciiLetter(c.At(p)) && c.At(runEnd) == u':' &&
      c.At(runEnd + 1) == u'\\')
    return {WindowsPathEnd(c, p, runEnd + 1), OtherKind::Path};
  if (IsLetter(c.At(runEnd)))
    return {p, 0}; // part of a word in another script: "Рixbuf" is no Latin word
  if (const int e = InflectionEnd(c, runEnd))
    return {e, OtherKind::Inflected};
  if (IsAsciiLetter(c.At(p)) && IsCamelCase(c, p, runEnd))
    return {runEnd, OtherKind::Identifier};
  return {p, 0};
}

} // namespace

TProgramTextMatch MatchProgramText(std::u16string_view aText, int aPos, int aChunkStart,
                                   int aChunkEnd) {
  const TChunk c{aText, aChunkStart, aChunkEnd};
  const int p = aPos;
  const char16_t x = c.At(p);
  int e = 0;
  switch (x) {
  case u'%':
    e = PercentFormEnd(c, p);
    if (e == 0)
      return {p, 0};
    // Only an environment variable ("%APPDATA%") starts a path; "%s/%s" stays two placeholders.
    return c.At(e - 1) == u'%' ? PlaceholderOrPath(c, e)
                               : TProgramTextMatch{e, OtherKind::Placeholder};
  case u'$':
    e = DollarFormEnd(c, p);
    return e ? PlaceholderOrPath(c, e) : TProgramTextMatch{p, 0};
  case u'@':
    e = c.WordStartsAt(p) ? AtVariableEnd(c, p) : 0;
    return {e ? e : p, OtherKind::Placeholder};
  case u'-':
    e = OptionEnd(c, p);
    return {e ? e : p, OtherKind::Option};
  case u'\\':
    e = BackslashCommandEnd(c, p);
    return {e ? e : p, OtherKind::Command};
  case u'/':
    e = c.WordStartsAt(p) && c.At(p - 1) != u'/' ? UnixPathEnd(c, p) : 0;
    return {e ? e : p, OtherKind::Path};
  case u'~':
    e = c.WordStartsAt(p) && c.At(p + 1) == u'/' ? UnixPathEnd(c, p + 1) : 0;
    return {e ? e : p, OtherKind::Path};
  case u'<':
    e = BracketedAddressEnd(c, p);
    return {e ? e : p, OtherKind::URI};
  default:
    break;
  }
  // Every other form starts a word; the common case, a letter inside a word, ends here.
  if (IsAsciiAlnum(x))
    return c.WordStartsAt(p) ? AlnumForm(c, p) : TProgramTextMatch{p, 0};
  if (IsJoiner(c.At(p + 1)) && IsUpper(x) && c.WordStartsAt(p)) { // a single capital: "Н-й"
    e = InflectionEnd(c, p + 1);
    return {e ? e : p, OtherKind::Inflected};
  }
  return {p, 0};
}

int WindowsPathContinuationEnd(std::u16string_view aText, int aChunkStart, int aChunkEnd) {
  const TChunk c{aText, aChunkStart, aChunkEnd};
  const int e = WindowsPathEnd(c, aChunkStart, aChunkStart);
  for (int k = aChunkStart; k < e; ++k)
    if (c.At(k) == u'\\')
      return e;
  return aChunkStart;
}

} // namespace Veskora::Lang
