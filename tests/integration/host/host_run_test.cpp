// ryvel-qa end to end: the program is run as a user runs it, against a fake plug-in that logs
// the calls it receives, and against the real plug-in module when it has been built.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using namespace RyvelTest;

namespace {

// The real plug-in module; tests that need it are skipped when it is absent.
const fs::path RealPlugin = fs::path(RYVEL_PLUGIN_DIR) / "RyvelQASpellerH_ru_RU.so";

// Splits at newlines; a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& aText) {
  std::vector<std::string> out;
  std::stringstream ss(aText);
  for (std::string line; std::getline(ss, line);)
    out.push_back(line);
  return out;
}

// Header of the TSV report, naming its eight columns in order.
const std::string TsvHeader = "file\tid\tword\tcount\toffset\tlength\tline\tcolumn\n";

// The rows of a TSV report (its header checked and left out), each cut to its first aColumns
// fields.
std::vector<std::string> TsvRows(const std::string& aOut, size_t aColumns = 3) {
  // A failed check is recorded but the function goes on, so callers still compare the rows when
  // the header is wrong.
  std::vector<std::string> rows = Lines(aOut);
  EXPECT_FALSE(rows.empty()) << "no header line";
  if (rows.empty())
    return rows;
  EXPECT_EQ(rows.front() + "\n", TsvHeader);
  rows.erase(rows.begin());
  for (std::string& row : rows) {
    size_t end = 0;
    // Finds the aColumns-th tab: with 3 on "f\ta1\tw\t1" it is the tab after w, and resize keeps
    // "f\ta1\tw"; a row with fewer tabs stays whole.
    for (size_t k = 0; k < aColumns && end != std::string::npos; ++k)
      end = row.find('\t', k == 0 ? 0 : end + 1);
    if (end != std::string::npos)
      row.resize(end);
  }
  return rows;
}

struct TRunResult {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

class HostRunTest : public ::testing::Test {
protected:
  // FEnv is the environment of every run: the fake's log, XDG folders inside FDir, a fixed locale
  // and no display. Tests add entries to it before calling Run.
  void SetUp() override {
    char pattern[] = "/tmp/ryvel-host-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FDir = pattern;
    FEnv = {{"RYVEL_FAKE_LOG", (FDir / "calls.log").string()},
            {"XDG_CACHE_HOME", (FDir / "cache").string()},
            {"XDG_CONFIG_HOME", (FDir / "config").string()},
            {"XDG_DATA_HOME", (FDir / "data").string()},
            {"LC_ALL", "C.UTF-8"},
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""}};
  }
  void TearDown() override { fs::remove_all(FDir); }

  // Parent folders are not created, so aName must name a file directly in FDir.
  fs::path Write(const std::string& aName, const std::string& aContent) {
    const fs::path p = FDir / aName;
    std::ofstream(p, std::ios::binary) << aContent;
    return p;
  }

  // Runs ryvel-qa with aArgs; with aPipeFrom, the file is piped into its standard input.
  TRunResult Run(const std::vector<std::string>& aArgs, const fs::path& aPipeFrom = {}) {
    // Piping through cat makes standard input a pipe, which cannot be rewound, rather than a file.
    std::string cmd = aPipeFrom.empty() ? "" : "cat " + Quote(aPipeFrom) + " | ";
    // Everything outside FEnv is inherited except RYVEL_REVIEW, which is removed so it cannot
    // reach the fake plug-in.
    cmd += "env -u RYVEL_REVIEW";
    for (const auto& [k, v] : FEnv)
      cmd += " " + k + "=" + Quote(v);
    cmd += " " + Quote(RYVEL_QA_EXE);
    for (const std::string& a : aArgs)
      cmd += " " + Quote(a);
    // With FStdout set, output goes there and is not read back, so Out stays empty.
    const fs::path out = FStdout.empty() ? FDir / "out" : FStdout;
    cmd += " >" + Quote(out.string()) + " 2>" + Quote((FDir / "err").string());
    const int status = std::system(cmd.c_str());
    TRunResult r;
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = FStdout.empty() ? ReadFile(out) : std::string();
    r.Err = ReadFile(FDir / "err");
    return r;
  }

