// ryvel-qa's inputs end to end: folders, standard input, broken files with and without
// --keep-going, the state filter and the target-language warning, run against the fake
// plug-in.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using namespace RyvelTest;

namespace {

bool Contains(const std::string& aText, const std::string& aPart) {
  return aText.find(aPart) != std::string::npos;
}

// What one run left behind: the exit status, the findings cut from the TSV report, standard error,
// and whether the fake plug-in wrote its log.
struct TRunResult {
  // Stays -1 when the program did not exit normally, for instance when a signal killed it.
  int Exit = -1;
  std::vector<std::string> Findings; // file<TAB>id<TAB>word of each finding, in output order
  std::string Err;
  // Taken from whether the fake plug-in's log exists; Run removes the log first, and the fake
  // creates it only when one of its exports is called.
  bool PluginCalled = false;
};

// The one word the fake plug-in is told to report, through RYVEL_FAKE_WORDS.
const char* const Word = "ошибкаа";

class HostInputsTest : public ::testing::Test {
protected:
  // Each test gets its own temporary folder, which TearDown removes again.
  void SetUp() override {
    char pattern[] = "/tmp/ryvel-inputs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FDir = pattern;
  }
  void TearDown() override { fs::remove_all(FDir); }

  // Creates missing parent folders, so a name such as proj/de/z.XLF builds a tree.
  std::string Write(const std::string& aName, const std::string& aContent) {
    const fs::path p = FDir / aName;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << aContent;
    return p.string();
  }

  // Runs ryvel-qa --format tsv with aArgs (after the plug-in options); aStdin is piped in.
  TRunResult Run(const std::vector<std::string>& aArgs, const std::string& aStdin = {}) {
    const fs::path log = FDir / "calls.log", out = FDir / "out", err = FDir / "err";
    fs::remove(log);
    // An empty aStdin gives /dev/null, so the program never reads the test's own input; otherwise
    // the text is saved as FDir/stdin and redirected in.
    std::string cmd =
        (aStdin.empty() ? std::string("</dev/null ") : "<" + Quote(Write("stdin", aStdin)) + " ");
    // env -u RYVEL_REVIEW keeps an outside value from changing the fake's answers; the XDG folders
    // point into FDir, the display variables are emptied and the locale is fixed, so runs do not
    // depend on the machine they run on.
    cmd += "env -u RYVEL_REVIEW RYVEL_FAKE_WORDS=" + std::string(Word) +
           " RYVEL_FAKE_LOG=" + Quote(log.string()) + " XDG_CACHE_HOME=" + Quote(FDir / "cache") +
           " XDG_CONFIG_HOME=" + Quote(FDir / "config") + " XDG_DATA_HOME=" + Quote(FDir / "data") +
           " DISPLAY= WAYLAND_DISPLAY= LC_ALL=C.UTF-8 " + Quote(RYVEL_QA_EXE) + " --plugin " +
           Quote(RYVEL_FAKE_PLUGIN) + " --format tsv";
    for (const std::string& a : aArgs)
      cmd += " " + Quote(a);
    cmd += " >" + Quote(out) + " 2>" + Quote(err);
    const int status = std::system(cmd.c_str());
    TRunResult r;
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
      // The first three columns; a header line names the columns and is not a finding.
      size_t end = line.find('\t');
      // After the loop, end sits at the third tab: for "f\tg1\tw\t1" that is the tab after w, so
      // substr keeps "f\tg1\tw". A line with fewer tabs is kept whole.
      for (int i = 0; i < 2 && end != std::string::npos; ++i)
        end = line.find('\t', end + 1);
      const std::string finding = line.substr(0, end);
      // rfind starting at position 0 works as a prefix test.
      if (finding.rfind("file\t", 0) != 0)
        r.Findings.push_back(finding);
    }
    r.Err = ReadFile(err);
    r.PluginCalled = fs::exists(log);
    return r;
  }

  // The expected finding row for aFile and aId.
  static std::string Finding(const std::string& aFile, const std::string& aId) {
    return aFile + "\t" + aId + "\t" + Word;
  }

  fs::path FDir;
};

// A TSV file holding one segment whose target is "текст" followed by Word, so each such file
// yields exactly one finding.
std::string Tsv(const std::string& aId) {
  return "id\tsource\ttarget\n" + aId + "\tSource\tтекст " + Word + "\n";
}

const std::string BrokenTsv =
    "id\tsource\ttarget\nearly\tSource\t" + std::string(Word) + "\nlate\tSource\tплохо \\q\n";

// ---- --keep-going -------------------------------------------------------------------------

