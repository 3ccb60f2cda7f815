// The report: raw plug-in results turned into findings by word as written, and the writers.
#include "host/UFindingWriter.h"
#include "host/UWordFindings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

using namespace Ryvel::Host;

namespace {

// ---- Locating the reported words -----------------------------------------------------------

// The findings of a check, gathered from its segment batches.
std::vector<TWordFinding> Locate(const std::vector<TFinding>& aResults,
                                 const TSegmentTable& aSegments, size_t aCheck) {
  // Concatenates the batches handed to the callback, so the result keeps the order in which
  // LocateFindings reports them. The expectations inside the callback require that no batch
  // arrives empty and that each batch holds the findings of a single segment.
  std::vector<TWordFinding> all;
  LocateFindings(aResults, aSegments, aCheck, [&](std::vector<TWordFinding>& aBatch) {
    EXPECT_FALSE(aBatch.empty());
    for (const TWordFinding& f : aBatch)
      EXPECT_EQ(f.Segment, aBatch.front().Segment) << "one segment per batch";
    all.insert(all.end(), aBatch.begin(), aBatch.end());
  });
  return all;
}

// One finding as "word xCount @Offset+Length cColumn" ("@-" when not located).
std::string Show(const TWordFinding& f) {
  // Count is always printed, even when it is 1, so the expected strings below spell out "x1".
  std::string s = f.Word + " x" + std::to_string(f.Count);
  // An unlocated finding has no offset, length or column worth showing, so only the "@-" marker
  // follows the count.
  if (!f.Located)
    return s + " @-";
  return s + " @" + std::to_string(f.Offset) + "+" + std::to_string(f.Length) + " c" +
         std::to_string(f.Column);
}

struct TLocateCase {
  const char* Name;
  const char* Target;
  std::vector<std::string> Results; // keys as the plug-in reports them, one per occurrence
  std::vector<std::string> Expected;
};

// Offsets and lengths count UTF-16 code units, while columns count characters from 1. In the
// column case the leading character takes two code units, so "ошибкаа" sits at offset 3 but at
// column 3. Several results with one key are spread over the spellings found: three "файлл"
// results over "ФайлЛ", "файлл", "ФайлЛ" give two findings, each placed at its first occurrence,
// counted 2 and 1. Surplus results add to the count of the first spelling. A key not in the target
// is still reported, without a location.
const TLocateCase LocateCases[] = {
    {"written_form_not_key", "Открыть ФайлЛ", {"файлл"}, {"ФайлЛ x1 @8+5 c9"}},
    {"one_finding_per_spelling_with_counts",
     "ФайлЛ и файлл, ФайлЛ",
     {"файлл", "файлл", "файлл"},
     {"ФайлЛ x2 @0+5 c1", "файлл x1 @8+5 c9"}},
    {"all_capitals_is_its_own_key", "ФАЙЛЛ и файлл", {"ФАЙЛЛ"}, {"ФАЙЛЛ x1 @0+5 c1"}},
    {"not_inside_a_longer_word", "файллы и файлл", {"файлл"}, {"файлл x1 @9+5 c10"}},
    {"abbreviation_with_its_full_stop", "См. т.д. ниже", {"т.д."}, {"т.д. x1 @4+4 c5"}},
    {"column_counts_characters_offset_code_units",
     "\xF0\x9F\x98\x80 ошибкаа",
     {"ошибкаа"},
     {"ошибкаа x1 @3+7 c3"}},
    {"more_results_than_occurrences_count_with_the_first",
     "ошибкаа",
     {"ошибкаа", "ошибкаа"},
     {"ошибкаа x2 @0+7 c1"}},
    {"key_not_in_the_target_is_kept_unlocated", "верно", {"ошибкаа"}, {"ошибкаа x1 @-"}},
    {"ordered_by_position_within_the_segment",
     "бб аа",
     {"аа", "бб"},
     {"бб x1 @0+2 c1", "аа x1 @3+2 c4"}},
};

class LocateFindingsTest : public ::testing::TestWithParam<TLocateCase> {};

TEST_P(LocateFindingsTest, FindsTheWordsAsWritten) {
  const TLocateCase& c = GetParam();
  TSegmentTable table;
  // The first argument of Add is the file index. The segment lands at row 0, which is what a
  // TFinding's first field refers to.
  table.Add(0, {"1", "", c.Target, ""});
  std::vector<TFinding> results;
  for (const std::string& r : c.Results)
    results.push_back({0, r});
  std::vector<std::string> shown;
  for (const TWordFinding& f : Locate(results, table, 0))
    shown.push_back(Show(f));
  EXPECT_EQ(shown, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocateFindingsTest, ::testing::ValuesIn(LocateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LocateFindingsTest, SegmentOrderNotResultOrder) {
  // The plug-in sorts by word across all segments; the report goes by segment.
  TSegmentTable table;
  // Two segments in two files. Add places them at rows 0 and 1 in call order.
  table.Add(0, {"a", "", "яя", ""});
  table.Add(1, {"b", "", "аа", ""});
  // The results list row 1 first, so the expected output shows that findings follow row order, not
  // result order.
  const std::vector<TFinding> results = {{1, "аа"}, {0, "яя"}};
  const auto findings = Locate(results, table, 3);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].Word, "яя");
  EXPECT_EQ(findings[1].Word, "аа");
  // Check comes from the aCheck passed to Locate (3 here), not from the results.
  EXPECT_EQ(findings[1].Check, 3u);
}

// ---- Writers -------------------------------------------------------------------------------

struct TReport {
  // The tab in the first file name exercises escaping. The text and TSV writers print it as a
  // backslash and "t", and SARIF prints it as %09.
  std::vector<std::string> Files = {"a\tb.po", "b.po"};
  std::vector<TCheckInfo> Checks = {{"Spellcheck/Russian", "Russian", "Spell checker"}};
  TSegmentTable Segments;
  // Both findings point at this vector, so it must outlive the findings returned by Findings().
  // That holds for as long as the TReport lives.
  std::vector<std::string> Suggestions = {"файл", "фал"};