  // The fake's log is only appended to and is not removed between runs, so in a test with several
  // runs this holds the calls of all of them.
  std::vector<std::string> Calls() { return Lines(ReadFile(FDir / "calls.log")); }

  fs::path FDir;
  std::map<std::string, std::string> FEnv;
  fs::path FStdout; // where standard output goes instead of a file read back (/dev/full)
};

// Segments a1 and a3 contain the misspelled word and a2 does not; the host hands them over with
// ids 1, 2 and 3.
const char* const ThreeSegments = "id\tsource\ttarget\n"
                                  "a1\tOne\tодин ошибкаа\n"
                                  "a2\tTwo\tдва\n"
                                  "a3\tThree\tтри ошибкаа\n";

TEST_F(HostRunTest, CallsTheExportsInTheFixedOrder) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  const TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, Write("t.tsv", ThreeSegments)});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  // Three segment calls, then GetFirstResult and two GetNextResult calls: the first two return the
  // results for a1 and a3, and the last returns null. The config file name contains the name
  // GetDeclareName returns.
  const std::vector<std::string> expected = {
      "GetDeclareName",         "GetDeclareInfo",     "GetFirstFunction",
      "GetNextFunction",        "GetFunctionName 1",  "SetConfigFile RyvelPlugin.FakeCheck.xml",
      "ProcessBegin 1 review=", "ProcessSegment 1 1", "ProcessSegment 1 2",
      "ProcessSegment 1 3",     "GetFirstResult 1",   "GetNextResult 1",
      "GetNextResult 1",        "ProcessEnd 1",
  };
  EXPECT_EQ(Calls(), expected);
}

TEST_F(HostRunTest, ReviewModeReachesThePluginAndCancelReportsNothing) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  // cancel reaches the fake through RYVEL_REVIEW, so it returns no results: exit 0 and, in the
  // default text format, no output at all, while ProcessEnd still comes last.
  const TRunResult r =
      Run({"--plugin", RYVEL_FAKE_PLUGIN, "--review", "cancel", Write("t.tsv", ThreeSegments)});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  const auto calls = Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ProcessBegin 1 review=cancel"), calls.end());
  EXPECT_EQ(calls.back(), "ProcessEnd 1");
}

TEST_F(HostRunTest, FindingsNameTheirFileAndSegmentAcrossSeveralFiles) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  const fs::path tsv = Write("t.tsv", ThreeSegments);
  const fs::path xlf = Write("b.xlf", R"(<?xml version="1.0" encoding="UTF-8"?>
<xliff version="1.2"><file source-language="en" target-language="ru"><body>
<trans-unit id="x1"><source>A</source><target>ошибкаа</target></trans-unit>
<trans-unit id="x2"><source>B</source></trans-unit>
<trans-unit id="x3"><source>C</source><target>верно ошибкаа</target></trans-unit>
</body></file></xliff>
)");
  const TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, "--format", "tsv", tsv, xlf});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  // Count, offset and length in the target, the line of the entry, the column in the target.
  EXPECT_EQ(r.Out, TsvHeader + tsv.string() + "\ta1\tошибкаа\t1\t5\t7\t2\t6\n" + tsv.string() +
                       "\ta3\tошибкаа\t1\t4\t7\t4\t5\n" + xlf.string() +
                       "\tx1\tошибкаа\t1\t0\t7\t3\t1\n" + xlf.string() +
                       "\tx3\tошибкаа\t1\t6\t7\t5\t7\n");
  // Five segments: the three TSV rows and two of the XLIFF units, since x2 has no target.
  EXPECT_NE(r.Err.find("ryvel-qa: 4 finding(s), 1 distinct word(s), 5 segment(s), 2 file(s), "),
            std::string::npos)
      << r.Err;
}

TEST_F(HostRunTest, ResultForAnIdNeverHandedOverIsAnErrorNotACrash) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  // Both results come back with the same unknown id 999999; the host rejects them, exits 2, prints
  // nothing and still ends the run.
  FEnv["RYVEL_FAKE_BOGUS_ID"] = "1";
  const TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, Write("t.tsv", ThreeSegments)});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("2 result(s) for segment ids it was never given"), std::string::npos)
      << r.Err;
  EXPECT_EQ(Calls().back(), "ProcessEnd 1") << "the run was not ended properly";
}

