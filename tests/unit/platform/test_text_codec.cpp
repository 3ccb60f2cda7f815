// Character categories of single code units and the UTF-8 encoders, decoders and checks.
#include "platform/UText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Ryvel::Platform;

namespace {

// Two uppercase hex digits and a space per byte, so "\xC3\xA9" shows as "C3 A9 " and a failing
// comparison points at the byte.
std::string Hex(std::string_view s) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 0xF];
    out += ' ';
  }
  return out;
}

// Each code unit as a decimal number followed by a space.
std::string HexUnits(std::u16string_view s) {
  std::string out;
  for (const char16_t c : s)
    out += std::to_string(static_cast<unsigned>(c)) + ' ';
  return out;
}

// Characters of UTF-16 text: a pair of surrogates is one.
size_t CodePoints(std::u16string_view s) {
  return s.size() - static_cast<size_t>(std::count_if(
                        s.begin(), s.end(), [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }));
}

} // namespace

// Letter covers all five letter categories, while upper and lower hold only for uppercase and
// lowercase letters, not titlecase ǅ; digit holds only for decimal digits, not ² or Ⅷ; marks,
// controls, format, private use, surrogates and unassigned units answer false to every predicate.
TEST(CharCategory, PredicatesOfSingleCodeUnits) {
  using enum TCharCategory;
  struct Case {
    char16_t c;
    TCharCategory category;
    bool letter, upper, lower, digit, punctuation, symbol, separator;
  } cases[] = {
      // c        category              letter upper  lower  digit  punct  symbol sep
      {u'A', UppercaseLetter, true, true, false, false, false, false, false},
      {u'z', LowercaseLetter, true, false, true, false, false, false, false},
      {u'Ж', UppercaseLetter, true, true, false, false, false, false, false},
      {u'ё', LowercaseLetter, true, false, true, false, false, false, false},
      {u'Ω', UppercaseLetter, true, true, false, false, false, false, false},
      {u'ß', LowercaseLetter, true, false, true, false, false, false, false},
      {u'ǅ', TitlecaseLetter, true, false, false, false, false, false, false},
      {u'\u02B0', ModifierLetter, true, false, false, false, false, false, false}, // ʰ
      {u'\u05D0', OtherLetter, true, false, false, false, false, false, false},    // א
      {u'\u4E2D', OtherLetter, true, false, false, false, false, false, false},    // 中
      {u'5', DecimalDigitNumber, false, false, false, true, false, false, false},
      {u'\u0663', DecimalDigitNumber, false, false, false, true, false, false, false}, // ٣
      {u'\u00B2', OtherNumber, false, false, false, false, false, false, false},       // ²
      {u'\u2167', LetterNumber, false, false, false, false, false, false, false},      // Ⅷ
      {u'\u0301', NonSpacingMark, false, false, false, false, false, false, false},
      {u'-', DashPunctuation, false, false, false, false, true, false, false},
      {u'_', ConnectorPunctuation, false, false, false, false, true, false, false},
      {u'(', StartPunctuation, false, false, false, false, true, false, false},
      {u'»', FinalPunctuation, false, false, false, false, true, false, false},
      {u'«', InitialPunctuation, false, false, false, false, true, false, false},
      {u'!', OtherPunctuation, false, false, false, false, true, false, false},
      {u'+', MathSymbol, false, false, false, false, false, true, false},
      {u'€', CurrencySymbol, false, false, false, false, false, true, false},
      {u'^', ModifierSymbol, false, false, false, false, false, true, false},
      {u'©', OtherSymbol, false, false, false, false, false, true, false},
      {u' ', SpaceSeparator, false, false, false, false, false, false, true},
      {u'\u00A0', SpaceSeparator, false, false, false, false, false, false, true},
      {u'\u2028', LineSeparator, false, false, false, false, false, false, true},
      {u'\u2029', ParagraphSeparator, false, false, false, false, false, false, true},
      {u'\t', Control, false, false, false, false, false, false, false},
      {u'\u00AD', Format, false, false, false, false, false, false, false}, // soft hyphen
      {u'\uE000', PrivateUse, false, false, false, false, false, false, false},
      {u'\xD835', Surrogate, false, false, false, false, false, false, false},
      {u'\xDC00', Surrogate, false, false, false, false, false, false, false},
      {u'\uFFFF', Unassigned, false, false, false, false, false, false, false},
  };
  for (const Case& k : cases) {
    // The failing code unit is shown as a number.
    SCOPED_TRACE(static_cast<unsigned>(k.c));
    EXPECT_EQ(CharType(k.c), k.category);
    EXPECT_EQ(IsLetterChar(k.c), k.letter);
    EXPECT_EQ(IsUpperChar(k.c), k.upper);
    EXPECT_EQ(IsLowerChar(k.c), k.lower);
    EXPECT_EQ(IsDigitChar(k.c), k.digit);
    // Letter-or-digit must be exactly the union of the two.
    EXPECT_EQ(IsLetterOrDigitChar(k.c), k.letter || k.digit);
    EXPECT_EQ(IsPunctuationChar(k.c), k.punctuation);
    EXPECT_EQ(IsSymbolChar(k.c), k.symbol);
    EXPECT_EQ(IsSeparatorChar(k.c), k.separator);
  }
}

