/*
 * Checks the tokenize tool's helpers directly: escape decoding and its inverse, parsing of
 * comma-separated option names into option bits, and the text written for one segment. In that
 * text each token is a line of offset, length, class, a hex value, its names and the escaped token
 * text, and a blank line ends the segment.
 */
#include "TokenizeTool.h"

#include "TokenText.h"

#include <gtest/gtest.h>

using namespace Veskora::Lang;
using SegmentListsTest::Show;

namespace {

TEST(TokenizeToolTest, EscapesDecodeAndEncodeBack) {
  struct Case {
    std::u16string_view Typed;
    std::u16string_view Text;
  };
  constexpr Case cases[] = {
      {u"a\\tb", u"a\tb"},      {u"\\n\\r", u"\n\r"}, {u"\\\\n", u"\\n"},
      {u"c:\\dir", u"c:\\dir"}, {u"end\\", u"end\\"}, {u"\\\\\\t", u"\\\t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.Typed));
    EXPECT_EQ(Show(RyvelTokenize::DecodeEscapes(c.Typed)), Show(c.Text));
    // Printing escapes every backslash, so reading the output back gives the text again.
    EXPECT_EQ(Show(RyvelTokenize::DecodeEscapes(RyvelTokenize::EncodeEscapes(c.Text))),
              Show(c.Text));
  }
}

TEST(TokenizeToolTest, OptionNames) {
  struct Case {
    const char* List;
    bool Valid;
    std::uint8_t Bits;
  };
  // Names map to the bits clean-detected 0x01, clean-all 0x02 and apostrophes 0x04. Spaces after
  // commas and a trailing comma are accepted, matching is case-sensitive, and one unknown name
  // makes the whole list invalid, so Bits is checked only for valid rows.
  constexpr Case cases[] = {
      {"", true, 0},
      {"clean-all", true, 0x02},
      {"clean-detected, apostrophes", true, 0x05},
      {"clean-all,clean-detected,apostrophes,", true, 0x07},
      {"Clean-All", false, 0},
      {"clean-all,x", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    TVeLWordListOptions options;
    std::string bad;
    EXPECT_EQ(RyvelTokenize::ParseOptions(c.List, options, bad), c.Valid);
    if (c.Valid) {
      EXPECT_EQ(options.Bits(), c.Bits);
    }
  }
}

TEST(TokenizeToolTest, OneLinePerTokenThenAnEmptyLine) {
  // The tab and the final backslash are printed as escapes, so no token text can add a field or
  // break a line.
  const std::u16string text = u"See etc.\tand\\";
  EXPECT_EQ(RyvelTokenize::TokenizeSegment(text, {}, nullptr),
            "0\t3\tWord\t0x0005\tCapitalized+Lower\tSee\n"
            "3\t1\tWhiteSpace\t0x0001\tSpace\t \n"
            "4\t4\tWord\t0x0224\tLower+Punctuation+Abbreviation\tetc.\n"
            "8\t1\tWhiteSpace\t0x0002\tTab\t\\t\n"
            "9\t3\tWord\t0x0004\tLower\tand\n"
            "12\t1\tPunctuation\t0x0000\tUnknown\t\\\\\n"
            "\n");
  // An empty segment has no token lines, only the closing blank line.
  EXPECT_EQ(RyvelTokenize::TokenizeSegment(u"", {}, nullptr), "\n");
}

// Program text shows its kind, so that a user sees why it was not checked.
TEST(TokenizeToolTest, ProgramTextKinds) {
  EXPECT_EQ(RyvelTokenize::TokenizeSegment(u"--all /etc/x \\C ab4-х microMIPS", {}, nullptr),
            "0\t5\tOther\t0x0008\tOption\t--all\n"
            "5\t1\tWhiteSpace\t0x0001\tSpace\t \n"
            "6\t6\tOther\t0x000B\tPath\t/etc/x\n"
            "12\t1\tWhiteSpace\t0x0001\tSpace\t \n"
            "13\t2\tOther\t0x0009\tCommand\t\\\\C\n"
            "15\t1\tWhiteSpace\t0x0001\tSpace\t \n"
            "16\t5\tOther\t0x000C\tInflected\tab4-х\n"
            "21\t1\tWhiteSpace\t0x0001\tSpace\t \n"
            "22\t9\tOther\t0x000A\tIdentifier\tmicroMIPS\n"
            "\n");
}

} // namespace