TEST_F(HostRunTest, FindingsArePrintedBeforeThePluginEndsTheRunAndSaves) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  // The fake kills the process inside ProcessEnd, so any rows in Out must have been written before
  // that call.
  FEnv["RYVEL_FAKE_DIE_AT_END"] = "1";
  const fs::path tsv = Write("t.tsv", ThreeSegments);
  const TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, "--format", "tsv", tsv});
  // The shell running the command reports a program killed by a signal as 128 plus the signal
  // number, which WEXITSTATUS then reads.
  EXPECT_EQ(r.Exit, 128 + SIGKILL) << "the process was meant to die at ProcessEnd";
  EXPECT_EQ(TsvRows(r.Out), (std::vector<std::string>{tsv.string() + "\ta1\tошибкаа",
                                                      tsv.string() + "\ta3\tошибкаа"}));
  EXPECT_EQ(Calls().back(), "ProcessEnd 1");
}

TEST_F(HostRunTest, FindingsThatCannotBeWrittenFailTheRun) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  // Every write to /dev/full fails, so the findings cannot be printed.
  FStdout = "/dev/full";
  const TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, Write("t.tsv", ThreeSegments)});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Err.find("cannot write the findings to standard output"), std::string::npos)
      << r.Err;
}

TEST_F(HostRunTest, TextFileThatIsNotTsvIsSkippedButNeverTheWholeRun) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  const fs::path notes = Write("notes.txt", "a word list\nsecond line\n");
  // A .txt file named on the command line is tried as TSV: alone it leaves nothing to check and
  // the exit is 2; next to a good file it is only skipped and the exit is 1.
  TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, notes});
  EXPECT_EQ(r.Exit, 2) << r.Err;
  EXPECT_NE(r.Err.find("skipped: not a TSV file"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("nothing to check"), std::string::npos) << r.Err;
  r = Run({"--plugin", RYVEL_FAKE_PLUGIN, notes, Write("t.tsv", ThreeSegments)});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_NE(r.Err.find("skipped: not a TSV file"), std::string::npos) << r.Err;
}

TEST_F(HostRunTest, StandardInputPipeIsReadWhole) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  // Longer than the bytes looked at to tell the format: the first rows must not be lost.
  std::string tsv = "id\tsource\ttarget\nfirst\tOne\tошибкаа\n";
  // 300 extra rows make the input much longer than the part read to tell the format, and the only
  // finding is in the first row.
  for (int i = 0; i < 300; ++i)
    tsv += "r" + std::to_string(i) + "\tsource text\tтекст перевода\n";
  const TRunResult r =
      Run({"--plugin", RYVEL_FAKE_PLUGIN, "--format", "tsv", "/dev/stdin"}, Write("t.tsv", tsv));
  EXPECT_EQ(r.Exit, 1) << r.Err;
  // Findings name the path as it was given, /dev/stdin.
  EXPECT_EQ(TsvRows(r.Out), std::vector<std::string>{"/dev/stdin\tfirst\tошибкаа"});
}

TEST_F(HostRunTest, UnreadableTextFileIsAnErrorNotSkipped) {
  const fs::path missing = FDir / "words.txt";
  // A missing file is an error, even though a .txt file that is not TSV would only be skipped.
  TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, missing});
  EXPECT_EQ(r.Exit, 2) << r.Err;
  EXPECT_NE(r.Err.find(missing.string() + ": no such file"), std::string::npos) << r.Err;
  fs::create_directory(FDir / "folder.txt");
  // A folder with a text file's name is still read as a folder.
  r = Run({"--plugin", RYVEL_FAKE_PLUGIN, FDir / "folder.txt"});
  EXPECT_EQ(r.Exit, 2) << r.Err;
  EXPECT_NE(r.Err.find("the folder holds no translation file"), std::string::npos) << r.Err;
}

TEST_F(HostRunTest, HandsNarrowAndWideTextOfTheSameContent) {
  // No words are set, so nothing is reported; only the logged segment calls are checked.
  Run({"--plugin", RYVEL_FAKE_PLUGIN, Write("t.tsv", ThreeSegments)});
  for (const std::string& call : Calls())
    EXPECT_EQ(call.find("narrow-differs"), std::string::npos) << call;
}

