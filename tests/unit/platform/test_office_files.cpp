// The workbook is read back with a reader of its own (zip directory + zlib inflate + the sheet's
// XML), not with the library that wrote it; the RTF document is compared byte for byte.
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UOfficeFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Ryvel::Platform;

namespace {

// Reads an unsigned little-endian number of 1 to 4 bytes starting at at, from its last byte down:
// the bytes 0x34 0x12 with bytes = 2 give 0x1234.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Zip members hold raw deflate data without a zlib header, hence the negative window bits; the
// output is sized from the directory's uncompressed size, and anything but a stream that ends
// within this one call gives an empty string.
std::string Inflate(const std::string& compressed, size_t size) {
  std::string out(size, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
    return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = static_cast<uInt>(compressed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int r = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return r == Z_STREAM_END ? out : std::string();
}

// The members of a zip file by name, from its central directory.
std::map<std::string, std::string> Unzip(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, std::string> members;
  // The end-of-central-directory record is sought from the back by its signature; its entry count
  // sits at offset 10 and the directory's start at offset 16.
  const size_t end = b.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos)
    return members;
  const uint32_t count = Le(b, end + 10, 2);
  size_t at = Le(b, end + 16, 4);
  // The loop also stops at the first entry whose signature does not match, keeping the members
  // read so far.
  for (uint32_t i = 0; i < count && b.compare(at, 4, "PK\x01\x02") == 0; ++i) {
    // Central entry fields: method at 10, compressed size at 20, uncompressed size at 24, and the
    // name, extra and comment lengths at 28, 30 and 32, all after a 46-byte fixed part.
    const uint32_t method = Le(b, at + 10, 2), packed = Le(b, at + 20, 4), size = Le(b, at + 24, 4),
                   nameLength = Le(b, at + 28, 2);
    const uint32_t skip = nameLength + Le(b, at + 30, 2) + Le(b, at + 32, 2);
    const std::string name = b.substr(at + 46, nameLength);
    const size_t local = Le(b, at + 42, 4);
    // The data begins after the local header's 30 bytes plus its own name and extra lengths, read
    // from the local header because they may differ from the central entry's.
    const size_t data = local + 30 + Le(b, local + 26, 2) + Le(b, local + 28, 2);
    const std::string raw = b.substr(data, packed);
    // Method 8 is deflate; every other method is taken as stored.
    members[name] = method == 8 ? Inflate(raw, size) : raw;
    at += 46 + skip;
  }
  return members;
}

// Collects capture group 1 of each match, so every pattern given here must have one group.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1].str());
  return found;
}

// &amp; comes last so that "&amp;lt;" turns into "&lt;" rather than into "<".
std::string Unescape(std::string s) {
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, text] : entities)
    for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
      s.replace(at, entity.size(), text);
  return s;
}

// One sheet as the file holds it.
struct TSheet {
  // Cell reference -> shown text (shared strings resolved, numbers as written).
  std::map<std::string, std::string> Cells;
  // Cell reference -> the cell is bold through its style.
  std::map<std::string, bool> Bold;
  // The range of the sheet's filter, empty when the sheet has none.
  std::string AutoFilter;
  std::vector<double> ColumnWidths;
};

