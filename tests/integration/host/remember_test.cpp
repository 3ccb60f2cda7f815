// ryvel-qa and the user's saved decisions: a run without the review window leaves the settings
// file and the remembered-words file byte for byte as they were, unless --remember (or the
// review script's remember) asks for them to be saved.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using RyvelTest::Quote;

namespace {

// The plug-in and sample paths come from the RYVEL_PLUGIN_DIR and RYVEL_SOURCE_DIR build macros.
// SetUp skips every test of the fixture when this module file is absent.
const fs::path Plugin = fs::path(RYVEL_PLUGIN_DIR) / "RyvelQASpellerH_ru_RU.so";
const fs::path SamplePo = fs::path(RYVEL_SOURCE_DIR) / "data" / "sample" / "sample.po";

// Returns nullopt instead of an empty string when the file cannot be opened, so a comparison with
// expected bytes also fails when the file was never written.
std::optional<std::string> ReadFile(const fs::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes each UTF-16 code unit low byte first, the layout the remembered-words file is compared
// against; for example u"М" (0x041C) becomes the bytes 0x1C, 0x04.
std::string Utf16Le(const std::u16string& s) {
  std::string out;
  for (const char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// A settings record as an older version wrote it (six options): any save rewrites it.
std::string OlderSettings() {
  std::string b(256, '\0');
  b[0] = '\xA5';
  b[1] = '\x5A';
  b[4] = 1;
  b[8] = 6;
  b[12] = 7;
  return b;
}

struct TRun {
  // Stays -1 when the shell did not exit normally, so it never matches the expected exit codes 0
  // or 1.
  int Exit = -1;
  std::string Out, Err;
};

class Remember : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(Plugin))
      GTEST_SKIP() << "the plug-in module has not been built";
    // mkdtemp replaces the XXXXXX in place, so pattern must be a writable array; afterwards it
    // holds the created folder's name.
    char pattern[] = "/tmp/ryvel-remember-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FDir = pattern;
  }
  void TearDown() override {
    // FDir stays empty when SetUp skipped before creating the folder, so nothing is removed then.
    if (!FDir.empty())
      fs::remove_all(FDir);
  }

  fs::path Settings() const { return FDir / "cache" / "Ryvel" / "RyvelQASpellerF1.cfg"; }
  // Appends ".items" to the whole file name, giving RyvelQASpellerF1.cfg.items, rather than
  // replacing the extension.
  fs::path Items() const { return Settings().string() + ".items"; }

  fs::path Write(const std::string& aName, const std::string& aContent) const {
    const fs::path p = FDir / aName;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any run reads the file.
    std::ofstream(p, std::ios::binary) << aContent;
    return p;
  }

  // Runs ryvel-qa without a display, in the test's own per-user folders.
  TRun Run(const std::vector<std::string>& aArgs) const {
    // env -u drops both variables the caller may have set, so only the arguments decide the review
    // and the saving. The empty DISPLAY and WAYLAND_DISPLAY give the run no display.
    std::string cmd =
        "env -u RYVEL_REVIEW -u RYVEL_REMEMBER DISPLAY= WAYLAND_DISPLAY= LC_ALL=C.UTF-8";
    cmd += " XDG_CACHE_HOME=" + Quote((FDir / "cache").string());
    cmd += " XDG_CONFIG_HOME=" + Quote((FDir / "config").string());
    cmd += " XDG_DATA_HOME=" + Quote((FDir / "data").string());
    cmd += " " + Quote(RYVEL_QA_EXE) + " --plugin " + Quote(Plugin.string());
    for (const std::string& a : aArgs)
      cmd += " " + Quote(a);
    // Output goes to files in FDir and is read back afterwards; each run overwrites the previous
    // run's out and err.
    cmd += " >" + Quote((FDir / "out").string()) + " 2>" + Quote((FDir / "err").string());
    const int status = std::system(cmd.c_str());
    TRun r;
    // WIFEXITED and WEXITSTATUS decode the wait status that std::system returns on POSIX.
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = ReadFile(FDir / "out").value_or("");
    r.Err = ReadFile(FDir / "err").value_or("");
    return r;
  }

  fs::path FDir;
};

struct TModeCase {
  const char* Name;
  std::vector<std::string> Args; // before the file; "script:SCRIPT" runs the script below
  // Checked against the settings file only; when false, both the settings and the items must keep
  // their bytes.
  bool Saves;
};

class RememberModes : public Remember, public ::testing::WithParamInterface<TModeCase> {};

// The script changes every decision it can: the mode, the reported words, the options.
const char* const ChangingScript = "mode false-alarms\nreport-all\nfalse-alarm файлл\n"
                                   "options 0,1\nok\n";

TEST_P(RememberModes, DecisionFilesChangeOnlyWhenAsked) {
  const TModeCase& c = GetParam();
  const std::string settings = OlderSettings();
  const std::string items = Utf16Le(u"Масква\r\nсохранитть\r\n");
  Write("cache/Ryvel/RyvelQASpellerF1.cfg", settings);
  Write("cache/Ryvel/RyvelQASpellerF1.cfg.items", items);
  const fs::path script = Write("review.script", ChangingScript);
  std::vector<std::string> args;
  for (const std::string& a : c.Args)
    args.push_back(a == "script:SCRIPT" ? "script:" + script.string() : a);
  args.push_back(SamplePo.string());

  const TRun r = Run(args);
  // Every mode is expected to exit with 1 on the sample file; the error output is printed when it
  // does not.
  EXPECT_EQ(r.Exit, 1) << r.Err;
  if (c.Saves) {
    // Only a change is required: any save rewrites the older six-option record, so its bytes
    // differ whatever the review chose.
    EXPECT_NE(ReadFile(Settings()), settings);
  } else {
    // Equal only when the file exists and holds exactly these bytes, because a missing file yields
    // nullopt.
    EXPECT_EQ(ReadFile(Settings()), settings);
    EXPECT_EQ(ReadFile(Items()), items);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Host, RememberModes,
    ::testing::Values(TModeCase{"Default", {}, false},
                      TModeCase{"ConfirmAll", {"--review", "confirm-all"}, false},
                      TModeCase{"AsShown", {"--review", "as-shown"}, false},
                      TModeCase{"Script", {"--review", "script:SCRIPT"}, false},
                      TModeCase{"DefaultRemembered", {"--remember"}, true},
                      TModeCase{"AsShownRemembered", {"--review", "as-shown", "--remember"}, true},
                      TModeCase{
                          "ScriptRemembered", {"--remember", "--review", "script:SCRIPT"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// After a review that dismissed some words, plain runs leave the decisions alone, and a run
// that shows the lists as remembered reports the rest.
TEST_F(Remember, DismissedWordsStayDismissed) {
  const fs::path script = Write("review.script", "mode false-alarms\nreport-all\n"
                                                 "false-alarm файлл\nfalse-alarm пароьл\nok\n");
  // --remember makes this scripted review save both files. The items are then expected sorted as
  // below, not in the script's order.
  TRun r = Run({"--remember", "--review", "script:" + script.string(), SamplePo.string()});
  ASSERT_EQ(r.Exit, 1) << r.Err;
  const auto settings = ReadFile(Settings());
  const auto items = ReadFile(Items());
  EXPECT_EQ(items, Utf16Le(u"пароьл\r\nфайлл\r\n"));
  // Two plain runs in a row show that a run without --remember leaves the files unchanged, also
  // right after another plain run.
  for (int i = 0; i < 2; ++i) {
    r = Run({SamplePo.string()});
    EXPECT_EQ(r.Exit, 1) << r.Err;
    EXPECT_EQ(ReadFile(Settings()), settings);
    EXPECT_EQ(ReadFile(Items()), items);
  }
  r = Run({"--review", "as-shown", SamplePo.string()});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  // as-shown reports from the remembered lists, so the two dismissed words must be absent and the
  // remaining misspelling must appear.
  EXPECT_EQ(r.Out.find("файлл"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find("пароьл"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("сохранитть"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Err.find("nothing was reviewed"), std::string::npos) << r.Err;
}

TEST_F(Remember, AsShownOnAFirstRunSaysNothingWasReviewed) {
  const TRun r = Run({"--review", "as-shown", SamplePo.string()});
  // With no saved decisions, as-shown reports nothing and exits 0, unlike the runs above that exit
  // 1.
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_NE(r.Err.find("nothing was reviewed yet"), std::string::npos) << r.Err;
}

} // namespace
