// A review script adds a word to an addendum in a folder chosen for the run; the next run with
// that folder no longer reports the word, and a run that names another addendum does again.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

using namespace RyvelTest;

namespace {

// Exit is the program's exit code, or -1 when it did not exit normally; Out and Err hold what it
// wrote.
struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

class AddendumRuns : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ryvel-addendum-runs-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then names the new directory; every test
    // gets its own.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    // Two rows, each with a misspelled target word, so a run reports both unless one is learned.
    std::ofstream(FDir / "t.tsv", std::ios::binary) << "id\tsource\ttarget\n"
                                                       "a1\tOne\tфайлл открыт\n"
                                                       "a2\tTwo\tпароьл\n";
  }
  void TearDown() override { fs::remove_all(FDir); }

  TRun Run(const std::vector<std::string>& aArgs) {
    // The three variables are unset so only the arguments choose the review and the addendums; the
    // XDG homes point into the test directory so nothing outside it is read or written.
    std::string cmd = "env -u RYVEL_REVIEW -u RYVEL_ADDENDUM_FOLDER -u RYVEL_ADDENDUMS";
    cmd += " XDG_CACHE_HOME=" + Quote((FDir / "cache").string());
    cmd += " XDG_CONFIG_HOME=" + Quote((FDir / "config").string());
    cmd += " XDG_DATA_HOME=" + Quote((FDir / "data").string());
    cmd += " LC_ALL=C.UTF-8 DISPLAY= WAYLAND_DISPLAY= " + Quote(RYVEL_QA_EXE);
    for (const std::string& a : aArgs)
      cmd += " " + Quote(a);
    cmd += " --format tsv " + Quote((FDir / "t.tsv").string());
    cmd += " >" + Quote((FDir / "out").string()) + " 2>" + Quote((FDir / "err").string());
    // system returns a wait status, decoded below.
    const int status = std::system(cmd.c_str());
    TRun r;
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = ReadFile(FDir / "out");
    r.Err = ReadFile(FDir / "err");
    return r;
  }

  fs::path FDir;
};

} // namespace

TEST_F(AddendumRuns, AScriptTeachesAWordToTheNextRun) {
  const fs::path folder = FDir / "words";
  std::ofstream(FDir / "learn.script") << "manage-addendums add A\n"
                                          "select файлл\n"
                                          "add-to-addendum A\n"
                                          "ActionDiscardAll\n"
                                          "ok\n";
  const std::string addendumFolder = "--addendum-folder=" + folder.string();
  const TRun learn =
      Run({addendumFolder, "--review", "script:" + (FDir / "learn.script").string()});
  // Exit code 1 is expected from each of these runs.
  EXPECT_EQ(learn.Exit, 1) << learn.Err;
  EXPECT_EQ(learn.Out.find("файлл"), std::string::npos) << learn.Out;
  EXPECT_NE(learn.Out.find("пароьл"), std::string::npos) << learn.Out;
  // The addendum is written with a byte-order mark and CRLF line ends.
  EXPECT_EQ(ReadFile(folder / "RyvelQASpellerH_ru_RU.A.txt"),
            "\xEF\xBB\xBF# Addendum file for Veskora Ryvel Spell Checker\r\n#\r\n"
            "файлл\r\n");
  // The folder of the run is not stored.
  EXPECT_FALSE(
      fs::exists(FDir / "config" / "Veskora" / "Ryvel" / "Speller.conf") &&
      ReadFile(FDir / "config" / "Veskora" / "Ryvel" / "Speller.conf").find("AddendumsDir") !=
          std::string::npos);

  // A fresh run with the same folder no longer reports the learned word.
  const TRun next = Run({addendumFolder, "--review", "confirm-all"});
  EXPECT_EQ(next.Exit, 1) << next.Err;
  EXPECT_EQ(next.Out.find("файлл"), std::string::npos) << next.Out;
  EXPECT_NE(next.Out.find("пароьл"), std::string::npos) << next.Out;

  // Only addendum B in this run: A's word is reported again, and the list stays as it was.
  const std::string list = ReadFile(folder / "RyvelQASpellerH_ru_RU.addendums.cfg");
  const TRun other = Run({addendumFolder, "--addendum", "B", "--review", "confirm-all"});
  EXPECT_EQ(other.Exit, 1) << other.Err;
  EXPECT_NE(other.Out.find("файлл"), std::string::npos) << other.Out;
  EXPECT_EQ(ReadFile(folder / "RyvelQASpellerH_ru_RU.addendums.cfg"), list);
}
