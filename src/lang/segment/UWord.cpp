/*
 * Classifies single tokens. It computes a token's flag bits from its own text, lets the detectors
 * retype word and symbol tokens, answers case and split queries from those bits, and turns class
 * and flags into readable names. A TVeLWord holds only a position and a length, so SetFlags,
 * TextView and GetText are each given the segment text again. Create leaves FFlags at zero, so
 * SetFlags must run before the queries mean anything. The name tables below are indexed by bit
 * number or code offset and must keep the order of the header's constants.
 */
#include "lang/segment/UWord.h"

#include "lang/segment/UDetectors.h"
#include "platform/UText.h"

#include <algorithm>
#include <array>

namespace Veskora::Lang {

namespace {

using Ryvel::Platform::CharType;
using Ryvel::Platform::IsPunctuationCategory;
using Ryvel::Platform::IsSeparatorCategory;
using Ryvel::Platform::IsSymbolCategory;
using Ryvel::Platform::TCharCategory;

// Kept out of Punctuation in ComputeWordFlags, matching its place in NonBreakingChars.
constexpr char16_t kMiddleDot = u'\u00B7';

bool IsApostrophe(char16_t c) { return c == u'\'' || c == u'\u2019'; }

// Entry i names bit 1<<i of WordFlags; the trailing space separates names until FlagsAsString
// turns it into '+'.
constexpr std::array<std::u16string_view, 12> kCharacterFlagNames{
    u"Capitalized ", u"Upper ",  u"Lower ", u"Digit ",        u"XDigit ",           u"Punctuation ",
    u"Separator ",   u"Symbol ", u"Hexa ",  u"Abbreviation ", u"UpperApostrophed ", u"Other "};
constexpr std::array<std::u16string_view, 4> kWhiteSpaceFlagNames{u"Space ", u"Tab ", u"NewLine ",
                                                                  u"Other "};
// Indexed by OtherKind code minus IPv4, so it covers codes 1..12.
constexpr std::array<std::u16string_view, 12> kDetectedKindNames{
    u"IPv4 ",        u"URI ",    u"Version ", u"FileName ",   u"Extension ", u"XMLEntity ",
    u"Placeholder ", u"Option ", u"Command ", u"Identifier ", u"Path ",      u"Inflected "};
// Indexed by OtherKind code minus Country, so it covers codes 101..107.
constexpr std::array<std::u16string_view, 7> kSpecialKindNames{
    u"Country ", u"Region ", u"City ", u"Acronym ", u"Name ", u"Organisation ", u"Product "};
// Text form of operator codes 1..16.
constexpr std::array<std::u16string_view, 16> kOperatorTexts{
    u"=", u"\u2260", u"<",      u"\u2264", u">",      u"\u2265", u"\u2248", u"\u2261",
    u"/", u"-",      u"\u2310", u"\u00B1", u"\u221E", u"x",      u"+",      u"\u2026"};
// Indexed by the TWordClass ordinal.
constexpr std::array<std::u16string_view, 8> kClassNames{
    u"Unknown", u"WhiteSpace", u"Word", u"Tag", u"Number", u"Symbol", u"Punctuation", u"Other"};

template <std::size_t N>
void AppendBitNames(std::u16string& aOut, std::uint16_t aBits,
                    const std::array<std::u16string_view, N>& aNames) {
  // Example: aBits 0x0005 with kCharacterFlagNames appends "Capitalized Lower ".
  for (std::size_t i = 0; i < N; ++i)
    if (aBits & (1u << i))
      aOut += aNames[i];
}

// Sets one bit per kind of code unit: " \t" gives Space|Tab, and "\r\n" gives NewLine alone.
std::uint16_t WhiteSpaceFlagsOf(std::u16string_view aText) {
  std::uint16_t flags = 0;
  for (char16_t c : aText) {
    if (c == u'\t')
      flags |= WhiteSpaceFlags::Tab;
    else if (c == u'\n' || c == u'\r')
      flags |= WhiteSpaceFlags::NewLine;
    else if (c == u' ')
      flags |= WhiteSpaceFlags::Space;
    else
      flags |= WhiteSpaceFlags::Other;
  }
  return flags;
}

bool Has(std::uint16_t aFlags, std::uint16_t aMask) { return (aFlags & aMask) != 0; }

// Any of these bits means the word holds a non-letter, non-digit character, so the chunk splitter
// may cut it.
constexpr std::uint16_t kBreakableMask =
    WordFlags::Punctuation | WordFlags::Separator | WordFlags::Symbol | WordFlags::Other;

} // namespace

// ---------------------------------------------------------------------------------------------
// Character classes

bool IsBreakChar(char16_t c) {
  static_assert(NonBreakingChars.size() == 2);
  // The low line and the middle dot return false before the category lookup.
  if (c == NonBreakingChars[0] || c == NonBreakingChars[1])
    return false;
  const TCharCategory t = CharType(c);
  return IsPunctuationCategory(t) || IsSymbolCategory(t);
}

// ---------------------------------------------------------------------------------------------
// Character flags

std::uint16_t ComputeWordFlags(std::u16string_view aText, TVeLWordListOptions aOptions) {
  using namespace WordFlags;
  // Hexa starts set and the first non-hex code unit clears it, so it survives only when every code
  // unit is a hex digit.
  std::uint16_t flags = Hexa;
  bool allDigits = true;
  for (std::size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    if (IsHexDigit(c))
      flags |= XDigit;
    else
      flags &= static_cast<std::uint16_t>(~Hexa);
    // ASCII digits skip the category lookup. Other decimal digits reach the branches below and end
    // in Other.
    if (IsAsciiDigit(c)) {
      flags |= Digit;
      continue;
    }
    allDigits = false;
    // One category lookup decides the rest.
    const TCharCategory t = CharType(c);
    if (t == TCharCategory::LowercaseLetter)
      flags |= Lower;
    else if (t == TCharCategory::UppercaseLetter)
      flags |= (i == 0) ? Capitalized : Upper;
    else if (IsPunctuationCategory(t)) {
      if (c != kMiddleDot)
        flags |= Punctuation;
    } else if (IsSeparatorCategory(t))
      flags |= Separator;
    else if (IsSymbolCategory(t))
      flags |= Symbol;
    else
      flags |= Other;
  }
  // "123" keeps Digit but drops Hexa and XDigit. Empty text also counts as all digits, so it
  // returns 0.
  if (allDigits)
    flags &= static_cast<std::uint16_t>(~(Hexa | XDigit));
  // XDigit survives only with Hexa: "G1" ends as Capitalized|Digit, while "BEEF" keeps
  // Hexa|XDigit|Capitalized|Upper.
  if (!(flags & Hexa))
    flags &= static_cast<std::uint16_t>(~XDigit);
  // Example: "D'ART" has an apostrophe at index 1 and no lowercase letter after it, so it gets
  // UpperApostrophed. The first code unit is not tested.
  if (aText.size() > 2 && aOptions.Contains(opNonBreakableApostrophes) && IsApostrophe(aText[1]) &&
      std::none_of(aText.begin() + 2, aText.end(), IsLower))
    flags |= UpperApostrophed;
  return flags;
}

// ---------------------------------------------------------------------------------------------
// TVeLWord

TVeLWord TVeLWord::Create(const TVeLWordList* aWordList, int aPos, int aLen, TWordClass aClass,
                          TVeLWordListOptions aOptions) {
  TVeLWord w;
  w.FWordList = aWordList;
  w.FPos = aPos;
  w.FLen = aLen;
  w.FClass = aClass;
  w.FOptions = aOptions;
  w.FFlags = 0;
  w.FExtraFlags = 0;
  return w;
}

std::u16string_view TVeLWord::TextView(std::u16string_view aSegment) const {
  // A negative start, a non-positive length or a start at or past the segment's end gives an empty
  // view. substr clips an overlong length.
  if (FPos < 0 || FLen <= 0 || static_cast<std::size_t>(FPos) >= aSegment.size())
    return {};
  return aSegment.substr(static_cast<std::size_t>(FPos), static_cast<std::size_t>(FLen));
}

std::u16string TVeLWord::GetText(std::u16string_view aSegment) const {
  return std::u16string(TextView(aSegment));
}

std::u16string TVeLWord::GetText(std::u16string_view aSegment, int aPos, int aLen) const {
  const std::u16string_view text = TextView(aSegment);
  // The start is 1-based: for text "hello", aPos 2 and aLen 3 give "ell"; aPos 0 acts as 1.
  const long long start = std::max(aPos, 1);
  if (aLen <= 0 || start > static_cast<long long>(text.size()))
    return {};
  return std::u16string(
      text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(aLen)));
}