// Reads only the first sheet; shared strings are indexed by the order of their t elements, styles
// by the order of xf elements inside cellXfs, and each style's fontId by the order of font
// elements; at(0) throws when styles.xml has no cellXfs.
TSheet ReadSheet(const fs::path& path) {
  std::map<std::string, std::string> zip = Unzip(path);
  const std::string& sheet = zip["xl/worksheets/sheet1.xml"];
  const std::vector<std::string> strings =
      AllMatches(zip["xl/sharedStrings.xml"], "<t[^>]*>([^<]*)</t>");
  const std::string& styles = zip["xl/styles.xml"];
  const std::vector<std::string> fonts = AllMatches(styles, "<font>([\\s\\S]*?)</font>");
  const std::string cellXfs = AllMatches(styles, "<cellXfs[^>]*>([\\s\\S]*?)</cellXfs>").at(0);
  const std::vector<std::string> xfFonts = AllMatches(cellXfs, "<xf [^>]*fontId=\"(\\d+)\"");

  TSheet result;
  // Matches only cells whose attributes come in the order r, s, t with a v child; group 1 is the
  // reference, 3 the style, 5 the type and 6 the value, and a cell written in any other form is
  // skipped.
  const std::regex cell("<c r=\"([A-Z]+\\d+)\"( s=\"(\\d+)\")?( t=\"(\\w+)\")?><v>([^<]*)</v></c>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const std::string value = m[6].str();
    // Type s means the value is an index into the shared strings, so "0" picks the first t
    // element.
    result.Cells[m[1]] = m[5] == "s" ? Unescape(strings.at(std::stoul(value))) : value;
    // A cell without an s attribute has style 0.
    const size_t style = m[3].matched ? std::stoul(m[3].str()) : 0;
    result.Bold[m[1]] = fonts.at(std::stoul(xfFonts.at(style))).find("<b/>") != std::string::npos;
  }
  const std::vector<std::string> filter = AllMatches(sheet, "<autoFilter ref=\"([^\"]*)\"");
  result.AutoFilter = filter.empty() ? "" : filter[0];
  for (const std::string& w : AllMatches(sheet, "<col [^>]*width=\"([0-9.]+)\""))
    result.ColumnWidths.push_back(std::stod(w));
  return result;
}

// Each test gets a fresh folder under /tmp, removed with everything in it afterwards.
class OfficeFiles : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/ryvel-office-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

struct TWorkbookCase {
  const char* Name;
  std::vector<TWorkbookRow> Rows;
  std::map<std::string, std::string> Cells;
  const char* AutoFilter;
};

TEST_F(OfficeFiles, WorkbookHoldsHeaderRowsFilterAndWidths) {
  const std::u16string longWord(40, u'щ');
  const std::vector<TWorkbookCase> cases = {
      {"two words",
       {{u"а", 3}, {u"б", 1}},
       {{"A1", "Word"}, {"B1", "Count"}, {"A2", "а"}, {"B2", "3"}, {"A3", "б"}, {"B3", "1"}},
       "A1:B3"},
      {"empty list", {}, {{"A1", "Word"}, {"B1", "Count"}}, "A1:B1"},
      {"markup and a character beyond the BMP",
       {{u"<a&b>", 12}, {u"x\U0001F600", 1}},
       {{"A1", "Word"},
        {"B1", "Count"},
        {"A2", "<a&b>"},
        {"B2", "12"},
        {"A3", "x\U0001F600"},
        {"B3", "1"}},
       "A1:B3"},
  };
  // All cases write the same file name, so each write must replace the previous one and the folder
  // must still hold just that one file.
  for (const TWorkbookCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path file = Dir / "list.xlsx";
    WriteWorkbook(file, c.Rows);
    const TSheet sheet = ReadSheet(file);
    EXPECT_EQ(sheet.Cells, c.Cells);
    EXPECT_EQ(sheet.AutoFilter, c.AutoFilter);
    // Only the two header cells may be bold.
    for (const auto& [ref, bold] : sheet.Bold)
      EXPECT_EQ(bold, ref == "A1" || ref == "B1") << ref;
    // The library's scratch files stay in the target's folder and are gone afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
  }

  // Each column is as wide as its widest text, the header with its filter button included.
  WriteWorkbook(Dir / "wide.xlsx", {{longWord, 1234567}, {u"б", 1}});
  // The 40-letter word makes column A at least 40 wide yet below 60, and the seven-digit number
  // makes column B at least 7.
  const TSheet wide = ReadSheet(Dir / "wide.xlsx");
  ASSERT_EQ(wide.ColumnWidths.size(), 2u);
  EXPECT_GE(wide.ColumnWidths[0], 40.0);
  EXPECT_LT(wide.ColumnWidths[0], 60.0);
  EXPECT_GE(wide.ColumnWidths[1], 7.0);
  WriteWorkbook(Dir / "narrow.xlsx", {{u"б", 1}});
  // A one-letter word still leaves column A between 4 and 12 wide, room for the header and its
  // filter button.
  const TSheet narrow = ReadSheet(Dir / "narrow.xlsx");
  ASSERT_EQ(narrow.ColumnWidths.size(), 2u);
  EXPECT_LT(narrow.ColumnWidths[0], 12.0);
  EXPECT_GE(narrow.ColumnWidths[0], 4.0);
}