TEST_F(HostRunTest, JsonAndTextOutputsCarryTheFinding) {
  FEnv["RYVEL_FAKE_WORDS"] = "ошибкаа";
  const fs::path tsv = Write("t.tsv", "id\tsource\ttarget\nlong-id-7\tOne\tодин ошибкаа\n");
  // JSON gives one object per line that also carries the segment's source and target; the default
  // text format gives file:line:column.
  TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, "--format", "json", tsv});
  EXPECT_EQ(r.Exit, 1);
  EXPECT_EQ(r.Out, "{\"file\":\"" + tsv.string() +
                       "\",\"id\":\"long-id-7\",\"word\":\"ошибкаа\",\"count\":1,\"offset\":5,"
                       "\"length\":7,\"line\":2,\"column\":6,\"source\":\"One\","
                       "\"target\":\"один ошибкаа\"}\n");
  r = Run({"--plugin", RYVEL_FAKE_PLUGIN, tsv});
  EXPECT_EQ(r.Out, tsv.string() + ":2:6: ошибкаа (segment long-id-7)\n");
}

// One input file, which plug-in to use, and the exit status and message expected.
struct TExitCase {
  const char* Name;
  const char* FileName;
  const char* Content;
  bool UseFakePlugin;
  int Exit;
  const char* ErrorContains; // after the file name
};

const TExitCase ExitCases[] = {
    {"clean", "ok.tsv", "id\tsource\ttarget\n1\ta\tверно\n", true, 0, ""},
    {"unclosed_element", "broken.xlf",
     "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\"><file><body>\n<trans-unit id=\"1\">\n", true,
     2, ":4:1: unexpected end of file"},
    {"bad_tsv_escape", "broken.tsv", "id\tsource\ttarget\n1\ta\tb\n2\ta\tb\\q\n", true, 2,
     ":3:6: bad escape"},
    {"unknown_format", "notes.md", "just some notes\n", true, 2, ": unknown file format"},
    {"missing_plugin", "ok.tsv", "id\tsource\ttarget\n1\ta\tверно\n", false, 2, "cannot load"},
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const TExitCase& aCase, std::ostream* aOut) { *aOut << aCase.Name; }