TEST_F(HostInputsTest, FirstBrokenFileStopsTheRunWithoutKeepGoing) {
  const std::string good = Write("good.tsv", Tsv("g1"));
  const std::string bad = Write("bad.tsv", BrokenTsv);
  // The missing file comes after the broken one; its absence from the errors shows that reading
  // stops at the first broken input.
  const TRunResult r = Run({bad, good, (FDir / "missing.po").string()});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_TRUE(r.Findings.empty());
  // A broken input stops the run before any call reaches the plug-in.
  EXPECT_FALSE(r.PluginCalled);
  EXPECT_TRUE(Contains(r.Err, bad + ":3:")) << r.Err;
  EXPECT_FALSE(Contains(r.Err, "missing.po")) << r.Err;
}

TEST_F(HostInputsTest, KeepGoingReportsEveryBrokenFileAndChecksTheRest) {
  const std::string good1 = Write("good1.tsv", Tsv("g1"));
  const std::string bad = Write("bad.tsv", BrokenTsv);
  const std::string missing = (FDir / "missing.po").string();
  const std::string unknown = Write("notes.md", "notes\n");
  const std::string good2 = Write("good2.tsv", Tsv("g2"));
  // Five inputs: two good ones, one broken TSV, one missing file and one of unknown format; the
  // exit is 2 even though findings were made.
  const TRunResult r = Run({"--keep-going", good1, bad, missing, unknown, good2});
  EXPECT_EQ(r.Exit, 2) << r.Err;
  // The broken file's segments read before its fault are not checked.
  EXPECT_EQ(r.Findings, (std::vector<std::string>{Finding(good1, "g1"), Finding(good2, "g2")}));
  for (const std::string& part :
       {bad + ":3:", missing + ": no such file", unknown + ": unknown file format",
        std::string("3 of 5 input(s) could not be read")})
    EXPECT_TRUE(Contains(r.Err, part)) << part << "\n" << r.Err;
}

TEST_F(HostInputsTest, KeepGoingWithNothingBrokenExitsAsUsual) {
  const std::string good = Write("good.tsv", Tsv("g1"));
  // Exit 1 means findings and exit 0 a clean check, as without --keep-going.
  EXPECT_EQ(Run({"--keep-going", good}).Exit, 1);
  EXPECT_EQ(Run({"--keep-going", Write("clean.tsv", "id\tsource\ttarget\n1\ta\tб\n")}).Exit, 0);
}

TEST_F(HostInputsTest, KeepGoingWithEveryFileBrokenDoesNotLoadThePlugin) {
  // With no readable input left, the plug-in is never reached.
  const TRunResult r = Run({"--keep-going", Write("bad.tsv", BrokenTsv), "/nonexistent.xlf"});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_FALSE(r.PluginCalled);
  EXPECT_TRUE(Contains(r.Err, "2 of 2 input(s) could not be read")) << r.Err;
}

// ---- Folders ------------------------------------------------------------------------------

TEST_F(HostInputsTest, FolderIsReadRecursivelyInPathOrder) {
  const std::string b = Write("proj/b.tsv", Tsv("b"));
  const std::string a = Write("proj/a.tsv", Tsv("a"));
  const std::string nested =
      Write("proj/de/z.XLF", "<xliff version=\"1.2\"><file target-language=\"ru\"><body>"
                             "<trans-unit id=\"x\"><source>S</source><target>" +
                                 std::string(Word) +
                                 "</target></trans-unit></body></file>"
                                 "</xliff>");
  Write("proj/.git/hidden.tsv", Tsv("hidden"));
  Write("proj/.hidden.tsv", Tsv("hidden"));
  Write("proj/notes.txt", Tsv("txt"));
  Write("proj/template.pot", "msgid \"a\"\nmsgstr \"\"\n");
  const std::string single = Write("single.tsv", Tsv("s"));
  // Findings follow the argument order first and then path order inside the folder: a, b, then
  // de/z.XLF, whose upper-case extension is still recognised. The hidden file and folder, the .txt
  // file and the .pot template give no finding.
  const TRunResult r = Run({single, (FDir / "proj").string()});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_EQ(r.Findings, (std::vector<std::string>{Finding(single, "s"), Finding(a, "a"),
                                                  Finding(b, "b"), Finding(nested, "x")}));
}

TEST_F(HostInputsTest, FolderWithoutTranslationFilesIsAnError) {
  Write("empty/readme.txt", "nothing here\n");
  // A folder holding only a .txt file counts as holding no translation, which ends the run with
  // exit 2.
  const TRunResult r = Run({(FDir / "empty").string()});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_TRUE(Contains(r.Err, (FDir / "empty").string() + ": the folder holds no translation"))
      << r.Err;
}

// ---- Standard input -----------------------------------------------------------------------

struct TStdinCase {
  const char* Name;
  // The empty string stands for no option, in which case the format is told from the content.
  const char* Format; // --input-format; empty: none given
  std::string Content;
  std::string Id;
};

