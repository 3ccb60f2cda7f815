// A host's choice for one run: another folder and the addendums to use, neither stored.
#include "AddendumsTestSupport.h"

#include "platform/UFiles.h"
#include "speller/UAddendums.h"

#include <cstdlib>

namespace fs = std::filesystem;

// The folder and the names come from two environment variables; the names are split at |, the
// empty piece is dropped and colons are kept. With both unset, both parts are empty. Unsetting
// them right after the read keeps them out of the other tests.
TEST(AddendumRunChoice, ComesFromTheEnvironment) {
  ::setenv("RYVEL_ADDENDUM_FOLDER", "/x/y", 1);
  ::setenv("RYVEL_ADDENDUMS", "A|Б||a:b", 1);
  const auto choice = TVeAddendumFilesList::RunChoiceFromEnvironment();
  ::unsetenv("RYVEL_ADDENDUM_FOLDER");
  ::unsetenv("RYVEL_ADDENDUMS");
  EXPECT_EQ(choice.Folder, u"/x/y");
  EXPECT_EQ(choice.ActiveNames, (std::vector<std::u16string>{u"A", u"Б", u"a:b"}));
  const auto none = TVeAddendumFilesList::RunChoiceFromEnvironment();
  EXPECT_FALSE(none.Folder);
  EXPECT_FALSE(none.ActiveNames);
}

class AddendumRunChoiceTest : public TScratchFolderTest {
protected:
  // "1A" and "0B", UTF-16LE.
  const std::string ListBytes = std::string("1\0A\0\r\0\n\0"
                                            "0\0B\0\r\0\n\0",
                                            16);
};

TEST_F(AddendumRunChoiceTest, FolderAndActiveAddendumsHoldForTheRunOnly) {
  const fs::path folder = FRoot / "run" / "words";
  fs::create_directories(folder);
  WriteBytes(folder / "RyvelQASpellerH_ru_RU.addendums.cfg", ListBytes);
  TVeAddendumFilesList list(TestBaseName);
  // b matches B ignoring ASCII case, so B becomes active; A is not named, so it turns inactive;
  // N:ew is not in the file and is added as N_ew.
  list.SetRunChoice(
      {Ryvel::Platform::PathToUtf16(folder), std::vector<std::u16string>{u"b", u"N:ew"}});
  list.LoadFromDisk();
  ASSERT_EQ(list.AddendumCount(), 3);
  EXPECT_FALSE(list.FindAddendum(u"A")->IsActive());
  EXPECT_TRUE(list.FindAddendum(u"B")->IsActive());
  EXPECT_TRUE(list.FindAddendum(u"N_ew")->IsActive());
  list.SaveToDisk();
  // Neither the list file nor the store records the run's choice.
  EXPECT_EQ(ReadBytes(folder / "RyvelQASpellerH_ru_RU.addendums.cfg"), ListBytes);
  EXPECT_FALSE(StoredAddendumsDir());
}