TEST_F(OfficeFiles, RtfEscapesEveryCharacterOutsidePrintableAscii) {
  const struct {
    std::u16string Line;
    std::string Body;
  } cases[] = {
      {u"word", "word"},
      {u"Мир", "\\u1052?\\u1080?\\u1088?"},
      // Code units above 32767 are negative; a character beyond the BMP is its two surrogates.
      {u"\U0001F600", "\\u-10179?\\u-8704?"},
      {u"\uFFFD", "\\u-3?"},
      {u"a{b}\\c", "a\\{b\\}\\\\c"},
      {u"", ""},
  };
  for (const auto& c : cases) {
    // Each code unit outside printable ASCII is written as a signed decimal: М is 1052, U+FFFD is
    // 65533 − 65536 = −3, and U+1F600 is its surrogates 0xD83D and 0xDE00, that is 55357 − 65536 =
    // −10179 and 56832 − 65536 = −8704; braces and backslashes get a backslash before them.
    EXPECT_EQ(RtfDocument({c.Line}),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
              "\\pard\\f0\\fs22\r\n" +
                  c.Body + "\\par\r\n}\r\n");
  }
  // One paragraph per line, in order.
  EXPECT_NE(RtfDocument({u"а", u"б"}).find("\\u1072?\\par\r\n\\u1073?\\par\r\n}"),
            std::string::npos);

  // The written file must hold exactly the bytes RtfDocument returns, with no line-end
  // translation.
  WriteRtfDocument(Dir / "list.rtf", {u"Мир"});
  std::ifstream in(Dir / "list.rtf", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), RtfDocument({u"Мир"}));
}

TEST_F(OfficeFiles, UnwritablePlaceThrowsNamingTheFile) {
  // A folder that is a file cannot be written to, whoever runs the test.
  std::ofstream(Dir / "plain").put('x');
  // Since plain is a file, no path below it can be created, so each writer must throw an EVeskora
  // whose message names its target.
  const fs::path workbook = Dir / "plain" / "list.xlsx";
  const fs::path document = Dir / "plain" / "list.rtf";
  try {
    WriteWorkbook(workbook, {{u"а", 1}});
    FAIL() << "no error";
  } catch (const EVeskora& e) {
    EXPECT_NE(std::string(e.what()).find(workbook.string()), std::string::npos) << e.what();
  }
  try {
    WriteRtfDocument(document, {u"а"});
    FAIL() << "no error";
  } catch (const EVeskora& e) {
    EXPECT_NE(std::string(e.what()).find(document.string()), std::string::npos) << e.what();
  }
  // A word longer than a cell holds fails the workbook and leaves no file behind.
  EXPECT_THROW(WriteWorkbook(Dir / "long.xlsx", {{std::u16string(40000, u'а'), 1}}), EVeskora);
  // The failed workbook must not leave a partial file behind.
  EXPECT_FALSE(fs::exists(Dir / "long.xlsx"));
}

TEST_F(OfficeFiles, NumberedFilesNeverReplaceOneAnotherNorOtherFiles) {
  // The first free number is taken: 1 is made, 2 already exists, so the next is 3; numbers are
  // counted separately for each extension.
  EXPECT_EQ(CreateNumberedFile(Dir, "Word list", ".xlsx"), Dir / "Word list 1.xlsx");
  std::ofstream(Dir / "Word list 2.xlsx").put('x');
  EXPECT_EQ(CreateNumberedFile(Dir, "Word list", ".xlsx"), Dir / "Word list 3.xlsx");
  EXPECT_EQ(CreateNumberedFile(Dir, "Word list", ".rtf"), Dir / "Word list 1.rtf");
  // The existing file keeps its single byte, so it was not overwritten.
  EXPECT_EQ(fs::file_size(Dir / "Word list 2.xlsx"), 1u);
  std::ofstream(Dir / "plain").put('x');
  // A folder that is really a file yields nullopt instead of a path.
  EXPECT_EQ(CreateNumberedFile(Dir / "plain", "Word list", ".xlsx"), std::nullopt);
}

} // namespace
