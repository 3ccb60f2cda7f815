// Character and string services: general categories, case mapping, collation
// and code-page conversion. Everything above this layer reaches ICU only here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ryvel::Platform {

// Unicode general category, numbered as ICU numbers its UCharCategory values.
enum class TCharCategory : int8_t {
  Unassigned = 0,
  UppercaseLetter = 1,
  LowercaseLetter = 2,
  TitlecaseLetter = 3,
  ModifierLetter = 4,
  OtherLetter = 5,
  NonSpacingMark = 6,
  EnclosingMark = 7,
  CombiningSpacingMark = 8,
  DecimalDigitNumber = 9,
  LetterNumber = 10,
  OtherNumber = 11,
  SpaceSeparator = 12,
  LineSeparator = 13,
  ParagraphSeparator = 14,
  Control = 15,
  Format = 16,
  PrivateUse = 17,
  Surrogate = 18,
  DashPunctuation = 19,
  StartPunctuation = 20,
  EndPunctuation = 21,
  ConnectorPunctuation = 22,
  OtherPunctuation = 23,
  MathSymbol = 24,
  CurrencySymbol = 25,
  ModifierSymbol = 26,
  OtherSymbol = 27,
  InitialPunctuation = 28,
  FinalPunctuation = 29,
};

// General category of one UTF-16 code unit, from a table of the whole Basic Multilingual
// Plane. A surrogate code unit reports Surrogate.
TCharCategory CharTypeFromTable(char16_t c);

// Categories of the ASCII code units, which never change.
inline constexpr auto CAsciiCategories = [] {
  using enum TCharCategory;
  std::array<TCharCategory, 0x80> t{};
  for (char16_t c = 0; c < 0x80; ++c)
    t[c] = c < 0x20 || c == 0x7F ? Control : OtherPunctuation;
  t[u' '] = SpaceSeparator;
  t[u'$'] = CurrencySymbol;
  t[u'('] = t[u'['] = t[u'{'] = StartPunctuation;
  t[u')'] = t[u']'] = t[u'}'] = EndPunctuation;
  t[u'+'] = t[u'<'] = t[u'='] = t[u'>'] = t[u'|'] = t[u'~'] = MathSymbol;
  t[u'-'] = DashPunctuation;
  t[u'^'] = t[u'`'] = ModifierSymbol;
  t[u'_'] = ConnectorPunctuation;
  for (char16_t c = u'0'; c <= u'9'; ++c)
    t[c] = DecimalDigitNumber;
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    t[c] = UppercaseLetter;
    t[c + 0x20] = LowercaseLetter;
  }
  return t;
}();

// The same; ASCII and the basic Cyrillic letters, nearly every code unit of a check run, are
// answered here without a call.
inline TCharCategory CharType(char16_t c) {
  if (c < 0x80)
    return CAsciiCategories[c];
  if (c >= 0x0400 && c <= 0x042F) // Ѐ..Я
    return TCharCategory::UppercaseLetter;
  if (c >= 0x0430 && c <= 0x045F) // а..џ
    return TCharCategory::LowercaseLetter;
  return CharTypeFromTable(c);
}

// Groups of categories, so that one lookup can answer several questions.
constexpr bool IsLetterCategory(TCharCategory t) { // Lu, Ll, Lt, Lm, Lo
  return t >= TCharCategory::UppercaseLetter && t <= TCharCategory::OtherLetter;
}
constexpr bool IsPunctuationCategory(TCharCategory t) { // Pc, Pd, Ps, Pe, Pi, Pf, Po
  using enum TCharCategory;
  return t == ConnectorPunctuation || t == DashPunctuation || t == StartPunctuation ||
         t == EndPunctuation || t == InitialPunctuation || t == FinalPunctuation ||
         t == OtherPunctuation;
}
constexpr bool IsSymbolCategory(TCharCategory t) { // Sm, Sc, Sk, So
  using enum TCharCategory;
  return t == MathSymbol || t == CurrencySymbol || t == ModifierSymbol || t == OtherSymbol;
}
constexpr bool IsSeparatorCategory(TCharCategory t) { // Zs, Zl, Zp
  using enum TCharCategory;
  return t == SpaceSeparator || t == LineSeparator || t == ParagraphSeparator;
}

// Category predicates of one code unit (surrogates are none of these).
inline bool IsLetterChar(char16_t c) { return IsLetterCategory(CharType(c)); }
inline bool IsUpperChar(char16_t c) { return CharType(c) == TCharCategory::UppercaseLetter; }
inline bool IsLowerChar(char16_t c) { return CharType(c) == TCharCategory::LowercaseLetter; }
inline bool IsDigitChar(char16_t c) { return CharType(c) == TCharCategory::DecimalDigitNumber; }
inline bool IsLetterOrDigitChar(char16_t c) {
  const TCharCategory t = CharType(c);
  return IsLetterCategory(t) || t == TCharCategory::DecimalDigitNumber;
}
inline bool IsPunctuationChar(char16_t c) { return IsPunctuationCategory(CharType(c)); }
inline bool IsSymbolChar(char16_t c) { return IsSymbolCategory(CharType(c)); }
inline bool IsSeparatorChar(char16_t c) { return IsSeparatorCategory(CharType(c)); }

