// Whole QA runs through the exports with the real speller, the ru_RU dictionary and each
// headless review, in temporary per-user folders; checks the findings and the bytes written.
#include "PluginHost.h"

#include "platform/UFiles.h"
#include "platform/UText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using Findings = std::vector<std::pair<std::u16string, intptr_t>>;

namespace {

std::string Utf16Le(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// A settings record; records written before the Latin-word and single-letter options hold six.
std::string Settings(uint8_t mode, uint8_t options, uint8_t count = 8) {
  std::string b(256, '\0');
  b[0] = '\xA5';
  b[1] = '\x5A';
  b[4] = static_cast<char>(mode);
  b[8] = static_cast<char>(count);
  b[12] = static_cast<char>(options);
  return b;
}

const std::vector<TestSegment> Project = {
    {u"Could not open the file.", u"Не удалось открыть файлл.", 1},
    {u"File saved.", u"Файлл сохранён.", 2},
    {u"See http://example.com/a.html or config.ini", u"См. http://example.com/a.html", 3},
    {u"Version 2.0.13", u"Версия 2.0.13 готова", 4},
    {u"Save", u"Сохранитть и сохранитть", 5},
};

class Runs : public ::testing::Test {
protected:
  void SetUp() override { unsetenv("RYVEL_REMEMBER"); }
  void TearDown() override { unsetenv("RYVEL_REMEMBER"); }
  void Open(const char* review) {
    setenv("RYVEL_REVIEW", review, 1);
    host = LoadBuiltModule();
  }
  void Seed(const std::string& aSettings, const std::string& aItems) {
    ASSERT_TRUE(Ryvel::Platform::ForceDirectories(SettingsFile().parent_path()));
    ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(SettingsFile(), aSettings));
    ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(ItemsFile(), aItems));
  }
  fs::path Script(const std::string& aText) const {
    const fs::path path = xdg.Root / "review.script";
    std::ofstream(path, std::ios::binary) << aText;
    return path;
  }
  fs::path SettingsFile() const { return xdg.Cache / "Ryvel" / "RyvelQASpellerF1.cfg"; }
  fs::path ItemsFile() const { return xdg.Cache / "Ryvel" / "RyvelQASpellerF1.cfg.items"; }
  std::optional<std::string> Read(const fs::path& p) const {
    return Ryvel::Platform::ReadWholeFile(p);
  }
  TempXdg xdg;
  std::unique_ptr<TPluginModule> host;
};

} // namespace

TEST_F(Runs, ConfirmAllReportsEveryUnknownWordAndRemembersItWhenAsked) {
  Open("confirm-all");
  setenv("RYVEL_REMEMBER", "1", 1);
  const Findings expected = {{u"сохранитть", 5}, {u"сохранитть", 5}, {u"файлл", 1}, {u"файлл", 2}};
  EXPECT_EQ(RunSegments(*host, 1, Project), expected);
  EXPECT_EQ(Read(SettingsFile()), Settings(1, 0xC7));
  // Remembered as displayed: both words were seen in two spellings, so as their keys.
  EXPECT_EQ(Read(ItemsFile()), Utf16Le(u"сохранитть\r\nфайлл\r\n"));
  // The next run restores the remembered words and reports them again; a run after a run works.
  EXPECT_EQ(RunSegments(*host, 1, Project), expected);
  EXPECT_EQ(Read(ItemsFile()), Utf16Le(u"сохранитть\r\nфайлл\r\n"));
}

TEST_F(Runs, AsShownReportsTheRememberedWordsOnly) {
  Open("as-shown");
  // Nothing remembered yet: in the accepting mode nothing was moved out, so nothing is reported,
  // and the run says why.
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(RunSegments(*host, 1, Project).empty());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("nothing was reviewed yet"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(SettingsFile()));
  EXPECT_FALSE(fs::exists(ItemsFile()));
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(ItemsFile(), Utf16Le(u"файлл\r\nМасква\r\n")));
  EXPECT_EQ(RunSegments(*host, 1, Project), (Findings{{u"файлл", 1}, {u"файлл", 2}}));
}

