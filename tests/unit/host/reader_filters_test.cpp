// What the readers leave out or warn about: text not to be translated, segment states, target
// languages that are not Russian, and TSV byte escapes.
#include "support/TestFiles.h"

#include "host/readers/USegmentReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace Ryvel::Host;

using RyvelTest::TTempFile;

namespace {

struct TRead {
  std::vector<std::string> Ids;
  std::vector<std::string> Targets;
  std::vector<std::string> Warnings;
};

TRead ReadText(const std::string& aSuffix, const std::string& aContent,
               TReadOptions aOptions = {}) {
  // The suffix matters because DetectFileFormat picks the reader from the path.
  const TTempFile file(aSuffix, aContent);
  TRead out;
  // aOptions is taken by value, so installing the collector leaves the caller's options untouched.
  // Every reader warning lands in the returned TRead.
  aOptions.Warning = [&](const std::string& aMessage) { out.Warnings.push_back(aMessage); };
  // Only the id and the target of each segment are kept.
  ReadSegments(file.Path(), DetectFileFormat(file.Path()), aOptions, [&](TSourceSegment&& s) {
    out.Ids.push_back(s.Id);
    out.Targets.push_back(s.Target);
  });
  return out;
}

std::string Xliff12(const std::string& aBody, const std::string& aFileAttributes = "") {
  // target-language is ru, so documents built with this wrapper raise no language warning.
  return "<xliff version=\"1.2\"><file source-language=\"en\" target-language=\"ru\"" +
         aFileAttributes + "><body>" + aBody + "</body></file></xliff>";
}

std::string Xliff20(const std::string& aBody, const std::string& aFileAttributes = "") {
  // trgLang is ru for the same reason. aFileAttributes is appended inside the file element's start
  // tag.
  return "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\" "
         "trgLang=\"ru\"><file id=\"f\"" +
         aFileAttributes + ">" + aBody + "</file></xliff>";
}

std::string Unit12(const std::string& aId, const std::string& aAttributes = "") {
  // Source and target are fixed; only the id and the extra attributes vary, so the Ids alone tell
  // which units were read.
  return "<trans-unit id=\"" + aId + "\"" + aAttributes + "><source>S</source><target>Т</target>" +
         "</trans-unit>";
}

std::string Unit20(const std::string& aId, const std::string& aAttributes = "") {
  return "<unit id=\"" + aId + "\"" + aAttributes +
         "><segment><source>S</source><target>Т</target></segment></unit>";
}

// ---- translate="no" on the structure ------------------------------------------------------

struct TTranslateCase {
  const char* Name;
  std::string Document;
  std::vector<std::string> Ids;
};

// translate="no" is inherited down through files and nested groups, and the nearest element that
// sets translate decides. That is why a unit or group saying yes inside a no is still read: "b" in
// the 1.2 case and "a" in the 2.0 case.
const TTranslateCase TranslateCases[] = {
    {"v12_unit", Xliff12(Unit12("a") + Unit12("b", " translate=\"no\"") + Unit12("c")), {"a", "c"}},
    {"v12_group",
     Xliff12("<group translate=\"no\">" + Unit12("a") + "<group>" + Unit12("b") +
             "</group></group>" + Unit12("c")),
     {"c"}},
    {"v12_unit_says_yes_inside_a_no_group",
     Xliff12("<group translate=\"no\">" + Unit12("a") + Unit12("b", " translate=\"yes\"") +
             "</group>"),
     {"b"}},
    {"v12_file", Xliff12(Unit12("a"), " translate=\"no\""), {}},
    {"v20_file", Xliff20(Unit20("a"), " translate=\"no\""), {}},
    {"v20_group",
     Xliff20("<group id=\"g\" translate=\"no\">" + Unit20("a") + "</group>" + Unit20("b")),
     {"b"}},
    {"v20_unit", Xliff20(Unit20("a", " translate=\"no\"") + Unit20("b")), {"b"}},
    {"v20_group_says_yes_inside_a_no_file",
     Xliff20("<group id=\"g\" translate=\"yes\">" + Unit20("a") + "</group>" + Unit20("b"),
             " translate=\"no\""),
     {"a"}},
};

class TranslateNoTest : public ::testing::TestWithParam<TTranslateCase> {};

TEST_P(TranslateNoTest, UnitsNotToBeTranslatedAreLeftOut) {
  EXPECT_EQ(ReadText(".xlf", GetParam().Document).Ids, GetParam().Ids);
}

INSTANTIATE_TEST_SUITE_P(Levels, TranslateNoTest, ::testing::ValuesIn(TranslateCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// ---- translate="no" inside a target: blanked, one space per UTF-16 code unit ---------------

struct TProtectedCase {
  const char* Name;
  bool Version2;
  const char* Target;
  const char* Expected;
};

// Blanked text keeps all of its tags, and each UTF-16 code unit of text becomes one space, so
// offsets reported into the target still line up. In the astral case a two-unit character plus "я"
// give three spaces; in v20_cp_inside "a" plus the cp character give two. A spanning sm marker
// stays in force until the em whose startRef names it, or until the target ends. translate="yes"
// leaves the text to be checked.
const TProtectedCase ProtectedCases[] = {
    {"v12_mtype_protected", false, "до <mrk mtype=\"protected\">Имя</mrk> после",
     "до <mrk mtype=\"protected\">   </mrk> после"},
    {"v12_mrk_translate_no", false, "а<mrk mtype=\"x\" translate=\"no\">бв</mrk>г",
     "а<mrk mtype=\"x\" translate=\"no\">  </mrk>г"},
    {"nested_codes_inside", false,
     "<mrk mtype=\"protected\">а<g id=\"1\">б</g><x id=\"2\"/></mrk>в",
     "<mrk mtype=\"protected\"> <g id=\"1\"> </g><x id=\"2\"/></mrk>в"},
    {"astral_character_is_two_units", false, "<mrk mtype=\"protected\">\xF0\x9F\x98\x80я</mrk>ю",
     "<mrk mtype=\"protected\">   </mrk>ю"},
    {"v20_mrk", true, "<mrk id=\"m\" translate=\"no\">Имя</mrk> текст",
     "<mrk id=\"m\" translate=\"no\">   </mrk> текст"},
    {"v20_mrk_translate_yes_is_checked", true, "<mrk id=\"m\" translate=\"yes\">Имя</mrk>",
     "<mrk id=\"m\" translate=\"yes\">Имя</mrk>"},
    {"v20_cp_inside", true, "<mrk id=\"m\" translate=\"no\">a<cp hex=\"0001\"/></mrk>b",
     "<mrk id=\"m\" translate=\"no\">  </mrk>b"},
    {"v20_spanning_markers", true,
     "а<sm id=\"s\" translate=\"no\"/>бв<pc id=\"1\">г</pc><em startRef=\"s\"/>д",
     "а<sm id=\"s\" translate=\"no\"/>  <pc id=\"1\"> </pc><em startRef=\"s\"/>д"},
    {"v20_other_em_does_not_end_it", true,
     "<sm id=\"s\" translate=\"no\"/>а<em startRef=\"t\"/>б<em startRef=\"s\"/>в",
     "<sm id=\"s\" translate=\"no\"/> <em startRef=\"t\"/> <em startRef=\"s\"/>в"},
    {"v20_unclosed_marker_ends_with_the_target", true, "<sm id=\"s\" translate=\"no\"/>а",
     "<sm id=\"s\" translate=\"no\"/> "},
};

class ProtectedTextTest : public ::testing::TestWithParam<TProtectedCase> {};

TEST_P(ProtectedTextTest, IsBlankedKeepingOffsets) {
  const TProtectedCase& c = GetParam();
  // The same target goes into a one-unit document of either version, so only the marker handling
  // differs between cases.
  const std::string document = c.Version2
                                   ? Xliff20("<unit id=\"u\"><segment><source>S</source><target>" +
                                             std::string(c.Target) + "</target></segment></unit>")
                                   : Xliff12("<trans-unit id=\"u\"><source>S</source><target>" +
                                             std::string(c.Target) + "</target></trans-unit>");
  const TRead read = ReadText(".xlf", document);
  // Blanking never drops a segment, so exactly one target must come back.
  ASSERT_EQ(read.Targets.size(), 1u);
  EXPECT_EQ(read.Targets[0], c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Markers, ProtectedTextTest, ::testing::ValuesIn(ProtectedCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// The seg markers split the unit into u#1 and u#2 and are themselves removed from each target. The
// protected marker inside the first segment keeps its tags and is blanked: three spaces for "Икс".
TEST(ProtectedTextTest, ProtectedMarkerInsideSegmentMarkersStaysInItsSegment) {
  const TRead read = ReadText(
      ".xlf",
      Xliff12("<trans-unit id=\"u\"><source>S</source><seg-source><mrk mtype=\"seg\" mid=\"1\">A"
              "</mrk><mrk mtype=\"seg\" mid=\"2\">B</mrk></seg-source><target><mrk mtype=\"seg\" "
              "mid=\"1\">а <mrk mtype=\"protected\">Икс</mrk></mrk><mrk mtype=\"seg\" mid=\"2\">б"
              "</mrk></target></trans-unit>"));
  EXPECT_EQ(read.Ids, (std::vector<std::string>{"u#1", "u#2"}));
  EXPECT_EQ(read.Targets, (std::vector<std::string>{"а <mrk mtype=\"protected\">   </mrk>", "б"}));
}

// ---- Segment states -----------------------------------------------------------------------

const std::string States12 = Xliff12(
    "<trans-unit id=\"new\"><source>S</source><target state=\"new\">Т</target></trans-unit>"
    "<trans-unit id=\"tr\"><source>S</source><target state=\"translated\">Т</target></trans-unit>"
    "<trans-unit id=\"rev\"><source>S</source><target state=\"needs-review-translation\">Т"
    "</target></trans-unit>"
    "<trans-unit id=\"fin-ok\" approved=\"yes\"><source>S</source><target state=\"final\">Т"
    "</target></trans-unit>"
    "<trans-unit id=\"none\"><source>S</source><target>Т</target></trans-unit>"
    "<trans-unit id=\"none-ok\" approved=\"yes\"><source>S</source><target>Т</target>"
    "</trans-unit>"
    "<trans-unit id=\"custom\"><source>S</source><target state=\"x-mine\">Т</target>"
    "</trans-unit>");

// The segments of one 2.0 unit are read separately, with ids of the form "u#segment-id". The first
// segment has no state attribute.
const std::string States20 =
    Xliff20("<unit id=\"u\"><segment id=\"init\"><source>S</source><target>Т</target></segment>"
            "<segment id=\"tr\" state=\"translated\"><source>S</source><target>Т</target>"
            "</segment><segment id=\"rev\" state=\"reviewed\"><source>S</source><target>Т"
            "</target></segment><segment id=\"fin\" state=\"final\"><source>S</source><target>Т"
            "</target></segment></unit>");

struct TStateCase {
  const char* Name;
  const std::string* Document;
  std::vector<std::string> States;
  std::vector<std::string> Ids;
};

// An empty States list means no filtering. In 1.2, "approved" selects approved="yes" units
// whatever their state, and "none" selects targets without a state attribute, approved or not. A
// 2.0 state name matches nothing in 1.2. In 2.0 a missing state counts as "initial", while "none"
// and "approved" match nothing.
const TStateCase StateCases[] = {
    {"v12_no_filter", &States12, {}, {"new", "tr", "rev", "fin-ok", "none", "none-ok", "custom"}},
    {"v12_translated_and_review",
     &States12,
     {"translated", "needs-review-translation"},
     {"tr", "rev"}},
    {"v12_approved_whatever_the_state", &States12, {"approved"}, {"fin-ok", "none-ok"}},
    {"v12_none_is_a_target_without_state", &States12, {"none"}, {"none", "none-ok"}},
    {"v12_custom_state", &States12, {"x-mine"}, {"custom"}},
    {"v12_state_of_another_version_matches_nothing", &States12, {"reviewed"}, {}},
    {"v20_no_filter", &States20, {}, {"u#init", "u#tr", "u#rev", "u#fin"}},
    {"v20_missing_state_is_initial", &States20, {"initial"}, {"u#init"}},
    {"v20_translated_and_reviewed", &States20, {"translated", "reviewed"}, {"u#tr", "u#rev"}},
    {"v20_none_matches_nothing", &States20, {"none", "approved"}, {}},
};

class StateFilterTest : public ::testing::TestWithParam<TStateCase> {};

TEST_P(StateFilterTest, KeepsTheSegmentsInTheNamedStates) {
  TReadOptions options;
  // With several names, a segment in any one of the named states is kept.
  options.States = GetParam().States;
  EXPECT_EQ(ReadText(".xlf", *GetParam().Document, options).Ids, GetParam().Ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateFilterTest, ::testing::ValuesIn(StateCases),
                         [](const auto& i) { return std::string(i.param.Name); });

TEST(StateFilterTest, StateNamesAreKnownOrCustom) {
  // Accepted are the state names of both versions, "approved", "none", and custom names that start
  // with "x-" and have something after it.
  for (const char* name : {"new", "translated", "needs-review-l10n", "signed-off", "final",
                           "initial", "reviewed", "approved", "none", "x-mine"})
    EXPECT_TRUE(IsSegmentStateName(name)) << name;
  // Rejected are an empty name, a bare "x-", a different letter case, unknown words and a
  // comma-joined list.
  for (const char* name : {"", "x-", "Translated", "done", "translated,final"})
    EXPECT_FALSE(IsSegmentStateName(name)) << name;
}

// ---- Target languages ---------------------------------------------------------------------

struct TLanguageCase {
  const char* Name;
  const char* Suffix;
  std::string Content;
  const char* TargetLang; // TMX option
  const char* Warning;    // expected to appear after the file name; empty: no warning
};

// A TMX file whose only target variant is German. Read with TargetLang "de", it should warn
// exactly once.
const char* const TmxDe =
    "<tmx version=\"1.4\"><header srclang=\"en\"/><body><tu><tuv xml:lang=\"en\"><seg>S</seg>"
    "</tuv><tuv xml:lang=\"de\"><seg>T</seg></tuv></tu></body></tmx>";

// The Language-Team line names German but decides nothing: po_no_language passes it with no
// warning. Only the Language line given as aLanguage counts.
std::string Po(const std::string& aLanguage) {
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Language-Team: German\\n\"\n" +
         aLanguage + "\nmsgid \"a\"\nmsgstr \"b\"\n";
}

const TLanguageCase LanguageCases[] = {
    {"v12_german", ".xlf",
     "<xliff version=\"1.2\">\n<file target-language=\"de-DE\"><body/></file></xliff>", "",
     ":2: warning: the target language is 'de-DE', not Russian"},
    {"v12_russian", ".xlf",
     "<xliff version=\"1.2\"><file target-language=\"ru-RU\"><body/></file></xliff>", "", ""},
    {"v12_no_language", ".xlf", "<xliff version=\"1.2\"><file><body/></file></xliff>", "", ""},
    {"v20_german", ".xlf",
     "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\" "
     "trgLang=\"de\"/>",
     "", ":1: warning: the target language is 'de'"},
    {"v20_russian", ".xlf",
     "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\" "
     "trgLang=\"RU\"/>",
     "", ""},
    {"po_german", ".po", Po("\"Language: de\\n\""), "", ":1: warning: the target language is 'de'"},
    {"po_russian_locale", ".po", Po("\"Language: ru_RU\\n\""), "", ""},
    {"po_no_language", ".po", Po(""), "", ""},
    {"tmx_german_asked_for", ".tmx", TmxDe, "de", ": warning: the target language is 'de'"},
};

class LanguageWarningTest : public ::testing::TestWithParam<TLanguageCase> {};

TEST_P(LanguageWarningTest, NotRussianIsWarnedAboutOnce) {
  const TLanguageCase& c = GetParam();
  const TTempFile file(c.Suffix, c.Content);
  TReadOptions options;
  options.TargetLang = c.TargetLang;
  std::vector<std::string> warnings;
  options.Warning = [&](const std::string& aMessage) { warnings.push_back(aMessage); };
  // Segments are ignored; only the warnings matter here.
  ReadSegments(file.Path(), DetectFileFormat(file.Path()), options, [](TSourceSegment&&) {});
  // An empty Warning means none is expected. The streamed warnings.front() is evaluated only when
  // the expectation fails, that is, only when a warning exists.
  if (!*c.Warning) {
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return;
  }
  ASSERT_EQ(warnings.size(), 1u);
  // rfind from position 0 checks that the message begins with the file path followed by the
  // expected text.
  EXPECT_EQ(warnings[0].rfind(file.Path().string() + c.Warning, 0), 0u) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageWarningTest, ::testing::ValuesIn(LanguageCases),
                         [](const auto& i) { return std::string(i.param.Name); });

TEST(LanguageWarningTest, SeveralFilesOfOneLanguageWarnOnce) {
  const TRead read =
      ReadText(".xlf", "<xliff version=\"1.2\"><file target-language=\"de\"><body/></file>"
                       "<file target-language=\"de\"><body/></file>"
                       "<file target-language=\"fr\"><body/></file></xliff>");
  // Warnings are given per distinct language, not per file: two "de" files and one "fr" file give
  // 2.
  EXPECT_EQ(read.Warnings.size(), 2u);
}

TEST(LanguageTagTest, RussianTags) {
  // "ru" matches in either case, alone or followed by a region, an encoding or an "@" modifier.
  // "rus" and "rue" fail, so the two letters must end the tag or be followed by a separator.
  for (const char* tag : {"ru", "RU", "ru-RU", "ru_RU", "ru_RU.UTF-8", "ru@petr1708"})
    EXPECT_TRUE(IsRussianLanguage(tag)) << tag;
  for (const char* tag : {"", "r", "rue", "rus", "de", "uk-UA", "be"})
    EXPECT_FALSE(IsRussianLanguage(tag)) << tag;
}

// ---- TSV \xHH escapes ---------------------------------------------------------------------

std::vector<std::string> ReadTsvTargets(const std::string& aRow) {
  std::istringstream in("id\tsource\ttarget\n" + aRow + "\n");
  std::vector<std::string> out;
  ReadTsvStream(in, "x.tsv", {}, [&](TSourceSegment&& s) { out.push_back(s.Target); });
  return out;
}

TEST(TsvByteEscapeTest, DecodesTwoHexDigits) {
  // \xHH becomes a raw byte, with hex digits in either case. Consecutive escaped bytes may
  // together form one UTF-8 character, as in the second row.
  EXPECT_EQ(ReadTsvTargets("1\ts\tзвонок\\x07!"), std::vector<std::string>{"звонок\x07!"});
  EXPECT_EQ(ReadTsvTargets("1\ts\t\\xD0\\xb0\\x41"), std::vector<std::string>{"аA"});
}

struct TBadEscapeCase {
  const char* Name;
  const char* Row;
  uint64_t Column;
  const char* Reason;
};

// Columns count from 1 along the row. "1", a tab, "s", a tab, "a" and "b" put the backslash at 7,
// and both the syntax errors and NUL point there. A decoded byte sequence that is not UTF-8 is
// reported at column 5, where the target field starts.
const TBadEscapeCase BadEscapeCases[] = {
    {"no_digits", "1\ts\tab\\x", 7, "\\x takes two hex digits"},
    {"one_digit", "1\ts\tab\\x7", 7, "\\x takes two hex digits"},
    {"not_hex", "1\ts\tab\\x7g", 7, "\\x takes two hex digits"},
    {"nul", "1\ts\tab\\x00c", 7, "NUL"},
    {"half_a_character", "1\ts\tab\\xD0c", 5, "invalid UTF-8"},
};

class TsvBadByteEscapeTest : public ::testing::TestWithParam<TBadEscapeCase> {};

TEST_P(TsvBadByteEscapeTest, IsAnErrorWithItsColumn) {
  const TBadEscapeCase& c = GetParam();
  try {
    ReadTsvTargets(c.Row);
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 2u);
    EXPECT_EQ(e.Column(), c.Column) << e.what();
    EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TsvBadByteEscapeTest, ::testing::ValuesIn(BadEscapeCases),
                         [](const auto& i) { return std::string(i.param.Name); });

TEST(TsvByteEscapeTest, EveryControlCharacterRoundTrips) {
  // The field starts with a Cyrillic letter and then holds every byte from 0x01 to 0x1F, then
  // 0x7F.
  std::string text = "а";
  for (char c = 1; c < 0x20; ++c)
    text += c;
  text += '\x7F';
  const std::string escaped = EscapeTsvField(text);
  // Sample control bytes, including tab, LF and CR, must not appear raw in the escaped field,
  // since a raw one would break the row apart.
  EXPECT_EQ(escaped.find_first_of(std::string("\x01\x07\x1F\x7F\t\n\r", 7)), std::string::npos);
  // Reading the escaped row back yields the original bytes, so EscapeTsvField and the reader's
  // decoding undo each other for every control character.
  EXPECT_EQ(ReadTsvTargets("1\ts\t" + escaped), std::vector<std::string>{text});
}

} // namespace