void TVeLWord::SetFlags(std::u16string_view aSegment) {
  const std::u16string_view text = TextView(aSegment);
  FFlags = 0;
  // Classes other than these three keep FFlags at zero.
  switch (FClass) {
  case wcWhiteSpace:
    FFlags = WhiteSpaceFlagsOf(text);
    break;
  case wcWord: {
    // The detectors work on the token's own text, so a detected pattern must fill it all.
    FFlags = ComputeWordFlags(text, FOptions);
    const int end = static_cast<int>(text.size());
    TDetectWork work;
    // The detector's result replaces class and flags only when it consumed the whole token, end
    // code units from 0.
    if (end > 0 && DetectTokenWithFlags(text, 0, end, FClass, FFlags, work) == end) {
      FClass = work.Class;
      FFlags = work.Flags;
    }
    break;
  }
  case wcSymbol: {
    const int end = static_cast<int>(text.size());
    TDetectWork work;
    // The class stays wcSymbol; only a full-length match sets FFlags to an operator code.
    if (end > 0 && DetectOperator(text, 0, end, work) == end)
      FFlags = work.Flags;
    break;
  }
  default:
    break;
  }
}

bool TVeLWord::Breakable() const {
  // A single code unit is never breakable: "-" is not, but "a-b" (Punctuation) is.
  return FLen > 1 && FClass == wcWord && Has(FFlags, kBreakableMask);
}