// Decisions made over one project are still there after a saved review of another project
// that does not contain the words.
TEST_F(Runs, DecisionsMadeOnOneFileSurviveARunOverAnother) {
  Open(("script:" + Script("report-all\ndismiss сохранитть\nremember\nok\n").string()).c_str());
  EXPECT_EQ(RunSegments(*host, 1, Project), (Findings{{u"файлл", 1}, {u"файлл", 2}}));
  EXPECT_EQ(Read(ItemsFile()), Utf16Le(u"файлл\r\n"));

  setenv("RYVEL_REVIEW", "confirm-all", 1);
  setenv("RYVEL_REMEMBER", "1", 1);
  const std::vector<TestSegment> other = {{u"Moscow", u"Масква", 1}};
  EXPECT_EQ(RunSegments(*host, 1, other), (Findings{{u"масква", 1}}));
  EXPECT_EQ(Read(ItemsFile()), Utf16Le(u"Масква\r\nфайлл\r\n"));

  setenv("RYVEL_REVIEW", "as-shown", 1);
  unsetenv("RYVEL_REMEMBER");
  EXPECT_EQ(RunSegments(*host, 1, Project), (Findings{{u"файлл", 1}, {u"файлл", 2}}));
}

// A review without the window changes the saved decisions only when asked to; the settings
// file starts as an older six-option record, which any save rewrites.
struct TSaveCase {
  const char* Name;
  const char* Review; // a front end, or the text of a script
  bool RememberVariable;
  // The files afterwards: the saved working mode (with the default options), or -1 and null
  // for byte for byte as they were.
  int ModeAfter;
  const char16_t* ItemsAfter;
};

class SavedDecisions : public Runs, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(SavedDecisions, OnlyWhenAsked) {
  const TSaveCase& c = GetParam();
  const std::string settings = Settings(1, 0x07, 6);
  const std::string items = Utf16Le(u"Масква\r\nсохранитть\r\n");
  Seed(settings, items);
  const std::string review = std::string(c.Review).find('\n') == std::string::npos
                                 ? std::string(c.Review)
                                 : "script:" + Script(c.Review).string();
  Open(review.c_str());
  if (c.RememberVariable)
    setenv("RYVEL_REMEMBER", "1", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(RunSegments(*host, 1, Project).empty());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("review script"), std::string::npos) << err;
  EXPECT_EQ(Read(SettingsFile()),
            c.ModeAfter < 0 ? settings : Settings(static_cast<uint8_t>(c.ModeAfter), 0xC7));
  EXPECT_EQ(Read(ItemsFile()), c.ItemsAfter ? Utf16Le(c.ItemsAfter) : items);
}

TEST_F(Runs, CancelLeavesEveryFileAsItWas) {
  Open("cancel");
  ASSERT_TRUE(Ryvel::Platform::ForceDirectories(SettingsFile().parent_path()));
  const std::string settings = Settings(0, 0x21);
  const std::string items = Utf16Le(u"файлл\r\n");
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(SettingsFile(), settings));
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(ItemsFile(), items));
  EXPECT_TRUE(RunSegments(*host, 1, Project).empty());
  EXPECT_EQ(Read(SettingsFile()), settings);
  EXPECT_EQ(Read(ItemsFile()), items);
}

TEST_F(Runs, DiscardModeFromTheSettingsFile) {
  Open("confirm-all");
  setenv("RYVEL_REMEMBER", "1", 1);
  ASSERT_TRUE(Ryvel::Platform::ForceDirectories(SettingsFile().parent_path()));
  // Mode wmDiscard with none of the six options of an older record: a false alarm remembered
  // earlier is reported again by confirm-all, which moves every excluded word back to the word
  // list.
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(SettingsFile(), Settings(0, 0, 6)));
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(ItemsFile(), Utf16Le(u"сохранитть\r\n")));
  const Findings found = RunSegments(*host, 1, Project);
  EXPECT_EQ(found,
            (Findings{{u"сохранитть", 5}, {u"сохранитть", 5}, {u"файлл", 1}, {u"файлл", 2}}));
  // The older record's missing options come in at their defaults, and all eight are written.
  EXPECT_EQ(Read(SettingsFile()), Settings(0, 0xC0));
  // In the discarding mode the excluded list is remembered: confirm-all moved the false alarm
  // back, so it is forgotten.
  EXPECT_EQ(Read(ItemsFile()), std::string());
}