class HostExitTest : public HostRunTest, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(HostExitTest, ExitStatusAndMessage) {
  const TExitCase& c = GetParam();
  const fs::path file = Write(c.FileName, c.Content);
  const TRunResult r =
      Run({"--plugin", c.UseFakePlugin ? RYVEL_FAKE_PLUGIN : "/nonexistent.so", file.string()});
  EXPECT_EQ(r.Exit, c.Exit) << r.Err;
  if (*c.ErrorContains) {
    const std::string where = c.UseFakePlugin ? file.string() : std::string();
    EXPECT_NE(r.Err.find(where + c.ErrorContains), std::string::npos) << r.Err;
  }
  // On bad input the fake must not be called at all, so its log stays empty.
  if (c.Exit == 2 && c.UseFakePlugin) {
    EXPECT_TRUE(Calls().empty()) << "the plug-in was called although the input was bad";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostExitTest, ::testing::ValuesIn(ExitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The bundled sample: every form hands exactly the expected segments over.
class SampleFormTest : public HostRunTest, public ::testing::WithParamInterface<const char*> {
protected:
  // Path of this parameter's sample file in the source tree.
  fs::path Sample() const { return fs::path(RYVEL_SOURCE_DIR) / "data" / "sample" / GetParam(); }
  // The expected segment dump of the sample, one file per form.
  std::string ExpectedDump() const {
    return ReadFile(fs::path(RYVEL_TEST_DATA_DIR) / "host" / "sample-dump" /
                    (std::string(GetParam()) + ".tsv"));
  }
};

TEST_P(SampleFormTest, HandsOverEverySegmentWithItsIdThroughTheFakePlugin) {
  // RYVEL_QA_DUMP_SEGMENTS makes the host write every segment it hands over to this file; cancel
  // keeps the fake's result list empty.
  FEnv["RYVEL_QA_DUMP_SEGMENTS"] = (FDir / "dump.tsv").string();
  const TRunResult r = Run({"--plugin", RYVEL_FAKE_PLUGIN, "--review", "cancel", Sample()});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(ReadFile(FDir / "dump.tsv"), ExpectedDump());
}

// The same dump, taken with the real plug-in, shows that it takes every segment and that a
// cancelled review exits 0.
TEST_P(SampleFormTest, RealPluginCancelledReviewExitsClean) {
  if (!fs::exists(RealPlugin))
    GTEST_SKIP() << "the plug-in module has not been built";
  FEnv["RYVEL_QA_DUMP_SEGMENTS"] = (FDir / "dump.tsv").string();
  const TRunResult r = Run({"--plugin", RealPlugin, "--review", "cancel", Sample()});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(ReadFile(FDir / "dump.tsv"), ExpectedDump());
}

TEST_P(SampleFormTest, RealPluginFindsExactlyThePlantedMisspellings) {
  if (!fs::exists(RealPlugin))
    GTEST_SKIP() << "the plug-in module has not been built";
  // The expected words, one per line; they are compared as a set, so order and repeats do not
  // count.
  const auto expectedLines =
      Lines(ReadFile(fs::path(RYVEL_SOURCE_DIR) / "data" / "sample" / "EXPECTED-misspellings.txt"));
  const std::set<std::string> expected(expectedLines.begin(), expectedLines.end());
  const std::vector<std::string> args = {"--plugin", RealPlugin, "--review",       "confirm-all",
                                         "--format", "tsv",      Sample().string()};
  // No tag, placeholder, number, URL or file name is reported: only the planted words.
  const TRunResult first = Run(args);
  EXPECT_EQ(first.Exit, 1) << first.Err;
  std::set<std::string> found;
  for (const std::string& row : TsvRows(first.Out))
    found.insert(row.substr(row.rfind('\t') + 1));
  EXPECT_EQ(found, expected) << first.Out;
  // The remembered words are restored and reported again.
  const TRunResult second = Run(args);
  EXPECT_EQ(second.Out, first.Out);
  // A cancelled review reports nothing and leaves the settings as they were.
  const fs::path settings = FDir / "cache" / "Ryvel" / "RyvelQASpellerF1.cfg";
  const fs::path items = FDir / "cache" / "Ryvel" / "RyvelQASpellerF1.cfg.items";
  const std::string settingsBefore = ReadFile(settings), itemsBefore = ReadFile(items);
  const TRunResult cancelled =
      Run({"--plugin", RealPlugin, "--review", "cancel", "--format", "tsv", Sample().string()});
  EXPECT_EQ(cancelled.Exit, 0) << cancelled.Err;
  // The TSV report has its header even when there are no findings.
  EXPECT_EQ(cancelled.Out, TsvHeader);
  EXPECT_EQ(ReadFile(settings), settingsBefore);
  EXPECT_EQ(ReadFile(items), itemsBefore);
}

INSTANTIATE_TEST_SUITE_P(Forms, SampleFormTest,
                         ::testing::Values("sample-1.2.xlf", "sample-2.0.xlf", "sample.tmx",
                                           "sample.po", "sample.tsv"),
                         [](const auto& info) {
                           // gtest names allow only letters, digits and underscores, so
                           // sample-1.2.xlf becomes sample_1_2_xlf.
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return n;
                         });

TEST_F(HostRunTest, BrokenReviewScriptFailsTheRunAndReportsNothing) {
  const fs::path plugin = fs::path(RYVEL_PLUGIN_DIR) / "RyvelQASpellerH_ru_RU.so";
  if (!fs::exists(plugin))
    GTEST_SKIP() << "the plug-in module has not been built";
  const fs::path sample = fs::path(RYVEL_SOURCE_DIR) / "data" / "sample" / "sample.tsv";
  const struct {
    const char* Script;
    const char* Message;
  } cases[] = {{"ActionDiscardAll\nActionFly\nok\n", ":2: unknown command"},
               {"ActionDiscardAll\n", "ends without ok or cancel"},
               {nullptr, "cannot be read"}};
  for (const auto& c : cases) {
    const fs::path script = c.Script ? Write("review.script", c.Script) : FDir / "missing.script";
    const TRunResult r = Run(
        {"--plugin", plugin.string(), "--review", "script:" + script.string(), sample.string()});
    EXPECT_EQ(r.Exit, 2) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  }
}

TEST_F(HostRunTest, WholeSampleFolderExitsClean) {
  std::vector<std::string> args = {"--plugin", RYVEL_FAKE_PLUGIN, "--review", "cancel"};
  // Every entry of the sample folder is named, EXPECTED-misspellings.txt included; with cancel the
  // fake reports nothing, so exit 0 also shows that no entry is an error.
  for (const auto& e : fs::directory_iterator(fs::path(RYVEL_SOURCE_DIR) / "data" / "sample"))
    args.push_back(e.path().string());
  const TRunResult r = Run(args);
  EXPECT_EQ(r.Exit, 0) << r.Err;
}

// ---- Findings, formats and exit statuses with the real plug-in ----------------------------

class RealPluginTest : public HostRunTest {
protected:
  // Skips before the base SetUp when the module has not been built.
  void SetUp() override {
    if (!fs::exists(RealPlugin))
      GTEST_SKIP() << "the plug-in module has not been built";
    HostRunTest::SetUp();
  }
  TRunResult Check(std::vector<std::string> aArgs) {
    // The plug-in and review mode come first, and the test's own options follow them.
    aArgs.insert(aArgs.begin(), {"--plugin", RealPlugin.string(), "--review", "confirm-all"});
    return Run(aArgs);
  }
  // Validates a SARIF log against the schema shipped with the tests; empty when it is valid.
  std::string SarifSchemaErrors(const std::string& aLog) {
    const fs::path log = Write("log.sarif", aLog);
    const fs::path schema =
        fs::path(RYVEL_TEST_DATA_DIR) / "host" / "sarif" / "sarif-2.1.0-rtm.5.json";
    // Any failure, including a missing python3 or jsonschema, yields non-empty text and so fails
    // the test.
    const std::string cmd = "python3 -c 'import json, sys, jsonschema\n"
                            "schema = json.load(open(sys.argv[1]))\n"
                            "v = jsonschema.validators.validator_for(schema)(schema)\n"
                            "errors = list(v.iter_errors(json.load(open(sys.argv[2]))))\n"
                            "[print(e.message) for e in errors]\n"
                            "sys.exit(1 if errors else 0)' " +
                            Quote(schema) + " " + Quote(log) + " >" + Quote(FDir / "schema.out") +
                            " 2>&1";
    const int status = std::system(cmd.c_str());
    return status == 0 ? std::string() : "invalid: " + ReadFile(FDir / "schema.out");
  }
};

TEST_F(RealPluginTest, SampleFindingsNameEachWordAsWrittenOncePerSegmentWithItsOffset) {
  const fs::path tsv = Write("t.tsv", "id\tsource\ttarget\n"
                                      "1\tFile\tФайлЛ и файлл, ФайлЛ\n"
                                      "2\tFile\tФАЙЛЛ\n");
  const TRunResult r = Check({"--format", "tsv", tsv});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  const std::string f = tsv.string();
  EXPECT_EQ(TsvRows(r.Out, 8), (std::vector<std::string>{f + "\t1\tФайлЛ\t2\t0\t5\t2\t1",
                                                         f + "\t1\tфайлл\t1\t8\t5\t2\t9",
                                                         f + "\t2\tФАЙЛЛ\t1\t0\t5\t3\t1"}));
}

TEST_F(RealPluginTest, SarifOfTheWholeSampleValidatesAndHasOneResultPerFinding) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(fs::path(RYVEL_SOURCE_DIR) / "data" / "sample"))
    files.push_back(e.path().string());
  // Sorted so that both runs take the files in the same order.
  std::sort(files.begin(), files.end());
  std::vector<std::string> args = {"--format", "tsv"};
  args.insert(args.end(), files.begin(), files.end());
  const size_t findings = TsvRows(Check(args).Out).size();
  // Same files, with only the format switched to SARIF; the result count must equal the TSV row
  // count.
  args[1] = "sarif";
  const TRunResult r = Check(args);
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_EQ(SarifSchemaErrors(r.Out), "");
  const auto log = nlohmann::json::parse(r.Out);
  EXPECT_EQ(log["runs"][0]["tool"]["driver"]["rules"].size(), 1u);
  EXPECT_EQ(log["runs"][0]["results"].size(), findings);
  EXPECT_GT(findings, 0u);
}

TEST_F(RealPluginTest, SarifWithoutFindingsValidatesToo) {
  const TRunResult r =
      Check({"--format", "sarif", Write("ok.tsv", "id\tsource\ttarget\n1\ta\tверно\n")});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(SarifSchemaErrors(r.Out), "");
}

TEST_F(RealPluginTest, SuggestGivesUpToNSuggestionsPerWordInEveryFormat) {
  const fs::path tsv = Write("t.tsv", "id\tsource\ttarget\n1\tFile\tфайлл\n");
  // --suggest 1 gives at most one suggestion per word.
  TRunResult r = Check({"--suggest", "1", "--format", "json", tsv});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_NE(r.Out.find("\"suggestions\":[\"файл\"]"), std::string::npos) << r.Out;
  // Without a number the default applies, and the file after it stays a file.
  r = Check({"--format", "tsv", "--suggest", tsv});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  // A header and one row; the header gains a suggestions column.
  ASSERT_EQ(Lines(r.Out).size(), 2u) << r.Out;
  EXPECT_NE(Lines(r.Out)[0].find("\tsuggestions"), std::string::npos);
  EXPECT_NE(Lines(r.Out)[1].find("\tфайл"), std::string::npos) << r.Out;
  r = Check({"--suggest", "2", tsv});
  EXPECT_NE(r.Out.find("suggestions: файл"), std::string::npos) << r.Out;
  r = Check({"--suggest", "2", "--format", "sarif", tsv});
  EXPECT_EQ(SarifSchemaErrors(r.Out), "");
}

TEST_F(RealPluginTest, OptionsSetTheExclusionsOfTheRunByName) {
  const fs::path tsv = Write("t.tsv", "id\tsource\ttarget\n1\tCheck it\tПроверьте XYZQ сейчас\n");
  // An empty option list turns every exclusion off, so XYZQ is reported.
  TRunResult r = Check({"--options", "", "--format", "tsv", tsv});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_EQ(TsvRows(r.Out), std::vector<std::string>{tsv.string() + "\t1\tXYZQ"});
  // With numbers and uppercase excluded nothing is reported, and the exit is 0.
  r = Check({"--options", "numbers,uppercase", "--format", "tsv", tsv});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // A misspelled option name is an error.
  r = Check({"--options", "numbers,uppercas", tsv});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Err.find("unknown exclusion option 'uppercas'"), std::string::npos) << r.Err;
}