bool TVeLWord::IsNormal() const {
  // Unlike IsNormalWithNumbers, this also rejects any ASCII digit.
  return FLen > 0 && FClass == wcWord && !Has(FFlags, kBreakableMask | WordFlags::Digit);
}

bool TVeLWord::IsNormalWithNumbers() const {
  return FLen > 0 && FClass == wcWord && !Has(FFlags, kBreakableMask);
}

bool TVeLWord::IsUpperCase() const {
  // Capitalized without Lower: "ABC" and "A" qualify. "1AB" does not, because Capitalized is only
  // set for an uppercase first code unit.
  return FClass == wcWord &&
         (FFlags & (WordFlags::Capitalized | WordFlags::Lower)) == WordFlags::Capitalized;
}

bool TVeLWord::IsAposUpperCase() const {
  return FClass == wcWord && Has(FFlags, WordFlags::UpperApostrophed);
}

bool TVeLWord::IsMixedCase() const {
  // Any lowercase letter plus any capital counts, so "Abc" is mixed case too.
  return FClass == wcWord && Has(FFlags, WordFlags::Lower) &&
         Has(FFlags, WordFlags::Capitalized | WordFlags::Upper);
}

bool TVeLWord::IsAbbreviation() const {
  return FClass == wcWord && Has(FFlags, WordFlags::Abbreviation);
}

std::u16string TVeLWord::ClassAsString() const {
  const auto c = static_cast<std::size_t>(FClass);
  // Any ordinal past the table falls back to "Unknown".
  return std::u16string(c < kClassNames.size() ? kClassNames[c] : kClassNames[0]);
}

std::u16string TVeLWord::FlagsAsString() const {
  std::u16string s;
  switch (FClass) {
  case wcWhiteSpace:
    AppendBitNames(s, FFlags, kWhiteSpaceFlagNames);
    break;
  case wcWord:
  case wcNumber:
    AppendBitNames(s, FFlags, kCharacterFlagNames);
    break;
  case wcSymbol:
    // Operator codes 1..16 map to table index code-1. Code 0 leaves the string empty.
    if (FFlags >= 1 && FFlags <= kOperatorTexts.size())
      s = kOperatorTexts[FFlags - 1];
    break;
  case wcOther:
    // Codes 0 and 13..100 match neither table and leave the string empty.
    if (FFlags >= OtherKind::IPv4 && FFlags <= OtherKind::Inflected)
      s = kDetectedKindNames[FFlags - OtherKind::IPv4];
    else if (FFlags >= OtherKind::Country && FFlags <= OtherKind::Product)
      s = kSpecialKindNames[FFlags - OtherKind::Country];
    break;
  default:
    break;
  }
  // Appended for every class, after the class-specific names.
  if (FExtraFlags & ExtraFlags::ParagraphEnd)
    s += u"ParagraphEnd ";
  // Trim controls and spaces at both ends.
  const auto first = std::find_if(s.begin(), s.end(), [](char16_t c) { return c > u' '; });
  const auto last = std::find_if(s.rbegin(), s.rend(), [](char16_t c) { return c > u' '; }).base();
  // An empty or all-space string gives "Unknown".
  if (first >= last)
    return u"Unknown";
  std::u16string result(first, last);
  // Example: "Space Tab " is trimmed to "Space Tab", then becomes "Space+Tab".
  std::replace(result.begin(), result.end(), u' ', u'+');
  return result;
}

} // namespace Veskora::Lang
