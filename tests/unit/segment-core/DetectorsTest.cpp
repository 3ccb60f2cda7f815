#include "lang/segment/UDetectors.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Veskora::Lang;
using SegmentCoreTest::Show;

namespace {

constexpr int kWhole = -1; // the detector takes the whole range
constexpr int kNothing = 0;

// ---------------------------------------------------------------------------------------------
// DetectToken on a range that is a whole token: text -> end, class, flags.

struct TokenCase {
  const char16_t *Text;
  int End;
  TWordClass Class;
  std::uint16_t Flags;
};

constexpr std::uint16_t kIPv4 = OtherKind::IPv4, kURI = OtherKind::URI,
                        kVersion = OtherKind::Version;

// Numbers, addresses and versions.
constexpr TokenCase kNumericCases[] = {
    {u"123", kWhole, wcNumber, 0x0008},
    {u"192.168.0.1", kWhole, wcOther, kIPv4},
    {u"192.168.0.1/24", kWhole, wcOther, kIPv4},
    {u"192.168.0.1/32", kWhole, wcOther, kIPv4},
    {u"192.168.0.1/33", 11, wcOther, kIPv4}, // mask too large: ends before "/"
    {u"10.0.0.1/", 8, wcOther, kIPv4},       // no mask digits
    {u"001.002.003.004", kWhole, wcOther, kIPv4},
    {u"256.1.1.1", kWhole, wcOther, kVersion},
    {u"1.2.3.4.5", kWhole, wcOther, kVersion},
    {u"1.2.3.4.", 3, wcOther, kVersion}, // a "." without digits cuts back to two groups
    {u"1,234,567.89", kWhole, wcNumber, 0x0028},
    {u"1.234.567,89", kWhole, wcNumber, 0x0028},
    {u"1,23", kWhole, wcNumber, 0x0028},
    {u"1,2345", kWhole, wcNumber, 0x0028},
    {u"12,5", kWhole, wcNumber, 0x0028},
    {u".5", kWhole, wcNumber, 0x0028},
    {u"1.", kWhole, wcNumber, 0x0028},
    {u"3.5e-3", kWhole, wcNumber, 0x002C},
    {u"6.02E+23", kWhole, wcNumber, 0x00AA},
    {u"1,234e1,000", kWhole, wcNumber, 0x002C}, // groups in the exponent
    {u"0x1F", kWhole, wcNumber, 0x000E},
    {u"0XFF", kWhole, wcNumber, 0x000A},
    {u"0x", kNothing, wcUnknown, 0},
    {u"1e", kNothing, wcUnknown, 0},
    {u"1.2a", kNothing, wcUnknown, 0},
    {u"2.0(13)", 3, wcNumber, 0x0028}, // the number is accepted before the version
    {u"1.2.3(45)", kWhole, wcOther, kVersion},
    {u"1.2.3(45", 5, wcOther, kVersion}, // no closing parenthesis
    {u"-5", 1, wcSymbol, OperatorCode::Minus},
    {u"12:30", 2, wcNumber, 0x0028},
};

// URIs, mail addresses and host prefixes.
constexpr TokenCase kAddressCases[] = {
    {u"http://example.com", kWhole, wcOther, kURI},
    {u"http://example.com/", kWhole, wcOther, kURI},
    {u"http://example.com/a/b.html", kWhole, wcOther, kURI},
    {u"http://example.com/a/", kWhole, wcOther, kURI},
    {u"https://example.com/path?q=1&r=%20#frag", kWhole, wcOther, kURI},
    {u"ftp://user:secret@example.com:21/file", kWhole, wcOther, kURI},
    {u"http://example.com:8080", kWhole, wcOther, kURI},
    {u"http://[2001:db8::1]:8080/index", kWhole, wcOther, kURI},
    {u"mailto:john@example.com", kWhole, wcOther, kURI},
    {u"Note:This", kWhole, wcOther, kURI},
    {u"http://example.com:", kNothing, wcUnknown, 0},  // a port needs digits
    {u"http://example.com?q", kNothing, wcUnknown, 0}, // a query needs a path segment
    {u"http://example.com/?q", kNothing, wcUnknown, 0},
    {u"http://example.com/a//b", kNothing, wcUnknown, 0}, // empty path segment
    {u"http://[]/", kNothing, wcUnknown, 0},              // empty bracketed host
    {u"http://[::1/", kNothing, wcUnknown, 0},            // unclosed bracket
    {u"a:", kNothing, wcUnknown, 0},
    {u"john.doe@example.com", kWhole, wcOther, kURI},
    {u"john@example", kNothing, wcUnknown, 0},
    {u"@example.com", kNothing, wcUnknown, 0},
    {u"john@@example.com", kNothing, wcUnknown, 0},
    {u"www.example.com", kWhole, wcOther, kURI},
    {u"ftp.example.org/pub", kWhole, wcOther, kURI},
    {u"WWW.EXAMPLE.COM", kNothing, wcUnknown, 0}, // prefixes are case-sensitive
    {u"www.example.com,", kWhole, wcOther, kURI}, // "," and "." are host characters
    {u"john@example.com.", kWhole, wcOther, kURI},
};

// File masks, extensions, entities and operators.
constexpr TokenCase kSymbolCases[] = {
    {u"*.txt", kWhole, wcOther, OtherKind::FileName},
    {u".docx", kWhole, wcOther, OtherKind::Extension},
    {u"*.", 1, wcSymbol, OperatorCode::Multiplication},
    {u"&amp;", kWhole, wcOther, OtherKind::XMLEntity},
    {u"&#65;", kWhole, wcOther, OtherKind::XMLEntity},
    {u"&#x41;", kWhole, wcOther, OtherKind::XMLEntity},
    {u"&amp;x", 5, wcOther, OtherKind::XMLEntity}, // any progress is accepted
    {u"&#X41;", kNothing, wcUnknown, 0},
    {u"&amp", kNothing, wcUnknown, 0},
    {u"&;", kNothing, wcUnknown, 0},
    {u"...", kWhole, wcSymbol, OperatorCode::Ellipsis},
    {u"<>", kWhole, wcSymbol, OperatorCode::NotEqual},
    {u"<=", kWhole, wcSymbol, OperatorCode::LessOrEqual},
    {u"==", kWhole, wcSymbol, OperatorCode::Equal},
    {u"\u2260", kWhole, wcSymbol, OperatorCode::NotEqual},
    {u"\u00F7", kWhole, wcSymbol, OperatorCode::Division},
    {u"\u2215", kWhole, wcSymbol, OperatorCode::Division},
    {u"\u2212", kWhole, wcSymbol, OperatorCode::Minus},
    {u"+-", 1, wcSymbol, OperatorCode::Plus},
    {u"%", kNothing, wcUnknown, 0},
    {u"\u2026", kNothing, wcUnknown, 0}, // the single-character ellipsis is no operator
    {u"x", kNothing, wcUnknown, 0},
};

// Text outside the Basic Multilingual Plane: surrogates are no break characters and belong to
// no address class, so a pattern followed by one is not accepted.
constexpr TokenCase kSupplementaryCases[] = {
    {u"\U0001F600", kNothing, wcUnknown, 0},
    {u"\U0001F600+", kNothing, wcUnknown, 0},
    {u"12\U0001F600", kNothing, wcUnknown, 0},
    {u"1.5\U0001F600", kNothing, wcUnknown, 0},
    {u"192.168.0.1\U0001F600", kNothing, wcUnknown, 0},
    {u"http://example.com/a\U0001F600", kNothing, wcUnknown, 0},
    {u"+\U0001F600", 1, wcSymbol, OperatorCode::Plus},
    {u"1.5+\U0001F600", 3, wcNumber, 0x08A8},
};

class DetectTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(DetectTokenTest, AcceptsTheFirstFittingDetector) {
  const TokenCase &c = GetParam();
  const std::u16string_view text = c.Text;
  const int end = static_cast<int>(text.size());
  TDetectWork work;
  const int e = DetectToken(text, 0, end, wcWord, {}, work);
  EXPECT_EQ(e, c.End == kWhole ? end : c.End) << Show(text);
  if (e != 0) {
    EXPECT_EQ(work.Class, c.Class) << Show(text);
    EXPECT_EQ(work.Flags, c.Flags) << Show(text);
  }
}

INSTANTIATE_TEST_SUITE_P(Numeric, DetectTokenTest, testing::ValuesIn(kNumericCases));
INSTANTIATE_TEST_SUITE_P(Addresses, DetectTokenTest, testing::ValuesIn(kAddressCases));
INSTANTIATE_TEST_SUITE_P(Symbols, DetectTokenTest, testing::ValuesIn(kSymbolCases));
INSTANTIATE_TEST_SUITE_P(Supplementary, DetectTokenTest, testing::ValuesIn(kSupplementaryCases));

// ---------------------------------------------------------------------------------------------
// Ranges inside a longer text: detectors stay inside the range.

enum class Detector { Token, IPv4, Version, URI, Email, HostPrefix, XMLEntity, Operator, Number };

struct RangeCase {
  Detector Which;
  const char16_t *Text;
  int Start, End;
  int Expected;
};

constexpr RangeCase kRangeCases[] = {
    {Detector::IPv4, u"192.168.0.1", 0, 8, 0}, // "192.168." ends inside the pattern
    {Detector::IPv4, u"192.168.0.1", 0, 10, 0},
    {Detector::IPv4, u"192.168.0.12", 0, 11, 11}, // the last octet is cut to "1"
    {Detector::IPv4, u"10.0.0.1/24", 0, 10, 10},  // the mask is cut to "2"
    {Detector::IPv4, u"x 10.0.0.1 y", 2, 10, 10},
    {Detector::Version, u"1.2.3(45)", 0, 8, 5}, // ")" is outside the range
    {Detector::URI, u"http://example.com/path", 0, 10, 10},
    {Detector::URI, u"http://example.com/path", 0, 5, 0}, // the range ends inside "://"
    {Detector::URI, u"http://example.com?q=1", 0, 18, 18},
    {Detector::Email, u"a@b.c", 0, 3, 0},     // the "." is outside the range
    {Detector::XMLEntity, u"&amp;", 0, 4, 0}, // the ";" is outside the range
    {Detector::Operator, u"<=", 0, 1, 1},     // only "<" fits
    {Detector::Operator, u"...", 0, 2, 0},
    {Detector::Number, u"0x1F", 0, 2, 0},   // "0x" with the digits outside
    {Detector::Number, u"1.5e-3", 0, 5, 3}, // the exponent has no digits in range
    {Detector::Token, u"1.5e-3", 0, 4, 0},
    {Detector::Token, u"see 1.5, now", 4, 7, 7},
    {Detector::Token, u"see 1.5, now", 4, 8, 7}, // ends at the "," in the range
    // The host prefix alone is compared past the range's end, never past the text's end.
    {Detector::HostPrefix, u"www.example.com", 0, 3, 3},
    {Detector::HostPrefix, u"www", 0, 3, 0},
    {Detector::HostPrefix, u"ww", 0, 2, 0},
    // Ranges that make no sense match nothing.
    {Detector::Token, u"abc", 2, 1, 2},
    {Detector::Token, u"abc", 5, 9, 5},
    {Detector::Token, u"abc", -1, 2, -1},
    {Detector::Token, u"123", 0, 99, 3}, // an end past the text is clipped
    {Detector::IPv4, u"1.2.3.4", 4, 4, 4},
    {Detector::Operator, u"+", 3, 7, 3},
    {Detector::HostPrefix, u"www.x.y", 9, 12, 9},
};

class DetectorRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(DetectorRangeTest, StaysInsideTheRange) {
  const RangeCase &c = GetParam();
  const std::u16string_view t = c.Text;
  TDetectWork w;
  int e = -100;
  switch (c.Which) {
  case Detector::Token:
    e = DetectToken(t, c.Start, c.End, wcWord, {}, w);
    break;
  case Detector::IPv4:
    e = DetectIPv4(t, c.Start, c.End, w);
    break;
  case Detector::Version:
    e = DetectVersion(t, c.Start, c.End, w);
    break;
  case Detector::URI:
    e = DetectURI(t, c.Start, c.End, true, w);
    break;
  case Detector::Email:
    e = DetectEmail(t, c.Start, c.End, w);
    break;
  case Detector::HostPrefix:
    e = DetectHostPrefix(t, c.Start, c.End, w);
    break;
  case Detector::XMLEntity:
    e = DetectXMLEntity(t, c.Start, c.End, w);
    break;
  case Detector::Operator:
    e = DetectOperator(t, c.Start, c.End, w);
    break;
  case Detector::Number:
    e = DetectSimpleNumber(t, c.Start, c.End, u'.', w);
    break;
  }
  EXPECT_EQ(e, c.Expected) << Show(t) << " [" << c.Start << ", " << c.End << ")";
}

INSTANTIATE_TEST_SUITE_P(Ranges, DetectorRangeTest, testing::ValuesIn(kRangeCases));

// ---------------------------------------------------------------------------------------------
// The working class and flags: what a detector writes stays when its end is rejected.

TEST(DetectWorkTest, RejectedDetectorKeepsWhatItWrote) {
  TDetectWork w{wcWord, 0x1234};
  // The version detector recognises "1.2" but DetectToken would reject the end before "a".
  EXPECT_EQ(DetectVersion(u"1.2a", 0, 4, w), 3);
  EXPECT_EQ(w.Class, wcOther);
  EXPECT_EQ(w.Flags, OtherKind::Version);
  // A number detector writes the class only.
  EXPECT_EQ(DetectSimpleNumber(u"12", 0, 2, u'.', w), 2);
  EXPECT_EQ(w.Class, wcNumber);
  EXPECT_EQ(w.Flags, OtherKind::Version);
}

TEST(DetectWorkTest, GroupedNumberTriesBothSeparatorRoles) {
  TDetectWork w;
  EXPECT_EQ(DetectGroupedNumber(u"1.234.567,89", 0, 12, u',', u'.', w), 12);
  EXPECT_EQ(DetectGroupedNumber(u"1.234.567,89", 0, 12, u'.', u',', w), 5);
  EXPECT_EQ(DetectGroupedNumber(u"1,2345", 0, 6, u'.', u',', w), 0);
  EXPECT_EQ(DetectGroupedNumber(u"1,234e5,67", 0, 10, u'.', u',', w), 5)
      << "a bad group in the exponent leaves the end before the exponent";
}

TEST(DetectWorkTest, OptionsReachTheDeliveredFlags) {
  // The number "1" is accepted at the apostrophe; its flags are those of the whole range,
  // computed with the options of the list.
  TDetectWork w;
  const std::u16string_view text = u"1'AB=";
  const int e = DetectToken(text, 0, 5, wcWord, {opNonBreakableApostrophes}, w);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(w.Class, wcNumber);
  EXPECT_EQ(w.Flags & WordFlags::UpperApostrophed, WordFlags::UpperApostrophed);
}

// ---------------------------------------------------------------------------------------------
// MatchBracketPair

struct BracketCase {
  const char16_t *Text;
  int Length; // 0: no pair
};

constexpr BracketCase kBracketCases[] = {
    {u"(abc)", 1},
    {u"[abc]", 1},
    {u"{abc}", 1},
    {u"<abc>", 1},
    {u"\"abc\"", 1},
    {u"'abc'", 1},
    {u"\u00ABabc\u00BB", 1},
    {u"(*abc*)", 2},
    {u"/*x*/", 2},
    {u"(*abc)", 1}, // falls back to "(" ... ")"
    {u"(a)", 0},
    {u"(ab)", 0}, // three or four code units never match
    {u"(abc]", 0},
    {u"abc", 0},
    {u"", 0},
    {u"x(ab)", 0},
    {u"/*abc", 0},
    {u"/abc/", 0},
};

class BracketTest : public testing::TestWithParam<BracketCase> {};

TEST_P(BracketTest, FindsTheEnclosingPair) {
  const BracketCase &c = GetParam();
  const std::u16string_view t = c.Text;
  EXPECT_EQ(MatchBracketPair(t, 0, static_cast<int>(t.size())), c.Length) << Show(t);
}

INSTANTIATE_TEST_SUITE_P(Pairs, BracketTest, testing::ValuesIn(kBracketCases));

TEST(BracketRangeTest, LooksOnlyAtTheRange) {
  const std::u16string_view t = u"x(abc)y";
  EXPECT_EQ(MatchBracketPair(t, 1, 6), 1);
  EXPECT_EQ(MatchBracketPair(t, 1, 7), 0);
  EXPECT_EQ(MatchBracketPair(t, 6, 2), 0);
}

// ---------------------------------------------------------------------------------------------
// Every operator text maps to its code, and the operator text forms cover every code.

TEST(OperatorMappingsTest, EveryTextDetectsItsOwnCode) {
  for (const TMapping &m : OperatorMappings) {
    TDetectWork w;
    const int len = static_cast<int>(m.Text.size());
    EXPECT_EQ(DetectOperator(m.Text, 0, len, w), len) << Show(m.Text);
    EXPECT_EQ(w.Class, wcSymbol);
    EXPECT_EQ(w.Flags, m.Value) << Show(m.Text);
    EXPECT_GE(m.Value, 1);
    EXPECT_LE(m.Value, 16);
  }
}

} // namespace