// A plug-in folder that lacks one of the files the plug-in needs: the run fails, naming the
// file, whatever the review mode, and reports nothing.
class CompanionFileTest : public RealPluginTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(CompanionFileTest, MissingCompanionFileExitsTwoNamingIt) {
  const fs::path folder = FDir / "plugin";
  // A full copy of the plug-in folder, less the file this parameter names.
  fs::copy(RYVEL_PLUGIN_DIR, folder, fs::copy_options::recursive);
  fs::remove(folder / GetParam());
  const fs::path sample = fs::path(RYVEL_SOURCE_DIR) / "data" / "sample" / "sample.po";
  // Both review modes must fail in the same way.
  for (const char* review : {"confirm-all", "cancel"}) {
    const TRunResult r = Run({"--plugin", (folder / "RyvelQASpellerH_ru_RU.so").string(),
                              "--review", review, sample.string()});
    EXPECT_EQ(r.Exit, 2) << review << ": " << r.Err;
    EXPECT_EQ(r.Out, "") << review;
    EXPECT_NE(r.Err.find("ryvel-qa: the "), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find((folder / GetParam()).string() + " is missing: reinstall"),
              std::string::npos)
        << r.Err;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CompanionFileTest,
                         ::testing::Values("ru_RU.dic", "ru_RU.aff", "ru_RU.rysw",
                                           "libhunspell-adapter.so"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return n;
                         });

} // namespace