  TReport() {
    Segments.Add(0, {"7", "src \"q\"", "Мой файлл", "menu", 12});
    Segments.Add(1, {"x", "", "словоо", "", 0});
  }

  std::vector<TWordFinding> Findings() const {
    // Fields in order are: segment row, check index, word, count, located flag, offset, length,
    // column. Offset 4 and column 5 are where "файлл" follows "Мой " in segment 0's target.
    TWordFinding located{0, 0, "файлл", 2, true, 4, 5, 5};
    // This finding is not located, so offset and column 0 are printed as nothing, as empty fields
    // or as null. Its length 6 is still written.
    TWordFinding unlocated{1, 0, "словоо", 1, false, 0, 6, 0};
    located.Suggestions = unlocated.Suggestions = &Suggestions;
    return {located, unlocated};
  }

  std::string Write(TOutputFormat aFormat, TReportContext::TSuggestions aSuggest) const {
    std::ostringstream out;
    const TReportContext context{Segments, Files, Checks, "1.2.3", aSuggest};
    auto writer = TFindingWriter::Create(out, aFormat, context);
    // Finish completes the output; the TSV test below shows it writes the header even when no
    // findings were given.
    writer->Write(Findings());
    writer->Finish();
    return out.str();
  }
};

constexpr auto Off = TReportContext::TSuggestions::Off;
constexpr auto Shown = TReportContext::TSuggestions::Shown;

TEST(FindingWriterTest, TextIsFileLineColumnWordAndSaysWhatItDoesNotKnow) {
  const TReport r;
  // A count of 1 drops the "times" part. A segment without a line drops both line and column,
  // which leaves "file: word".
  EXPECT_EQ(r.Write(TOutputFormat::Text, Off), "a\\tb.po:12:5: файлл (segment 7, 2 times)\n"
                                               "b.po: словоо (segment x)\n");
  EXPECT_EQ(r.Write(TOutputFormat::Text, Shown),
            "a\\tb.po:12:5: файлл (segment 7, 2 times; suggestions: файл, фал)\n"
            "b.po: словоо (segment x; suggestions: файл, фал)\n");
}

TEST(FindingWriterTest, TsvHasAHeaderAndEmptyFieldsForUnknownValues) {
  const TReport r;
  // The unlocated row keeps its length but leaves offset, line and column empty. A suggestions
  // column appears only when suggestions are Shown.
  EXPECT_EQ(r.Write(TOutputFormat::Tsv, Off),
            "file\tid\tword\tcount\toffset\tlength\tline\tcolumn\n"
            "a\\tb.po\t7\tфайлл\t2\t4\t5\t12\t5\n"
            "b.po\tx\tсловоо\t1\t\t6\t\t\n");
  std::ostringstream out;
  const TReportContext context{r.Segments, r.Files, r.Checks, "", Shown};
  // Only Finish is called, with no Write.
  TFindingWriter::Create(out, TOutputFormat::Tsv, context)->Finish();
  EXPECT_EQ(out.str(), "file\tid\tword\tcount\toffset\tlength\tline\tcolumn\tsuggestions\n")
      << "a run without findings still names the columns";
}

TEST(FindingWriterTest, JsonOneObjectALineWithNullForUnknownPositions) {
  const TReport r;
  // Keys come in a fixed order. The second object has no "context" key because its context is
  // empty, yet its empty source is still written. The quotes in the source are JSON-escaped.
  EXPECT_EQ(r.Write(TOutputFormat::Json, Off),
            "{\"file\":\"a\\tb.po\",\"id\":\"7\",\"word\":\"файлл\",\"count\":2,\"offset\":4,"
            "\"length\":5,\"line\":12,\"column\":5,\"source\":\"src \\\"q\\\"\","
            "\"target\":\"Мой файлл\",\"context\":\"menu\"}\n"
            "{\"file\":\"b.po\",\"id\":\"x\",\"word\":\"словоо\",\"count\":1,\"offset\":null,"
            "\"length\":6,\"line\":null,\"column\":null,\"source\":\"\",\"target\":\"словоо\"}\n");
  const std::string withSuggestions = r.Write(TOutputFormat::Json, Shown);
  // The search needs a comma on both sides, so the suggestions array sits between other keys
  // rather than last.
  EXPECT_NE(withSuggestions.find(",\"suggestions\":[\"файл\",\"фал\"],"), std::string::npos)
      << withSuggestions;
}

TEST(FindingWriterTest, SarifHasOneRulePerCheckAndOneResultPerFinding) {
  const TReport r;
  // The whole SARIF output must parse as one JSON document, unlike the one-object-per-line JSON
  // format.
  const auto log = nlohmann::json::parse(r.Write(TOutputFormat::Sarif, Shown));
  EXPECT_EQ(log["version"], "2.1.0");
  const auto& run = log["runs"][0];
  EXPECT_EQ(run["tool"]["driver"]["rules"].size(), 1u);
  EXPECT_EQ(run["tool"]["driver"]["rules"][0]["id"], "Spellcheck/Russian");
  ASSERT_EQ(run["results"].size(), 2u);
  const auto& first = run["results"][0];
  EXPECT_EQ(first["ruleId"], "Spellcheck/Russian");
  // ruleIndex points into the rules array, which holds one rule per entry of Checks.
  EXPECT_EQ(first["ruleIndex"], 0);
  const auto& where = first["locations"][0]["physicalLocation"];
  // The tab in the file name is percent-encoded as FileUri does it.
  EXPECT_EQ(where["artifactLocation"]["uri"], "a%09b.po");
  EXPECT_EQ(where["region"]["startLine"], 12);
  EXPECT_EQ(where["region"]["snippet"]["text"], "файлл");
  EXPECT_EQ(first["properties"]["offset"], 4);
  EXPECT_EQ(first["properties"]["count"], 2);
  EXPECT_EQ(first["properties"]["suggestions"][1], "фал");
  // A segment without a line has no region.
  EXPECT_FALSE(run["results"][1]["locations"][0]["physicalLocation"].contains("region"));
}

TEST(FindingWriterTest, FileUriEncodesWhatAUriCannotHold) {
  EXPECT_EQ(FileUri("data/sample.po"), "data/sample.po");
  EXPECT_EQ(FileUri("/tmp/my file.po"), "file:///tmp/my%20file.po");
  EXPECT_EQ(FileUri("файл#1.po"), "%D1%84%D0%B0%D0%B9%D0%BB%231.po");
}

} // namespace