// The answers given without the table (ASCII, basic Cyrillic) are the table's answers.
TEST(CharCategories, ShortcutsAgreeWithTheTable) {
  // The counter is char32_t because a char16_t one would wrap from 0xFFFF to 0 and never end;
  // ASSERT stops at the first disagreeing unit, shown in hex.
  for (char32_t c = 0; c < 0x10000; ++c)
    ASSERT_EQ(CharType(static_cast<char16_t>(c)), CharTypeFromTable(static_cast<char16_t>(c)))
        << std::hex << static_cast<unsigned>(c);
}

// Lone surrogates in any position become U+FFFD, while a valid pair right after a lone high
// surrogate is still encoded as one four-byte character.
TEST(Utf8Codec, EncodesUtf16IntoAReusedBuffer) {
  struct Case {
    std::u16string text;
    std::string bytes;
    std::u16string decoded; // what reading the bytes back gives
  } cases[] = {
      {u"", "", u""},
      {u"abc", "abc", u"abc"},
      {u"\u007F\u0080", "\x7F\xC2\x80", u"\u007F\u0080"},
      {u"é", "\xC3\xA9", u"é"},
      {u"Жук", "\xD0\x96\xD1\x83\xD0\xBA", u"Жук"},
      {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80", u"\u07FF\u0800"},
      {u"€", "\xE2\x82\xAC", u"€"},
      {u"\u2019", "\xE2\x80\x99", u"\u2019"},
      {u"\uFFFF", "\xEF\xBF\xBF", u"\uFFFF"},
      {u"\U00010000", "\xF0\x90\x80\x80", u"\U00010000"},
      {u"a\U0001F600b",
       "a\xF0\x9F\x98\x80"
       "b",
       u"a\U0001F600b"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // Lone surrogates, at the end, before another character, in reverse order, doubled.
      {std::u16string(1, u'\xD800'), "\xEF\xBF\xBD", u"\uFFFD"},
      {u"a" + std::u16string(1, u'\xDC00'), "a\xEF\xBF\xBD", u"a\uFFFD"},
      {std::u16string{u'\xD83D', u'a'},
       "\xEF\xBF\xBD"
       "a",
       u"\uFFFDa"},
      {std::u16string{u'\xDE00', u'\xD83D'}, "\xEF\xBF\xBD\xEF\xBF\xBD", u"\uFFFD\uFFFD"},
      {std::u16string{u'\xD83D', u'\xD83D', u'\xDE00'}, "\xEF\xBF\xBD\xF0\x9F\x98\x80",
       u"\uFFFD\U0001F600"},
  };
  // The buffer starts longer than any expected result, so an overload that appended or kept old
  // bytes would fail.
  std::string buffer = "left over from a much longer earlier word";
  for (const Case& c : cases) {
    SCOPED_TRACE(HexUnits(c.text));
    Utf16ToUtf8(c.text, buffer);
    EXPECT_EQ(Hex(buffer), Hex(c.bytes));
    EXPECT_EQ(Hex(Utf16ToUtf8(c.text)), Hex(c.bytes));
    // Every encoded result must be well-formed UTF-8 to its end, decode to the expected text and
    // count as many characters as that text holds.
    EXPECT_EQ(ValidUtf8Prefix(buffer), buffer.size());
    EXPECT_EQ(Utf8ToUtf16(buffer), c.decoded);
    EXPECT_EQ(Utf8CodePointCount(buffer), CodePoints(c.decoded));
  }
}

// Appending to "x" shows the existing content stays; surrogates and values above U+10FFFF become
// the bytes of U+FFFD.
TEST(Utf8Codec, AppendsOneCodePoint) {
  struct Case {
    char32_t cp;
    std::string bytes;
  } cases[] = {
      {0x00, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xD800, "\xEF\xBF\xBD"}, // surrogates are not characters
      {0xDFFF, "\xEF\xBF\xBD"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x110000, "\xEF\xBF\xBD"}, // beyond Unicode
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned long>(c.cp));
    std::string out = "x";
    AppendUtf8(c.cp, out);
    EXPECT_EQ(Hex(out), Hex("x" + c.bytes));
  }
}

// The result is the byte length of the longest well-formed prefix: "\xD0\x96\xE2\x82" keeps the
// two bytes of Ж and stops at the cut-short euro sign; the cases reject overlong forms, encoded
// surrogates, values beyond U+10FFFF and the lead bytes F5 and FF.
TEST(Utf8Codec, ValidPrefixStopsAtTheFirstMalformedSequence) {
  struct Case {
    std::string bytes;
    size_t valid;
  } cases[] = {
      {"", 0},
      {"plain ASCII", 11},
      {"a\xC3\xA9", 3},                      // 2 bytes
      {"\xE2\x82\xAC", 3},                   // 3 bytes
      {"\xF0\x9F\x98\x80", 4},               // 4 bytes
      {"a\xC3", 1},                          // cut short
      {"\xD0\x96\xE2\x82", 2},               // cut short after a whole character
      {"\xF0\x9F\x98", 0},                   // cut short
      {"ab\x80", 2},                         // lone continuation byte
      {"\xC0\x80", 0},                       // overlong NUL
      {"\xC1\xBF", 0},                       // overlong 2-byte form
      {"\xE0\x9F\xBF", 0},                   // overlong 3-byte form
      {"\xE0\xA0\x80", 3},                   // smallest 3-byte form
      {"\xED\x9F\xBF", 3},                   // last before the surrogates
      {"\xED\xA0\x80", 0},                   // encoded surrogate
      {"\xED\xBF\xBF", 0},                   // encoded surrogate
      {"\xF0\x8F\xBF\xBF", 0},               // overlong 4-byte form
      {"\xF4\x8F\xBF\xBF", 4},               // U+10FFFF
      {"\xF4\x90\x80\x80", 0},               // beyond Unicode
      {"\xF5\x80\x80\x80", 0},               // no such lead byte
      {"\xFF", 0},                           //
      {"\xE2\x28\xA1", 0},                   // second byte is no continuation
      {"ok\xF0\x9F\x98\x80\xF0\x9F\x28", 6}, // third byte is no continuation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(ValidUtf8Prefix(c.bytes), c.valid);
  }
}

// Each multibyte sequence counts as one character: the emoji's four bytes and "a" make 2.
TEST(Utf8Codec, CountsCharactersNotBytes) {
  struct Case {
    std::string bytes;
    size_t count;
  } cases[] = {{"", 0},
               {"abc", 3},
               {"Жук", 3},
               {"€ 5", 3},
               {"\xF0\x9F\x98\x80"
                "a",
                2}};
  for (const Case& c : cases)
    EXPECT_EQ(Utf8CodePointCount(c.bytes), c.count) << Hex(c.bytes);
}

// Both lists must carry the same codes in the same order, so only the names differ by language.
TEST(Locale, CountryNamesInTwoLanguages) {
  const auto en = CountryDisplayNames("en");
  const auto ru = CountryDisplayNames("ru");
  ASSERT_GT(en.size(), 200u);
  ASSERT_EQ(en.size(), ru.size());
  auto find = [](const std::vector<TCountryName>& aNames, const char* aCode) {
    return std::find_if(aNames.begin(), aNames.end(),
                        [&](const TCountryName& n) { return n.Code == aCode; });
  };
  for (size_t i = 0; i < en.size(); ++i)
    ASSERT_EQ(en[i].Code, ru[i].Code) << i;
  ASSERT_NE(find(en, "DE"), en.end());
  EXPECT_EQ(find(en, "DE")->Name, u"Germany");
  EXPECT_EQ(find(ru, "DE")->Name, u"Германия");
  EXPECT_EQ(find(ru, "FR")->Name, u"Франция");
}

// The locale in force is restored at the end so later tests keep their formatting; the thousands
// separator follows it, a comma for en_US and a dot for de_DE.
TEST(Locale, DefaultLocaleCanBeSetAndRestored) {
  const std::string saved = DefaultLocaleName();
  SetDefaultLocale("en_US");
  EXPECT_EQ(DefaultLocaleName(), "en_US");
  EXPECT_EQ(FormatThousands(1234567), u"1,234,567");
  SetDefaultLocale("de_DE");
  EXPECT_EQ(FormatThousands(1234567), u"1.234.567");
  SetDefaultLocale(saved.c_str());
  EXPECT_EQ(DefaultLocaleName(), saved);
}
