// The translation-file readers: what each format hands over (ids, texts, inline codes) and
// how malformed input is reported.
#include "support/TestFiles.h"

#include "host/USegmentTable.h"
#include "host/readers/UInputFile.h"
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

// RYVEL_TEST_DATA_DIR is a build-time macro; the file cases below name files under its host
// folder.
const fs::path DataDir = fs::path(RYVEL_TEST_DATA_DIR) / "host";

// The four texts the tests compare. The defaulted == compares all four.
struct TSeg {
  std::string Id, Source, Target, Context;
  bool operator==(const TSeg&) const = default;
};

// Lets gtest print TSeg values readably in failure messages.
void PrintTo(const TSeg& s, std::ostream* os) {
  *os << "{" << s.Id << " | " << s.Source << " | " << s.Target << " | " << s.Context << "}";
}

// The format comes from DetectFileFormat on the path, so the file suffix decides which reader
// runs.
std::vector<TSeg> Read(const fs::path& aPath, TReadOptions aOptions = {}) {
  std::vector<TSeg> out;
  ReadSegments(aPath, DetectFileFormat(aPath), aOptions, [&](TSourceSegment&& s) {
    out.push_back(TSeg{s.Id, s.Source, s.Target, s.Context});
  });
  return out;
}

// ---- Inline codes: one target text in a wrapper of each XML format -------------------------

struct TInlineCase {
  const char* Name;
  const char* Suffix;  // .xlf or .tmx
  const char* Wrapper; // %s stands for the target content
  const char* Content;
  const char* Expected;
};

// Each wrapper holds one "%s" that a test replaces with the target content. None of them declares
// a target language.
constexpr const char* Xliff12 =
    "<xliff version=\"1.2\"><file><body><trans-unit id=\"1\"><source>S</source>"
    "<target>%s</target></trans-unit></body></file></xliff>";
constexpr const char* Xliff20 =
    "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\"><file id=\"f\">"
    "<unit id=\"1\"><segment><source>S</source><target>%s</target></segment></unit></file>"
    "</xliff>";
constexpr const char* Tmx =
    "<tmx version=\"1.4\"><header srclang=\"en\"/><body><tu><tuv xml:lang=\"en\"><seg>S</seg>"
    "</tuv><tuv xml:lang=\"ru\"><seg>%s</seg></tuv></tu></body></tmx>";

// A target arrives as text plus inline tags. Codes carrying native markup (ph, bpt, ept, it, and
// TMX ph and ut) keep their attributes as empty elements with their content dropped, sub included.
// Paired and placeholder tags are kept as written, with attributes re-escaped. Text is unescaped
// exactly once: "&amp;lt;" arrives as "&lt;", and "&lt;b&gt;" arrives as a literal "<b>". CDATA
// counts as text, comments vanish, and character references and cp become the characters
// themselves.
const TInlineCase InlineCases[] = {
    {"paired_g", ".xlf", Xliff12, "<g id=\"1\">Жирный</g> текст", "<g id=\"1\">Жирный</g> текст"},
    {"placeholder_x", ".xlf", Xliff12, "до<x id=\"2\"/>после", "до<x id=\"2\"/>после"},
    {"ph_drops_native_code", ".xlf", Xliff12, "а<ph id=\"1\">&lt;br/&gt;</ph>б",
     "а<ph id=\"1\"/>б"},
    {"bpt_ept_drop_native_code", ".xlf", Xliff12,
     "<bpt id=\"1\">&lt;b&gt;</bpt>текст<ept id=\"1\">&lt;/b&gt;</ept>",
     "<bpt id=\"1\"/>текст<ept id=\"1\"/>"},
    {"it_with_sub_dropped", ".xlf", Xliff12,
     "<it id=\"1\" pos=\"open\">&lt;a title=\"<sub>Заголовок</sub>\"&gt;</it>ссылка",
     "<it id=\"1\" pos=\"open\"/>ссылка"},
    {"bx_ex", ".xlf", Xliff12, "<bx id=\"1\"/>а<ex id=\"1\"/>", "<bx id=\"1\"/>а<ex id=\"1\"/>"},
    {"text_unescaped_once", ".xlf", Xliff12, "A &amp;lt; B &lt;b&gt;", "A &lt; B <b>"},
    {"cdata_is_text", ".xlf", Xliff12, "<![CDATA[<i>x</i>]]>", "<i>x</i>"},
    {"mrk_term_is_paired", ".xlf", Xliff12, "<mrk mtype=\"term\">слово</mrk>",
     "<mrk mtype=\"term\">слово</mrk>"},
    {"attribute_reescaped", ".xlf", Xliff12, "<g id=\"a&quot;&amp;b\">x</g>",
     "<g id=\"a&quot;&amp;b\">x</g>"},
    {"character_reference", ".xlf", Xliff12, "&#x41;&#1041;", "AБ"},
    {"comment_dropped", ".xlf", Xliff12, "а<!-- note -->б", "аб"},
    {"v2_pc_sc_ec", ".xlf", Xliff20, "<pc id=\"1\">а</pc><sc id=\"2\"/>б<ec startRef=\"2\"/>",
     "<pc id=\"1\">а</pc><sc id=\"2\"/>б<ec startRef=\"2\"/>"},
    {"v2_ph_sm_em", ".xlf", Xliff20,
     "<ph id=\"1\" disp=\"{0}\"/><sm id=\"m\"/>x<em startRef=\"m\"/>",
     "<ph id=\"1\" disp=\"{0}\"/><sm id=\"m\"/>x<em startRef=\"m\"/>"},
    {"v2_cp_is_the_character", ".xlf", Xliff20, "a<cp hex=\"0042\"/>c", "aBc"},
    {"tmx_hi_paired_ph_empty", ".tmx", Tmx, "<hi type=\"b\">а</hi><ph x=\"1\">{0}</ph>",
     "<hi type=\"b\">а</hi><ph x=\"1\"/>"},
    {"tmx_ut_dropped", ".tmx", Tmx, "а<ut>\\b</ut>б", "а<ut/>б"},
};