const std::string StdinXliff = "<xliff version=\"2.0\" xmlns=\"urn:oasis:names:tc:xliff:"
                               "document:2.0\" srcLang=\"en\" trgLang=\"ru\"><file id=\"f\">"
                               "<unit id=\"u\"><segment><source>S</source><target>" +
                               std::string(Word) + "</target></segment></unit></file></xliff>";

// Each format is read from standard input, and findings name the file "-". The PO id is the line
// of msgid, here 1. The last case gives no --input-format, so the content alone decides the
// format.
const TStdinCase StdinCases[] = {
    {"xliff", "xliff", StdinXliff, "u"},
    {"tmx", "tmx",
     "<tmx version=\"1.4\"><header srclang=\"en\"/><body><tu tuid=\"t\"><tuv xml:lang=\"en\">"
     "<seg>S</seg></tuv><tuv xml:lang=\"ru\"><seg>" +
         std::string(Word) + "</seg></tuv></tu></body></tmx>",
     "t"},
    {"po", "po", "msgid \"S\"\nmsgstr \"" + std::string(Word) + "\"\n", "1"},
    {"tsv", "tsv", Tsv("r"), "r"},
    {"told_from_the_content", "", StdinXliff, "u"},
};

class HostStdinTest : public HostInputsTest, public ::testing::WithParamInterface<TStdinCase> {};

TEST_P(HostStdinTest, DashReadsStandardInput) {
  const TStdinCase& c = GetParam();
  std::vector<std::string> args;
  if (*c.Format)
    args = {"--input-format", c.Format};
  args.push_back("-");
  const TRunResult r = Run(args, c.Content);
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_EQ(r.Findings, std::vector<std::string>{Finding("-", c.Id)});
}

// Test names come from Name, which holds only letters and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Formats, HostStdinTest, ::testing::ValuesIn(StdinCases),
                         [](const auto& i) { return std::string(i.param.Name); });

// Each case pipes the same TSV text in and must exit 2 with its own message.
TEST_F(HostInputsTest, StandardInputMisusesAreErrors) {
  const std::string good = Write("good.tsv", Tsv("g"));
  struct {
    std::vector<std::string> Args;
    const char* Message;
  } cases[] = {
      {{"--input-format", "tsv", good}, "--input-format names the format of standard input"},
      {{"-", "-"}, "-: standard input is named twice"},
      {{"--input-format", "po", "-"}, "-:1:"}, // TSV content read as PO
      {{"--input-format", "docx", "-"}, "--input-format"},
  };
  for (const auto& c : cases) {
    const TRunResult r = Run(c.Args, Tsv("g"));
    EXPECT_EQ(r.Exit, 2) << c.Message;
    EXPECT_TRUE(Contains(r.Err, c.Message)) << c.Message << "\n" << r.Err;
  }
}

// ---- States and languages -----------------------------------------------------------------

TEST_F(HostInputsTest, StatesFilterXliffAndAreNamedOnOtherFormats) {
  const std::string xlf =
      Write("s.xlf", "<xliff version=\"1.2\"><file target-language=\"ru\"><body>"
                     "<trans-unit id=\"new\"><source>S</source><target state=\"new\">" +
                         std::string(Word) +
                         "</target></trans-unit><trans-unit id=\"done\"><source>S</source><target "
                         "state=\"translated\">" +
                         Word + "</target></trans-unit></body></file></xliff>");
  const std::string tsv = Write("t.tsv", Tsv("t"));
  // The unit in state new is filtered out and the translated one kept; the TSV file is not
  // filtered, only named in a warning, and still yields its finding.
  TRunResult r = Run({"--states", "translated,signed-off", xlf, tsv});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_EQ(r.Findings, (std::vector<std::string>{Finding(xlf, "done"), Finding(tsv, "t")}));
  EXPECT_TRUE(Contains(r.Err, tsv + ": --states applies to XLIFF only")) << r.Err;
  // A state name outside the known set is an error.
  r = Run({"--states", "translated,finished", xlf});
  EXPECT_EQ(r.Exit, 2);
  EXPECT_TRUE(Contains(r.Err, "unknown state 'finished'")) << r.Err;
}

TEST_F(HostInputsTest, TargetLanguageThatIsNotRussianIsWarnedAbout) {
  const std::string po =
      Write("de.po", "msgid \"\"\nmsgstr \"Language: de\\n\"\n\nmsgid \"S\"\nmsgstr \"" +
                         std::string(Word) + "\"\n");
  const TRunResult r = Run({po});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_EQ(r.Findings, std::vector<std::string>{Finding(po, "4")});
  EXPECT_TRUE(Contains(r.Err, po + ":1: warning: the target language is 'de'")) << r.Err;
}

} // namespace