// Simple, locale-independent case mapping of one code unit. A code unit whose
// mapping lies outside the Basic Multilingual Plane (or is a surrogate) maps to itself.
char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);

// Code unit by code unit case mapping; the result has the length of the input.
std::u16string LowerCase(std::u16string_view s);
std::u16string UpperCase(std::u16string_view s);

// Locale-aware comparison in the user's default locale (case-sensitive), <0, 0, >0.
int CompareText(std::u16string_view a, std::u16string_view b);
// The same ignoring case (secondary strength: accents still count).
int CompareTextIgnoreCase(std::u16string_view a, std::u16string_view b);
// Locale-aware order with the code-unit tie-break: 0 only for equal code units.
int CompareKeys(std::u16string_view a, std::u16string_view b);

// The collation key of CompareText: comparing two keys bytewise gives CompareText's order.
std::string SortKey(std::u16string_view s);
// The collation key of CompareTextIgnoreCase.
std::string SortKeyIgnoreCase(std::u16string_view s);

// UTF-8 <-> UTF-16. Invalid input never fails: every malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
// The same into a caller's buffer, which is replaced (its capacity is reused). Inline below:
// the speller converts every word it looks up.
inline void Utf16ToUtf8(std::u16string_view s, std::string& aOut);
// Appends the UTF-8 form of one code point; a surrogate or a value above U+10FFFF is
// written as U+FFFD.
void AppendUtf8(char32_t aCodePoint, std::string& aOut);
// Length of the longest prefix of aText that is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); aText.size() when all of it is.
size_t ValidUtf8Prefix(std::string_view aText);
// Number of UTF-8 characters: the bytes that are not continuation bytes.
size_t Utf8CodePointCount(std::string_view aText);

// UTF-16 code units from bytes; a final odd byte is dropped and, with aReplaceLoneSurrogates,
// lone surrogates become U+FFFD.
std::u16string DecodeUtf16Bytes(std::string_view aBytes, bool aBigEndian,
                                bool aReplaceLoneSurrogates);

// The text of a word-list file: the encoding comes from its byte order mark (UTF-8, UTF-16LE,
// UTF-16BE), which is not part of the text; without one the bytes are in the ANSI code page.
// Invalid sequences and lone surrogates become U+FFFD, so what is read is what a save writes.
std::u16string DecodeTextFile(std::string_view aBytes);

// Equal when ASCII letters are compared without regard to case; other code units must match.
bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// The system ANSI code set: the one named by LC_ALL, LC_CTYPE or LANG (first set),
// as in "ru_RU.KOI8-R"; "UTF-8" when none names one.
std::string AnsiCodeSetName();
std::u16string AnsiToUtf16(std::string_view s);
std::string Utf16ToAnsi(std::u16string_view s);

// Conversion with a named ICU converter ("ISO-8859-5", "KOI8-R", "windows-1251", ...).
// Unmappable characters become the converter's substitution character.
// Returns false (and leaves the output empty) when the converter cannot be opened.
bool ConvertFromCodePage(std::string_view bytes, const char* converterName, std::u16string& out);
bool ConvertToCodePage(std::u16string_view text, const char* converterName, std::string& out);

// The converter name for a Windows code page number (28595 -> "ISO-8859-5", 20866 -> "KOI8-R",
// 65001 -> "UTF-8", 1251 -> "windows-1251", ...); empty for a number ICU does not know.
std::string CodePageConverterName(unsigned codePage);

// The locale that collation and number formats follow, by ICU name ("en_US", "ru_RU").
// It starts as the process's locale; set it before the first comparison, since the
// collators are made once.
std::string DefaultLocaleName();
void SetDefaultLocale(const char* aName);

// One ISO 3166 country or territory and its display name in some language.
struct TCountryName {
  std::string Code;    // "DE"
  std::u16string Name; // "Germany", "Германия"; the code itself where the locale data has none
};
// Every country code the locale data knows, in its order, named in aLanguage ("ru", "en").
std::vector<TCountryName> CountryDisplayNames(const char* aLanguage);

// Whole number with the thousands separator of the user's locale ("12,345" in English).
std::u16string FormatThousands(long long value);

namespace Detail {
// Writes the code unit s[aIndex] (U+0800 or above) at aOut[aPos..] as a character of three
// bytes, or with the next unit as a surrogate pair of four bytes (advancing aIndex), or as
// U+FFFD when it is a lone surrogate. Returns the new write position.
size_t PutWideUtf8(std::u16string_view s, size_t& aIndex, char* aOut, size_t aPos);
} // namespace Detail

inline void Utf16ToUtf8(std::u16string_view s, std::string& aOut) {
  // Written by index into a buffer of the largest size (three bytes a code unit; a pair of
  // units takes four). ASCII and the two-byte range of the Latin, Greek and Cyrillic letters
  // are written here; everything above goes to one call.
  aOut.resize(s.size() * 3);
  char* out = aOut.data();
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      out[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
      out[n++] = static_cast<char>(0xC0 | (c >> 6));
      out[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      n = Detail::PutWideUtf8(s, i, out, n);
    }
  }
  aOut.resize(n);
}

} // namespace Ryvel::Platform