class InlineCodeTest : public ::testing::TestWithParam<TInlineCase> {};

TEST_P(InlineCodeTest, TargetReachesThePluginAsTags) {
  const TInlineCase& c = GetParam();
  std::string xml = c.Wrapper;
  // Only the first "%s" is replaced; each wrapper has exactly one.
  xml.replace(xml.find("%s"), 2, c.Content);
  const TTempFile file(c.Suffix, xml);
  // One unit per wrapper, so exactly one segment is expected.
  const auto segs = Read(file.Path());
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].Target, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, InlineCodeTest, ::testing::ValuesIn(InlineCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// ---- Segments and ids of well-formed files ------------------------------------------------

struct TFileCase {
  const char* File;
  std::vector<TSeg> Expected;
  std::string TargetLang = {};
  bool SkipFuzzy = false;
};

void PrintTo(const TFileCase& c, std::ostream* os) { *os << c.File; }

// XLIFF ids combine the unit id with the segment: "u1#1" from a mid, "u1#s1" from a segment id,
// and "u1#2" for a segment without an id. A one-segment unit keeps the bare unit id. PO ids are
// the line of the entry, and plural forms add "[index]". TargetLang picks which TMX language
// variant is read. The second entries.po case differs only by SkipFuzzy, which leaves out entry
// 15. The KOI8-R and CP1251 files come out as UTF-8.
const TFileCase FileCases[] = {
    {"segmented-1.2.xlf",
     {{"u1#1", "First.", "Первое.", ""},
      {"u1#2", "Second.", "Второе.", ""},
      {"u2", "One segment.", "Один сегмент.", ""},
      {"u5", "Plain", "Просто", ""}}},
    {"units-2.0.xlf",
     {{"u1#s1", "First.", "Первое.", ""},
      {"u1#2", "Second.", "Второе.", ""},
      {"u2", "Only <pc id=\"1\">one</pc>.", "Только <pc id=\"1\">один</pc>.", ""}}},
    {"languages.tmx",
     {{"hello", "Hello", "Привет", ""},
      {"bold", "<bpt i=\"1\"/>Bold<ept i=\"1\"/>",
       "<bpt i=\"1\"/>Жирный<ept i=\"1\"/> <hi type=\"x\">шрифт</hi><ph x=\"2\"/>", ""}}},
    {"languages.tmx", {{"hello", "Hello", "Здравствуйте", ""}, {"2", "Bye", "Пока", ""}}, "ru-UA"},
    {"languages.tmx", {{"hello", "Hello", "Hallo", ""}}, "de"},
    {"entries.po",
     {{"7", "Open", "Открыть", ""},
      {"11", "Open", "Открыт", "state"},
      {"15", "Close", "Закрыть", ""},
      {"21[0]", "%d file", "%d файл", ""},
      {"21[2]", "%d files", "%d файлов", ""},
      {"27", "Two lines", "Две строки", ""}}},
    {"entries.po",
     {{"7", "Open", "Открыть", ""},
      {"11", "Open", "Открыт", "state"},
      {"21[0]", "%d file", "%d файл", ""},
      {"21[2]", "%d files", "%d файлов", ""},
      {"27", "Two lines", "Две строки", ""}},
     "",
     true},
    {"koi8r.po", {{"5", "Hello", "Привет", ""}}},
    {"good-cp1251.xlf", {{"t1", "Hello", "Привет", ""}}},
};

class FileReadTest : public ::testing::TestWithParam<TFileCase> {};

TEST_P(FileReadTest, HandsOverTheTranslatedSegmentsWithFindableIds) {
  const TFileCase& c = GetParam();
  TReadOptions options;
  // An empty TargetLang leaves the reader's default choice of target language in force.
  options.TargetLang = c.TargetLang;
  options.SkipFuzzy = c.SkipFuzzy;
  EXPECT_EQ(Read(DataDir / c.File, options), c.Expected);
}

// No name generator is given; the PrintTo for TFileCase puts the file name into messages.
INSTANTIATE_TEST_SUITE_P(Files, FileReadTest, ::testing::ValuesIn(FileCases));

TEST(XmlReaderTest, ReadsUtf16WithByteOrderMark) {
  const std::u16string text =
      u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><xliff version=\"1.2\"><file><body>"
      u"<trans-unit id=\"w\"><source>A</source><target>Привет</target></trans-unit></body>"
      u"</file></xliff>";
  // Little-endian UTF-16: each code unit is written low byte first, starting with the byte order
  // mark, so the reader has to take the encoding from the mark.
  std::string bytes;
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  const TTempFile file(".xlf", bytes);
  // Source and target come out as UTF-8.
  EXPECT_EQ(Read(file.Path()), (std::vector<TSeg>{{"w", "A", "Привет", ""}}));
}

// ---- Malformed input: file, line, column and what was expected ----------------------------

struct TBadCase {
  const char* File;
  uint64_t Line;
  uint64_t Column; // 0: not checked
  const char* Reason;
};

void PrintTo(const TBadCase& c, std::ostream* os) { *os << c.File; }

// Column 0 skips the column check, and Reason only has to occur somewhere within the reason text.
const TBadCase BadCases[] = {
    {"bad-unclosed.xlf", 7, 1, "unexpected end of file"},
    {"bad-entity.xlf", 4, 13, "unknown entity '&nbsp;'"},
    {"bad-ampersand.xlf", 3, 33, "'&' that starts no entity reference"},
    {"bad-mismatch.xlf", 3, 0, "malformed XML"},
    {"bad-encoding-utf16.xlf", 1, 31, "names the encoding 'UTF-16'"},
    {"bad-encoding-cp1251.xlf", 4, 11, "invalid UTF-8"},
    {"bad-encoding-unknown.xlf", 1, 31, "unknown encoding 'x-no-such-code'"},
    {"bad-version.xlf", 2, 1, "unsupported XLIFF version '3.0'"},
    {"bad-no-russian.tmx", 2, 0, "no <tuv> in a language starting with 'ru'"},
    {"bad-syntax.po", 6, 0, "end-of-line within string"},
    {"bad-utf8.po", 6, 9, "invalid multibyte sequence"},
    {"bad-fields.tsv", 3, 6, "expected 3 fields"},
    {"bad-backslash.tsv", 2, 11, "a lone '\\'"},
};

class MalformedFileTest : public ::testing::TestWithParam<TBadCase> {};

TEST_P(MalformedFileTest, ErrorNamesFileLineAndFault) {
  const TBadCase& c = GetParam();
  const fs::path path = DataDir / c.File;
  try {
    Read(path);
    FAIL() << "no error for " << c.File;
  } catch (const EReadError& e) {
    // The file in the error is the path exactly as it was passed in.
    EXPECT_EQ(e.File(), path.string());
    EXPECT_EQ(e.Line(), c.Line) << e.what();
    if (c.Column) {
      EXPECT_EQ(e.Column(), c.Column) << e.what();
    }
    EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
    // what() must begin with the path, the line and a colon, matching the file and line checked
    // separately above.
    EXPECT_EQ(std::string(e.what()).rfind(path.string() + ":" + std::to_string(c.Line) + ":", 0),
              0u)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFileTest, ::testing::ValuesIn(BadCases));

TEST(ReaderErrorTest, MissingFileAndFolderAreErrorsNotCrashes) {
  // A missing path throws rather than yielding no segments.
  EXPECT_THROW(Read(DataDir / "no-such-file.xlf"), EReadError);
  // A directory given with an explicit format also ends in EReadError.
  EXPECT_THROW(ReadSegments(DataDir, TFileFormat::Xliff, {}, [](TSourceSegment&&) {}), EReadError);
}

// ---- Hostile XML: a clean error with its place, or a correct read -------------------------

std::string Repeat(const std::string& aText, size_t aTimes) {
  std::string out;
  // Reserves once, since the hostile tests build strings of several hundred kilobytes.
  out.reserve(aText.size() * aTimes);
  for (size_t i = 0; i < aTimes; ++i)
    out += aText;
  return out;
}

// Nesting depth used by the deep-nesting tests below.
constexpr size_t DeepLevels = 60000;

TEST(HostileXmlTest, DeepInlineNestingIsReadWithoutRecursion) {
  const std::string open = Repeat("<g id=\"1\">", DeepLevels);
  const std::string close = Repeat("</g>", DeepLevels);
  std::string xliff = Xliff12;
  xliff.replace(xliff.find("%s"), 2, open + "слово" + close);
  const TTempFile xlf(".xlf", xliff);
  auto segs = Read(xlf.Path());
  ASSERT_EQ(segs.size(), 1u);
  // Nested paired codes are kept in full, at every level.
  EXPECT_EQ(segs[0].Target, open + "слово" + close);

  std::string tmx = Tmx;
  tmx.replace(tmx.find("%s"), 2, Repeat("<hi>", DeepLevels) + "т" + Repeat("</hi>", DeepLevels));
  const TTempFile tmxFile(".tmx", tmx);
  segs = Read(tmxFile.Path());
  ASSERT_EQ(segs.size(), 1u);
  // "<hi>" is 4 bytes and "</hi>" is 5, so each level adds 9, and "т" adds its 2 UTF-8 bytes:
  // 60000 × 9 + 2 = 540002.
  EXPECT_EQ(segs[0].Target.size(), DeepLevels * 9 + 2);
}

TEST(HostileXmlTest, DeepNestingAroundUnitsAndInsidePlaceholders) {
  // Groups nested deep around a unit, and placeholders nested deep inside a target.
  const std::string xliff = "<xliff version=\"1.2\"><file><body>" + Repeat("<group>", DeepLevels) +
                            "<trans-unit id=\"deep\"><source>S</source><target>а" +
                            Repeat("<ph>", DeepLevels) + "x" + Repeat("</ph>", DeepLevels) +
                            "б</target></trans-unit>" + Repeat("</group>", DeepLevels) +
                            "</body></file></xliff>";
  const TTempFile file(".xlf", xliff);
  // Placeholder content is dropped as a whole, nested placeholders included, so 60000 levels
  // collapse to one "<ph/>". The 60000 groups around the unit leave its id unchanged.
  EXPECT_EQ(Read(file.Path()), (std::vector<TSeg>{{"deep", "S", "а<ph/>б", ""}}));
}

TEST(HostileXmlTest, DeepNestingCutShortIsACleanError) {
  const TTempFile file(".xlf", "<xliff version=\"1.2\">" + Repeat("<group>", DeepLevels));
  try {
    Read(file.Path());
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 1u);
    EXPECT_NE(e.Reason().find("unexpected end of file"), std::string::npos) << e.what();
  }
}

TEST(HostileXmlTest, ManySegmentMarkersPairByMid) {
  // Source markers in the reverse order of the target's: each target marker finds its own.
  constexpr int Markers = 20000;
  std::string source, target;
  for (int i = Markers; i >= 1; --i)
    source +=
        "<mrk mtype=\"seg\" mid=\"" + std::to_string(i) + "\">s" + std::to_string(i) + "</mrk>";
  for (int i = 1; i <= Markers; ++i)
    target +=
        "<mrk mtype=\"seg\" mid=\"" + std::to_string(i) + "\">t" + std::to_string(i) + "</mrk>";
  const TTempFile file(".xlf", "<xliff version=\"1.2\"><file><body><trans-unit id=\"u\"><source>" +
                                   std::string("S") + "</source><seg-source>" + source +
                                   "</seg-source><target>" + target +
                                   "</target></trans-unit></body></file></xliff>");
  const auto segs = Read(file.Path());
  // One segment per marker pair.
  ASSERT_EQ(segs.size(), static_cast<size_t>(Markers));
  EXPECT_EQ(segs[0], (TSeg{"u#1", "s1", "t1", ""}));
  EXPECT_EQ(segs[Markers - 1], (TSeg{"u#" + std::to_string(Markers), "s" + std::to_string(Markers),
                                     "t" + std::to_string(Markers), ""}));
}

// A NUL would end the text where the plug-in reads it: the rest of the target must still
// reach the check.
TEST(HostileXmlTest, CodePointNulDoesNotCutTheTargetShort) {
  std::string xliff = Xliff20;
  xliff.replace(xliff.find("%s"), 2, "начало<cp hex=\"0000\"/>конец ошибкаа");
  const TTempFile file(".xlf", xliff);
  const auto segs = Read(file.Path());
  ASSERT_EQ(segs.size(), 1u);
  // The cp for code point 0 becomes a three-byte substitute character instead of a NUL, so the
  // text after it, "ошибкаа" included, still reaches the check.
  EXPECT_EQ(segs[0].Target, "начало\xEF\xBF\xBD"
                            "конец ошибкаа");
}

TEST(HostileXmlTest, EntitiesDeclaredInTheFilesOwnDoctypeAreExpanded) {
  const TTempFile file(".xlf", "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE xliff [<!ENTITY product \"Рывел\">]>\n"
                               "<xliff version=\"1.2\"><file><body><trans-unit id=\"1\">"
                               "<source>S</source><target>&product; работает</target>"
                               "</trans-unit></body></file></xliff>");
  // An entity declared in the internal DTD is replaced by its text inside the target.
  EXPECT_EQ(Read(file.Path()), (std::vector<TSeg>{{"1", "S", "Рывел работает", ""}}));
}

struct THostileCase {
  const char* Name;
  const char* Suffix;
  std::string Content;
  uint64_t Line;
  uint64_t Column;
  const char* Reason;
};

void PrintTo(const THostileCase& c, std::ostream* os) { *os << c.Name; }

const std::string UnitStart = "<xliff version=\"1.2\"><file><body>\n<trans-unit id=\"1\"><source>S"
                              "</source><target>";
const std::string UnitEnd = "</target></trans-unit>\n</body></file></xliff>\n";

// Columns count characters, not bytes. In raw_nul "до" is four bytes but two columns, so the NUL
// falls at 48; "&a;" spans 46 to 48, so "&b;" is at 49. An external DTD is not loaded, so its
// entities are unknown, and a SYSTEM entity is refused by name. The explicit lengths in the UTF-16
// and UTF-32 cases keep zero bytes that would otherwise end the literal. Each bomb entity repeats
// the previous one 16 times, and the read must end in an error.
const THostileCase HostileCases[] = {
    {"second_root", ".xlf", UnitStart + "т" + UnitEnd + "<xliff version=\"1.2\"/>\n", 4, 1,
     "a second root element"},
    {"text_after_root", ".xlf", UnitStart + "т" + UnitEnd + "текст\n", 4, 1,
     "text after the end of the root element"},
    {"tmx_second_root", ".tmx",
     "<tmx version=\"1.4\"><header srclang=\"en\"/><body/></tmx>\n<tmx/>", 2, 1,
     "a second root element"},
    {"undeclared_entity_with_doctype", ".xlf",
     "<!DOCTYPE xliff [<!ENTITY a \"x\">]>\n" + UnitStart + "&a;&b;" + UnitEnd, 3, 49,
     "unknown entity '&b;'"},
    {"entity_of_an_external_dtd", ".xlf",
     "<!DOCTYPE xliff SYSTEM \"xliff.dtd\">\n" + UnitStart + "&nbsp;" + UnitEnd, 3, 46,
     "unknown entity '&nbsp;'"},
    {"external_entity", ".xlf",
     "<!DOCTYPE xliff [<!ENTITY e SYSTEM \"/etc/passwd\">]>\n" + UnitStart + "&e;" + UnitEnd, 3, 46,
     "external entity '/etc/passwd'"},
    {"raw_nul", ".xlf", UnitStart + "до" + std::string(1, '\0') + "после" + UnitEnd, 2, 48,
     "a NUL byte"},
    {"control_character", ".xlf", UnitStart + "a\x01" + UnitEnd, 2, 47, "U+0001"},
    {"nul_character_reference", ".xlf", UnitStart + "a&#0;b" + UnitEnd, 2, 47,
     "names a character that XML does not allow"},
    {"invalid_utf8", ".xlf", UnitStart + "ab\xC3(" + UnitEnd, 2, 48, "invalid UTF-8"},
    {"surrogate_in_utf8", ".xlf", UnitStart + "\xED\xA0\x80" + UnitEnd, 2, 46, "invalid UTF-8"},
    {"byte_outside_declared_ascii", ".xlf",
     "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n" + UnitStart + "\xD0\x9F" + UnitEnd, 3, 46,
     "not a character of the encoding 'US-ASCII'"},
    {"declared_utf8_but_utf16", ".xlf",
     std::string("\xFF\xFE<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0\"\0001\0.\0000\0\"\0 \0e\0n\0c"
                 "\0o\0d\0i\0n\0g\0=\0\"\0U\0T\0F\0-\08\0\"\0?\0>\0<\0x\0/\0>\0",
                 82),
     1, 0, "names the encoding 'UTF-8', but the file is not in it"},
    {"utf32", ".xlf", std::string("\xFF\xFE\0\0<\0\0\0", 8), 1, 1, "UTF-32"},
    {"empty_file", ".xlf", "", 1, 1, "there is no root element"},
    {"entity_bomb", ".xlf",
     "<!DOCTYPE xliff [<!ENTITY a "
     "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
     "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
     "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
     "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
     "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
     "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>\n" +
         UnitStart + "&f;&f;&f;&f;&f;&f;&f;&f;" + UnitEnd,
     3, 0, "malformed XML"},
};

class HostileXmlTest : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileXmlTest, IsAnErrorWithItsPlace) {
  const THostileCase& c = GetParam();
  const TTempFile file(c.Suffix, c.Content);
  try {
    // Getting any segments back counts as a failure; the count is shown to aid diagnosis.
    const auto segs = Read(file.Path());
    FAIL() << "no error; " << segs.size() << " segment(s)";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.File(), file.Path().string());
    EXPECT_EQ(e.Line(), c.Line) << e.what();
    if (c.Column) {
      EXPECT_EQ(e.Column(), c.Column) << e.what();
    }
    EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileXmlTest, ::testing::ValuesIn(HostileCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// ---- TSV on a stream -----------------------------------------------------------------------

struct TTsvCase {
  const char* Name;
  const char* Input;
  std::vector<TSeg> Expected;
};

const TTsvCase TsvCases[] = {
    {"escapes",
     "id\tsource\ttarget\nk\\t1\ta\\nb\tc\\\\d\\re\n",
     {{"k\t1", "a\nb", "c\\d\re", ""}}},
    {"crlf_and_bom", "\xEF\xBB\xBFid\tsource\ttarget\r\n1\ta\tб\r\n", {{"1", "a", "б", ""}}},
    {"empty_target_and_blank_lines",
     "id\tsource\ttarget\n1\ta\t\n\n2\tb\tв\n",
     {{"2", "b", "в", ""}}},
    {"empty_id_is_the_line", "id\tsource\ttarget\n\ta\tб\n", {{"2", "a", "б", ""}}},
    {"header_only", "id\tsource\ttarget\n", {}},
    {"blank_lines_before_the_header", "\n\r\nid\tsource\ttarget\n1\ta\tб\n", {{"1", "a", "б", ""}}},
    {"cr_only_and_mixed_line_ends",
     "id\tsource\ttarget\r1\ta\tб\r\n2\tc\tв\n3\td\tг",
     {{"1", "a", "б", ""}, {"2", "c", "в", ""}, {"3", "d", "г", ""}}},
    {"empty_input", "", {}},
};

class TsvStreamTest : public ::testing::TestWithParam<TTsvCase> {};

TEST_P(TsvStreamTest, Reads) {
  std::istringstream in(GetParam().Input);
  std::vector<TSeg> out;
  // The name "x.tsv" is what errors from this stream report as the file.
  ReadTsvStream(in, "x.tsv", {}, [&](TSourceSegment&& s) {
    out.push_back(TSeg{s.Id, s.Source, s.Target, s.Context});
  });
  EXPECT_EQ(out, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TsvStreamTest, ::testing::ValuesIn(TsvCases),
                         [](const auto& i) { return std::string(i.param.Name); });

TEST(TsvStreamTest, BadHeaderIsReported) {
  std::istringstream in("just one column\n1\ta\tb\n");
  try {
    ReadTsvStream(in, "x.tsv", {}, [](TSourceSegment&&) {});
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 1u);
    EXPECT_NE(e.Reason().find("header line"), std::string::npos) << e.what();
  }
}

TEST(TsvEscapeTest, RoundTripsThroughTheReader) {
  // Holds each character that needs escaping, plus a backslash followed by "t", which must come
  // back as those two characters, not as a tab.
  const std::string nasty = "a\tb\nc\rd\\e\\t";
  std::istringstream in("id\tsource\ttarget\n" + EscapeTsvField(nasty) + "\ts\t" +
                        EscapeTsvField(nasty) + "\n");
  std::vector<TSeg> out;
  ReadTsvStream(in, "x.tsv", {}, [&](TSourceSegment&& s) {
    out.push_back(TSeg{s.Id, s.Source, s.Target, s.Context});
  });
  EXPECT_EQ(out, (std::vector<TSeg>{{nasty, "s", nasty, ""}}));
}

TEST(TsvStreamTest, NulIsAnErrorNotTheEndOfTheTarget) {
  // The explicit length keeps the zero byte in the string. "1", a tab, "a", a tab and the two
  // letters of "до" come first, which puts the NUL at column 7.
  std::istringstream in(std::string("id\tsource\ttarget\n1\ta\tдо\0после\n", 32));
  try {
    ReadTsvStream(in, "x.tsv", {}, [](TSourceSegment&&) {});
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 2u);
    EXPECT_EQ(e.Column(), 7u);
    EXPECT_NE(e.Reason().find("NUL"), std::string::npos) << e.what();
  }
}

// ---- PO line ends and charsets -------------------------------------------------------------

std::string PoHeader(const std::string& aCharset, const std::string& aEnd) {
  return "msgid \"\"" + aEnd + "msgstr \"\"" + aEnd +
         "\"Content-Type: text/plain; charset=" + aCharset + "\\n\"" + aEnd + aEnd;
}

struct TPoLineEndCase {
  const char* Name;
  const char* End; // the line end used after the header
};

class PoLineEndTest : public ::testing::TestWithParam<TPoLineEndCase> {};

TEST_P(PoLineEndTest, EntriesAndTheirLinesAreRead) {
  const std::string e = GetParam().End;
  // Only the header and the pieces joined with e use the case's line end; the Close entry always
  // has CRLF and then LF, so one file mixes endings. Ids 5, 8 and 11 show that CR, CRLF and LF
  // each count as a single line end.
  const TTempFile file(".po", PoHeader("UTF-8", e) + "msgid \"Open\"" + e + "msgstr \"Открыть\"" +
                                  e + e +
                                  "msgid \"Close\"\r\nmsgstr \"Закрыть\"\n\nmsgid \"Save\"" + e +
                                  "msgstr \"Сохранить\"" + e);
  EXPECT_EQ(Read(file.Path()), (std::vector<TSeg>{{"5", "Open", "Открыть", ""},
                                                  {"8", "Close", "Закрыть", ""},
                                                  {"11", "Save", "Сохранить", ""}}));
}

INSTANTIATE_TEST_SUITE_P(Ends, PoLineEndTest,
                         ::testing::Values(TPoLineEndCase{"lf", "\n"},
                                           TPoLineEndCase{"crlf", "\r\n"},
                                           TPoLineEndCase{"cr", "\r"}),
                         [](const auto& i) { return std::string(i.param.Name); });

struct TPoCase {
  const char* Name;
  std::string Body; // after a UTF-8 header of four lines
  std::vector<TSeg> Expected;
  bool SkipFuzzy = false;
};

void PrintTo(const TPoCase& c, std::ostream* os) { *os << c.Name; }

// An id is the line of the entry's first line: a "#|", "#," or "domain" line before msgid moves it
// to 6. \x41 and \101 both give "A". Previous (#|) and obsolete (#~) entries are not read. Plural
// forms come out in index order whatever their order in the file, with [0] paired with msgid and
// [1] with msgid_plural.
const TPoCase PoCases[] = {
    {"escapes",
     "msgid \"a\\tb\"\nmsgstr \"\\\"в\\\" \\\\ \\x41\\101\\n\"\n",
     {{"5", "a\tb", "\"в\" \\ AA\n", ""}}},
    {"strings_on_following_lines",
     "msgid\n\"Op\"\n\"en\"\nmsgstr\n\"Откр\"\n\"ыть\"\n",
     {{"5", "Open", "Открыть", ""}}},
    {"obsolete_and_previous_are_not_checked",
     "#| msgid \"Old\"\nmsgid \"New\"\nmsgstr \"Новый\"\n\n#~ msgid \"Gone\"\n#~ msgstr \"Ушло\"\n",
     {{"6", "New", "Новый", ""}}},
    {"fuzzy_kept", "#, c-format, fuzzy\nmsgid \"a\"\nmsgstr \"б\"\n", {{"6", "a", "б", ""}}},
    {"fuzzy_skipped",
     "#, c-format, fuzzy\nmsgid \"a\"\nmsgstr \"б\"\n\nmsgid \"c\"\nmsgstr \"в\"\n",
     {{"9", "c", "в", ""}},
     true},
    {"plural_forms_by_index",
     "msgid \"f\"\nmsgid_plural \"fs\"\nmsgstr[1] \"файла\"\nmsgstr[0] \"файл\"\n",
     {{"5[0]", "f", "файл", ""}, {"5[1]", "fs", "файла", ""}}},
    {"domains_read_in_file_order",
     "domain \"other\"\nmsgid \"a\"\nmsgstr \"б\"\ndomain \"messages\"\nmsgid \"c\"\nmsgstr "
     "\"в\"\n",
     {{"6", "a", "б", ""}, {"9", "c", "в", ""}}},
    {"no_final_line_end", "msgid \"a\"\nmsgstr \"б\"", {{"5", "a", "б", ""}}},
};

class PoEntryTest : public ::testing::TestWithParam<TPoCase> {};

TEST_P(PoEntryTest, Reads) {
  const TTempFile file(".po", PoHeader("UTF-8", "\n") + GetParam().Body);
  TReadOptions options;
  options.SkipFuzzy = GetParam().SkipFuzzy;
  // Fuzzy entries are read unless SkipFuzzy is set.
  EXPECT_EQ(Read(file.Path(), options), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoEntryTest, ::testing::ValuesIn(PoCases),
                         [](const auto& i) { return std::string(i.param.Name); });

struct TBadPoCase {
  const char* Name;
  std::string Content;
  uint64_t Line;
  uint64_t Column; // 0: not checked
  const char* Reason;
};

void PrintTo(const TBadPoCase& c, std::ostream* os) { *os << c.Name; }

const TBadPoCase BadPoCases[] = {
    {"declares_koi8r_but_is_utf8",
     PoHeader("KOI8-R", "\n") + "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"Open\"\nmsgstr \"Открыть\"\n",
     8, 0, "this entry is UTF-8 text, but the header declares charset=KOI8-R"},
    {"declares_utf16", PoHeader("UTF-16", "\n") + "msgid \"Open\"\nmsgstr \"Открыть\"\n", 1, 0,
     "charset=UTF-16, but a PO file is 8-bit text"},
    {"unknown_charset", PoHeader("x-no-such", "\n") + "msgid \"a\"\nmsgstr \"b\"\n", 1, 0,
     "unknown charset 'x-no-such'"},
    {"msgstr_before_msgid", PoHeader("UTF-8", "\n") + "msgstr \"a\"\n", 5, 1,
     "missing 'msgid' section"},
    {"msgid_without_msgstr_at_the_end", PoHeader("UTF-8", "\n") + "msgid \"a\"\n", 5, 0,
     "missing 'msgstr' section"},
    {"two_msgids", PoHeader("UTF-8", "\n") + "msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", 6, 1,
     "missing 'msgstr' section"},
    {"indexed_msgstr_without_plural", PoHeader("UTF-8", "\n") + "msgid \"a\"\nmsgstr[0] \"b\"\n", 6,
     1, "msgstr[N] without a msgid_plural"},
    {"bad_escape", PoHeader("UTF-8", "\n") + "msgid \"a\"\nmsgstr \"b\\qc\"\n", 6, 10,
     "invalid control sequence"},
    {"escape_that_is_not_utf8", PoHeader("UTF-8", "\n") + "msgid \"a\"\nmsgstr \"b\\xFF\"\n", 5, 0,
     "invalid UTF-8 in this entry"},
    {"escaped_nul", PoHeader("UTF-8", "\n") + "msgid \"a\"\nmsgstr \"b\\0c\"\n", 6, 0,
     "escaped NUL"},
    {"nul_decoded_from_utf7", PoHeader("UTF-7", "\n") + "msgid \"a\"\nmsgstr \"b+AAA-c\"\n", 5, 0,
     "a NUL character in this entry (decoded from charset=UTF-7)"},
    {"unknown_keyword", PoHeader("UTF-8", "\n") + "msgid \"a\"\nmsgtxt \"b\"\n", 6, 1,
     "keyword \"msgtxt\" unknown"},
    {"text_after_string", PoHeader("UTF-8", "\n") + "msgid \"a\" x\nmsgstr \"b\"\n", 5, 11,
     "text after the closing quote"},
    {"raw_nul",
     PoHeader("UTF-8", "\n") + "msgid \"Open\"\nmsgstr \"От" + std::string(1, '\0') + "крыть\"\n",
     6, 11, "a NUL byte"},
};

class MalformedPoTest : public ::testing::TestWithParam<TBadPoCase> {};

TEST_P(MalformedPoTest, IsAnErrorWithItsLine) {
  const TBadPoCase& c = GetParam();
  const TTempFile file(".po", c.Content);
  try {
    const auto segs = Read(file.Path());
    FAIL() << "no error; " << segs.size() << " segment(s)";
  } catch (const EReadError& e) {
    // The line is always checked; the column only when it is nonzero.
    EXPECT_EQ(e.Line(), c.Line) << e.what();
    if (c.Column) {
      EXPECT_EQ(e.Column(), c.Column) << e.what();
    }
    EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedPoTest, ::testing::ValuesIn(BadPoCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// ---- Input that is not a regular file ------------------------------------------------------

// A pipe holding aContent, named as the process sees it (/proc/self/fd/N).
class TPipe {
public:
  // Writes everything before any reader runs, so the content has to fit the pipe buffer or the
  // write would block; the check assumes 64 KiB. Closing the write end lets the reader see end of
  // file.
  explicit TPipe(const std::string& aContent) {
    EXPECT_EQ(pipe(FFds), 0);
    EXPECT_LE(aContent.size(), 65536u) << "must fit the pipe's buffer";
    EXPECT_EQ(write(FFds[1], aContent.data(), aContent.size()),
              static_cast<ssize_t>(aContent.size()));
    close(FFds[1]);
  }
  // Only the read end is still open at this point.
  ~TPipe() { close(FFds[0]); }
  // /proc/self/fd/N names the open descriptor as a path, so readers that take paths can open the
  // pipe. This works on Linux.
  fs::path Path() const { return "/proc/self/fd/" + std::to_string(FFds[0]); }

private:
  // The read end and the write end, as filled by pipe().
  int FFds[2] = {-1, -1};
};

TEST(PipeInputTest, FormatSniffingLosesNoBytes) {
  // More than the bytes looked at to tell the format, so a lost head would lose segments.
  std::string tsv = "id\tsource\ttarget\n";
  for (int i = 1; i <= 500; ++i)
    tsv += std::to_string(i) + "\tsource text\tтекст перевода\n";
  const TPipe pipe(tsv);
  // One TInputFile serves both detection and reading. The pipe cannot be reopened or rewound, so
  // the bytes looked at for detection have to stay available to the reader.
  TInputFile input(pipe.Path());
  EXPECT_FALSE(input.IsRegular());
  // The format is detected from content, since the /proc name has no extension.
  ASSERT_EQ(DetectFileFormat(input), TFileFormat::Tsv);
  std::vector<std::string> ids;
  ReadSegments(input, TFileFormat::Tsv, {}, [&](TSourceSegment&& s) { ids.push_back(s.Id); });
  ASSERT_EQ(ids.size(), 500u);
  // Checking both ends catches a lost head, which would lose "1", and a lost tail, which would
  // lose "500".
  EXPECT_EQ(ids.front(), "1");
  EXPECT_EQ(ids.back(), "500");
}

TEST(PipeInputTest, PoAndXliffAreReadFromAPipe) {
  const TPipe po(PoHeader("UTF-8", "\n") + "msgid \"Open\"\nmsgstr \"Открыть\"\n");
  TInputFile poInput(po.Path());
  ASSERT_EQ(DetectFileFormat(poInput), TFileFormat::Po);
  std::vector<std::string> targets;
  ReadSegments(poInput, TFileFormat::Po, {},
               [&](TSourceSegment&& s) { targets.push_back(s.Target); });
  std::string xliff = Xliff12;
  xliff.replace(xliff.find("%s"), 2, "Привет");
  const TPipe xlf(xliff);
  TInputFile xlfInput(xlf.Path());
  ASSERT_EQ(DetectFileFormat(xlfInput), TFileFormat::Xliff);
  ReadSegments(xlfInput, TFileFormat::Xliff, {},
               [&](TSourceSegment&& s) { targets.push_back(s.Target); });
  // Targets come out in reading order, PO first.
  EXPECT_EQ(targets, (std::vector<std::string>{"Открыть", "Привет"}));
}

TEST(PipeInputTest, EndlessDeviceEndsInAnErrorNotAHang) {
  // The pid in the name keeps concurrent runs from sharing a link, and the .po suffix makes the
  // path detect as PO.
  const fs::path link =
      fs::temp_directory_path() / ("ryvel-zero-" + std::to_string(getpid()) + ".po");
  fs::create_symlink("/dev/zero", link);
  try {
    Read(link);
    // ADD_FAILURE rather than FAIL, so the test still goes on to remove the link.
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    // Reading stops at a 256 MiB cap instead of running forever on the endless device.
    EXPECT_NE(e.Reason().find("larger than 256 MiB"), std::string::npos) << e.what();
  }
  fs::remove(link);
}

// ---- Format detection ----------------------------------------------------------------------

struct TDetectCase {
  const char* Suffix;
  const char* Content;
  TFileFormat Expected;
};

// The extension decides first, ignoring case, even for empty files. Otherwise the content decides:
// a first non-blank line of "id\tsource\ttarget", or three tab-separated fields, means TSV. msgid
// lines mean PO, even after a comment or with CR line ends, and an xliff or tmx root picks those
// formats. A .txt file matching none of these is plain text, while .md content with no match is
// Unknown.
const TDetectCase DetectCases[] = {
    {".xlf", "", TFileFormat::Xliff},
    {".SDLXLIFF", "", TFileFormat::Xliff},
    {".tmx", "", TFileFormat::Tmx},
    {".pot", "", TFileFormat::Po},
    {".tsv", "anything", TFileFormat::Tsv},
    {".txt", "id\tsource\ttarget\n", TFileFormat::Tsv},
    {".txt", "word list\nsecond\n", TFileFormat::PlainText},
    {".txt", "\n\nid\tsource\ttarget\n", TFileFormat::Tsv},
    {".dat", "msgid \"\"\rmsgstr \"\"\r", TFileFormat::Po},
    {".xml", "<?xml version=\"1.0\"?>\n<xliff version=\"2.0\">", TFileFormat::Xliff},
    {".xml", "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\">", TFileFormat::Tmx},
    {".strings", "# c\nmsgid \"a\"\nmsgstr \"b\"\n", TFileFormat::Po},
    {".dat", "a\tb\tc\n", TFileFormat::Tsv},
    {".md", "# notes\n", TFileFormat::Unknown},
};

class DetectFormatTest : public ::testing::TestWithParam<TDetectCase> {};

TEST_P(DetectFormatTest, ByExtensionOrContent) {
  const TTempFile file(GetParam().Suffix, GetParam().Content);
  // The temporary file carries the case's suffix.
  EXPECT_EQ(DetectFileFormat(file.Path()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectFormatTest, ::testing::ValuesIn(DetectCases));

// ---- Segment table -------------------------------------------------------------------------

TEST(SegmentTableTest, KeepsEveryTextApartAcrossBlocksAndLargeSegments) {
  TSegmentTable table;
  // 5 << 20 bytes is 5 MiB, more than one block of the table.
  const std::string large(5u << 20, 'x'); // larger than a block of the table
  for (size_t i = 0; i < 3000; ++i)
    table.Add(i % 3, {"id" + std::to_string(i), "source " + std::to_string(i),
                      i == 1500 ? large : "цель " + std::to_string(i), i % 2 ? "ctx" : "", i});
  ASSERT_EQ(table.size(), 3000u);
  // Entries on both sides of the large one must keep their own texts, so the large segment neither
  // swallows nor shifts its neighbours.
  for (const size_t i : {size_t{0}, size_t{1499}, size_t{1500}, size_t{1501}, size_t{2999}}) {
    const TSegmentView v = table[i];
    EXPECT_EQ(v.File, i % 3);
    EXPECT_EQ(v.Id, "id" + std::to_string(i));
    EXPECT_EQ(v.Source, "source " + std::to_string(i));
    EXPECT_EQ(v.Target, i == 1500 ? large : "цель " + std::to_string(i));
    EXPECT_EQ(v.Context, i % 2 ? "ctx" : "");
    EXPECT_EQ(v.Line, i);
  }
}

} // namespace