TEST_F(Runs, AddendumListAndActiveAddendumWords) {
  const fs::path dir = xdg.Root / "addendums";
  ASSERT_TRUE(Ryvel::Platform::ForceDirectories(dir));
  ASSERT_TRUE(Ryvel::Platform::ForceDirectories(xdg.Config / "Veskora" / "Ryvel"));
  {
    std::ofstream conf(xdg.Config / "Veskora" / "Ryvel" / "Speller.conf");
    conf << "AddendumsDir=" << dir.string() << "\n";
  }
  const std::string list = Utf16Le(u"1Brands\r\n0Old\r\n");
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(dir / "RyvelQASpellerH_ru_RU.addendums.cfg", list));
  const std::string brands = "\xEF\xBB\xBF# Addendum file for Veskora Ryvel Spell Checker\r\n#\r\n"
                             "Файлл\r\n";
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(dir / "RyvelQASpellerH_ru_RU.Brands.txt", brands));
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(dir / "RyvelQASpellerH_ru_RU.Old.txt",
                                               "\xEF\xBB\xBF"
                                               "сохранитть\r\n"));
  Open("confirm-all");
  // 'Файлл' of the active addendum is accepted in its own spelling only; the inactive
  // addendum's word is still reported.
  EXPECT_EQ(RunSegments(*host, 1, Project),
            (Findings{{u"сохранитть", 5}, {u"сохранитть", 5}, {u"файлл", 1}}));
  EXPECT_EQ(Read(dir / "RyvelQASpellerH_ru_RU.addendums.cfg"), list);
  EXPECT_EQ(Read(dir / "RyvelQASpellerH_ru_RU.Brands.txt"), brands);
}

// A list written by hand (UTF-8 with a mark, LF line ends, no break after the last line) is
// read as written and left alone by a run that changed nothing, OK or cancelled.
TEST_F(Runs, HandWrittenAddendumListIsReadAndLeftAlone) {
  const fs::path dir = xdg.Root / "addendums";
  ASSERT_TRUE(Ryvel::Platform::ForceDirectories(dir));
  ASSERT_TRUE(Ryvel::Platform::ForceDirectories(xdg.Config / "Veskora" / "Ryvel"));
  {
    std::ofstream conf(xdg.Config / "Veskora" / "Ryvel" / "Speller.conf");
    conf << "AddendumsDir=" << dir.string() << "\n";
  }
  const std::string list = "\xEF\xBB\xBF"
                           "0Old\n1Brands";
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(dir / "RyvelQASpellerH_ru_RU.addendums.cfg", list));
  ASSERT_TRUE(Ryvel::Platform::WriteFileAtomic(dir / "RyvelQASpellerH_ru_RU.Brands.txt",
                                               "\xEF\xBB\xBF"
                                               "Файлл\r\n"));
  for (const char* review : {"confirm-all", "cancel"}) {
    SCOPED_TRACE(review);
    Open(review);
    const auto findings = RunSegments(*host, 1, Project);
    // The last line's addendum is active: its word in its own spelling (segment 2) is accepted.
    EXPECT_TRUE(std::none_of(findings.begin(), findings.end(),
                             [](const auto& f) { return f.second == 2; }));
    EXPECT_EQ(Read(dir / "RyvelQASpellerH_ru_RU.addendums.cfg"), list);
  }
}

// The script moves 'файлл' to the reported words, everything else to the false alarms.
constexpr const char* Reviewed = "dismiss-all\nreport файлл\nmode false-alarms\nok\n";
constexpr const char* ReviewedAndRemembered =
    "dismiss-all\nreport файлл\nmode false-alarms\nremember\nok\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, SavedDecisions,
    ::testing::Values(
        TSaveCase{"ConfirmAll", "confirm-all", false, -1, nullptr},
        TSaveCase{"AsShown", "as-shown", false, -1, nullptr},
        TSaveCase{"Script", Reviewed, false, -1, nullptr},
        // 'Масква' was not in the project: it stays remembered.
        TSaveCase{"ConfirmAllRemembered", "confirm-all", true, 1,
                  u"Масква\r\nсохранитть\r\nфайлл\r\n"},
        TSaveCase{"AsShownRemembered", "as-shown", true, 1, u"Масква\r\nсохранитть\r\n"},
        // The mode changed, and so did what the remembered words mean: the false alarms are saved.
        TSaveCase{"ScriptRemembers", ReviewedAndRemembered, false, 0, u"сохранитть\r\n"},
        TSaveCase{"ScriptRememberedByTheCaller", Reviewed, true, 0, u"сохранитть\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });
